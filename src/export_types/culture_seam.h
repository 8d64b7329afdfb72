#pragma once
// Everything the character family asks of cultures, in one place: which case rules a
// culture argument or the thread's current culture stands for, and whether an object
// may serve as a format provider.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/object.h"
#include "foundation/text/char_properties.h"

namespace torvi::types {

// The culture of a name such as "tr-TR"; "" is the invariant culture.
std::shared_ptr<Object> CultureByName(std::u16string_view name);

// The case rules of a culture argument: no object fails with ArgumentNull_Generic
// naming culture, an object that is no culture with Arg_InvalidCastException.
CaseRules CaseRulesOfCulture(const std::shared_ptr<Object>& culture);
// The case rules of the calling thread's current culture.
CaseRules CurrentCultureCaseRules();
// Null goes back to the default culture of threads.
void SetCurrentCulture(std::shared_ptr<Object> culture);

// No object, or an object that can format values; anything else fails with
// Arg_InvalidCastException.
void CheckFormatProvider(const std::shared_ptr<Object>& provider);

}  // namespace torvi::types
