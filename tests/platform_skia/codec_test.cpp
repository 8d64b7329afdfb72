// The codecs against a corpus of real files (tests/platform_skia/data/make_corpus.sh)
// and independent reference decodes; encoders by round trip; bad input by damage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "platform/skia/pixel_convert.h"
#include "platform/skia/sk_codec.h"
#include "platform/skia/sk_encoder.h"

namespace torvi::sk {
namespace {

// Decodes image files through Codec and DecodeBitmap and holds the pixels against raw RGBA
// references, against a second decode after encoding, or against an expected refusal. DecodeAs
// asks for a chosen colour and alpha type, while DecodeBitmap gives the default premultiplied
// pixels. Cut, damaged and hand-built input takes the same path: MakeFromData accepts or refuses
// the data, the caller allocates a bitmap from Info(), and GetPixels reports how the decode ended.
// The tests share no state, but they read their files from the source tree, so TORVI_SOURCE_DIR
// has to point at it.
std::vector<std::uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(std::string(TORVI_SOURCE_DIR) + "/tests/platform_skia/data/codecs/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the size from the codec and the pixel layout from the caller. Null stands for no codec, a
// refused allocation or a decode that ended in anything but kSuccess, so a file with missing rows
// gives null here too, not a partial bitmap.
std::unique_ptr<Bitmap> DecodeAs(std::span<const std::uint8_t> bytes, ColorType type, AlphaType alpha) {
  auto codec = Codec::MakeFromData(bytes);
  if (!codec) return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  if (!bitmap->TryAllocPixels({codec->Info().width, codec->Info().height, type, alpha})) return nullptr;
  if (codec->GetPixels(*bitmap) != CodecResult::kSuccess) return nullptr;
  return bitmap;
}

struct CorpusRow {
  const char* file;
  const char* reference;
  // Holds for both comparisons, unpremultiplied and premultiplied. The lossless formats use 0; the
  // JPEG rows allow 2, as decoders may round differently.
  int tolerance;  // per channel
  bool opaque;
  EncodedFormat format;
};

class CorpusTest : public ::testing::TestWithParam<CorpusRow> {};

TEST_P(CorpusTest, DecodesLikeTheReferenceDecoder) {
  const CorpusRow& row = GetParam();
  const auto bytes = ReadFile(row.file);
  // A file that failed to open reads as an empty vector, so a missing corpus file stops here
  // rather than looking like a codec failure.
  ASSERT_FALSE(bytes.empty()) << row.file;
  auto codec = Codec::MakeFromData(bytes);
  ASSERT_TRUE(codec) << row.file;
  EXPECT_EQ(codec->Format(), row.format);
  EXPECT_EQ(codec->Info().alphaType, row.opaque ? AlphaType::kOpaque : AlphaType::kUnpremul);
  const auto reference = ReadFile(std::string(row.reference) + ".rgba");
  const int width = codec->Info().width, height = codec->Info().height;
  // The reference is bare pixels with no header, four bytes each, so its length is the one check
  // on its dimensions. It also keeps the indexing below inside the vector.
  ASSERT_EQ(reference.size(), static_cast<std::size_t>(width) * height * 4) << row.file;

  // Unpremultiplied RGBA compares byte for byte; the default decode is premultiplied.
  auto unpremul = DecodeAs(bytes, ColorType::kRgba8888, AlphaType::kUnpremul);
  auto premul = DecodeBitmap(bytes);
  ASSERT_TRUE(unpremul && premul) << row.file;
  int worst = 0, worstPremul = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* ref = &reference[(static_cast<std::size_t>(y) * width + x) * 4];
      const std::uint8_t* got = unpremul->Row(y) + x * 4;
      // With 0 channels the colour loop is skipped, but alpha itself is still compared on the next
      // line.
      const int channels = ref[3] == 0 ? 0 : 3;  // colour under alpha 0 is arbitrary
      worst = std::max(worst, std::abs(got[3] - ref[3]));
      for (int c = 0; c < channels; ++c) worst = std::max(worst, std::abs(got[c] - ref[c]));
      // The expectation is premultiplied from the reference, not from the other decode, so an
      // error shared by both decodes still shows. Alpha 0 needs no exception here: premultiplying
      // turns whatever colour lies there into 0.
      const Color expected = detail::Premultiply(ColorSetArgb(ref[3], ref[0], ref[1], ref[2]));
      const std::uint8_t* stored = premul->Row(y) + x * 4;  // BGRA
      const int diffs[4] = {std::abs(stored[0] - static_cast<int>(ColorGetB(expected))),
                            std::abs(stored[1] - static_cast<int>(ColorGetG(expected))),
                            std::abs(stored[2] - static_cast<int>(ColorGetR(expected))),
                            std::abs(stored[3] - static_cast<int>(ColorGetA(expected)))};
      for (int d : diffs) worstPremul = std::max(worstPremul, d);
    }
  }
  EXPECT_LE(worst, row.tolerance) << row.file;
  EXPECT_LE(worstPremul, row.tolerance) << row.file;
}

// The last argument names the cases after the reference, not the file: gtest allows letters,
// digits and underscores in a name, and "png_gray.png" has a dot. The reference names must
// therefore stay unique.
INSTANTIATE_TEST_SUITE_P(
    Corpus, CorpusTest,
    ::testing::Values(CorpusRow{"png_gray.png", "png_gray", 0, true, EncodedFormat::kPng},
                      CorpusRow{"png_palette.png", "png_palette", 0, true, EncodedFormat::kPng},
                      CorpusRow{"png_palette_trns.png", "png_palette_trns", 0, false, EncodedFormat::kPng},
                      CorpusRow{"png_rgb16.png", "png_rgb16", 0, true, EncodedFormat::kPng},
                      CorpusRow{"png_rgba.png", "png_rgba", 0, false, EncodedFormat::kPng},
                      CorpusRow{"png_interlaced.png", "png_interlaced", 0, false, EncodedFormat::kPng},
                      CorpusRow{"jpeg_baseline.jpg", "jpeg_baseline", 2, true, EncodedFormat::kJpeg},
                      CorpusRow{"jpeg_progressive.jpg", "jpeg_progressive", 2, true, EncodedFormat::kJpeg},
                      CorpusRow{"jpeg_gray.jpg", "jpeg_gray", 2, true, EncodedFormat::kJpeg},
                      CorpusRow{"jpeg_cmyk.jpg", "jpeg_cmyk", 2, true, EncodedFormat::kJpeg},
                      CorpusRow{"gif_transparent.gif", "gif_transparent", 0, false, EncodedFormat::kGif},
                      CorpusRow{"gif_interlaced.gif", "gif_interlaced", 0, true, EncodedFormat::kGif},
                      CorpusRow{"bmp_1.bmp", "bmp_1", 0, true, EncodedFormat::kBmp},
                      CorpusRow{"bmp_4.bmp", "bmp_4", 0, true, EncodedFormat::kBmp},
                      CorpusRow{"bmp_8.bmp", "bmp_8", 0, true, EncodedFormat::kBmp},
                      CorpusRow{"bmp_24.bmp", "bmp_24", 0, true, EncodedFormat::kBmp},
                      CorpusRow{"bmp_32.bmp", "bmp_32", 0, false, EncodedFormat::kBmp},
                      CorpusRow{"icon.ico", "icon", 0, false, EncodedFormat::kIco}),
    [](const ::testing::TestParamInfo<CorpusRow>& param) { return std::string(param.param.reference); });

// Peak signal-to-noise ratio in decibels, from the mean squared difference of the colour channels.
// If all samples are off by 1 the mean is 1 and the result is 10 * log10(65025), about 48.1. The
// loops follow a's size, so b must be at least as large.
double Psnr(const Bitmap& a, const Bitmap& b) {
  double sum = 0;
  std::size_t n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Color ca = a.GetPixel(x, y), cb = b.GetPixel(x, y);
      // Blue, green and red; the alpha byte at shift 24 is left out of the mean.
      for (int shift : {0, 8, 16}) {
        const double d = static_cast<double>((ca >> shift) & 0xFF) - static_cast<double>((cb >> shift) & 0xFF);
        sum += d * d;
        ++n;
      }
    }
  }
  // Equal bitmaps would divide by zero, and empty ones would give 0 / 0, so both return a value
  // above any threshold.
  return sum == 0 ? 1e9 : 10 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(n)));
}

