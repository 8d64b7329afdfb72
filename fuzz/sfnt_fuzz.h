#pragma once
// Shared by the sfnt fuzz targets: run a table reader over the input, accept the
// library's own errors, and demand that a table written back reads back to the same
// bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/sfnt_table.h"
#include "foundation/errors.h"

namespace sfntfuzz {

// The first bytes of the input, when a reader needs counts besides the table.
inline std::uint32_t TakeU16(std::span<const std::uint8_t>& input) {
  if (input.size() < 2) return 0;
  std::uint32_t value = (std::uint32_t{input[0]} << 8) | input[1];
  input = input.subspan(2);
  return value;
}

template <class Read>
void Run(std::span<const std::uint8_t> input, Read read) {
  try {
    torvi::fonts::FontDataReader reader(input);
    read(reader);
  } catch (const torvi::Exception&) {}
}

// read must give a table object; its written form must read back unchanged.
template <class Read>
void RunRoundTrip(std::span<const std::uint8_t> input, Read read) {
  std::vector<std::uint8_t> written;
  Run(input, [&](torvi::fonts::FontDataReader& reader) { written = torvi::fonts::SfntTable::ToBytes(read(reader)); });
  if (written.empty()) return;
  std::vector<std::uint8_t> again;
  Run(written, [&](torvi::fonts::FontDataReader& reader) { again = torvi::fonts::SfntTable::ToBytes(read(reader)); });
  if (again != written) __builtin_trap();
}

}  // namespace sfntfuzz
