#pragma once
// Writes a set of complete tables as one sfnt font: the offset table, the records in
// tag order and each table padded to four bytes. Every subset and extraction path
// ends here.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

class SfntWriter {
 public:
  void SetVersion(std::uint32_t version) { version_ = version; }
  // A tag must be four one-byte characters; a tag already added is an ArgumentException.
  void AddTable(const std::u16string& tag, std::vector<std::uint8_t> bytes);

  // Writes the font at the writer's position, which should be the start of an empty
  // output: table offsets are absolute positions in it.
  void WriteTo(FontDataWriter& writer) const;
  std::vector<std::uint8_t> ToBytes() const;

 private:
  std::uint32_t version_ = 0x00010000;
  std::map<std::u16string, std::vector<std::uint8_t>> tables_;
};

}  // namespace torvi::fonts
