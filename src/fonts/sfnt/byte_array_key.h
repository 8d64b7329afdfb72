#pragma once
// A byte array used as a map key by value, for a font's PANOSE bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace torvi::fonts {

struct ByteArrayKey {
  std::vector<std::uint8_t> bytes;

  bool operator==(const ByteArrayKey&) const = default;
  // h = h x 397 XOR b over the bytes, in unsigned 32-bit arithmetic; 0 when empty.
  std::uint32_t Hash() const {
    std::uint32_t h = 0;
    for (std::uint8_t b : bytes) h = (h * 397u) ^ b;
    return h;
  }
};

struct ByteArrayKeyHash {
  std::size_t operator()(const ByteArrayKey& key) const { return key.Hash(); }
};

}  // namespace torvi::fonts
