#pragma once
// The one way parsers read untrusted bytes: a cursor over a span that checks every
// read against the end and throws EndOfStreamException instead of reading past it.
// Positions and lengths are 64-bit so that sums from file fields cannot wrap.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/errors.h"

namespace torvi {

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t Size() const { return bytes_.size(); }
  std::uint64_t Position() const { return pos_; }
  std::uint64_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  // Moves to an absolute position; the end itself is a valid position.
  void Seek(std::uint64_t position) {
    if (position > bytes_.size()) ThrowEnd();
    pos_ = position;
  }
  void Skip(std::uint64_t count) {
    Require(count);
    pos_ += count;
  }

  // Throws unless count more bytes are there.
  void Require(std::uint64_t count) const {
    if (count > Remaining()) ThrowEnd();
  }
  // Throws unless count elements of elementSize bytes fit in what remains: the check
  // to make before allocating or looping over a count taken from the data.
  void RequireElements(std::uint64_t count, std::uint64_t elementSize) const {
    if (elementSize != 0 && count > Remaining() / elementSize) ThrowEnd();
  }

  std::uint8_t U8() { return Read<std::uint8_t, std::endian::little>(); }
  std::int8_t I8() { return Read<std::int8_t, std::endian::little>(); }
  std::uint16_t U16BE() { return Read<std::uint16_t, std::endian::big>(); }
  std::int16_t I16BE() { return Read<std::int16_t, std::endian::big>(); }
  std::uint32_t U32BE() { return Read<std::uint32_t, std::endian::big>(); }
  std::int32_t I32BE() { return Read<std::int32_t, std::endian::big>(); }
  std::uint64_t U64BE() { return Read<std::uint64_t, std::endian::big>(); }
  std::int64_t I64BE() { return Read<std::int64_t, std::endian::big>(); }
  std::uint16_t U16LE() { return Read<std::uint16_t, std::endian::little>(); }
  std::int16_t I16LE() { return Read<std::int16_t, std::endian::little>(); }
  std::uint32_t U32LE() { return Read<std::uint32_t, std::endian::little>(); }
  std::int32_t I32LE() { return Read<std::int32_t, std::endian::little>(); }
  std::uint64_t U64LE() { return Read<std::uint64_t, std::endian::little>(); }
  std::int64_t I64LE() { return Read<std::int64_t, std::endian::little>(); }
  float F32LE() { return std::bit_cast<float>(U32LE()); }
  double F64LE() { return std::bit_cast<double>(U64LE()); }
  float F32BE() { return std::bit_cast<float>(U32BE()); }
  // 24-bit big-endian unsigned (font formats use it).
  std::uint32_t U24BE() {
    Require(3);
    std::uint32_t v = (std::uint32_t{bytes_[pos_]} << 16) | (std::uint32_t{bytes_[pos_ + 1]} << 8) | bytes_[pos_ + 2];
    pos_ += 3;
    return v;
  }

  // count 16-bit big-endian values; the count comes from the data, so it is checked
  // against what remains before the array is made.
  std::vector<std::uint16_t> U16BEArray(std::uint64_t count) {
    RequireElements(count, 2);
    std::vector<std::uint16_t> values(static_cast<std::size_t>(count));
    for (auto& value : values) value = U16BE();
    return values;
  }
  // A 16.16 big-endian fixed-point value kept as its integer part x 65536: the
  // fraction is read and dropped.
  std::int32_t FixedIntegerPartBE() {
    const std::int32_t integer = I16BE();
    Skip(2);
    return integer * 65536;
  }
  // count single bytes, each widened to one character: how tags and markers are read.
  std::u16string ReadChars(std::uint64_t count) {
    auto bytes = ReadBytes(count);
    return std::u16string(bytes.begin(), bytes.end());
  }

  // Reads without moving.
  std::uint8_t PeekU8() const {
    Require(1);
    return bytes_[pos_];
  }

  // The next count bytes, as a view into the same storage.
  std::span<const std::uint8_t> ReadBytes(std::uint64_t count) {
    Require(count);
    auto view = bytes_.subspan(pos_, count);
    pos_ += count;
    return view;
  }

  // A reader over [offset, offset + length) of the whole span, positioned at its start.
  ByteReader Slice(std::uint64_t offset, std::uint64_t length) const {
    if (offset > bytes_.size() || length > bytes_.size() - offset) ThrowEnd();
    return ByteReader(bytes_.subspan(offset, length));
  }
  // A reader from offset to the end of the span.
  ByteReader SliceFrom(std::uint64_t offset) const {
    if (offset > bytes_.size()) ThrowEnd();
    return ByteReader(bytes_.subspan(offset));
  }

  template <class T, std::endian Order>
  T Read() {
    static_assert(std::is_integral_v<T>);
    Require(sizeof(T));
    std::make_unsigned_t<T> raw;
    std::memcpy(&raw, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    if constexpr (sizeof(T) > 1 && Order != std::endian::native) raw = ByteSwap(raw);
    return static_cast<T>(raw);
  }

 private:
  template <class U>
  static U ByteSwap(U v) {
    U out = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
      out = static_cast<U>((out << 8) | (v & 0xFF));
      v = static_cast<U>(v >> 8);
    }
    return out;
  }
  [[noreturn]] static void ThrowEnd() { ThrowEndOfStream(); }

  std::span<const std::uint8_t> bytes_;
  std::uint64_t pos_ = 0;
};

// The reads of the big-endian formats (font tables, JPEG and EXIF headers) under the
// one set of names their readers share, written once. A reader type inherits them and
// gives its ByteReader as Cursor(); what it adds (closing, a reading budget, owned
// bytes) stays its own.
template <class Reader>
class BigEndianReads {
 public:
  std::uint8_t ReadByte() { return Self().U8(); }
  std::int16_t ReadInt16() { return Self().I16BE(); }
  std::uint16_t ReadUInt16() { return Self().U16BE(); }
  std::int32_t ReadInt32() { return Self().I32BE(); }
  std::uint32_t ReadUInt32() { return Self().U32BE(); }
  // count values; the count comes from the data, so it is checked against what
  // remains before the array is made.
  std::vector<std::uint16_t> ReadUInt16Array(std::uint64_t count) { return Self().U16BEArray(count); }
  // A 16.16 fixed-point value kept as its integer part x 65536: the fraction is read
  // and dropped.
  std::int32_t ReadFixedInteger() { return Self().FixedIntegerPartBE(); }

 protected:
  BigEndianReads() = default;

 private:
  ByteReader& Self() { return static_cast<Reader&>(*this).Cursor(); }
};

}  // namespace torvi
