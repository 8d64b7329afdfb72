#pragma once
// What the metafile fuzz targets share: the smallest EMF a playback can be set up on.

#include <cstdint>
#include <vector>

namespace torvi::metafile::fuzzing {

// An EMF header record (bounds 0..99) and EMR_EOF.
inline std::vector<std::uint8_t> MinimalEmf() {
  std::vector<std::uint8_t> out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(1), u32(108);
  for (std::uint32_t v : {0u, 0u, 99u, 99u, 0u, 0u, 2646u, 2646u}) u32(v);
  u32(0x464D4520), u32(0x10000), u32(0), u32(2), u32(1), u32(0), u32(0), u32(0);
  for (std::uint32_t v : {1280u, 1024u, 320u, 240u, 0u, 0u, 0u, 320000u, 240000u}) u32(v);
  for (std::uint32_t v : {14u, 20u, 0u, 16u, 20u}) u32(v);
  return out;
}

}  // namespace torvi::metafile::fuzzing
