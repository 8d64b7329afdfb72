#pragma once
// Culture-invariant number text: the shortest text that reads back as the same value,
// in the general form (fixed notation for moderate exponents, "E+XX" otherwise).

#include <cstdint>
#include <string>

namespace torvi::text {

std::u16string FormatSingle(float value);
std::u16string FormatDouble(double value);
std::u16string FormatInt32(std::int32_t value);

}  // namespace torvi::text
