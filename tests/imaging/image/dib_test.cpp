#include "imaging/image/dib_header.h"

#include <gtest/gtest.h>

#include "byte_builder.h"
#include "corpus.h"
#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "platform/skia/sk_codec.h"

namespace torvi::imaging {
namespace {

std::vector<std::uint8_t> Dib(std::uint32_t headerSize, std::int32_t width, std::int32_t height, std::uint16_t bits,
                              std::uint32_t compression, std::size_t extra) {
  std::vector<std::uint8_t> b;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v)), b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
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

// A BMP file built byte by byte: an info header of headerSize bytes (12 for the core
// header; any length from 16 up holds as many whole fields as fit), the bit-field masks
// when given, the palette, then the pixel rows as given (already padded).
struct BmpSpec {
  std::uint32_t headerSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks;   // follow the header
  std::vector<std::uint8_t> palette;  // BGR0 entries
  std::vector<std::uint8_t> rows;     // bottom row first
};

std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec) {
  torvi::testing::LittleEndianBytes header;
  header.U32(spec.headerSize);
  if (spec.headerSize == 12) {
    header.U16(static_cast<std::uint32_t>(spec.width)).U16(static_cast<std::uint32_t>(spec.height));
  } else {
    header.I32(spec.width).I32(spec.height);
  }
  header.U16(1).U16(spec.bitCount);
  // compression, sizeImage, pels per metre (2), colours used, colours important
  const std::uint32_t later[] = {spec.compression, 0, 2835, 2835, spec.colorsUsed, 0};
  for (std::uint32_t field : later) {
    if (header.Size() + 4 > spec.headerSize) break;
    header.U32(field);
  }
  header.data.resize(spec.headerSize, 0);
  for (std::uint32_t mask : spec.masks) header.U32(mask);
  header.Raw(spec.palette);

  const std::uint32_t offBits = 14 + static_cast<std::uint32_t>(header.Size());
  torvi::testing::LittleEndianBytes file =
      torvi::testing::BmpFileHeader(offBits + static_cast<std::uint32_t>(spec.rows.size()), offBits);
  return file.Raw(header.data).Raw(spec.rows).data;
}

// The decoded pixels as ARGB, top row first, through the image road a scan takes.
std::vector<std::uint32_t> DecodeArgb(const std::vector<std::uint8_t>& file) {
  MemoryStream stream(file);
  Bitmap bitmap(stream, true);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.GetPixel(x, y));
  return out;
}

// OS/2 2.x headers may stop after any whole field; detection takes every length from
// 16 up, and so does decoding.
TEST(DibTest, ShortInfoHeadersDecodeToTheirPixels) {
  // 2 x 2, 8 bits per pixel: palette entry 0 red, 1 green, 2 blue, 3 white; the other
  // 252 entries of the full table (no header here states its colours used) are black.
  std::vector<std::uint8_t> palette = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  palette.resize(256 * 4, 0);
  const std::vector<std::uint8_t> rows = {2, 3, 0, 0, 0, 1, 0, 0};  // bottom: blue white; top: red green
  const std::vector<std::uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  for (std::uint32_t headerSize : {16u, 20u, 39u, 40u, 64u}) {
    SCOPED_TRACE(headerSize);
    const auto file = BuildBmp({headerSize, 2, 2, 8, 0, 0, {}, palette, rows});
    EXPECT_EQ(ImageFormats::DetectImageFormat(file), 7);
    EXPECT_EQ(DecodeArgb(file), expected);
  }
}

// 16-bit pixels: each channel's n-bit value v becomes round(v * 255 / (2^n - 1)), for
// every value a channel can hold.
TEST(DibTest, SixteenBitPixelsDecodeToExactChannelValues) {
  struct Layout {
    const char* name;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    int redBits, greenBits, blueBits;
  };
  const Layout layouts[] = {
      {"5-5-5 by default", 0, {}, 5, 5, 5},
      {"5-6-5 bit fields", 3, {0xF800, 0x07E0, 0x001F}, 5, 6, 5},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // One row of 64 pixels: pixel i holds i (modulo each channel's range) in every channel.
    const int width = 64;
    std::vector<std::uint8_t> row;
    const int greenShift = layout.blueBits, redShift = layout.blueBits + layout.greenBits;
    for (int i = 0; i < width; ++i) {
      const std::uint32_t r = i % (1 << layout.redBits), g = i % (1 << layout.greenBits),
                          b = i % (1 << layout.blueBits);
      const std::uint32_t v = r << redShift | g << greenShift | b;
      row.push_back(static_cast<std::uint8_t>(v));
      row.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    const auto pixels = DecodeArgb(BuildBmp({40, width, 1, 16, layout.compression, 0, layout.masks, {}, row}));
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width));
    auto scale = [](int v, int bits) { return static_cast<std::uint32_t>(std::lround(v * 255.0 / ((1 << bits) - 1))); };
    for (int i = 0; i < width; ++i) {
      const std::uint32_t expected = 0xFF000000u | scale(i % (1 << layout.redBits), layout.redBits) << 16 |
                                     scale(i % (1 << layout.greenBits), layout.greenBits) << 8 |
                                     scale(i % (1 << layout.blueBits), layout.blueBits);
      EXPECT_EQ(pixels[static_cast<std::size_t>(i)], expected) << "pixel " << i;
    }
  }
}

