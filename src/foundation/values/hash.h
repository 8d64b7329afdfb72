#pragma once
// Hash codes of values: an xxHash32-style combination of 32-bit words, seeded once per
// process at random so that no caller can come to rely on the numbers.

#include <cstdint>
#include <initializer_list>

namespace torvi {

// Combines the words in order. Equal word sequences hash equal within one process.
std::int32_t CombineHash(std::initializer_list<std::uint32_t> words);

// The word a float enters a hash as: its bit pattern, with both zeros as 0 and every
// NaN as +infinity, so values that compare equal (and all NaNs) hash alike.
std::uint32_t HashWord(float value);
inline std::uint32_t HashWord(std::int32_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace torvi
