/*
 * Feeds image bytes through Bitmap and checks what comes out: pixels, resolution, saved format or
 * the reason for a refusal. Corpus files travel from a MemoryStream into a Bitmap, out again as
 * PNG, and are then decoded through sk and compared with stored reference pixels. Broken input
 * ends in one of two ways, an ArgumentException or a small placeholder whose DecodeFailure holds
 * the reason, and the tests tell these apart. The last tests build bitmaps from raw pixels and
 * check row layout, padding and flipping by hand-computed positions.
 */
#include "imaging/image/bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "corpus.h"
#include "imaging/image/image_decoder.h"
#include "imaging/image/image_formats.h"
#include "platform/skia/sk_codec.h"

namespace torvi::imaging {
namespace {

using testing::CorpusBytes;
using testing::CorpusDir;

// The reference decode of a corpus file: 8-bit RGBA rows, as ARGB values.
std::vector<std::uint32_t> Reference(const std::string& name) {
  // Packs each R, G, B, A group into one value, so bytes 10 20 30 FF become 0xFF102030. The bound
  // i + 3 keeps the loop inside the data and makes an empty file give an empty list.
  auto raw = ReadAllBytes(CorpusDir() / "ref" / (name + ".rgba"));
  std::vector<std::uint32_t> argb;
  for (std::size_t i = 0; i + 3 < raw.size(); i += 4) {
    argb.push_back(std::uint32_t(raw[i + 3]) << 24 | std::uint32_t(raw[i]) << 16 | std::uint32_t(raw[i + 1]) << 8 |
                   raw[i + 2]);
  }
  return argb;
}

// Returns the largest gap in any one channel, alpha included: 0xFF102030 against 0xFF122030 gives
// 2. If only one of the pixels is fully transparent, the alpha gap still counts.
int MaxChannelDifference(std::uint32_t a, std::uint32_t b) {
  // Colour under full transparency carries no information.
  if ((a >> 24) == 0 && (b >> 24) == 0) return 0;
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  }
  return worst;
}

// Gives each test a scratch directory of its own, which TearDown removes even when the test has
// failed.
class BitmapCorpusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture do not write into each
    // other's directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("torvi-bitmap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// Every raster input becomes a bitmap that saves as a PNG file whose pixels are the
// reference decode of the original: exact for lossless formats, close for JPEG. Where
// the source has 16-bit samples or colour maps, the two decoders may round the step
// to 8 bits one unit apart.
TEST_F(BitmapCorpusTest, EveryInputSavesAsAPngOfTheSamePixels) {
  struct Row {
    const char* file;
    // The largest difference allowed in any channel of any pixel, not an average.
    int tolerance;
  };
  const std::vector<Row> rows = {
      {"rgb.png", 0},           {"grey.png", 0},           {"palette.png", 0},           {"rgb16.png", 1},
      {"alpha.png", 1},         {"interlaced.png", 0},     {"baseline.jpg", 6},          {"progressive.jpg", 6},
      {"grey.jpg", 6},          {"cmyk.jpg", 16},          {"transparent.gif", 0},       {"bmp1.bmp", 0},
      {"bmp4.bmp", 0},          {"bmp8.bmp", 0},           {"bmp8-rle.bmp", 0},          {"bmp24.bmp", 0},
      {"bmp32.bmp", 0},         {"bare.dib", 0},           {"tiff-lzw.tif", 0},          {"tiff-zip.tif", 0},
      {"tiff-packbits.tif", 0}, {"tiff-none.tif", 0},      {"tiff-g3.tif", 0},           {"tiff-g4.tif", 0},
      {"tiff-jpeg.tif", 8},     {"tiff-tiled.tif", 0},     {"tiff-16bit.tif", 1},        {"tiff-palette.tif", 1},
      {"tiff-cmyk.tif", 16},    {"tiff-multipage.tif", 1}, {"tiff-orientation3.tif", 1}, {"tiff-bigendian.tif", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    MemoryStream input(CorpusBytes(row.file));
    Bitmap bitmap(input, true);
    EXPECT_TRUE(input.CanRead()) << "the caller's stream stays open";
    const auto png = dir_ / "out.png";
    // 6 is the PNG code, both as the format asked of Save and as the answer of DetectImageFormat
    // below.
    bitmap.Save(png, 6);
    auto saved = ReadAllBytes(png);
    ASSERT_EQ(ImageFormats::DetectImageFormat(saved), 6);
    // Reads the file back with sk::DecodeBitmap instead of a second Bitmap, so an error in
    // Bitmap's own loading cannot cancel itself out.
    auto decoded = sk::DecodeBitmap(saved);
    ASSERT_TRUE(decoded);
    const auto pixels = decoded->ReadUnpremulArgb();
    const auto reference = Reference(row.file);
    // Must come before the loop, which indexes reference by positions in pixels.
    ASSERT_EQ(pixels.size(), reference.size());
    int worst = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
      worst = std::max(worst, MaxChannelDifference(pixels[i], reference[i]));
    EXPECT_LE(worst, row.tolerance);
  }
}

TEST(BitmapTest, UnsupportedAndUnknownInputsAreRefused) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* mentions;
  };
  const std::vector<Row> rows = {
      {"pdf",
       {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'},
       "The data is a PDF document, not a PNG, JPEG, BMP, GIF, TIFF, icon, WMF or EMF image."},
      {"unknown", {1, 2, 3, 4, 5, 6, 7, 8}, "The data is not a PNG, JPEG, BMP, GIF, TIFF, icon, WMF or EMF image."},
      {"empty", {}, "The image data is empty: it holds no bytes, where a PNG, JPEG, BMP, GIF, TIFF, icon, WMF or EMF"},
  };
  for (const auto& row : rows) {
    MemoryStream stream(row.bytes);
    try {
      // The constructor is expected to throw, so the next line runs only if the input was
      // accepted. An exception of another type passes the handler and fails the test.
      Bitmap bitmap(stream, true);
      ADD_FAILURE() << row.name << " was accepted";
    } catch (const ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(row.mentions), std::string::npos) << e.what();
    }
  }
}

