#pragma once
// The OS/2 bit sets naming the Unicode blocks and code pages a font claims to cover.
// Values: equal when every word is equal.

#include <array>
#include <cstddef>
#include <cstdint>

namespace torvi::fonts {

namespace detail {
template <std::size_t N>
std::uint32_t CombineWords(const std::array<std::uint32_t, N>& words) {
  std::uint32_t h = words[0];
  for (std::size_t i = 1; i < N; ++i) h = (h * 397u) ^ words[i];
  return h;
}
}  // namespace detail

struct UnicodeRangeBits {
  std::array<std::uint32_t, 4> words{};  // ulUnicodeRange1 to 4; bit b in word b / 32

  bool operator==(const UnicodeRangeBits&) const = default;
  std::uint32_t Hash() const { return detail::CombineWords(words); }

  // Whether the font claims the block of the code point; false outside every block.
  bool Contains(std::int32_t codePoint) const;
  // The OS/2 range bit of the block holding the code point (the OpenType table of
  // version 4 and later: 169 blocks), or -1.
  static std::int32_t RangeBitOf(std::int32_t codePoint);
};

struct CodePageRangeBits {
  std::array<std::uint32_t, 2> words{};  // ulCodePageRange1 and 2

  bool operator==(const CodePageRangeBits&) const = default;
  std::uint32_t Hash() const { return detail::CombineWords(words); }
};

}  // namespace torvi::fonts