TEST(SkEncoder, PngRoundTripIsExactInEveryColourType) {
  struct Row {
    const char* file;
    ColorType type;
    AlphaType alpha;
  };
  // PNG stores unpremultiplied colour, so the premultiplied row is divided by alpha on the way out
  // and multiplied on the way back, and must still land on the same bytes. The 565 row has to
  // survive widening to PNG's sample depths and narrowing again.
  const std::vector<Row> rows = {
      {"png_rgba.png", ColorType::kBgra8888, AlphaType::kPremul},
      {"png_rgba.png", ColorType::kRgba8888, AlphaType::kUnpremul},
      {"rose.png", ColorType::kBgra8888, AlphaType::kOpaque},
      {"rose.png", ColorType::kRgb565, AlphaType::kOpaque},
  };
  for (const Row& row : rows) {
    auto original = DecodeAs(ReadFile(row.file), row.type, row.alpha);
    ASSERT_TRUE(original) << row.file;
    DynamicMemoryWStream stream;
    ASSERT_TRUE(EncodeBitmap(*original, stream, EncodedFormat::kPng, 100));
    const auto png = stream.DetachAsData();
    auto back = DecodeAs(png, row.type, row.alpha);
    ASSERT_TRUE(back);
    // Asks the file rather than the decoded bitmap: DecodeAs forces the alpha type it was given,
    // so it could not show whether the encoder marked the image opaque.
    EXPECT_EQ(Codec::MakeFromData(png)->Info().alphaType,
              row.alpha == AlphaType::kOpaque ? AlphaType::kOpaque : AlphaType::kUnpremul);
    // Counts pixel bytes, not the distance between rows, so padding after a row's last pixel
    // cannot fail the comparison.
    const std::size_t rowLength = static_cast<std::size_t>(original->Width()) * original->Info().BytesPerPixel();
    for (int y = 0; y < original->Height(); ++y) {
      ASSERT_EQ(0, std::memcmp(original->Row(y), back->Row(y), rowLength)) << row.file << " row " << y;
    }
  }
}

