#pragma once
// The base of every table object that can be written back into a font.

#include <cstdint>
#include <vector>

#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

class SfntTable {
 public:
  virtual ~SfntTable() = default;
  // Writes the table's complete bytes at the writer's position.
  virtual void Write(FontDataWriter& writer) const = 0;

  // The table's bytes, as Write produces them.
  static std::vector<std::uint8_t> ToBytes(const SfntTable& table);

 protected:
  SfntTable() = default;
  SfntTable(const SfntTable&) = default;
  SfntTable& operator=(const SfntTable&) = default;
};

}  // namespace torvi::fonts
