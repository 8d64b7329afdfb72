/*
 * Checks what ImageInfoReader reports about a picture's size and resolution without looking at
 * decoded pixels. Most cases go through InfoOf, which detects the format code from the bytes and
 * hands it with a stream over them to the reader. The inputs are corpus files, corpus files with a
 * few header bytes patched, and JPEGs put together from small segment builders. The remaining
 * tests call the reader directly for fixed codes, icon indexes, metafiles and streams that fail
 * partway.
 */
#include "imaging/image/image_info.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "byte_stream.h"
#include "corpus.h"
#include "imaging/image/image_formats.h"

namespace torvi::imaging {
namespace {

using testing::CorpusBytes;

ImageInfo InfoOf(const std::vector<std::uint8_t>& bytes) {
  MemoryStream stream(bytes);
  return ImageInfoReader::ReadImageInfo(stream, ImageFormats::DetectImageFormat(bytes));
}

// Sizes and stored resolutions as `identify -units PixelsPerInch` reports them; where a
// file stores no resolution the reader reports 96, marked as defaulted.
TEST(ImageInfoTest, CorpusAgreesWithIdentify) {
  struct Row {
    const char* file;
    std::int32_t width, height;
    double dpi;
    bool defaulted;
  };
  // The PNG's 5905 pixels per metre divided by 39.37 inches per metre is about 149.987; a rounded
  // 150 would miss the 0.01 tolerance. The icon's 96 is reported as a real value, not as the
  // default.
  const std::vector<Row> rows = {
      {"rgb.png", 48, 32, 5905 / 39.37007874015748, false},
      {"grey.png", 48, 32, 96, true},
      {"baseline.jpg", 48, 32, 72, false},
      {"grey.jpg", 48, 32, 96, true},
      {"progressive.jpg", 48, 32, 96, true},
      {"transparent.gif", 48, 32, 96, true},
      {"bmp1.bmp", 48, 32, 96, true},
      {"bmp24.bmp", 48, 32, 96, true},
      {"tiff-lzw.tif", 48, 32, 300, false},
      {"tiff-tiled.tif", 48, 32, 300, false},
      {"tiff-bigendian.tif", 48, 32, 96, true},
      {"icon.ico", 32, 32, 96, false},
  };
  for (const auto& row : rows) {
    ImageInfo info = InfoOf(CorpusBytes(row.file));
    EXPECT_EQ(info.width, row.width) << row.file;
    EXPECT_EQ(info.height, row.height) << row.file;
    EXPECT_NEAR(info.dpiX, row.dpi, 0.01) << row.file;
    EXPECT_NEAR(info.dpiY, row.dpi, 0.01) << row.file;
    EXPECT_EQ(info.dpiDefaulted, row.defaulted) << row.file;
  }
}

// Adds only the start-of-image marker, so a list without a frame simply runs out of bytes.
std::vector<std::uint8_t> Jpeg(std::initializer_list<std::vector<std::uint8_t>> segments) {
  std::vector<std::uint8_t> out = {0xFF, 0xD8};
  for (const auto& s : segments) out.insert(out.end(), s.begin(), s.end());
  return out;
}
// The length 16 counts itself but not the two marker bytes, 18 bytes in all. Densities are stored
// high byte first.
std::vector<std::uint8_t> Jfif(int units, int x, int y) {
  return {0xFF,
          0xE0,
          0,
          16,
          'J',
          'F',
          'I',
          'F',
          0,
          1,
          1,
          static_cast<std::uint8_t>(units),
          static_cast<std::uint8_t>(x >> 8),
          static_cast<std::uint8_t>(x),
          static_cast<std::uint8_t>(y >> 8),
          static_cast<std::uint8_t>(y),
          0,
          0};
}
std::vector<std::uint8_t> Exif(std::uint32_t resolution, std::uint16_t unit) {
  // "Exif\0\0" then a little-endian TIFF structure with XResolution, YResolution and
  // ResolutionUnit; the rationals follow the directory.
  std::vector<std::uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0};
  // Tag and type share the first 32-bit word, tag in the low half, so writing it low byte first
  // puts the tag before the type: 282 with type 5 becomes 1A 01 05 00.
  auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    for (std::uint32_t v : {std::uint32_t{tag} | std::uint32_t{type} << 16, count, value}) {
      for (int i = 0; i < 4; ++i) tiff.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
  };
  entry(282, 5, 1, 50);
  entry(283, 5, 1, 58);
  entry(296, 3, 1, unit);
  // Header 8, entry count 2 and three 12-byte entries make 46 bytes; the padding adds the zero
  // offset of a next directory. The rationals then start at 50 and 58, as the entries above say.
  tiff.resize(50, 0);
  for (std::uint32_t v : {resolution, 1u, resolution, 1u}) {
    for (int i = 0; i < 4; ++i) tiff.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> seg = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  for (std::uint8_t byte : tiff) seg.push_back(byte);
  // The segment length leaves out the marker: 76 bytes in all give 74.
  const std::size_t length = seg.size() - 2;
  seg[2] = static_cast<std::uint8_t>(length >> 8), seg[3] = static_cast<std::uint8_t>(length);
  return seg;
}
// Height comes before width: 20 high, 30 wide. The huge frame is 4096 each way, so a width of 30
// shows which of the two was read.
const std::vector<std::uint8_t> kFrame = {0xFF, 0xC0, 0, 11, 8, 0, 20, 0, 30, 1, 1, 0x11, 0};
const std::vector<std::uint8_t> kHugeFrame = {0xFF, 0xC0, 0, 11, 8, 0x10, 0, 0x10, 0, 1, 1, 0x11, 0};
// A marker without a segment, followed by two bytes that, read as a length, would jump
// over the frame after them.
std::vector<std::uint8_t> StandAlone(std::uint8_t marker) {
  // A length counts its own two bytes, so 15 would skip exactly the 13-byte kFrame and land on
  // kHugeFrame.
  return {0xFF, marker, 0, static_cast<std::uint8_t>(kFrame.size() + 2)};
}

TEST(ImageInfoTest, JpegResolutionSources) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    double dpi;
    std::int32_t width;
  };
  // Densities per centimetre are multiplied by 2.54: 38 gives 96.52 and 72 gives 182.88. Without a
  // frame, even a JFIF density already passed is dropped for 96 with width 0.
  const std::vector<Row> rows = {
      {"jfif units 2", Jpeg({Jfif(2, 38, 38), kFrame}), 96.52, 30},
      {"jfif units 1", Jpeg({Jfif(1, 200, 200), kFrame}), 200, 30},
      {"exif inches", Jpeg({Exif(72, 2), kFrame}), 72, 30},
      {"exif centimetres", Jpeg({Exif(72, 3), kFrame}), 182.88, 30},
      {"later segment wins", Jpeg({Jfif(1, 200, 200), Exif(72, 2), kFrame}), 72, 30},
      {"truncated", Jpeg({Jfif(1, 200, 200)}), 96, 0},
      {"TEM stands alone", Jpeg({Jfif(1, 200, 200), StandAlone(0x01), kFrame, kHugeFrame}), 200, 30},
      {"restart marker stands alone", Jpeg({Jfif(1, 200, 200), StandAlone(0xD3), kFrame, kHugeFrame}), 200, 30},
      {"end of image before a frame", Jpeg({Jfif(1, 200, 200), {0xFF, 0xD9, 0, 2}, kHugeFrame}), 96, 0},
  };
  for (const auto& row : rows) {
    ImageInfo info = InfoOf(row.bytes);
    EXPECT_NEAR(info.dpiX, row.dpi, 1e-9) << row.name;
    EXPECT_EQ(info.width, row.width) << row.name;
  }
}

