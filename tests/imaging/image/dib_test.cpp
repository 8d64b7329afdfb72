#include "imaging/image/dib_header.h"

#include <gtest/gtest.h>

#include "corpus.h"
#include "imaging/image/image_formats.h"

namespace torvi::imaging {
namespace {

std::vector<std::uint8_t> Dib(std::uint32_t headerSize, std::int32_t width, std::int32_t height, std::uint16_t bits,
                              std::uint32_t compression, std::size_t extra) {
  std::vector<std::uint8_t> b;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)), b.push_back(static_cast<std::uint8_t>(v >> 8)); };
  put32(headerSize);
  if (headerSize == 12) {
    put16(static_cast<std::uint16_t>(width)), put16(static_cast<std::uint16_t>(height));
  } else {
    put32(static_cast<std::uint32_t>(width)), put32(static_cast<std::uint32_t>(height));
  }
  put16(1);
  put16(bits);
  if (headerSize >= 40) {
    put32(compression);
    b.resize(headerSize, 0);
  }
  for (std::size_t i = 0; i < extra; ++i) b.push_back(static_cast<std::uint8_t>(i + 1));
  return b;
}

std::uint32_t BitsOffset(const std::vector<std::uint8_t>& bmp) {
  return bmp[10] | bmp[11] << 8 | bmp[12] << 16 | static_cast<std::uint32_t>(bmp[13]) << 24;
}

TEST(DibTest, PackedDibsBecomeBmpFiles) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> dib;
    std::uint32_t bitsOffset;
  };
  const std::vector<Row> rows = {
      {"1-bit, all colours", Dib(40, 8, 2, 1, 0, 8 + 8), 62},
      {"24-bit, no palette", Dib(40, 2, 2, 24, 0, 16), 54},
      {"32-bit bit fields take three masks", Dib(40, 2, 2, 32, 3, 12 + 16), 66},
      {"124-byte header written as 40", Dib(124, 2, 2, 24, 0, 16), 54},
      {"core header palette widened", Dib(12, 8, 2, 1, 0, 6 + 8), 62},
  };
  for (const auto& row : rows) {
    ByteReader reader(row.dib);
    auto bmp = DibFiles::ReadPackedDibAsBmp(reader, static_cast<std::int64_t>(row.dib.size()));
    EXPECT_EQ(BitsOffset(bmp), row.bitsOffset) << row.name;
    EXPECT_EQ(ImageFormats::DetectImageFormat(bmp), 7) << row.name;
  }
}

TEST(DibTest, CorePaletteEntriesAreWidenedToFourBytes) {
  auto dib = Dib(12, 8, 1, 1, 0, 0);
  dib.insert(dib.end(), {1, 2, 3, 4, 5, 6, 0xAA, 0, 0, 0});  // two RGB triples, then bits
  ByteReader reader(dib);
  auto bmp = DibFiles::ReadPackedDibAsBmp(reader, static_cast<std::int64_t>(dib.size()));
  const std::vector<std::uint8_t> palette(bmp.begin() + 54, bmp.begin() + 62);
  EXPECT_EQ(palette, (std::vector<std::uint8_t>{1, 2, 3, 0, 4, 5, 6, 0}));
  EXPECT_EQ(bmp[62], 0xAA);
}

TEST(DibTest, V4ConversionAndPalettePacking) {
  auto dib = Dib(40, 2, 2, 32, 0, 16);
  ByteReader reader(dib);
  auto bmp = DibFiles::ReadDibAsBmpConverted(reader, 40, 16);
  EXPECT_EQ(BitsOffset(bmp), 122u);
  EXPECT_EQ(bmp[14 + 14], 32);  // bit count
  const std::uint32_t colors[] = {0xFF112233};
  EXPECT_EQ(DibFiles::PaletteToBytes(colors), (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0}));
}

TEST(DibTest, HostileSizesAreBoundedBeforeAllocating) {
  // Claims 2^31 colours, a huge image and a huge bits length, backed by 16 bytes.
  auto dib = Dib(40, 8, 8, 8, 0, 16);
  dib[32] = dib[33] = dib[34] = 0xFF, dib[35] = 0x7F;
  ByteReader reader(dib);
  auto bmp = DibFiles::ReadDibAsBmp(reader, 40, std::int64_t{1} << 40);
  EXPECT_LT(bmp.size(), 2048u);

  auto huge = Dib(40, 1 << 20, 1 << 20, 24, 0, 16);
  ByteReader hugeReader(huge);
  EXPECT_THROW(DibFiles::ReadDibAsBmp(hugeReader, 40, std::int64_t{1} << 40), ArgumentException);
  ByteReader negative(dib);
  EXPECT_THROW(DibFiles::ReadDibAsBmp(negative, 40, -1), ArgumentOutOfRangeException);
  std::vector<std::uint8_t> shortHeader = {40, 0, 0};
  ByteReader shortReader(shortHeader);
  EXPECT_THROW(DibFiles::ReadPackedDibAsBmp(shortReader, 3), EndOfStreamException);
}

TEST(DibTest, BareDibOfTheCorpusWrapsToTheSameFile) {
  auto dib = testing::CorpusBytes("bare.dib");
  auto original = testing::CorpusBytes("bmp24.bmp");
  ByteReader reader(dib);
  auto bmp = DibFiles::ReadPackedDibAsBmp(reader, static_cast<std::int64_t>(dib.size()));
  ASSERT_EQ(bmp.size(), original.size());
  EXPECT_TRUE(std::equal(bmp.begin() + 14, bmp.end(), original.begin() + 14));
}

}  // namespace
}  // namespace torvi::imaging
