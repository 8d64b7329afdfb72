/*
 * Casts culture and provider objects to the types they must have, failing on any other type, and
 * turns a culture into case rules through RulesOf, whether it comes as an argument or from the
 * thread.
 */
#include "export_types/culture_seam.h"

#include "export/helper.h"
#include "foundation/values/culture_info.h"

namespace torvi::types {
namespace {

CaseRules RulesOf(const CultureInfo& culture) {
  return culture.IsInvariant() ? CaseRules::Invariant
                               : CharProperties::CaseRulesForLanguage(culture.Locale().getLanguage());
}

}  // namespace

std::shared_ptr<Object> CultureByName(std::u16string_view name) { return CultureInfo::GetCultureInfo(name); }

CaseRules CaseRulesOfCulture(const std::shared_ptr<Object>& culture) {
  if (!culture) throw ArgumentNullException("ArgumentNull_Generic", "culture");
  const auto* info = dynamic_cast<const CultureInfo*>(culture.get());
  if (info == nullptr) throw InvalidCastException(exports::kInvalidCast);
  return RulesOf(*info);
}

CaseRules CurrentCultureCaseRules() { return RulesOf(*CultureInfo::Current()); }

void SetCurrentCulture(std::shared_ptr<Object> culture) {
  auto info = std::dynamic_pointer_cast<CultureInfo>(culture);
  // The cast gives null both for no object and for an object of another type, so the original
  // pointer tells the error from a plain reset.
  if (culture && !info) throw InvalidCastException(exports::kInvalidCast);
  CultureInfo::SetCurrent(std::move(info));
}

void CheckFormatProvider(const std::shared_ptr<Object>& provider) {
  if (provider && dynamic_cast<const FormatProvider*>(provider.get()) == nullptr) {
    throw InvalidCastException(exports::kInvalidCast);
  }
}

}  // namespace torvi::types