// The fast options write the same pixels: grey pages as 8-bit grey, anything else in
// colour (with alpha where there is any), level 1 without row filters.
TEST(SkEncoder, FastPngOptionsKeepThePixelsAndWriteGreyOnlyForGrey) {
  struct Row {
    const char* file;
    int colourType;
  };  // the PNG colour type in IHDR
  // In the PNG standard 0 is greyscale, 2 is RGB and 6 is RGB with alpha. The two grey files reach
  // the encoder as four-byte colour pixels, so the encoder has to find the greyness in the pixel
  // values.
  for (const Row& row : {Row{"png_gray.png", 0}, Row{"jpeg_gray.jpg", 0}, Row{"rose.png", 2}, Row{"png_rgba.png", 6}}) {
    auto original = DecodeBitmap(ReadFile(row.file));
    ASSERT_TRUE(original) << row.file;
    DynamicMemoryWStream fast, plain;
    ASSERT_TRUE(EncodePng(*original, fast, {.zlibLevel = 1, .filterRows = false, .greyWhenGrey = true}));
    ASSERT_TRUE(EncodeBitmap(*original, plain, EncodedFormat::kPng, 100));
    const auto png = fast.DetachAsData();
    // The colour type sits at offset 25: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // 4 of width, 4 of height and 1 of bit depth come before it. The size check must come first to
    // make that index valid.
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(png[25], row.colourType) << row.file;
    auto back = DecodeBitmap(png);
    auto reference = DecodeBitmap(plain.DetachAsData());
    ASSERT_TRUE(back && reference);
    EXPECT_EQ(back->ReadUnpremulArgb(), reference->ReadUnpremulArgb()) << row.file;
  }
}

