/*
 * Decodes bytes through the TextDecoder of each charset and compares the code points with a
 * reference table made by iconv. LoadReference reads that table into one Reference per charset:
 * single bytes are listed one by one, two-byte sequences as a mask and a hash for each lead byte.
 * The hash only matches if values are taken in the same order and byte layout as in the table. The
 * remaining tests cover the symbol charset, the Windows-1252 fallback and charsets without a code
 * page.
 */
#include "metafile/gdi/text_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "foundation/text/code_points.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

// The one code point a decoded text holds, or -1 when it holds none or several.
std::int64_t SoleCodePoint(const std::u16string& text) {
  if (text.empty() || CodePoints::Count(text) != 1) return -1;
  return CodePoints::ConvertAt(text, 0);
}

// 64-bit FNV-1a over four bytes per value, lowest first. A -1 enters as FF FF FF FF, so a sequence
// that gives no single code point changes the hash too.
std::uint64_t Fnv1a(const std::vector<std::int64_t>& values) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (std::int64_t v : values) {
    const auto word = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    for (int i = 0; i < 4; ++i) h = (h ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
  }
  return h;
}

struct LeadRow {
  std::string mask;  // 64 hex digits, the lowest second byte last
  std::uint64_t hash = 0;

  // One hex digit covers four second bytes, counted from the end. For 0x41 (65) that is digit 16
  // from the end and its bit 1. The mask needs its full length, and trail must be 0 to 255.
  bool Has(int trail) const {
    const char digit = mask[mask.size() - 1 - static_cast<std::size_t>(trail / 4)];
    const int value = std::stoi(std::string(1, digit), nullptr, 16);
    return (value >> (trail % 4)) & 1;
  }
};

struct Reference {
  std::int32_t codePage = 0;
  std::vector<std::int64_t> single;
  std::map<int, LeadRow> leads;
};

// A file that cannot be opened gives an empty map and no error; the caller's check on the number
// of charsets catches that.
std::map<std::int32_t, Reference> LoadReference() {
  std::ifstream in(std::filesystem::path(TORVI_SOURCE_DIR) / "tests/metafile/data/charset_reference.txt");
  std::map<std::int32_t, Reference> byCharset;
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream words(line);
    std::string tag, kind;
    std::int32_t charset = 0;
    words >> tag >> charset >> kind;
    // Creates the entry at the first mention, so a charset's lines may come in any order.
    Reference& ref = byCharset[charset];
    if (kind == "codepage") {
      std::string singleTag, item;
      words >> ref.codePage >> singleTag;
      while (words >> item) ref.single.push_back(item == "-" ? -1 : std::stoll(item, nullptr, 16));
    } else {
      int lead = 0;
      std::string hash;
      LeadRow row;
      words >> lead >> row.mask >> hash;
      row.hash = std::stoull(hash, nullptr, 16);
      ref.leads[lead] = row;
    }
  }
  return byCharset;
}

// Where the code page converters of the encodings and glibc's iconv use different
// published tables for one byte. Bytes iconv leaves undefined are not compared: the
// Windows tables give some of them meaning (C1 controls, private-use slots).
struct KnownDifference {
  std::int32_t charset;
  int byte;
  std::int64_t ours;
  std::int64_t iconvs;
  const char* why;
};
const KnownDifference kKnownDifferences[] = {
    {77, 0xC6, 0x2206, 0x0394, "Mac Roman: increment sign (Apple's table) against Greek Delta"},
    {77, 0xF0, 0xF8FF, 0xE01E, "Mac Roman: the Apple logo in different private-use slots"},
    {89, 0xA2, 0x0490, 0x00A2, "Mac Cyrillic: Ukrainian Ghe with upturn (Mac OS 9) against the cent sign"},
    {89, 0xFF, 0x20AC, 0x00A4, "Mac Cyrillic: euro sign (Mac OS 9) against the currency sign"},
    {254, 0xE6, 0x03BC, 0x00B5, "code page 437: Greek mu against the micro sign"},
};