TEST(BitmapTest, MetafilesFailClearlyWithoutRegisteredPlayers) {
  // These leading bytes are enough to mark the data as a WMF; the zeros only give it some length.
  // The exception type sets a known format without a player apart from unknown data, which gives
  // ArgumentException.
  std::vector<std::uint8_t> wmf = {1, 0, 9, 0};
  wmf.resize(64, 0);
  MemoryStream stream(wmf);
  EXPECT_THROW(Bitmap(stream, true), NotSupportedException);
}

TEST(BitmapTest, CorruptPixelDataStillGivesTheHeadersSize) {
  auto png = CorpusBytes("rgb.png");
  // Only the second half is overwritten, so the header stays readable and still yields 48 x 32.
  for (std::size_t i = png.size() / 2; i < png.size(); ++i) png[i] = 0x55;
  MemoryStream stream(png);
  Bitmap bitmap(stream, true);
  EXPECT_EQ(bitmap.Width(), 48);
  EXPECT_EQ(bitmap.Height(), 32);
  // The placeholder says why it stands there; a scan fails with that reason.
  ASSERT_TRUE(bitmap.DecodeFailure());
  EXPECT_NE(bitmap.DecodeFailure()->find("PNG pixel data is damaged"), std::string::npos) << *bitmap.DecodeFailure();
  MemoryStream good(CorpusBytes("rgb.png"));
  // An undamaged file must leave the reason unset, or callers could not tell a placeholder from a
  // real page.
  EXPECT_FALSE(Bitmap(good, true).DecodeFailure());
}

// A line of the kernel's account of this process ("VmRSS", "VmHWM": resident now and
// at its peak), in MiB.
long StatusMiB(const std::string& key) {
  // The kernel writes lines such as "VmRSS:   204800 kB". stol skips the blanks and stops at the
  // unit, and dividing by 1024 gives 200. The result is -1 when no line has the key.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key + ":")) return std::stol(line.substr(key.size() + 1)) / 1024;
  }
  return -1;
}

