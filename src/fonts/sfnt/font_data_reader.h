#pragma once
// The positioned big-endian reader every sfnt table reader goes through. It is a thin
// face over ByteReader with the shared big-endian reads (BigEndianReads): every read is
// bounds-checked, and a read that would run past the end of the font is an
// EndOfStreamException, never a short result.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"

namespace torvi::fonts {

class FontDataReader : public BigEndianReads<FontDataReader> {
 public:
  explicit FontDataReader(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

  ByteReader& Cursor() { return reader_; }

  std::uint64_t Position() const { return reader_.Position(); }
  void Seek(std::uint64_t position) { reader_.Seek(position); }
  void Skip(std::uint64_t count) { reader_.Skip(count); }
  std::uint64_t Length() const { return reader_.Size(); }
  std::uint64_t Remaining() const { return reader_.Remaining(); }
  // Throws unless count elements of elementSize bytes remain: the check made before
  // any count from the file sizes an allocation or a loop.
  void RequireElements(std::uint64_t count, std::uint64_t elementSize) const {
    reader_.RequireElements(count, elementSize);
  }
  std::span<const std::uint8_t> Data() const { return reader_.Bytes(); }

  std::int64_t ReadInt64() { return reader_.I64BE(); }
  std::span<const std::uint8_t> ReadBytes(std::uint64_t count) { return reader_.ReadBytes(count); }

  // count elements of elementSize bytes, checked once for the whole array: what the
  // metrics, loca and post readers of every subset decode from.
  std::span<const std::uint8_t> ReadArrayBytes(std::uint64_t count, std::uint64_t elementSize) {
    RequireElements(count, elementSize);
    return ReadBytes(count * elementSize);
  }
  // count big-endian values of T (16- or 32-bit) into values.
  template <class T>
  void ReadBigEndianArray(std::uint64_t count, std::vector<T>& values) {
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    const std::span<const std::uint8_t> bytes = ReadArrayBytes(count, sizeof(T));
    values.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = static_cast<T>(sizeof(T) == 2 ? U16At(bytes, 2 * i) : U32At(bytes, 4 * i));
  }
  // The big-endian values at a byte position of an array read above.
  static std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
  }
  static std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{U16At(bytes, at)} << 16) | U16At(bytes, at + 2);
  }

  // count bytes as count characters of the same code: how tags are read.
  std::u16string ReadChars(std::uint64_t count) { return reader_.ReadChars(count); }

 private:
  ByteReader reader_;
};

}  // namespace torvi::fonts
