#include "imaging/image/tiff_loader.h"

#include <gtest/gtest.h>

#include "corpus.h"

namespace torvi::imaging {
namespace {

// Pixel (x, y) as ARGB from the BGRA raster.
std::uint32_t Pixel(const TiffRaster& raster, std::uint32_t x, std::uint32_t y) {
  return raster.pixels[std::size_t{y} * raster.width + x];
}
int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// The corpus picture: red, green and blue bands with a black diagonal from the top left.
// A file whose orientation tag says its rows start bottom right shows it turned round.
void ExpectBands(const TiffRaster& raster, const std::string& name, int tolerance, bool turned = false) {
  ASSERT_TRUE(raster.pixels) << name;
  ASSERT_EQ(raster.width, 48u) << name;
  ASSERT_EQ(raster.height, 32u) << name;
  auto at = [&](std::uint32_t x, std::uint32_t y) {
    return turned ? Pixel(raster, 47 - x, 31 - y) : Pixel(raster, x, y);
  };
  const std::uint32_t red = at(8, 28), green = at(24, 4), blue = at(40, 8);
  EXPECT_NEAR(Channel(red, 16), 0xD0, tolerance) << name;
  EXPECT_NEAR(Channel(red, 8), 0x20, tolerance) << name;
  EXPECT_NEAR(Channel(green, 8), 0xA0, tolerance) << name;
  EXPECT_NEAR(Channel(blue, 0), 0xC0, tolerance) << name;
  EXPECT_EQ(Channel(red, 24), 255) << name;
  EXPECT_LT(Channel(at(0, 0), 16), 60) << name;  // the diagonal starts top left
}

TEST(TiffLoaderTest, EveryCodecOfTheCorpusDecodesUpright) {
  struct Row {
    const char* file;
    int tolerance;
  };
  for (Row row : {Row{"tiff-lzw.tif", 0}, Row{"tiff-zip.tif", 0}, Row{"tiff-packbits.tif", 0}, Row{"tiff-none.tif", 0},
                  Row{"tiff-jpeg.tif", 12}, Row{"tiff-tiled.tif", 0}, Row{"tiff-16bit.tif", 1},
                  Row{"tiff-palette.tif", 24}, Row{"tiff-cmyk.tif", 4}, Row{"tiff-bigendian.tif", 0},
                  Row{"tiff-multipage.tif", 0}, Row{"tiff-orientation3.tif", 0}}) {
    MemoryStream stream(testing::CorpusBytes(row.file));
    TiffRaster raster = TiffLoader::Load(stream);
    ExpectBands(raster, row.file, row.tolerance, std::string(row.file) == "tiff-orientation3.tif");
    EXPECT_TRUE(stream.CanRead()) << "the caller's stream stays open: " << row.file;
  }
}

TEST(TiffLoaderTest, FaxCodecsDecodeBlackAndWhite) {
  for (const char* file : {"tiff-g3.tif", "tiff-g4.tif"}) {
    MemoryStream stream(testing::CorpusBytes(file));
    TiffRaster raster = TiffLoader::Load(stream);
    ASSERT_TRUE(raster.pixels) << file;
    const std::uint32_t corner = Pixel(raster, 0, 0);
    EXPECT_TRUE(corner == 0xFF000000u || corner == 0xFFFFFFFFu) << file;
  }
}

// A TIFF inside a larger stream (an embedded picture) counts its offsets from where it
// starts, not from the start of the stream.
TEST(TiffLoaderTest, ATiffLaterInItsStreamReadsFromWhereItStarts) {
  for (const char* file : {"tiff-lzw.tif", "tiff-bigendian.tif", "tiff-tiled.tif"}) {
    std::vector<std::uint8_t> bytes(100, 'x');
    const auto tiff = testing::CorpusBytes(file);
    bytes.insert(bytes.end(), tiff.begin(), tiff.end());
    MemoryStream stream(bytes);
    stream.SetPosition(100);
    ExpectBands(TiffLoader::Load(stream), file, 0);
  }
}

TEST(TiffLoaderTest, BrokenFilesFailCleanly) {
  auto good = testing::CorpusBytes("tiff-lzw.tif");
  std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 8);
  MemoryStream shortStream(headerOnly);
  EXPECT_THROW(TiffLoader::Load(shortStream), ArgumentException);

  // Strip data overwritten: libtiff decodes whatever codes it finds there and the
  // loader does not stop at a strip's error, so the raster comes back at the header's
  // size without the picture, and without an error.
  std::vector<std::uint8_t> damaged = good;
  for (std::size_t i = 16; i < damaged.size() / 2; ++i) damaged[i] = 0;
  MemoryStream damagedStream(damaged);
  const TiffRaster raster = TiffLoader::Load(damagedStream);
  ASSERT_TRUE(raster.pixels);
  EXPECT_EQ(raster.width, 48u);
  EXPECT_EQ(raster.height, 32u);
  EXPECT_NE(Channel(Pixel(raster, 8, 28), 16), 0xD0) << "the red band survived the damage";
}

}  // namespace
}  // namespace torvi::imaging
