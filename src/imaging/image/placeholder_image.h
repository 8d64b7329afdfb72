#pragma once
// The built-in picture that stands in for images that cannot be decoded.

#include <cstdint>
#include <span>

namespace torvi::imaging {

// A 32 x 32 palette PNG file.
std::span<const std::uint8_t> PlaceholderImageBytes();

}  // namespace torvi::imaging
