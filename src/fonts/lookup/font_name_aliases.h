#pragma once
// Face names that old documents and metafiles use for fonts known today under another
// family name.

#include <string>

namespace torvi::fonts::FontNameAliases {

// The family to use for a face name: a few legacy names have aliases (compared
// whole, with case); any other name comes back unchanged.
const std::u16string& Map(const std::u16string& name);

// Whether the family is one of the dingbat families that show pictures, not letters,
// at their character codes (compared whole, with case).
bool IsListedFamily(const std::u16string& familyName);

}  // namespace torvi::fonts::FontNameAliases
