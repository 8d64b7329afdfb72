#pragma once
// Big-endian output for sfnt tables and whole fonts, into a growable in-memory
// buffer. Seeking past the end grows the buffer with zero bytes, which is how table
// padding is written.

#include <cstdint>
#include <span>
#include <vector>

namespace torvi::fonts {

class FontDataWriter {
 public:
  std::uint64_t Position() const { return position_; }
  std::uint64_t Length() const { return bytes_.size(); }
  // Moves to an absolute position, growing the buffer with zeros when it is shorter.
  void Seek(std::uint64_t position);
  // Grows to and moves to the next multiple of four.
  void PadToFour();

  void WriteByte(std::uint8_t value) { WriteBigEndian(value, 1); }
  void WriteInt16(std::int16_t value) { WriteBigEndian(static_cast<std::uint16_t>(value), 2); }
  void WriteUInt16(std::uint16_t value) { WriteBigEndian(value, 2); }
  void WriteInt32(std::int32_t value) { WriteBigEndian(static_cast<std::uint32_t>(value), 4); }
  void WriteUInt32(std::uint32_t value) { WriteBigEndian(value, 4); }
  void WriteInt64(std::int64_t value) { WriteBigEndian(static_cast<std::uint64_t>(value), 8); }
  void WriteUInt64(std::uint64_t value) { WriteBigEndian(value, 8); }
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // Room for at least this many bytes in all, so that a writer that knows its size
  // does not grow the buffer step by step.
  void Reserve(std::uint64_t length) { bytes_.reserve(static_cast<std::size_t>(length)); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() {
    position_ = 0;
    return std::move(bytes_);
  }

 private:
  void WriteBigEndian(std::uint64_t value, int width) {
    // Appending, as nearly every table writer does: no resize, no copy.
    if (position_ == bytes_.size()) {
      for (int i = width - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
      position_ += static_cast<std::uint64_t>(width);
      return;
    }
    WriteBigEndianAt(value, width);
  }
  void WriteBigEndianAt(std::uint64_t value, int width);

  std::vector<std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace torvi::fonts