TEST(ImageInfoTest, BmpResolutionAndTopDownRows) {
  auto bmp = CorpusBytes("bmp24.bmp");
  bmp[22 + 3] = 0xFF, bmp[22 + 2] = 0xFF, bmp[22 + 1] = 0xFF, bmp[22] = 0xE0;  // height -32
  // 2835 pixels per metre would be about 72 dpi, so the 96 below shows that the lone x value is
  // discarded.
  bmp[38] = 0x13, bmp[39] = 0x0B;                                              // 2835 px/m only in x
  ImageInfo info = InfoOf(bmp);
  EXPECT_EQ(info.height, 32);
  EXPECT_EQ(info.dpiX, 96);  // one axis missing: both default
  EXPECT_TRUE(info.dpiDefaulted);
}

TEST(ImageInfoTest, PngWalkSurvivesHostileChunkLengths) {
  // The 8-byte signature and the 25-byte IHDR chunk put the next chunk's length at offset 33. The
  // width lies before it and must survive.
  auto png = CorpusBytes("grey.png");
  // The first chunk after IHDR claims 4 GiB.
  png[33] = png[34] = png[35] = png[36] = 0xFF;
  ImageInfo info = InfoOf(png);
  EXPECT_EQ(info.width, 48);
  EXPECT_TRUE(info.dpiDefaulted);
}

