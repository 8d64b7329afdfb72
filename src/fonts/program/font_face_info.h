#pragma once
// What the font finder knows of a face without loading it: its names, coverage claims
// and style, and where it comes from.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "fonts/sfnt/range_bits.h"
#include "fonts/sources/font_source.h"

namespace torvi::fonts {

// The name with every unit case-folded: equal for names equal without regard to case.
std::u16string FoldName(std::u16string_view name);

// Names ordered ordinally without regard to case. Each name is folded once, when it
// enters, and kept beside its folded form: comparisons never fold again.
class NameSet {
 public:
  // False when a name equal to it without regard to case is there already; the first
  // spelling stays.
  bool Insert(std::u16string_view name) { return names_.emplace(FoldName(name), name).second; }
  bool Contains(std::u16string_view name) const { return names_.count(FoldName(name)) != 0; }
  std::size_t Size() const { return names_.size(); }
  bool Empty() const { return names_.empty(); }
  // (folded name, name as written), in folded order.
  auto begin() const { return names_.begin(); }
  auto end() const { return names_.end(); }

 private:
  std::map<std::u16string, std::u16string> names_;
};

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