TEST(SkEncoder, JpegQuality100StaysAbove45Db) {
  auto original = DecodeBitmap(ReadFile("rose.png"));
  ASSERT_TRUE(original);
  DynamicMemoryWStream stream;
  ASSERT_TRUE(EncodeBitmap(*original, stream, EncodedFormat::kJpeg, 100));
  auto back = DecodeBitmap(stream.DetachAsData());
  ASSERT_TRUE(back);
  // 45 dB corresponds to a mean squared error of about 2.06 per channel, since 65025 / 10^4.5 is
  // 2.06.
  EXPECT_GT(Psnr(*original, *back), 45.0);
}

TEST(SkEncoder, RefusesWhatItCannotWrite) {
  Bitmap empty;
  DynamicMemoryWStream stream;
  EXPECT_FALSE(EncodeBitmap(empty, stream, EncodedFormat::kPng, 100));
  auto bitmap = DecodeBitmap(ReadFile("rose.png"));
  EXPECT_FALSE(EncodeBitmap(*bitmap, stream, EncodedFormat::kGif, 100));
  // Both refused calls were given the same stream, so a header written before either one gave up
  // would be counted here.
  EXPECT_EQ(stream.BytesWritten(), 0u);
}

// Compares colours through GetPixel, so row padding plays no part. The size test comes first
// because the loops use a's size to index b.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    }
  }
  return true;
}

// Damaged copies of every corpus file: cut short at many lengths, and with bytes
// overwritten. None may crash. A cut file is refused or reports incomplete rows, unless
// the cut took only what follows the pixel data (a trailer), when it decodes whole;
// a damaged one decodes at its header's size or says why it can't.
TEST(SkCodec, DamagedFilesNeverCrash) {
  for (const char* file :
       {"png_rgba.png", "png_interlaced.png", "jpeg_baseline.jpg", "jpeg_progressive.jpg", "jpeg_cmyk.jpg",
        "gif_transparent.gif", "gif_interlaced.gif", "bmp_4.bmp", "bmp_32.bmp", "icon.ico"}) {
    const auto bytes = ReadFile(file);
    const auto whole = DecodeBitmap(bytes);
    ASSERT_TRUE(whole) << file;
    // The step grows with the position: 0, 1, 2 up to 8, then 10, 12, 14, 16, 19. Cuts are dense
    // in the headers, where a byte matters most, and the number of decodes grows slowly with file
    // size.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 8) {
      std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      auto codec = Codec::MakeFromData(head);
      if (!codec) continue;
      Bitmap bitmap;
      ASSERT_TRUE(bitmap.TryAllocPixels(codec->Info())) << file << " cut to " << cut;
      const CodecResult result = codec->GetPixels(bitmap);
      if (result == CodecResult::kSuccess) {
        // Decoded again because `whole` came from DecodeBitmap, while `bitmap` has the codec's own
        // alpha type, which is unpremultiplied for files with transparency; their colours need not
        // match.
        const auto premul = DecodeBitmap(head);
        EXPECT_TRUE(premul && SamePixels(*premul, *whole)) << file << " cut to " << cut << " decoded as whole";
      } else {
        EXPECT_TRUE(result == CodecResult::kIncompleteInput || result == CodecResult::kErrorInInput)
            << file << " cut to " << cut << ": result " << static_cast<int>(result);
      }
    }
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
      // A fresh copy each time keeps the damage to one byte per decode. The XOR with a nonzero
      // value guarantees that the byte really changes.
      auto damaged = bytes;
      damaged[at] ^= 0xA5;
      std::string failure;
      const auto decoded = DecodeBitmap(damaged, &failure);
      if (!decoded) {
        EXPECT_FALSE(failure.empty()) << file << " damaged at " << at;
        continue;
      }
      // A second codec reads the size the damaged header now claims, which may differ from the
      // original's. Pixels are not compared, since a changed byte may properly change them.
      auto codec = Codec::MakeFromData(damaged);
      ASSERT_TRUE(codec) << file << " damaged at " << at;
      EXPECT_EQ(decoded->Width(), codec->Info().width) << file << " damaged at " << at;
      EXPECT_EQ(decoded->Height(), codec->Info().height) << file << " damaged at " << at;
    }
  }
}

