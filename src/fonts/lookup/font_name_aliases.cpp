/*
 * Looks names up in two small constant tables by a linear, exact comparison, so "Courier" becomes
 * "Courier New" while "courier" comes back as it was given.
 */
#include "fonts/lookup/font_name_aliases.h"

#include <array>
#include <utility>

namespace torvi::fonts::FontNameAliases {

namespace {

const std::u16string kTimesNewRoman = u"Times New Roman";
const std::u16string kMicrosoftSansSerif = u"Microsoft Sans Serif";
const std::u16string kTahoma = u"Tahoma";
const std::u16string kCourierNew = u"Courier New";

// The Windows 3.x raster faces and the dialog placeholders, in lookup order.
const std::array<std::pair<std::u16string, const std::u16string*>, 6> kAliases = {{
    {u"Tms Rmn", &kTimesNewRoman},
    {u"Helv", &kMicrosoftSansSerif},
    {u"MS Sans Serif", &kMicrosoftSansSerif},
    {u"MS Shell Dlg 2", &kTahoma},
    {u"Courier", &kCourierNew},
    {u"MS Shell Dlg", &kMicrosoftSansSerif},
}};

const std::array<std::u16string, 4> kListedFamilies = {u"Symbol", u"Wingdings", u"Webdings", u"Marlett"};

}  // namespace

// With no match the result is the argument itself, by reference, so a caller passing a temporary
// must copy the result before that temporary ends. A match refers to a constant of this file
// instead.
const std::u16string& Map(const std::u16string& name) {
  for (const auto& [source, alias] : kAliases)
    if (name == source) return *alias;
  return name;
}

bool IsListedFamily(const std::u16string& familyName) {
  for (const auto& family : kListedFamilies)
    if (familyName == family) return true;
  return false;
}

}  // namespace torvi::fonts::FontNameAliases