// Small files whose headers declare hundreds of megapixels (tests/imaging/data/
// make_declared_huge.py) are refused by the data they hold, before their pixels are
// allocated, instead of decoding into a huge, mostly blank page.
TEST(BitmapTest, DeclaredHugeImagesAreRefusedByTheirData) {
  // Taken before the first file is opened, as the base for the memory bound. The end compares the
  // peak with it, not the current size, because a buffer allocated and freed in the loop would no
  // longer show there.
  const long residentBefore = StatusMiB("VmRSS");
  struct Row {
    const char* file;
    const char* mentions;
  };
  // 65329 x 1306 is about 85 million pixels, some 325 MiB at four bytes each, so decoding even one
  // such page in full would break the 300 MiB bound.
  for (const Row& row : {Row{"tiff-65329x1306.tif", "declares 65329 x 1306 pixels, more than its"},
                         Row{"tiff-65329x1306-shared-strips.tif", "declares 65329 x 1306 pixels, more than its 3600"},
                         Row{"icon-32x3145760.ico", "icon header is damaged"},
                         Row{"bare-3000x4000.dib", "declares 3000 x 4000 pixels, more than its"},
                         Row{"bare-262192x32.dib", "declares 262192 x 32 pixels, more than its 2920 bytes"},
                         Row{"tiff-width-twice.tif", "declares 65000 x 32 pixels, more than its"}}) {
    SCOPED_TRACE(row.file);
    MemoryStream stream(
        ReadAllBytes(std::filesystem::path(TORVI_SOURCE_DIR) / "tests/imaging/data/declared-huge" / row.file));
    try {
      Bitmap bitmap(stream, true);
      // Either outcome is accepted, a placeholder or an exception, but both must carry the same
      // reason.
      ASSERT_TRUE(bitmap.DecodeFailure()) << "decoded " << bitmap.Width() << " x " << bitmap.Height();
      EXPECT_NE(bitmap.DecodeFailure()->find(row.mentions), std::string::npos) << *bitmap.DecodeFailure();
      // The placeholder may cover at most 4096 pixels. Widening to 64 bits first keeps the product
      // of two large sizes from overflowing.
      EXPECT_LE(std::int64_t{bitmap.Width()} * bitmap.Height(), 64 * 64);
    } catch (const ArgumentException& error) {
      EXPECT_NE(std::string(error.what()).find(row.mentions), std::string::npos) << error.what();
    }
  }
  // The peak since then may not lie 300 MiB above where the test started.
  EXPECT_LT(StatusMiB("VmHWM") - residentBefore, 300);
}

// A header that declares a huge image over no pixel data is refused rather than padded
// into a blank canvas of that size.
TEST(BitmapTest, HugeHeaderWithoutDataIsRefused) {
  auto bmp = CorpusBytes("bmp24.bmp");
  // Keeps the 14-byte file header and the 40-byte info header and cuts off all pixel rows.
  bmp.resize(54);
  // The fields are little-endian: 10 27 00 00 reads as 0x2710.
  for (std::size_t field : {18u, 22u}) {  // width and height: 10000
    bmp[field] = 0x10, bmp[field + 1] = 0x27, bmp[field + 2] = 0, bmp[field + 3] = 0;
  }
  MemoryStream stream(bmp);
  EXPECT_THROW(Bitmap(stream, true), ArgumentException);
}

TEST(BitmapTest, ResolutionIsNormalisedOnlyWhenDefaulted) {
  MemoryStream grey(CorpusBytes("grey.jpg"));
  Bitmap defaulted(grey, true);
  EXPECT_EQ(defaulted.DpiX(), 96.0f);
  MemoryStream out;
  defaulted.SaveToStream(out, 5);
  ASSERT_TRUE(defaulted.Info());
  EXPECT_EQ(defaulted.Info()->width, 48);
  EXPECT_FALSE(defaulted.DpiDefaulted());

  MemoryStream rgb(CorpusBytes("rgb.png"));
  Bitmap real(rgb, true);
  // PNG stores whole pixels per metre, so 150 dpi can only be approximated: 5906 per metre is
  // 150.01.
  EXPECT_NEAR(real.DpiX(), 150.0f, 0.05f);
  // The resolution came from the file, so there is nothing to normalise and the result is empty.
  EXPECT_FALSE(real.NormalizeResolution().has_value());
  // 42 is no format code, and SaveToStream must throw rather than choose a format itself.
  EXPECT_THROW(real.SaveToStream(out, 42), InvalidOperationException);
}