TEST(SkCodec, TruncatedDataKeepsTheRowsThatArrived) {
  struct Row {
    const char* file;
    std::size_t keepPercent;
  };
  // Each share has to leave enough for MakeFromData to succeed and still cut into the pixel data;
  // a shorter cut would fail at the codec assertion instead.
  for (const Row& row : {Row{"bmp_24.bmp", 60}, Row{"jpeg_baseline.jpg", 70}, Row{"gif_transparent.gif", 90}}) {
    const auto bytes = ReadFile(row.file);
    std::vector<std::uint8_t> head(bytes.begin(),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * row.keepPercent / 100));
    auto codec = Codec::MakeFromData(head);
    ASSERT_TRUE(codec) << row.file;
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.TryAllocPixels(codec->Info()));
    EXPECT_EQ(codec->GetPixels(bitmap), CodecResult::kIncompleteInput) << row.file;
  }
}

// Headers built byte by byte that claim what the data cannot hold.
std::vector<std::uint8_t> BmpHeader(std::int32_t width, std::int32_t height, std::uint16_t bits,
                                    std::uint32_t compression) {
  // 54 is the 14-byte BMP file header plus the 40-byte info header, the offset at which pixel data
  // begins.
  torvi::testing::LittleEndianBytes b = torvi::testing::BmpFileHeader(0, 54);
  // The fields up to compression take 20 bytes, so 20 zeros complete the 40 announced at the
  // start.
  b.U32(40).I32(width).I32(height).U16(1).U16(bits).U32(compression).Zeros(20);
  // Sixteen bytes of pixels whatever the header says; even 10 by 10 at 24 bits would need 320,
  // with rows padded to 32 bytes.
  for (int i = 0; i < 16; ++i) b.U8(0x55);
  return b.data;
}

// A GIF of one black pixel at (left, top) on a screen of the given size, after a
// comment of commentBlocks blocks of 255 bytes.
std::vector<std::uint8_t> GifOfOnePixel(std::uint32_t screenWidth, std::uint32_t screenHeight, std::uint32_t left,
                                        std::uint32_t top, int commentBlocks) {
  torvi::testing::LittleEndianBytes b;
  b.Tag("GIF89a").U16(screenWidth).U16(screenHeight).U8(0x80).U8(0).U8(0);  // two-entry colour table
  b.U8(0).U8(0).U8(0).U8(255).U8(255).U8(255);
  if (commentBlocks > 0) {
    b.U8(0x21).U8(0xFE);
    // Each block adds 256 bytes, its length byte included, without describing a pixel. That lets a
    // case enlarge the file independently of its screen.
    for (int i = 0; i < commentBlocks; ++i) b.U8(255).Zeros(255);
    b.U8(0);
  }
  b.U8(0x2C).U16(left).U16(top).U16(1).U16(1).U8(0);
  // Code size 2; clear (4), index 0, end (5) in three-bit codes.
  b.U8(2).U8(2).U8(0x44).U8(0x01).U8(0).U8(0x3B);
  return b.data;
}

// The screen around a GIF's frame costs pixels that no data describes.
TEST(SkCodec, GifScreenAroundASmallFrameIsBoundedByTheFile) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool decodes;
  };
  // The file is 35 bytes without a comment, 294 with one block and 1062 with four. At 294 bytes a
  // screen of 1,048,576 pixels passes and one of 4,000,000 does not; 8,781,824 is too many even
  // for 1062. A frame off the screen is no reason to refuse by itself, as the 2 by 2 case shows.
  const std::vector<Row> rows = {
      {"frame covering the screen", GifOfOnePixel(1, 1, 0, 0, 0), true},
      {"a megapixel screen", GifOfOnePixel(1024, 1024, 1000, 1000, 1), true},
      {"frame off the screen", GifOfOnePixel(2, 2, 5000, 5000, 0), true},
      {"9 megapixels around one pixel", GifOfOnePixel(1072, 8192, 0, 0, 4), false},
      {"frame off a large screen", GifOfOnePixel(2000, 2000, 5000, 5000, 1), false},
  };
  for (const Row& row : rows) {
    std::string failure;
    const auto decoded = DecodeBitmap(row.bytes, &failure);
    EXPECT_EQ(decoded != nullptr, row.decodes) << row.name << ": " << failure;
    if (!row.decodes) {
      EXPECT_NE(failure.find("GIF"), std::string::npos) << row.name;
    }
  }
}

