#pragma once
// Small stream helpers shared by the image and font readers.

#include <cstdint>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/io/stream.h"

namespace torvi::imaging {

class StreamUtil {
 public:
  // n bytes at the position with one read; the position is restored and bytes the
  // stream did not deliver stay 0.
  static std::vector<std::uint8_t> PeekBytes(Stream& stream, std::int32_t n);
  // Up to n bytes at the position, the position restored: only what is there.
  static std::vector<std::uint8_t> PeekAvailable(Stream& stream, std::uint64_t n);
  // Reads until n bytes are collected or the stream ends.
  static std::vector<std::uint8_t> ReadBytes(Stream& stream, std::int64_t n);
  // Everything from position 0.
  static std::vector<std::uint8_t> ReadAllBytes(Stream* stream);
};

// The shared big-endian reads over a borrowed ByteReader, for the image headers, and
// two in the form the JPEG header reader wants: three bytes that fail with an index
// error, and characters counted by an int.
class BigEndianReader : public BigEndianReads<BigEndianReader> {
 public:
  explicit BigEndianReader(ByteReader& reader) : reader_(reader) {}

  ByteReader& Cursor() { return reader_; }
  // Three bytes; fewer raise an index error.
  std::int32_t ReadUInt24();
  // n single bytes, each widened to one character.
  std::u16string ReadChars(std::int32_t n);

 private:
  ByteReader& reader_;
};

}  // namespace torvi::imaging
