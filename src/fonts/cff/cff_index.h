#pragma once
// A CFF INDEX: a count, count + 1 offsets (1-based, as the file stores them) and the
// data the items are cut from.

#include <cstdint>
#include <span>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

class CffIndex {
 public:
  // An INDEX without items.
  CffIndex() = default;
  // offsets[0] = 1 and each next offset adds the length of one item; more than 65,535
  // items is an ArgumentOutOfRangeException.
  explicit CffIndex(const std::vector<std::vector<std::uint8_t>>& items);

  // Reads the INDEX at the reader's position. The offsets must start at 1, never
  // decrease and end inside the data; offSize must be 1 to 4. Otherwise an
  // InvalidOperationException; data beyond the end is an EndOfStreamException.
  static CffIndex Read(FontDataReader& reader);

  std::uint16_t Count() const { return count_; }
  const std::vector<std::uint32_t>& Offsets() const { return offsets_; }
  const std::vector<std::uint8_t>& Data() const { return data_; }

  // Item i; i outside 0 to Count() - 1 is an ArgumentOutOfRangeException.
  std::span<const std::uint8_t> GetItem(std::int32_t index) const;

  // The bytes Write produces: 2 when empty, else 3 + offSize x (count + 1) + data.
  std::uint64_t Size() const;
  void Write(FontDataWriter& writer) const;

  // The smallest offset width that holds every offset of data of that length.
  static int OffSizeFor(std::uint64_t dataLength);

 private:
  std::uint16_t count_ = 0;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint8_t> data_;
};

}  // namespace torvi::fonts
