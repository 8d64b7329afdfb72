/*
 * Reverses the bytes of a 64-bit word, splits a byte into bits and clamps integers to the byte
 * range, all usable in constant expressions.
 */
#pragma once
// Byte-level helpers.

#include <array>
#include <cstdint>

namespace torvi {

class BitUtil {
 public:
  static constexpr std::uint64_t ByteSwap64(std::uint64_t value) {
    std::uint64_t out = 0;
    for (int i = 0; i < 8; ++i) {
      // The byte taken first ends up highest: 0x0102 becomes 0x0201000000000000.
      out = (out << 8) | (value & 0xFF);
      value >>= 8;
    }
    return out;
  }
  // Element i is bit i, bit 0 first.
  static constexpr std::array<bool, 8> ByteToBits(std::uint8_t byte) {
    std::array<bool, 8> bits{};
    for (int i = 0; i < 8; ++i) bits[static_cast<std::size_t>(i)] = ((byte >> i) & 1) != 0;
    return bits;
  }
};

constexpr std::uint8_t ClampToByte(std::int32_t value) {
  return value < 0 ? 0 : (value > 255 ? 255 : static_cast<std::uint8_t>(value));
}

}  // namespace torvi
