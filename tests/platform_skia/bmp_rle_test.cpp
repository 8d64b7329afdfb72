// Run-length encoded BMPs, built byte by byte: runs, absolute runs with their padding,
// deltas, early line ends and data that stops short.
#include <gtest/gtest.h>

#include <vector>

#include "byte_builder.h"
#include "platform/skia/sk_codec.h"

namespace torvi::sk {
namespace {

// A BMP (4 x 3 unless told) with a 16-entry palette where entry i is the grey (i * 16),
// followed by the given pixel stream.
std::vector<std::uint8_t> RleBmp(std::uint16_t bitCount, std::uint32_t compression, std::vector<std::uint8_t> stream,
                                 std::uint32_t width = 4, std::uint32_t height = 3) {
  const std::uint32_t entries = bitCount == 4 ? 16 : 256;
  const std::uint32_t offBits = 14 + 40 + entries * 4;
  torvi::testing::LittleEndianBytes b = torvi::testing::BmpFileHeader(offBits + std::uint32_t(stream.size()), offBits);
  b.U32(40).U32(width).U32(height).U16(1).U16(bitCount).U32(compression);
  b.U32(std::uint32_t(stream.size())).U32(0).U32(0).U32(entries).U32(0);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint8_t grey = std::uint8_t(i * 16);
    b.U8(grey).U8(grey).U8(grey).U8(0);
  }
  return b.Raw(stream).data;
}

std::vector<unsigned> Greys(const Bitmap& bitmap) {
  std::vector<unsigned> out;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) out.push_back(ColorGetR(bitmap.GetPixel(x, y)) / 16);
  return out;
}

TEST(BmpRunLengthTest, DecodesRunsAbsoluteRunsAndDeltas) {
  struct Row {
    const char* name;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::vector<std::uint8_t> stream;
    std::vector<unsigned> expected;  // palette indices, top row first
  };
  const std::vector<Row> rows = {
      // Bottom row: a run of 4; middle row: an absolute run of 3 (padded) then a run of
      // 1; top row: a delta of 2 then a run of 2.
      {"rle8",
       8,
       1,
       {4, 1, 0, 0, 0, 3, 2, 3, 4, 0, 1, 5, 0, 0, 0, 2, 2, 0, 2, 6, 0, 1},
       {0, 0, 6, 6, 2, 3, 4, 5, 1, 1, 1, 1}},
      // Nibble pairs alternate within a run; an absolute run of 3 takes 2 bytes.
      {"rle4",
       4,
       2,
       {4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 1, 0x66, 0, 0, 2, 0x77, 0, 1},
       {7, 7, 0, 0, 3, 4, 5, 6, 1, 2, 1, 2}},
      // The stream stops after the first row: the rest keeps index 0.
      {"short", 8, 1, {4, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9}},
      // Runs past the right edge are dropped, not wrapped.
      {"overlong run", 8, 1, {9, 3, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3}},
  };
  for (const auto& row : rows) {
    auto bitmap = DecodeBitmap(RleBmp(row.bitCount, row.compression, row.stream));
    ASSERT_TRUE(bitmap) << row.name;
    EXPECT_EQ(Greys(*bitmap), row.expected) << row.name;
  }
}

TEST(BmpRunLengthTest, MismatchedCompressionIsRefused) {
  EXPECT_FALSE(DecodeBitmap(RleBmp(8, 2, {0, 1})));  // RLE4 on an 8-bit image
  EXPECT_FALSE(DecodeBitmap(RleBmp(4, 1, {0, 1})));  // RLE8 on a 4-bit image
}

// The escapes can leave any number of pixels unpainted, so the runs bound the size: at
// most 255 pixels for every two bytes, of which half must be paintable.
TEST(BmpRunLengthTest, AHeaderLargerThanItsRunsCouldPaintIsRefused) {
  const std::vector<std::uint8_t> endOfBitmap = {0, 1};
  EXPECT_TRUE(DecodeBitmap(RleBmp(8, 1, endOfBitmap, 255, 2)));
  EXPECT_FALSE(DecodeBitmap(RleBmp(8, 1, endOfBitmap, 256, 2)));
  EXPECT_FALSE(DecodeBitmap(RleBmp(4, 2, endOfBitmap, 16384, 16384)));
  // 524336 x 27 pixels from 1.7 KB of runs: 56 MB and seconds of work before the bound.
  EXPECT_FALSE(DecodeBitmap(RleBmp(8, 1, std::vector<std::uint8_t>(1700, 0), 524336, 27)));
}

}  // namespace
}  // namespace torvi::sk