// Data that ends after a few rows of a large image (tests/platform_skia/data/
// make_cut_short.py): the rows that arrived are kept while the blank rest stays within
// what the file pays for, and the image is damaged past that.
TEST(SkCodec, RowsAfterTheDataEndedArePaidForByTheFile) {
  struct Row {
    const char* file;
    bool kept;
  };
  for (const Row& row : {Row{"png-200x100-60-rows.png", true}, Row{"png-4096x4000-300-rows.png", false},
                         Row{"gif-2000x4000-3-rows.gif", false}}) {
    // ReadFile is tied to the codecs directory, so this one opens its file itself.
    std::ifstream in(std::string(TORVI_SOURCE_DIR) + "/tests/platform_skia/data/cut-short/" + row.file,
                     std::ios::binary);
    // The extra parentheses around the first argument matter: without them the line declares a
    // function named bytes.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto codec = Codec::MakeFromData(bytes);
    ASSERT_TRUE(codec) << row.file;
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.TryAllocPixels(codec->Info())) << row.file;
    EXPECT_EQ(codec->GetPixels(bitmap), row.kept ? CodecResult::kIncompleteInput : CodecResult::kErrorInInput)
        << row.file;
    if (row.kept) {
      // The image is a grey ramp by column, so column 199 is 0xC7 in all three channels,
      // 0xFFC7C7C7. Row 59 is the last of the 60 that arrived and row 60 the first that did not.
      EXPECT_EQ(bitmap.GetPixel(199, 59), 0xFF000000u + 199 * 0x010101u) << "a row that arrived";
      EXPECT_EQ(bitmap.GetPixel(199, 60), 0xFF000000u) << "a row that did not, opaque black as grey has no alpha";
    }
  }
}

TEST(SkCodec, HostileHeadersAreRefused) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Several rows aim at arithmetic: 70000 * 70000 is 4.9 billion, past 32 bits, and INT32_MIN, a
  // top-down height in BMP terms, has no positive counterpart in 32 bits.
  const std::vector<Row> rows = {
      {"empty", {}},
      {"no format", {'h', 'e', 'l', 'l', 'o', 0, 0, 0}},
      {"pict-like", std::vector<std::uint8_t>(600, 0x11)},
      {"bmp over the pixel cap", BmpHeader(70000, 70000, 24, 0)},
      {"bmp zero width", BmpHeader(0, 10, 24, 0)},
      {"bmp min height", BmpHeader(10, INT32_MIN, 24, 0)},
      {"bmp bit count 7", BmpHeader(10, 10, 7, 0)},
      {"bmp run-length", BmpHeader(10, 10, 8, 1)},
      {"bmp header cut", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0}},
      {"png signature only", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
      {"jpeg marker only", {0xFF, 0xD8, 0xFF, 0xE0}},
      {"gif signature only", {'G', 'I', 'F', '8', '9', 'a'}},
      {"icon of 65535 entries", {0, 0, 1, 0, 0xFF, 0xFF, 16, 16, 0, 0}},
  };
  for (const Row& row : rows) {
    // Refusal has to come from MakeFromData itself, before a caller could size an allocation from
    // Info().
    EXPECT_EQ(Codec::MakeFromData(row.bytes), nullptr) << row.name;
    EXPECT_EQ(DecodeBitmap(row.bytes), nullptr) << row.name;
  }
}

TEST(SkCodec, GetPixelsChecksTheDestination) {
  auto codec = Codec::MakeFromData(ReadFile("bmp_24.bmp"));
  ASSERT_TRUE(codec);
  // One bitmap has pixels of the wrong size, the other has none at all. The first case relies on
  // bmp_24.bmp not being 3 by 3.
  Bitmap wrongSize, none;
  ASSERT_TRUE(wrongSize.TryAllocPixels(ImageInfo::MakeN32Premul(3, 3)));
  EXPECT_EQ(codec->GetPixels(wrongSize), CodecResult::kInvalidParameters);
  EXPECT_EQ(codec->GetPixels(none), CodecResult::kInvalidParameters);
}

}  // namespace
}  // namespace torvi::sk