TEST(ImageInfoTest, OtherCodesAndIcons) {
  // The stream holds only zeros, so the width of 100 cannot come from its bytes.
  MemoryStream stream(std::vector<std::uint8_t>(20, 0));
  ImageInfo info = ImageInfoReader::ReadImageInfo(stream, 36);
  EXPECT_EQ(info.width, 100);
  EXPECT_FALSE(info.dpiDefaulted);
  MemoryStream icon(CorpusBytes("icon.ico"));
  EXPECT_THROW(ImageInfoReader::ReadIconInfo(icon, 5), ArgumentException);
  EXPECT_THROW(ImageInfoReader::ReadIconInfo(icon, -1), ArgumentException);
}

TEST(ImageInfoTest, MetafilesNeedRegisteredPlayers) {
  std::vector<std::uint8_t> wmf = {1, 0, 9, 0};
  // The header's second word gives its size as 9 words, which is these 18 bytes.
  wmf.resize(18, 0);
  MemoryStream stream(wmf);
  EXPECT_THROW(ImageInfoReader::ReadImageInfo(stream, 3), NotSupportedException);
}

// A stream whose reads fail from an offset on, as a file on a device that went away
// fails.
class FailingStream final : public torvi::testing::ByteStream {
 public:
  FailingStream(std::vector<std::uint8_t> bytes, std::int64_t failAt) : ByteStream(std::move(bytes)), failAt_(failAt) {}
  std::size_t Read(std::span<std::uint8_t> buffer) override {
    // Must come before the subtraction below, which would turn negative past failAt_ and become a
    // huge size. A read that crosses the limit is cut short, and the next one throws: from 5 with
    // a limit of 20, at most 15 bytes arrive first.
    if (Position() >= failAt_) throw IOException("The device is gone.");
    return ByteStream::Read(buffer.first(std::min(buffer.size(), static_cast<std::size_t>(failAt_ - Position()))));
  }

 private:
  std::int64_t failAt_;
};

TEST(ImageInfoTest, TheStreamIsLeftWhereItWasAlsoWhenReadingFails) {
  const std::vector<std::uint8_t> png = CorpusBytes("rgb.png");
  const std::int32_t code = ImageFormats::DetectImageFormat(png);
  FailingStream whole(png, static_cast<std::int64_t>(png.size()));
  // Starting at 5, inside the signature, shows that the reader looks from the start of the stream
  // and then goes back.
  whole.SetPosition(5);
  EXPECT_EQ(ImageInfoReader::ReadImageInfo(whole, code).width, 48);
  EXPECT_EQ(whole.Position(), 5);
  // Offset 20 falls between the width and the height in IHDR, so reading fails with the header
  // half read.
  FailingStream broken(png, 20);
  broken.SetPosition(5);
  EXPECT_THROW(ImageInfoReader::ReadImageInfo(broken, code), IOException);
  EXPECT_EQ(broken.Position(), 5);
}

TEST(ImageInfoTest, FrameAndBounds) {
  // 12700 frame units for each picture unit come out as 72 dpi, that is 914400 frame units to the
  // inch.
  ImageInfo pict = ImageInfo::FromFrame(0, 0, 100, 50, 100 * 12700.0, 50 * 12700.0);
  EXPECT_NEAR(pict.dpiX, 72, 1e-9);
  // An empty frame has no ratio to work out, so the default applies.
  ImageInfo empty = ImageInfo::FromFrame(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(empty.dpiX, 96);
  EXPECT_TRUE(empty.dpiDefaulted);
}

}  // namespace
}  // namespace torvi::imaging
