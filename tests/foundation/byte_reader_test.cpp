/*
 * Checks a bounds-checked byte reader by comparing its results with values assembled separately
 * from one fixed buffer. A table of reads, each reduced to a 64-bit pattern, is run at every
 * offset of the whole buffer and of a window inside it. Each read must either give the expected
 * value and advance, or throw and leave the position alone. The other tests cover slices, skips
 * and element counts near the 64-bit limit, and then composite reads made of several values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "foundation/byte_reader.h"

namespace torvi {
namespace {

// A short buffer whose bytes all differ, so a read from the wrong offset or in the wrong
// order gives a different value.
const std::vector<std::uint8_t> kBytes = {0x81, 0x02, 0xF3, 0x44, 0x15, 0xA6, 0x37, 0xC8, 0x59, 0x0A, 0xEB};

// The value of size bytes at offset, assembled independently of the reader.
std::uint64_t Assemble(std::size_t offset, std::size_t size, bool bigEndian) {
  // Both orders shift bytes in from the most significant end; only the walking direction differs.
  // Two bytes at offset 1 give 0x02F3 big-endian and 0xF302 little-endian.
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t at = bigEndian ? offset + i : offset + size - 1 - i;
    value = (value << 8) | kBytes[at];
  }
  return value;
}

struct Read {
  const char* name;
  std::size_t size;
  bool bigEndian;
  bool isSigned;
  std::function<std::uint64_t(ByteReader&)> read;  // the result's bits, sign-extended
};

template <class T>
std::uint64_t Bits(T value) {
  // Going through a signed 64-bit value copies the sign bit of signed types upward and fills
  // unsigned ones with zeros, so one comparison serves every width.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}

std::uint64_t SignExtend(std::uint64_t raw, std::size_t size) {
  if (size == 8) return raw;
  const std::uint64_t sign = std::uint64_t{1} << (size * 8 - 1);
  // Flipping the sign bit and subtracting it spreads it upward without a branch. For the byte
  // 0x81, 0x81 ^ 0x80 is 0x01, and 0x01 - 0x80 wraps to 0xFFFFFFFFFFFFFF81.
  return (raw ^ sign) - sign;
}

TEST(ByteReaderTest, EveryReadAtEveryOffsetIsRightOrEndOfStream) {
  const std::vector<Read> reads = {
      {"U8", 1, false, false, [](ByteReader& r) { return Bits(r.U8()); }},
      {"I8", 1, false, true, [](ByteReader& r) { return Bits(r.I8()); }},
      {"PeekU8", 1, false, false, [](ByteReader& r) { return Bits(r.PeekU8()); }},
      {"U16BE", 2, true, false, [](ByteReader& r) { return Bits(r.U16BE()); }},
      {"I16BE", 2, true, true, [](ByteReader& r) { return Bits(r.I16BE()); }},
      {"U16LE", 2, false, false, [](ByteReader& r) { return Bits(r.U16LE()); }},
      {"I16LE", 2, false, true, [](ByteReader& r) { return Bits(r.I16LE()); }},
      {"U24BE", 3, true, false, [](ByteReader& r) { return Bits(r.U24BE()); }},
      {"U32BE", 4, true, false, [](ByteReader& r) { return Bits(r.U32BE()); }},
      {"I32BE", 4, true, true, [](ByteReader& r) { return Bits(r.I32BE()); }},
      {"U32LE", 4, false, false, [](ByteReader& r) { return Bits(r.U32LE()); }},
      {"I32LE", 4, false, true, [](ByteReader& r) { return Bits(r.I32LE()); }},
      {"F32LE", 4, false, false, [](ByteReader& r) { return Bits(std::bit_cast<std::uint32_t>(r.F32LE())); }},
      {"F32BE", 4, true, false, [](ByteReader& r) { return Bits(std::bit_cast<std::uint32_t>(r.F32BE())); }},
      {"U64BE", 8, true, false, [](ByteReader& r) { return r.U64BE(); }},
      {"I64BE", 8, true, true, [](ByteReader& r) { return Bits(r.I64BE()); }},
      {"U64LE", 8, false, false, [](ByteReader& r) { return r.U64LE(); }},
      {"I64LE", 8, false, true, [](ByteReader& r) { return Bits(r.I64LE()); }},
      {"F64LE", 8, false, false, [](ByteReader& r) { return std::bit_cast<std::uint64_t>(r.F64LE()); }},
      {"ReadBytes(5)", 5, true, false,
       [](ByteReader& r) {
         auto view = r.ReadBytes(5);
         std::uint64_t v = 0;
         for (auto b : view) v = (v << 8) | b;
         return v;
       }},
  };
  // Readers over the whole buffer and over a window of it, so sub-span ends are checked
  // as strictly as the buffer's own end.
  for (std::size_t windowStart : {std::size_t{0}, std::size_t{3}}) {
    const ByteReader whole(kBytes);
    // The window covers 6 of the 11 bytes and leaves two behind it. A two-byte read at window
    // offset 5 must throw even though the buffer holds both bytes.
    const ByteReader base = windowStart == 0 ? whole : whole.Slice(windowStart, kBytes.size() - windowStart - 2);
    const std::size_t size = base.Size();
    for (const Read& read : reads) {
      // Runs one past the end on purpose: seeking to size itself is legal and leaves nothing to
      // read, while size + 1 must be refused by Seek.
      for (std::size_t offset = 0; offset <= size + 1; ++offset) {
        ByteReader reader = base;
        if (offset > size) {
          EXPECT_THROW(reader.Seek(offset), EndOfStreamException);
          continue;
        }
        reader.Seek(offset);
        if (offset + read.size <= size) {
          std::uint64_t expected = Assemble(windowStart + offset, read.size, read.bigEndian);
          if (read.isSigned) expected = SignExtend(expected, read.size);
          EXPECT_EQ(read.read(reader), expected) << read.name << " at " << offset << " window " << windowStart;
          // The std::string makes this a comparison of text; two char pointers would compare
          // addresses. Peeking is the one read here that must not advance.
          const bool moves = std::string(read.name) != "PeekU8";
          EXPECT_EQ(reader.Position(), offset + (moves ? read.size : 0)) << read.name;
        } else {
          EXPECT_THROW(read.read(reader), EndOfStreamException) << read.name << " at " << offset;
          EXPECT_EQ(reader.Position(), offset) << read.name << " moved on failure";
        }
      }
    }
  }
}

TEST(ByteReaderTest, SlicesSkipsAndElementChecks) {
  const ByteReader reader(kBytes);
  struct SliceRow {
    std::uint64_t offset, length;
    bool ok;
  };
  // The last two rows defeat a plain offset + length check: 1 + UINT64_MAX wraps to 0 and
  // UINT64_MAX + 2 wraps to 1, both of which look in range. An empty slice exactly at the end is
  // allowed.
  for (SliceRow row : {SliceRow{0, 11, true}, SliceRow{11, 0, true}, SliceRow{10, 1, true}, SliceRow{10, 2, false},
                       SliceRow{12, 0, false}, SliceRow{1, UINT64_MAX, false}, SliceRow{UINT64_MAX, 2, false}}) {
    if (row.ok) {
      EXPECT_EQ(reader.Slice(row.offset, row.length).Size(), row.length);
    } else {
      EXPECT_THROW(reader.Slice(row.offset, row.length), EndOfStreamException) << row.offset << "+" << row.length;
    }
  }
  EXPECT_EQ(reader.SliceFrom(11).Size(), 0u);
  EXPECT_THROW(reader.SliceFrom(12), EndOfStreamException);

  ByteReader moving(kBytes);
  moving.Skip(10);
  EXPECT_EQ(moving.Remaining(), 1u);
  EXPECT_THROW(moving.Skip(2), EndOfStreamException);
  // From position 10 this sum would wrap to 9 and move the reader backwards. The failed skips must
  // leave it at 10, because the checks below count on one remaining byte.
  EXPECT_THROW(moving.Skip(UINT64_MAX), EndOfStreamException);
  EXPECT_NO_THROW(moving.RequireElements(1, 1));
  // Elements of size zero need no bytes whatever their count, so a check that divides by the size
  // has to handle zero first.
  EXPECT_NO_THROW(moving.RequireElements(UINT64_MAX, 0));
  // A count that would overflow count x size is refused rather than wrapped.
  EXPECT_THROW(moving.RequireElements(UINT64_MAX / 2 + 1, 2), EndOfStreamException);
  EXPECT_THROW(moving.RequireElements(1, 2), EndOfStreamException);
  moving.Skip(1);
  EXPECT_TRUE(moving.AtEnd());
}

// The font and image headers' big-endian composites: arrays, 16.16 integer parts and
// byte-wide characters, each checked before it reads.
TEST(ByteReaderTest, BigEndianCompositesReadOrRefuseWhole) {
  const std::uint8_t bytes[] = {0xFF, 0xFE, 0x80, 0x00, 'O', 'S', '/', '2'};
  ByteReader reader(bytes);
  // The fraction is dropped by rounding down: the four bytes stand for -1.5, and the result is -2
  // still scaled by 65536.
  EXPECT_EQ(reader.FixedIntegerPartBE(), -2 * 65536);  // 0xFFFE.8000 keeps -2
  EXPECT_EQ(reader.ReadChars(4), u"OS/2");
  ByteReader arrays(bytes);
  EXPECT_EQ(arrays.U16BEArray(2), (std::vector<std::uint16_t>{0xFFFE, 0x8000}));
  // A count larger than what remains throws before anything is read or allocated.
  EXPECT_THROW(arrays.U16BEArray(3), EndOfStreamException);
  EXPECT_THROW(arrays.U16BEArray(UINT64_MAX), EndOfStreamException);
  // The position is where the successful two-value read left it, so neither refused count consumed
  // anything.
  EXPECT_EQ(arrays.Position(), 4u);
  EXPECT_THROW(arrays.ReadChars(5), EndOfStreamException);
}

}  // namespace
}  // namespace torvi
