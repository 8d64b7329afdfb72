#pragma once
// Shared by the layout table fuzz targets: read a table over the input, accept the
// library's own errors, and return the (possibly partly read) table.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fonts/sfnt/big_endian_binary_reader.h"
#include "foundation/errors.h"

namespace layoutfuzz {

template <class Table>
std::unique_ptr<Table> Read(const std::uint8_t* data, std::size_t size) {
  auto table = std::make_unique<Table>();
  torvi::fonts::BigEndianBinaryReader reader(std::span<const std::uint8_t>(data, size));
  try {
    table->Read(reader);
  } catch (const torvi::Exception&) {}
  return table;
}

}  // namespace layoutfuzz
