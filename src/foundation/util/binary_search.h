#pragma once
// Binary searches over ascending ranges, and byte-array equality.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace torvi {

class IntArrays {
 public:
  // A range outside the array fails as out of range.
  static std::int32_t BinarySearch(std::span<const std::int32_t> items, std::int32_t lo, std::int32_t count,
                                   std::int32_t value);
};

class ByteArrays {
 public:
  static std::int32_t BinarySearch(std::span<const std::uint8_t> items, std::int32_t lo, std::int32_t count,
                                   std::uint8_t value);
  // Same array, or both present with equal lengths and bytes.
  static bool Equal(const std::vector<std::uint8_t>* a, const std::vector<std::uint8_t>* b);
};

}  // namespace torvi
