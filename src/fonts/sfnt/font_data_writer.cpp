/*
 * Writes at a position that may sit inside bytes already written: a write there overwrites them
 * and grows the buffer only for what runs past its end.
 */
#include "fonts/sfnt/font_data_writer.h"

#include <algorithm>

namespace torvi::fonts {

void FontDataWriter::Seek(std::uint64_t position) {
  if (position > bytes_.size()) bytes_.resize(position, 0);
  position_ = position;
}

// Rounds up: 5 becomes 8 / 4 * 4 = 8, while 8 stays 8.
void FontDataWriter::PadToFour() { Seek((position_ + 3) / 4 * 4); }

void FontDataWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (position_ == bytes_.size()) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    position_ = bytes_.size();
    return;
  }
  std::uint64_t end = position_ + bytes.size();
  // An overwrite may straddle the end: 4 bytes at position 6 of 8 grow the buffer to 10.
  if (end > bytes_.size()) bytes_.resize(end);
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ = end;
}

void FontDataWriter::WriteBigEndianAt(std::uint64_t value, int width) {
  std::uint8_t buffer[8];
  for (int i = 0; i < width; ++i) buffer[i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
  WriteBytes(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(width)));
}

}  // namespace torvi::fonts