TEST(BitmapTest, BmpAndTiffRequestsWritePng) {
  MemoryStream input(CorpusBytes("bmp24.bmp"));
  Bitmap bitmap(input, true);
  for (std::int32_t code : {7, 8}) {
    MemoryStream out;
    bitmap.SaveToStream(out, code);
    EXPECT_EQ(ImageFormats::DetectImageFormat(out.ToArray()), 6) << code;
  }
  // From here on the bitmap has no pixels: saving still succeeds but writes the built-in image
  // byte for byte, and a clone has no pixels either.
  bitmap.Release();
  MemoryStream out;
  bitmap.SaveToStream(out, 7);  // no pixels: the placeholder
  EXPECT_EQ(out.ToArray(), ImageFormats::CopyBuiltInBytes());
  EXPECT_FALSE(bitmap.Clone()->Pixels());
}

TEST(BitmapTest, FromPixelsReadsPaddedRowsAndRefusesBadInput) {
  // 2 x 2 pixels of 3 bytes in rows padded to 8 bytes.
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
  // Pixel (1, 1) starts at byte 1 * 8 + 1 * 3 = 11 and holds 0A 0B 0C, lowest channel first, so it
  // reads as 0xFF0C0B0A with opaque alpha filled in. Ignoring the row padding would pick up the EE
  // bytes.
  auto bitmap = Bitmap::FromPixels(2, 2, 8, 0x21808, bytes);
  ASSERT_TRUE(bitmap->Pixels());
  EXPECT_EQ(bitmap->GetPixel(1, 1), 0xFF0C0B0Au);
  EXPECT_EQ(bitmap->GetPixel(0, 1), 0xFF090807u);
  // In turn: 12 bytes where the second row ends at 8 + 6 = 14, a width of 0, and rows of 4 bytes
  // for 6 bytes of pixels. Each gives a bitmap without pixels instead of an exception.
  for (auto bad : {Bitmap::FromPixels(2, 2, 8, 0x21808, std::span(bytes).first(12)),
                   Bitmap::FromPixels(0, 2, 8, 0x21808, bytes), Bitmap::FromPixels(2, 2, 4, 0x21808, bytes)}) {
    EXPECT_FALSE(bad->Pixels());
    EXPECT_EQ(bad->FormatCode(), 0);
  }
}

TEST(BitmapTest, PaddingCentresTheImage) {
  auto small = AllocateBitmap(32, 32, sk::kPlatformColorType, sk::AlphaType::kPremul);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) small->SetPixel(x, y, 0xFF102030);
  ImageInfo info;
  info.width = info.height = 100;
  // The margin is (100 - 32) / 2 = 34, so the image covers 34 to 65 on both axes, and 33 and 66
  // are the first transparent positions outside it.
  auto padded = ImageDecoder::PadToInfoSize(*small, info);
  EXPECT_EQ(padded->GetPixel(34, 34), 0xFF102030u);
  EXPECT_EQ(padded->GetPixel(65, 65), 0xFF102030u);
  EXPECT_EQ(padded->GetPixel(33, 50) >> 24, 0u);
  EXPECT_EQ(padded->GetPixel(66, 50) >> 24, 0u);
  ImageInfo huge;
  // 2^20 on each side makes 2^40 pixels, which must be refused rather than allocated.
  huge.width = huge.height = 1 << 20;
  EXPECT_THROW(ImageDecoder::PadToInfoSize(*small, huge), ArgumentException);
}

TEST(BitmapTest, DrawImageFlipsAboutTheDestination) {
  // Four bytes a pixel, blue first: the left pixel is red, the right one blue.
  auto source = Bitmap::FromPixels(2, 1, 8, 0x26200A, std::vector<std::uint8_t>{0, 0, 255, 255, 255, 0, 0, 255});
  auto target = Bitmap::Blank(2, 1, 96, 96, sk::kPlatformColorType);
  // Only the first flip flag is set, and it mirrors left and right. With a single row, a vertical
  // flip would not show.
  Bitmap::DrawImage(*source, {0, 0, 2, 1}, *target, {0, 0, 2, 1}, true, false);
  EXPECT_EQ(target->GetPixel(0, 0), 0xFF0000FFu);  // the blue pixel, now on the left
  EXPECT_EQ(target->GetPixel(1, 0), 0xFFFF0000u);
}

}  // namespace
}  // namespace torvi::imaging
