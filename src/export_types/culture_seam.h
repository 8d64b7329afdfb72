#pragma once
// Everything the character family asks of cultures, in one place: which case rules a
// culture argument or the thread's current culture stands for, and whether an object
// may serve as a format provider. The culture objects here are minimal ones (a name
// and an ICU locale id); the culture family's own objects take their place in this
// file alone.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/object.h"
#include "foundation/text/char_properties.h"

namespace torvi::types {

class CultureStandIn final : public Object {
 public:
  CultureStandIn(std::u16string name, std::string icuLocale) : name_(std::move(name)), icuLocale_(std::move(icuLocale)) {}
  const std::u16string& Name() const { return name_; }
  // "" for the invariant culture.
  const std::string& IcuLocale() const { return icuLocale_; }

 private:
  std::u16string name_;
  std::string icuLocale_;
};

// The culture of a name such as "tr-TR"; "" is the invariant culture.
std::shared_ptr<Object> CultureByName(std::u16string_view name);

// The case rules of a culture argument: no object fails with ArgumentNull_Generic
// naming culture, an object that is no culture with Arg_InvalidCastException.
CaseRules CaseRulesOfCulture(const std::shared_ptr<Object>& culture);
// The case rules of the calling thread's current culture (the invariant culture until
// one is set).
CaseRules CurrentCultureCaseRules();
void SetCurrentCulture(std::shared_ptr<Object> culture);

// No object, or an object that can format values; anything else fails with
// Arg_InvalidCastException.
void CheckFormatProvider(const std::shared_ptr<Object>& provider);

}  // namespace torvi::types