// Bits that end inside a row are padded to whole 4-byte rows, so the decoded image
// keeps the row that is partly there.
TEST(DibTest, CutShortBitsArePaddedToWholeRows) {
  // 3 x 2 at 24 bits: rows of 9 bytes padded to 12. Only the bottom row and 4 bytes of
  // the top row are there.
  auto dib = Dib(40, 3, 2, 24, 0, 0);
  const std::vector<std::uint8_t> bits = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255};
  dib.insert(dib.end(), bits.begin(), bits.end());
  ByteReader reader(dib);
  const auto bmp = DibFiles::ReadPackedDibAsBmp(reader, static_cast<std::int64_t>(dib.size()));
  EXPECT_EQ(bmp.size(), 54u + 24u);
  const auto pixels = DecodeArgb(bmp);
  ASSERT_EQ(pixels.size(), 6u);
  EXPECT_EQ(pixels[0], 0xFF0000FFu);  // top row, first pixel: the bytes that are there
  EXPECT_EQ(pixels[2], 0xFF000000u);  // top row, past the cut: zeros
  EXPECT_EQ(pixels[3], 0xFFFF0000u);  // bottom row, whole
}

// A header may declare far more pixels than its bits hold: only the row the bits end in
// is completed, and that only up to 1 MiB of zeros (or as many as the bits there), so a
// small record cannot become a buffer of declared size.
TEST(DibTest, DeclaredSizeBeyondTheBitsAddsNoMoreThanTheLastRow) {
  struct Case {
    const char* what;
    std::int32_t width, height;
    std::uint16_t bits;
    std::size_t present;
    std::size_t bitsInFile;  // what the BMP file carries after its header and palette
  } cases[] = {
      {"16384 x 16384 at 32 bits, 16 bytes there: one row", 16384, 16384, 32, 16, 65536},
      {"one row of 2^27 pixels at 32 bits, 8 bytes there", 1 << 27, 1, 32, 8, 8},
      {"3 x 2 at 24 bits, 4 bytes there", 3, 2, 24, 4, 12},
  };
  for (const Case& c : cases) {
    auto dib = Dib(40, c.width, c.height, c.bits, 0, c.present);
    ByteReader reader(dib);
    const auto bmp = DibFiles::ReadPackedDibAsBmp(reader, std::int64_t{1} << 31);
    EXPECT_EQ(bmp.size(), 54u + c.bitsInFile) << c.what;
  }
}

// A colour table may hold more entries than the bit count addresses; the bits follow
// all of them, up to 256 entries.
TEST(DibTest, PaletteKeepsItsStatedLengthUpTo256Entries) {
  struct Row {
    std::uint16_t bitCount;
    std::uint32_t colorsUsed;
    std::int32_t paletteSize;
  };
  const Row rows[] = {{1, 0, 8}, {1, 4, 16}, {4, 3, 12}, {8, 0, 1024}, {8, 300, 1024}, {1, 0x7FFFFFFF, 1024}};
  for (const Row& row : rows) {
    DibHeader header;
    header.bitCount = row.bitCount;
    header.colorsUsed = row.colorsUsed;
    EXPECT_EQ(header.PaletteSize(), row.paletteSize) << row.bitCount << " bits, " << row.colorsUsed << " colours";
  }
  // A 1-bit DIB listing 4 colours: its bits come after the fourth entry.
  auto dib = Dib(40, 8, 1, 1, 0, 0);
  dib[32] = 4;  // biClrUsed
  const std::vector<std::uint8_t> table = {0, 0, 0, 0, 255, 255, 255, 0, 9, 9, 9, 0, 9, 9, 9, 0};
  dib.insert(dib.end(), table.begin(), table.end());
  dib.insert(dib.end(), {0xF0, 0, 0, 0});  // four white pixels, then four black
  ByteReader reader(dib);
  const auto pixels = DecodeArgb(DibFiles::ReadPackedDibAsBmp(reader, static_cast<std::int64_t>(dib.size())));
  ASSERT_EQ(pixels.size(), 8u);
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[7], 0xFF000000u);
}

}  // namespace
}  // namespace torvi::imaging
