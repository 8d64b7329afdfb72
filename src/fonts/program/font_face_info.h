#pragma once
// What the font finder knows of a face without loading it: its names, coverage claims
// and style, and where it comes from.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "fonts/sfnt/range_bits.h"
#include "fonts/sources/font_source.h"

namespace torvi::fonts {

// The name with every unit case-folded: equal for names equal without regard to case.
std::u16string FoldName(std::u16string_view name);

// Orders names ordinally without regard to case.
struct IgnoreCaseNameLess {
  bool operator()(const std::u16string& a, const std::u16string& b) const { return FoldName(a) < FoldName(b); }
};

using NameSet = std::set<std::u16string, IgnoreCaseNameLess>;

struct FontFaceInfo {
  std::shared_ptr<const FontSource> source;
  std::u16string fullName;
  std::u16string familyName;
  NameSet fullNames;    // every full name (name id 4) of the preferred platform
  NameSet familyNames;  // every family name (name id 1) of the preferred platform
  std::u16string version;
  std::array<std::uint8_t, 10> panose{};
  UnicodeRangeBits unicodeRanges;
  CodePageRangeBits codePageRanges;
  std::int32_t style = 0;
  std::int32_t priority = 0;  // of the source set the face was read from
  bool collectionMember = false;
  bool hasCff = false;  // the directory holds a CFF table
};

}  // namespace torvi::fonts
