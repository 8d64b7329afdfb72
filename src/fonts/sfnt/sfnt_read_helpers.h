#pragma once
// Small reading helpers shared by the table readers and the layout tables.

#include <cstdint>
#include <vector>

#include "foundation/errors.h"

namespace torvi::fonts::SfntReadHelpers {

// count 16-bit values (FontDataReader or BigEndianBinaryReader); the count is checked
// against what remains before the array is made.
template <class Reader>
std::vector<std::uint16_t> ReadUInt16Array(Reader& reader, std::uint64_t count) {
  return reader.ReadUInt16Array(count);
}

// Where the font file object reports an error it chose to swallow while reading an
// optional table. The library keeps no log, so nothing is recorded.
template <class... Args>
void Trace(const char* /*format*/, const Args&... /*arguments*/) {}

}  // namespace torvi::fonts::SfntReadHelpers
