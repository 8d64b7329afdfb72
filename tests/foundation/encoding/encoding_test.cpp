/*
 * Checks conversion between bytes and UTF-16 in both directions, the lookup of encodings by number
 * or name, and the table from charsets to code pages. Legacy code pages are compared with iconv,
 * the Unicode encodings with literal bytes. Legacy pages become available through a registration
 * that lasts for the process, so a test that needs one first calls GetWindows1252 or
 * GetCodePageEncoding.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/encoding/encoding.h"
#include "foundation/encoding/encoding_table.h"
#include "foundation/errors.h"

namespace torvi {
namespace {

// glibc's iconv as the independent oracle: bytes of one encoding to UTF-16LE, or none
// when it refuses them.
std::optional<std::u16string> IconvDecode(const char* from, const std::vector<std::uint8_t>& bytes) {
  // iconv_open takes the target first and the source second. Naming the byte order in the target
  // keeps iconv from writing a byte-order mark, which would show up as an extra character.
  iconv_t cd = iconv_open("UTF-16LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // iconv wants a pointer to mutable chars, so the input is copied.
  std::vector<char> in(bytes.begin(), bytes.end());
  // Four bytes per input byte leaves room for a surrogate pair from every byte, and the extra 8
  // keep the buffer non-empty for empty input.
  std::vector<char> out(bytes.size() * 4 + 8);
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // iconv returns -1 for an invalid or incomplete sequence. Both that and unread input count as a
  // refusal, which callers tell apart from a successful empty text.
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  std::u16string text;
  // iconv has moved outPtr just past the last byte it wrote, so the loop stops there and not at
  // the end of the buffer.
  for (char* p = out.data(); p + 1 < outPtr; p += 2) {
    // Going through uint8_t stops a signed char from spreading its sign bit over the high byte:
    // bytes AC 20 must join to 0x20AC, not 0xFFAC.
    text.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8));
  }
  return text;
}

// The opposite direction, used for expected bytes. The UTF-16 input is written low byte first by
// hand, so 0x65E5 becomes E5 65 whatever the host's byte order.
std::vector<std::uint8_t> IconvEncode(const char* to, const std::u16string& text) {
  std::vector<std::uint8_t> utf16;
  for (char16_t c : text) {
    utf16.push_back(static_cast<std::uint8_t>(c & 0xFF));
    utf16.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  iconv_t cd = iconv_open(to, "UTF-16LE");
  // The ASSERT macros return without a value and so cannot be used in a function that returns a
  // vector; failures are recorded and the code goes on.
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::vector<char> in(utf16.begin(), utf16.end());
  std::vector<char> out(utf16.size() * 4 + 8);
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1));
  iconv_close(cd);
  return {out.data(), outPtr};
}

TEST(CodePageEncodingsTest, LegacyCodePagesAppearOnlyAfterRegistration) {
  // Another test in the same process may have registered the pages already, depending on order and
  // filters, so the checks for their absence run only while they still hold.
  if (!CodePageEncodings::IsRegistered()) {
    EXPECT_EQ(Encodings::TryGetEncoding(1252), nullptr);
    EXPECT_THROW(Encodings::GetEncoding(932), NotSupportedException);
    EXPECT_EQ(Encodings::TryGetEncoding(u"shift_jis"), nullptr);
  }
  // The standard encodings are there either way; the default one is UTF-8 (without
  // its byte-order mark) and says so.
  for (std::int32_t cp : {0, 1200, 1201, 12000, 12001, 20127, 28591, 65001}) {
    ASSERT_NE(Encodings::TryGetEncoding(cp), nullptr) << cp;
    // Code page 0 asks for the default encoding, which reports its real number, 65001.
    EXPECT_EQ(Encodings::GetEncoding(cp)->CodePage(), cp == 0 ? 65001 : cp);
  }
  EXPECT_FALSE(Encodings::Default()->Equals(Encodings::Utf8().get()));  // the byte-order mark differs
  const EncodingRef windows1252 = CodePageEncodings::GetWindows1252();
  ASSERT_NE(windows1252, nullptr);
  EXPECT_EQ(windows1252->CodePage(), 1252);
  EXPECT_TRUE(CodePageEncodings::IsRegistered());
  EXPECT_EQ(CodePageEncodings::GetWindows1252()->CodePage(), 1252);  // every call, not only the first
  // The same number that threw before registration is now found.
  EXPECT_EQ(Encodings::GetEncoding(932)->CodePage(), 932);
  EXPECT_EQ(Encodings::TryGetEncoding(u"Shift_JIS")->CodePage(), 932);
  EXPECT_EQ(Encodings::TryGetEncoding(u"UTF-8")->CodePage(), 65001);
  EXPECT_EQ(Encodings::TryGetEncoding(u"Latin1")->CodePage(), 28591);
  EXPECT_EQ(Encodings::TryGetEncoding(u"no-such-charset"), nullptr);
  EXPECT_EQ(Encodings::TryGetEncoding(65000), nullptr);  // UTF-7 stays off
  EXPECT_EQ(Encodings::TryGetEncoding(u"utf-7"), nullptr);
  // Numbers outside the 16-bit range are argument errors, unlike 932 above, which is a valid
  // number and throws NotSupportedException while it is unregistered.
  EXPECT_THROW(Encodings::GetEncoding(65536), ArgumentOutOfRangeException);
  EXPECT_THROW(Encodings::GetEncoding(-1), ArgumentOutOfRangeException);
}

TEST(CodePageEncodingsTest, Windows1252AgreesWithIconvOnEveryByte) {
  const EncodingRef encoding = CodePageEncodings::GetWindows1252();
  for (int b = 0; b < 256; ++b) {
    const std::vector<std::uint8_t> byte = {static_cast<std::uint8_t>(b)};
    const std::u16string ours = encoding->GetString(byte);
    // This has to stop the test on failure, since ours[0] is read below.
    ASSERT_EQ(ours.size(), 1u) << b;
    if (const auto expected = IconvDecode("CP1252", byte)) {
      EXPECT_EQ(ours, *expected) << "byte " << b;
      // Encoding the decoded character must give back the same byte, so the table is checked both
      // ways.
      EXPECT_EQ(encoding->GetBytes(ours), byte) << "byte " << b;
    } else {
      // The five bytes the code page leaves unassigned read as the C1 control of the
      // same value, as Windows decodes them.
      EXPECT_EQ(ours[0], static_cast<char16_t>(b)) << "byte " << b;
    }
  }
  // The euro sign is pinned by value, so this check does not depend on iconv.
  EXPECT_EQ(encoding->GetString(std::vector<std::uint8_t>{0x80}), u"\u20AC");
  EXPECT_EQ(encoding->GetBytes(u"\u4E00"), (std::vector<std::uint8_t>{'?'}));  // unmappable
  EXPECT_TRUE(encoding->IsSingleByte());
  EXPECT_EQ(encoding->WebName(), u"windows-1252");
}

TEST(CodePageEncodingsTest, DoubleByteCodePagesAgreeWithIconv) {
  // Called for its registration; the result is not needed, and without it GetEncoding would throw
  // for these pages if this test ran alone.
  CodePageEncodings::GetCodePageEncoding();
  struct Row {
    std::int32_t codePage;
    const char* iconvName;
    std::u16string text;
  };
  // Each text mixes two-byte characters with one-byte ASCII, so the decoder has to switch widths
  // mid-string. The last character of the 932 row is half-width katakana, a single byte above 0x7F
  // that must not be taken for a lead byte.
  const std::vector<Row> rows = {
      {932, "CP932", u"\u65E5\u672C\u8A9E\u3067\u3059 ABC \uFF71"},
      {936, "CP936", u"\u4E2D\u6587\u6587\u672C abc"},
      {949, "CP949", u"\uD55C\uAD6D\uC5B4 \uD14D\uC2A4\uD2B8"},
      {950, "CP950", u"\u7E41\u9AD4\u4E2D\u6587 xyz"},
  };
  for (const Row& row : rows) {
    const EncodingRef encoding = Encodings::GetEncoding(row.codePage);
    const std::vector<std::uint8_t> bytes = IconvEncode(row.iconvName, row.text);
    EXPECT_EQ(encoding->GetString(bytes), row.text) << row.codePage;
    EXPECT_EQ(encoding->GetBytes(row.text), bytes) << row.codePage;
    EXPECT_FALSE(encoding->IsSingleByte());
  }
  // A lead byte cut off at the end decodes to the replacement character, not past it.
  EXPECT_EQ(Encodings::GetEncoding(932)->GetString(std::vector<std::uint8_t>{0x41, 0x82}), u"A\uFFFD");
}

TEST(EncodingTest, UnicodeEncodingsAndPreambles) {
  struct Row {
    std::int32_t codePage;
    std::vector<std::uint8_t> preamble;
    std::vector<std::uint8_t> bytesOfA;
  };
  // Code pages 0 and 65001 are both UTF-8 and differ only in the preamble.
  const std::vector<Row> rows = {
      {0, {}, {0x41}},
      {65001, {0xEF, 0xBB, 0xBF}, {0x41}},
      {1200, {0xFF, 0xFE}, {0x41, 0}},
      {1201, {0xFE, 0xFF}, {0, 0x41}},
      {12000, {0xFF, 0xFE, 0, 0}, {0x41, 0, 0, 0}},
      {12001, {0, 0, 0xFE, 0xFF}, {0, 0, 0, 0x41}},
      {20127, {}, {0x41}},
      {28591, {}, {0x41}},
  };
  for (const Row& row : rows) {
    const EncodingRef encoding = Encodings::GetEncoding(row.codePage);
    EXPECT_EQ(encoding->GetPreamble(), row.preamble) << row.codePage;
    // The preamble is separate from the encoded text: under 65001 the letter gives 0x41 alone,
    // without EF BB BF in front.
    EXPECT_EQ(encoding->GetBytes(u"A"), row.bytesOfA) << row.codePage;
    EXPECT_EQ(encoding->GetString(row.bytesOfA), u"A") << row.codePage;
  }
  // Broken UTF-8 and an odd UTF-16 tail give replacement characters.
  EXPECT_EQ(Encodings::Utf8()->GetString(std::vector<std::uint8_t>{0x61, 0xC3, 0x62}), u"a\uFFFDb");
  // The last byte lacks its other half, so it becomes one replacement character after the complete
  // A.
  EXPECT_EQ(Encodings::GetEncoding(1200)->GetString(std::vector<std::uint8_t>{0x41, 0, 0x42}), u"A\uFFFD");
  // 0xE9 lies above 0x7F and has no meaning in ASCII, though Latin-1 would read it as a letter.
  EXPECT_EQ(Encodings::GetEncoding(20127)->GetString(std::vector<std::uint8_t>{0xE9}), u"\uFFFD");
  EXPECT_EQ(Encodings::Utf8()->GetString({}), u"");
}

TEST(EncodingTableTest, CharsetToCodePage) {
  struct Row {
    std::int32_t charset, defaultCodePage, expected;
  };
  // A charset without a code page of its own returns the caller's default, as 2, 82, 256 and -1
  // show: charset 2 gives 0 or 1252 depending on what was passed. Charset 1 gives 1252 even when
  // the default is 0.
  const std::vector<Row> rows = {
      {0, -1, 1252},  // the invariant culture's ANSI code page
      {1, 0, 1252},   {2, 0, 0},        {2, 1252, 1252}, {77, 0, 10000}, {81, 0, 10002}, {82, 0, 0},     {89, 0, 10007},
      {128, 0, 932},  {129, 0, 949},    {130, 0, 1361},  {134, 0, 936},  {136, 0, 950},  {161, 0, 1253}, {163, 0, 1258},
      {177, 0, 1255}, {178, 0, 1256},   {186, 0, 1257},  {204, 0, 1251}, {222, 0, 874},  {238, 0, 1250}, {254, 0, 437},
      {255, 0, 850},  {65535, 0, 1200}, {256, 7, 7},     {-1, 7, 7},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EncodingTable::GetCodePageForCharset(row.charset, row.defaultCodePage), row.expected) << row.charset;
    // Despite its name this lookup takes a charset too, and must agree with the one above on every
    // row.
    EXPECT_EQ(EncodingTable::GetByCodePage(row.charset, row.defaultCodePage), row.expected) << row.charset;
  }
  EXPECT_EQ(EncodingTable::Preambles().size(), 6u);
  EXPECT_EQ(EncodingTable::DefaultAnsiCodePage(), 1252);
}

}  // namespace
}  // namespace torvi
