/*
 * Checks how image data is recognised from its first bytes, using both real corpus files and
 * headers built by hand. Detection returns a numeric code, with 0 for unknown, and works on a byte
 * vector or on a stream, whose position it must restore. Further tests cover which codes count as
 * supported, how a metafile is classified from its header and first record, and the check for a
 * bare DIB. Most hand-built headers come in pairs that differ in one field, so that a failure
 * points at the rule for that field.
 */
#include "imaging/image/image_formats.h"

#include <gtest/gtest.h>

#include <map>

#include "byte_builder.h"
#include "corpus.h"

namespace torvi::imaging {
namespace {

using testing::CorpusBytes;
using testing::CorpusDir;

// A bare .dib maps to 0 because it has no file header to recognise. An extension that is not
// listed makes at() throw, so a new kind of corpus file needs an entry here.
std::int32_t ExpectedCode(const std::filesystem::path& file) {
  static const std::map<std::string, std::int32_t> byExtension = {{".png", 6}, {".jpg", 5},  {".gif", 9}, {".bmp", 7},
                                                                  {".tif", 8}, {".ico", 43}, {".dib", 0}};
  return byExtension.at(file.extension().string());
}

TEST(ImageFormatsTest, EveryCorpusFileIsRecognised) {
  for (const auto& entry : std::filesystem::directory_iterator(CorpusDir())) {
    if (!entry.is_regular_file()) continue;
    auto bytes = CorpusBytes(entry.path().filename().string());
    EXPECT_EQ(ImageFormats::DetectImageFormat(bytes), ExpectedCode(entry.path())) << entry.path();
  }
}

// Any prefix gives unknown or the right code, never an error, and leaves a stream that
// was positioned mid-way where it was.
TEST(ImageFormatsTest, PrefixesGiveUnknownOrTheRightCodeAndKeepThePosition) {
  for (const auto& entry : std::filesystem::directory_iterator(CorpusDir())) {
    if (!entry.is_regular_file()) continue;
    auto bytes = CorpusBytes(entry.path().filename().string());
    const std::int32_t expected = ExpectedCode(entry.path());
    // Starts at 0, so a stream with nothing left to read is covered too; 64 bytes is the longest
    // prefix tried.
    for (std::size_t n = 0; n <= 64 && n <= bytes.size(); ++n) {
      std::vector<std::uint8_t> data(3, 0xAB);  // three bytes of something else first
      data.insert(data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      MemoryStream stream(data);
      // Detection has to start here and not at offset 0, where the filler bytes would hide the
      // signature.
      stream.SetPosition(3);
      const std::int32_t code = ImageFormats::DetectImageFormatInStream(stream);
      EXPECT_TRUE(code == 0 || code == expected) << entry.path() << " prefix " << n << " gave " << code;
      EXPECT_EQ(stream.Position(), 3) << entry.path() << " prefix " << n;
    }
  }
}

// Takes int so that character literals and values above 127 can be mixed in one list without
// narrowing errors.
std::vector<std::uint8_t> Hex(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// A BMP file header followed by an info header whose size and bit count are chosen.
std::vector<std::uint8_t> BmpHead(std::uint32_t fileSize, std::uint32_t bitsOffset, std::uint32_t headerSize,
                                  std::uint16_t bitCount) {
  torvi::testing::LittleEndianBytes b = torvi::testing::BmpFileHeader(fileSize, bitsOffset);
  b.U32(headerSize);
  // A 12-byte core header stores its sizes in 16 bits, so bit count and planes sit 4 bytes earlier
  // than in the longer headers.
  if (headerSize == 12) {
    b.U16(1).U16(1);  // 16-bit width and height
  } else {
    b.U32(1).U32(1);
  }
  b.U16(1).U16(bitCount);
  std::vector<std::uint8_t> bytes = b.data;
  // Padded to a fixed 64 bytes, so that a refusal comes from the chosen fields and not from
  // missing data.
  bytes.resize(64, 0);
  return bytes;
}

TEST(ImageFormatsTest, SignatureEdgeCases) {
  std::vector<std::uint8_t> wmfType3 = Hex({3, 0, 9, 0, 0, 3});
  wmfType3.resize(18, 0);
  // Differs from the type 3 bytes in the first byte alone, so the type decides between codes 3 and
  // 0.
  std::vector<std::uint8_t> wmfType2 = wmfType3;
  wmfType2[0] = 2;
  std::vector<std::uint8_t> emf(88, 0);
  emf[0] = 1;
  // The signature " EMF" at offset 40 is needed along with record type 1 at the start.
  emf[40] = 0x20, emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
  std::vector<std::uint8_t> icon = Hex({0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  std::vector<std::uint8_t> iconReserved = icon;
  // Byte 9 is the reserved byte of the first directory entry: 6 bytes of icon header, then width,
  // height and colour count.
  iconReserved[9] = 1;
  std::vector<std::uint8_t> tagged(16, 0);
  std::copy(kTaggedBinaryTag, kTaggedBinaryTag + 6, tagged.begin() + 4);

  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::int32_t code;
  };
  // In the BMP rows, a file size of 0 means not stated, so even offset 100000 passes, whereas a
  // stated size of 10 is refused because it is below offset 54.
  const std::vector<Row> rows = {
      {"empty", {}, 0},
      {"one byte", Hex({0x49}), 0},
      {"gif needs four bytes", Hex({'G', 'I', 'F'}), 0},
      {"gif", Hex({'G', 'I', 'F', '8'}), 9},
      {"tiff magic unchecked", Hex({0x49, 0x49, 0x00, 0x00}), 8},
      {"big-endian tiff", Hex({0x4D, 0x4D, 0x00, 0x2A}), 8},
      {"pdf", Hex({'%', 'P', 'D', 'F', '-', '1'}), 32},
      {"bmp header size 13", BmpHead(0, 54, 13, 24), 0},
      {"bmp bit count 2", BmpHead(0, 54, 40, 2), 0},
      {"bmp size 0 any offset", BmpHead(0, 100000, 40, 24), 7},
      {"bmp size below offset", BmpHead(10, 54, 40, 24), 0},
      {"bmp core header", BmpHead(0, 26, 12, 8), 7},
      {"wmf type 2", wmfType2, 3},
      {"wmf type 3", wmfType3, 0},
      {"placeable wmf", Hex({0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0}), 3},
      {"emf", emf, 2},
      {"icon", icon, 43},
      {"icon reserved byte", iconReserved, 0},
      {"tagged binary", tagged, 42},
      {"marked text", std::vector<std::uint8_t>{'<', 's', 'v', 'g', ' ', '/', '>'}, 36},
      {"marked text after xml prolog",
       [] {
         // The 600 spaces put the root element more than 600 bytes into the text, so looking at
         // the first few bytes is not enough to find it.
         std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + std::string(600, ' ') + "<svg/>";
         return std::vector<std::uint8_t>(text.begin(), text.end());
       }(),
       36},
      {"xml only", std::vector<std::uint8_t>{'<', '?', 'x', 'm', 'l', ' ', '?', '>'}, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ImageFormats::DetectImageFormat(row.bytes), row.code) << row.name;
  }
}

TEST(ImageFormatsTest, SupportedCodes) {
  for (std::int32_t code = -1; code <= 50; ++code) {
    // Detection also knows codes 32 and 42, but they are not supported: being recognised does not
    // imply being supported.
    const bool expected = (code >= 2 && code <= 9) || code == 36 || code == 43;
    EXPECT_EQ(ImageFormats::IsSupportedImageFormat(code), expected) << code;
  }
}

// An EMF header of 88 bytes, then one record.
std::vector<std::uint8_t> EmfWithFirstRecord(std::uint32_t type, std::uint32_t signature, std::uint16_t plusType,
                                             std::uint16_t flags) {
  std::vector<std::uint8_t> b(88, 0);
  b[0] = 1;
  // Low byte of the header size at offset 4. The first record is looked for at that distance from
  // the start, here right after the 88 bytes.
  b[4] = 88;
  b[40] = 0x20, b[41] = 'E', b[42] = 'M', b[43] = 'F';
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // The record holds type, record size, data size and signature, 4 bytes each, so the signature
  // lies at offset 88 + 12 = 100, followed by the two 16-bit fields.
  put32(type);
  put32(28);
  put32(16);
  put32(signature);
  b.push_back(static_cast<std::uint8_t>(plusType)), b.push_back(static_cast<std::uint8_t>(plusType >> 8));
  b.push_back(static_cast<std::uint8_t>(flags)), b.push_back(static_cast<std::uint8_t>(flags >> 8));
  b.resize(b.size() + 12, 0);
  return b;
}

TEST(ImageFormatsTest, MetafileKinds) {
  std::vector<std::uint8_t> wmf = Hex({1, 0, 9, 0});
  wmf.resize(18, 0);
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    MetafileKind kind;
  };
  // Signature 0x2B464D45 is stored as the bytes 45 4D 46 2B, "EMF+". It counts only inside a
  // record of type 70, and then the lowest flag bit separates dual files from those with EMF+
  // records only.
  const std::vector<Row> rows = {
      {"standard wmf", wmf, MetafileKind::WmfStandard},
      {"placeable wmf", Hex({0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 1, 2}), MetafileKind::WmfPlaceable},
      {"png", CorpusBytes("rgb.png"), MetafileKind::None},
      {"emf, first record not a comment", EmfWithFirstRecord(14, 0x2B464D45, 0x4001, 0), MetafileKind::Emf},
      {"emf comment without emf+", EmfWithFirstRecord(70, 0x12345678, 0x4001, 0), MetafileKind::Emf},
      {"emf+ only", EmfWithFirstRecord(70, 0x2B464D45, 0x4001, 0), MetafileKind::EmfPlusOnly},
      {"emf+ dual", EmfWithFirstRecord(70, 0x2B464D45, 0x4001, 1), MetafileKind::EmfPlusDual},
  };
  for (const auto& row : rows) {
    MemoryStream stream(row.bytes);
    EXPECT_EQ(ImageFormats::DetectMetafileKind(stream), row.kind) << row.name;
  }
  // A header size that points past the data is an end-of-stream error.
  auto broken = EmfWithFirstRecord(70, 0x2B464D45, 0x4001, 0);
  // The header size becomes 0xFFFF = 65535, while the data has only 120 bytes.
  broken[4] = 0xFF, broken[5] = 0xFF;
  MemoryStream stream(broken);
  EXPECT_THROW(ImageFormats::DetectMetafileKind(stream), EndOfStreamException);
}

TEST(ImageFormatsTest, BareDibIsSeenAtOffsetZeroWhateverThePosition) {
  MemoryStream dib(CorpusBytes("bare.dib"));
  // Unlike format detection, this check looks at offset 0 wherever the stream stands, and still
  // restores the position.
  dib.SetPosition(10);
  EXPECT_TRUE(ImageFormats::StartsWithDibInfoHeader(dib));
  EXPECT_EQ(dib.Position(), 10);
  MemoryStream png(CorpusBytes("rgb.png"));
  EXPECT_FALSE(ImageFormats::StartsWithDibInfoHeader(png));
  // A single byte, 0x28, is the low byte of a 40-byte header size, but too little to read the
  // whole field; the answer is false, not an exception.
  MemoryStream tiny(Hex({0x28}));
  EXPECT_FALSE(ImageFormats::StartsWithDibInfoHeader(tiny));
}

TEST(ImageFormatsTest, PlaceholderIsAFreshPngEveryTime) {
  auto a = ImageFormats::CopyBuiltInBytes();
  // Spoils the PNG signature in the first copy. If the two calls shared storage, the second result
  // would not be detected as PNG.
  a[0] = 0;
  auto b = ImageFormats::CopyBuiltInBytes();
  EXPECT_EQ(ImageFormats::DetectImageFormat(b), 6);
}

}  // namespace
}  // namespace torvi::imaging
