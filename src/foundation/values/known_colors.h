#pragma once
// The known colours: 175 named colours numbered from 1. Numbers 1 to 26 and 168 to 174
// are system colours (user-interface elements), 27 to 167 and 175 web colours (the CSS
// named colours): 27 Transparent, then the others by name in character-code order from
// AliceBlue (28) to YellowGreen (167), and RebeccaPurple last.

#include <cstdint>
#include <string_view>

namespace torvi {

class KnownColors {
 public:
  static constexpr std::int16_t kCount = 175;
  static constexpr std::int16_t kTransparent = 27;

  static bool IsKnown(std::int16_t number) { return number >= 1 && number <= kCount; }
  // Empty for a number outside the table.
  static std::u16string_view Name(std::int16_t number);
  static bool IsSystemColor(std::int16_t number);
  // The colour's ARGB; 0 for a number outside the table. System colours have alpha 255
  // and fixed values: this library reads no desktop palette.
  static std::uint32_t Argb(std::int16_t number);
  // The number of the colour whose name equals the text without regard to letter case;
  // 0 when there is none.
  static std::int16_t Find(std::u16string_view name);
};

}  // namespace torvi