// iconv's decoding (tests/metafile/data/make_charset_reference.py) of every single
// byte, and for double-byte code pages of every two-byte sequence.
TEST(TextDecoderTest, EveryCharsetDecodesAsIconvDoes) {
  const auto reference = LoadReference();
  ASSERT_GE(reference.size(), 20u);
  for (const auto& [charset, ref] : reference) {
    SCOPED_TRACE("charset " + std::to_string(charset));
    auto decoder = TextDecoder::ForCharset(charset);
    // Johab (1361) is not among the encodings; its charset decodes as Windows-1252.
    if (ref.codePage == 1361) {
      EXPECT_EQ(decoder->GetEncoding()->CodePage(), 1252);
      continue;
    }
    if (decoder->GetEncoding()->CodePage() != ref.codePage || ref.single.size() != 256) {
      ADD_FAILURE() << "decodes with code page " << decoder->GetEncoding()->CodePage() << ", not " << ref.codePage;
      continue;
    }
    for (int b = 0; b < 256; ++b) {
      std::int64_t expected = ref.single[static_cast<std::size_t>(b)];
      // The table has no character for this byte.
      if (expected < 0) continue;
      for (const KnownDifference& d : kKnownDifferences) {
        // The listed value replaces iconv's only while the table still holds the one named here;
        // any other value is compared as it stands.
        if (d.charset == charset && d.byte == b && d.iconvs == expected) expected = d.ours;
      }
      const std::uint8_t byte[] = {static_cast<std::uint8_t>(b)};
      EXPECT_EQ(SoleCodePoint(decoder->DecodeAnsi(byte)), expected) << "byte " << b;
      EXPECT_EQ(decoder->Decode(byte), decoder->DecodeAnsi(byte)) << "byte " << b;
    }
    for (const auto& [lead, row] : ref.leads) {
      std::vector<std::int64_t> decoded;
      for (int trail = 0; trail < 256; ++trail) {
        if (!row.Has(trail)) continue;
        const std::uint8_t pair[] = {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
        decoded.push_back(SoleCodePoint(decoder->DecodeAnsi(pair)));
      }
      // The values were collected in rising order of the second byte. One wrong sequence changes
      // the whole hash, so a failure names the lead byte but not the pair.
      EXPECT_EQ(Fnv1a(decoded), row.hash) << "sequences starting with byte " << lead;
    }
  }
}

TEST(TextDecoderTest, SymbolCharsetUsesThePrivateUseRange) {
  auto symbol = TextDecoder::ForCharset(2);
  const std::uint8_t bytes[] = {0x41, 0x00, 0xFF, 0x80};
  // Decode adds 0xF000 to each byte, while DecodeAnsi reads the same bytes as Windows-1252, where
  // 0x80 is the euro sign. The expected text there needs its length of 4, since the zero character
  // would otherwise end it.
  EXPECT_EQ(symbol->Decode(bytes), std::u16string(u"\uF041\uF000\uF0FF\uF080"));
  EXPECT_EQ(symbol->DecodeAnsi(bytes), std::u16string(u"A\0\u00FF\u20AC", 4));
  EXPECT_EQ(symbol->ByteCount(0x3042), 1);
  EXPECT_EQ(symbol->GetEncoding()->CodePage(), 1252);
  EXPECT_EQ(symbol->GetFallbackEncoding()->CodePage(), 1252);
}

TEST(TextDecoderTest, CodePageDecoding) {
  auto western = TextDecoder::ForCharset(0);
  const std::uint8_t euro[] = {0x80};
  EXPECT_EQ(western->Decode(euro), u"\u20AC");
  EXPECT_EQ(western->ByteCount(u'A'), 1);

  auto japanese = TextDecoder::ForCharset(128);
  // 0x82 0xA0 is one character of the Japanese code page, and the letter after it stands alone.
  const std::uint8_t hiragana[] = {0x82, 0xA0, 'a'};
  EXPECT_EQ(japanese->Decode(hiragana), u"\u3042a");
  EXPECT_EQ(japanese->ByteCount(0x3042), 2);
  EXPECT_EQ(japanese->ByteCount(u'a'), 1);
  EXPECT_EQ(japanese->GetFallbackEncoding()->CodePage(), 1252);
  // One past the last Unicode code point, 0x10FFFF.
  EXPECT_THROW(japanese->ByteCount(0x110000), ArgumentOutOfRangeException);
  // Bytes that are no text of the code page were written for a Western font.
  const std::uint8_t western1252[] = {'G', 'r', 0xFC, 0xDF, 'e', 0x82};
  EXPECT_EQ(japanese->DecodeAnsi(western1252).find(u'\uFFFD') != std::u16string::npos, true);
  // The whole text is decoded again as Windows-1252, not just the bad bytes: 0x82, a lead byte in
  // Japanese text, becomes U+201A.
  EXPECT_EQ(japanese->Decode(western1252), u"Gr\u00FC\u00DFe\u201A");

  // Charsets without a code page of their own decode as Windows-1252.
  for (std::int32_t charset : {3, 100, 255 + 1, -1}) {
    EXPECT_EQ(TextDecoder::ForCharset(charset)->GetEncoding()->CodePage(), 1252) << charset;
  }
}

}  // namespace
}  // namespace torvi::metafile
