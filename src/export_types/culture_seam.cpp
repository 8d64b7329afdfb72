#include "export_types/culture_seam.h"

#include <unicode/uloc.h>

#include "export/helper.h"
#include "foundation/text/utf.h"

namespace torvi::types {
namespace {

const CultureStandIn& AsCulture(const std::shared_ptr<Object>& object) {
  const auto* culture = dynamic_cast<const CultureStandIn*>(object.get());
  if (culture == nullptr) throw InvalidCastException(exports::kInvalidCast);
  return *culture;
}

CaseRules RulesOf(const CultureStandIn& culture) {
  if (culture.IcuLocale().empty()) return CaseRules::Invariant;
  char language[ULOC_LANG_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(culture.IcuLocale().c_str(), language, sizeof language, &status);
  return U_SUCCESS(status) ? CharProperties::CaseRulesForLanguage(language) : CaseRules::Simple;
}

thread_local std::shared_ptr<Object> currentCulture;

}  // namespace

std::shared_ptr<Object> CultureByName(std::u16string_view name) {
  const std::string tag = text::Utf16ToUtf8(name);
  std::string locale;
  if (!tag.empty()) {
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.c_str(), id, sizeof id, nullptr, &status);
    if (U_FAILURE(status) || id[0] == '\0') throw ArgumentException("Argument_CultureNotSupported, " + tag, "name");
    locale = id;
  }
  return std::make_shared<CultureStandIn>(std::u16string(name), locale);
}

CaseRules CaseRulesOfCulture(const std::shared_ptr<Object>& culture) {
  if (!culture) throw ArgumentNullException("ArgumentNull_Generic", "culture");
  return RulesOf(AsCulture(culture));
}

CaseRules CurrentCultureCaseRules() { return currentCulture ? RulesOf(AsCulture(currentCulture)) : CaseRules::Invariant; }

void SetCurrentCulture(std::shared_ptr<Object> culture) {
  if (culture) AsCulture(culture);
  currentCulture = std::move(culture);
}

void CheckFormatProvider(const std::shared_ptr<Object>& provider) {
  if (provider) AsCulture(provider);
}

}  // namespace torvi::types
