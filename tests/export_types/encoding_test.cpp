// Text encodings through the exports: lookups and their failures, the standard encodings
// on random text, fallbacks and clones, and every legacy code page that ICU offers here
// against glibc's iconv (data/iconv_code_pages.txt).
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/encoding/encoding.h"
#include "foundation/text/utf.h"
#include "support.h"

namespace torvi::types {
namespace {

using testing::ExportTest;

// Runs the encoding exports on handles, with failures read back from a shared error slot, and
// checks results against literal bytes, against each other and against a table of iconv's answers.
// The fixture's helpers carry text in as wide strings and results back as vectors or UTF-16, so a
// test can chain an encode and a decode in one expression. Some tests skip the exports and use the
// encoding objects directly, where a null result or a lone surrogate has to be seen. The legacy
// pages need CodePageEncodings::GetCodePageEncoding() first; that registration and the UTF-7
// permission outlive a single call, so the order of steps inside a test matters.
class EncodingTest : public ExportTest {
 protected:
  // Copies a native byte result into a vector and frees the native buffer, so a list may be passed
  // here once and its address must not be used afterwards. The list's count is the length in
  // bytes, not the number of slots.
  std::vector<std::uint8_t> Bytes(const TorviIntPtrArray& list) {
    const std::uint8_t* data = nullptr;
    // The first slot holds the buffer's address; copying its bytes into a pointer avoids reading
    // the slot as a type it was not declared with.
    std::memcpy(&data, list.slots, sizeof data);
    // Fails on a null address even when the count is 0: an empty result is still expected to bring
    // a buffer.
    EXPECT_NE(data, nullptr);
    std::vector<std::uint8_t> out(data, data + list.count);
    // Freed after the vector has its copy. The cast is needed because the pointer was kept const
    // for reading.
    Torvi_FreeHGlobal(const_cast<std::uint8_t*>(data));
    return out;
  }
  // The temporary wide string lives until the call returns, so its c_str() stays valid for the
  // export. No length is passed, so the text must not contain U+0000.
  std::vector<std::uint8_t> GetBytes(TorviHandle encoding, const std::u16string& text) {
    return Bytes(Encoding_GetBytesS(encoding, Wide(text).c_str(), Slot()));
  }
  // Decodes through the export, which hands back UTF-8, and turns that into UTF-16 so that it
  // compares directly with u"" literals.
  std::u16string GetString(TorviHandle encoding, const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kNone = 0;
    // An empty vector may have a null data(), and the export reports a null source as an error
    // even for length 0. The address of kNone stands in, so that empty input is tested as empty
    // and not as missing.
    return text::Utf8ToUtf16(Take(Encoding_GetString(encoding, bytes.empty() ? &kNone : bytes.data(),
                                                     static_cast<std::int32_t>(bytes.size()), Slot())));
  }
  static std::wstring Wide(std::u16string_view text) { return text::ToWide(text); }
};

TEST_F(EncodingTest, LookupsByCodePageAndTheirFailures) {
  for (std::int32_t cp : {65001, 1200, 1201, 12000, 12001, 20127, 28591}) {
    EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncoding(cp, Slot()), Slot()), cp) << SlotText();
  }
  // Code page 0 is accepted and stands for the default, which reports itself as 65001.
  EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncoding(0, Slot()), Slot()), 65001);
  struct Row {
    std::int32_t codePage;
    const char* message;
  };
  // The failures come in distinct kinds: 42 and 1 are inside the range but refused as arguments,
  // 70000 and -1 lie outside 0 to 65535, 65000 is switched off, and 777 is a plausible number with
  // no data behind it.
  for (const Row& row :
       {Row{42, "Argument_CodepageNotSupported, 42 Arg_ParamName_Name, codepage"},
        Row{1, "Argument_CodepageNotSupported, 1 Arg_ParamName_Name, codepage"},
        Row{70000, "ArgumentOutOfRange_Range, 0, 65535 Arg_ParamName_Name, codepage"},
        Row{-1, "ArgumentOutOfRange_Range, 0, 65535 Arg_ParamName_Name, codepage"},
        Row{65000, "Encoding_UTF7_Disabled, README.md#text-encodings"}, Row{777, "NotSupported_NoCodepageData, 777"}}) {
    // A failed lookup shows in two places: the handle is 0 and the slot holds the message.
    EXPECT_EQ(Encoding_GetEncoding(row.codePage, Slot()), 0u);
    EXPECT_EQ(Message(), row.message);
  }
  // An earlier test in the same process may have registered the legacy pages already, and then
  // 1252 would be found. The missing-data message can be checked only while they are unregistered.
  if (!CodePageEncodings::IsRegistered()) {
    EXPECT_EQ(Encoding_GetEncoding(1252, Slot()), 0u);
    EXPECT_EQ(Message(), "NotSupported_NoCodepageData, 1252");
  }
  // From here on the legacy pages can be looked up; the loop below depends on it.
  CodePageEncodings::GetCodePageEncoding();
  for (std::int32_t cp = 1250; cp <= 1258; ++cp) {
    EXPECT_EQ(Take(Encoding_get_WebName(Encoding_GetEncoding(cp, Slot()), Slot())), "windows-" + std::to_string(cp));
  }

  // UTF-7 is always there by its own export, and by lookup only while it is allowed.
  EXPECT_EQ(Encoding_get_CodePage(Encoding_get_UTF7(Slot()), Slot()), 65000);
  // Must run before the permission is given below, since the same name is expected to succeed
  // after that.
  EXPECT_EQ(Encoding_GetEncodingN(L"utf-7", Slot()), 0u);
  EXPECT_EQ(Message(), "Encoding_UTF7_Disabled, README.md#text-encodings");
  Encodings::SetUtf7Allowed(true);
  EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncoding(65000, Slot()), Slot()), 65000);
  EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncodingN(L"UTF-7", Slot()), Slot()), 65000);
  // Takes the permission back, because it belongs to the process and not to this test; left on,
  // the refusals expected above would fail on a repeated run. The checks in between are non-fatal,
  // so this line is reached even when one of them fails.
  Encodings::SetUtf7Allowed(false);
}

TEST_F(EncodingTest, LookupsByName) {
  struct Row {
    const wchar_t* name;
    std::int32_t codePage;
  };
  // The spellings mix upper and lower case, so a lookup that compared names exactly against one
  // form would miss some of them.
  for (const Row& row : {Row{L"utf-8", 65001}, Row{L"UTF-16", 1200}, Row{L"unicodeFFFE", 1201}, Row{L"ascii", 20127},
                         Row{L"Latin1", 28591}, Row{L"utf-32BE", 12001}}) {
    EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncodingN(row.name, Slot()), Slot()), row.codePage) << SlotText();
  }
  // An unknown name is an argument error on "name", unlike an unknown number, which can also be
  // reported as missing data.
  EXPECT_EQ(Encoding_GetEncodingN(L"klingon", Slot()), 0u);
  EXPECT_EQ(Message(), "Argument_EncodingNotSupported, klingon Arg_ParamName_Name, name");
  CodePageEncodings::GetCodePageEncoding();
  // The registry's names, "windows-N" and ICU's aliases, each to its own page.
  for (const Row& row :
       {Row{L"Shift_JIS", 932}, Row{L"gb2312", 936}, Row{L"ibm037", 37}, Row{L"IBM01047", 1047}, Row{L"cp852", 852},
        Row{L"windows-57006", 57006}, Row{L"x-iscii-as", 57006}, Row{L"iso-2022-jp", 50220}, Row{L"csISO2022JP", 50221},
        Row{L"euc-jp", 51932}, Row{L"euc-kr", 51949}, Row{L"EUC-CN", 51936}, Row{L"hz-gb-2312", 52936},
        Row{L"ASMO-708", 708}, Row{L"x-mac-greek", 10006}, Row{L"Latin1", 28591}, Row{L"ibm-1208", 1208},
        Row{L"cp1208", 65001}}) {
    // Close spellings may lead to different pages: "ibm-1208" gives 1208 but "cp1208" gives 65001,
    // and "iso-2022-jp" gives 50220 while "csISO2022JP" gives 50221. Different spellings may also
    // share a page, as the two names for 57006 do. "Latin1" is asked again to show that
    // registration has not displaced a built-in name.
    EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncodingN(row.name, Slot()), Slot()), row.codePage) << SlotText();
  }
}

TEST_F(EncodingTest, EveryOfferedCodePageIsFoundByItsWebName) {
  CodePageEncodings::GetCodePageEncoding();
  int offered = 0;
  // Starts at 1 because 0 is another way to ask for the default, whose CodePage() is 65001 and
  // would not equal cp.
  for (std::int32_t cp = 1; cp <= 65535; ++cp) {
    const EncodingRef encoding = Encodings::TryGetEncoding(cp);
    // TryGetEncoding answers null for a number with no encoding, so gaps in the range are skipped
    // without an error.
    if (!encoding) continue;
    ++offered;
    // Goes from number to name and back. If two pages shared a web name, the lookup could return
    // only one of them and the other would fail the comparison below.
    const EncodingRef found = Encodings::TryGetEncoding(encoding->WebName());
    // Fatal, since the next line dereferences the result.
    ASSERT_NE(found, nullptr) << cp << " " << text::Utf16ToUtf8(encoding->WebName());
    EXPECT_EQ(found->CodePage(), cp) << text::Utf16ToUtf8(encoding->WebName());
  }
  // A floor on the count, so that the loop can't pass by finding almost nothing.
  EXPECT_GT(offered, 250);
}

// Pages that ICU converts under names of its own.
TEST_F(EncodingTest, PagesIcuKeepsUnderOtherNames) {
  CodePageEncodings::GetCodePageEncoding();
  struct Row {
    std::int32_t codePage;
    std::u16string text;
    std::vector<std::uint8_t> bytes;
  };
  // The rows show how the forms relate. In 50220 an escape (1B $ B) opens the two-byte set, 46 7C
  // is U+65E5, and 1B ( B returns to ASCII. The EUC form of the same character is those two bytes
  // with the high bit set: 46+80=C6 and 7C+80=FC. In the same way 51936 has D6 D0 for U+4E2D,
  // where 52936 writes 56 50 between ~{ and ~}.
  const std::vector<Row> rows = {
      {50220, u"a\u65E5", {'a', 0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B'}},
      {50221, u"\u65E5", {0x1B, '$', 'B', 0x46, 0x7C, 0x1B, '(', 'B'}},
      {20932, u"\u65E5a", {0xC6, 0xFC, 'a'}},
      {51932, u"\u65E5a", {0xC6, 0xFC, 'a'}},
      {51936, u"\u4E2D", {0xD6, 0xD0}},
      {52936, u"\u4E2D", {'~', '{', 0x56, 0x50, '~', '}'}},
      {708, u"\u0627", {0xC7}},
      {20273, u"A\u00C4", {0xC1, 0x4A}},
      {20297, u"A\u00E0", {0xC1, 0x7C}},
  };
  for (const Row& row : rows) {
    const TorviHandle encoding = Encoding_GetEncoding(row.codePage, Slot());
    // Stops at a page that can't be found; the slot's text says why.
    ASSERT_NE(encoding, 0u) << row.codePage << " " << SlotText();
    // Compares the whole output, so a stateful page must also write the sequence that returns to
    // its initial state at the end of the text.
    EXPECT_EQ(GetBytes(encoding, row.text), row.bytes) << row.codePage;
    EXPECT_EQ(GetString(encoding, row.bytes), row.text) << row.codePage;
  }
  // 50222 writes one-byte katakana between SO and SI.
  const EncodingRef kana = Encodings::GetEncoding(50222);
  // Only the round trip is checked, not the bytes. It would fail if the half-width letter U+FF71
  // came back as its full-width form.
  EXPECT_EQ(kana->GetString(kana->GetBytes(u"\uFF71")), u"\uFF71");
}

// The NOT SIGN of code page 852, which IBM's table leaves out.
TEST_F(EncodingTest, CodePage852HasItsNotSign) {
  CodePageEncodings::GetCodePageEncoding();
  const TorviHandle encoding = Encoding_GetEncoding(852, Slot());
  // The trailing 'a' shows that 0xAA is decoded as one byte and takes nothing of what follows.
  EXPECT_EQ(GetString(encoding, {0xAA, 'a'}), u"\u00ACa");
  EXPECT_EQ(GetBytes(encoding, u"\u00AC"), (std::vector<std::uint8_t>{0xAA}));
  // Bytes and characters the page lacks still take the fallbacks.
  EXPECT_EQ(GetBytes(encoding, u"\u4E2D"), (std::vector<std::uint8_t>{'?'}));
}

TEST_F(EncodingTest, BytesOfTextsAndTextsOfBytes) {
  const TorviHandle bigEndian = Encoding_get_BigEndianUnicode(Slot());
  // Big-endian order puts the high byte first: U+0041 becomes 0, 65.
  EXPECT_EQ(GetBytes(bigEndian, u"AB"), (std::vector<std::uint8_t>{0, 65, 0, 66}));
  // Looks at the raw list instead of going through Bytes(), to state that an empty text gives
  // count 0 together with a real address.
  const TorviIntPtrArray empty = Encoding_GetBytesS(Encoding_get_UTF8(Slot()), L"", Slot());
  EXPECT_EQ(empty.count, 0);
  const void* buffer = nullptr;
  std::memcpy(&buffer, empty.slots, sizeof buffer);
  EXPECT_NE(buffer, nullptr);
  // Counts characters, not UTF-16 units: 'a' and U+1F600 take 4 bytes each, which makes 8.
  EXPECT_EQ(Encoding_GetByteCountS(Encoding_get_UTF32(Slot()), L"a\U0001F600", Slot()), 8);
  // The character that ASCII lacks still counts, as the one byte of its replacement: 1 + 1 = 2.
  EXPECT_EQ(Encoding_GetByteCountS(Encoding_get_ASCII(Slot()), L"h\u00e9", Slot()), 2);
  // The preamble is the encoding's, never part of its bytes.
  EXPECT_EQ(GetBytes(Encoding_get_UTF8(Slot()), u"a"), (std::vector<std::uint8_t>{'a'}));
  // Unmappable characters become the encoder fallback's replacement.
  EXPECT_EQ(GetBytes(Encoding_get_ASCII(Slot()), u"h\u00e9"), (std::vector<std::uint8_t>{'h', '?'}));
  // ASCII ends at 0x7F, so 0xC3 takes the decoder's fallback, which is U+FFFD and not '?'.
  EXPECT_EQ(GetString(Encoding_get_ASCII(Slot()), {'a', 0xC3}), u"a\uFFFD");

  std::uint8_t bytes[] = {'x', 'y'};
  // A null source is refused even with length 0, which is why the fixture's GetString passes a
  // real address for empty input.
  EXPECT_EQ(Encoding_GetString(Encoding_get_UTF8(Slot()), nullptr, 0, Slot()), nullptr);
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, source");
  // A negative length is reported as an overflow, not as an argument out of range.
  EXPECT_EQ(Encoding_GetString(Encoding_get_UTF8(Slot()), bytes, -1, Slot()), nullptr);
  EXPECT_EQ(Message(), "Arg_OverflowException");
  // Handle 0 fails as a null reference although the buffer and its length are good.
  EXPECT_EQ(Encoding_GetString(0, bytes, 2, Slot()), nullptr);
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
}

TEST_F(EncodingTest, ConversionsBetweenEncodings) {
  const TorviHandle utf8 = Encoding_get_UTF8(Slot());
  const TorviHandle utf16 = Encoding_get_Unicode(Slot());
  const std::uint8_t text[] = {'h', 0xC3, 0xA9, '!'};
  // Decodes with the first encoding and encodes with the second: 4 bytes of UTF-8 are 3
  // characters, hence 6 bytes of UTF-16. The export returns a bare address without a length, so
  // the test has to know the 6 itself.
  auto* converted = static_cast<std::uint8_t*>(Encoding_Convert(utf8, utf16, text, 4, Slot()));
  ASSERT_NE(converted, nullptr) << SlotText();
  EXPECT_EQ(std::vector<std::uint8_t>(converted, converted + 6), (std::vector<std::uint8_t>{'h', 0, 0xE9, 0, '!', 0}));
  Torvi_FreeHGlobal(converted);
  // Index 1 and count 2 select C3 A9, the two bytes of one character, which give E9 00.
  auto* part = static_cast<std::uint8_t*>(Encoding_ConvertSDBIC(utf8, utf16, text, 4, 1, 2, Slot()));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part[0], 0xE9);
  EXPECT_EQ(part[1], 0);
  Torvi_FreeHGlobal(part);
  // A slice that reaches the last byte.
  auto* tail = static_cast<std::uint8_t*>(Encoding_ConvertSDBIC(utf8, utf16, text, 4, 1, 3, Slot()));
  // Here index + count is 1 + 3 = 4, exactly the length, so the upper bound must be inclusive.
  ASSERT_NE(tail, nullptr) << SlotText();
  EXPECT_EQ(std::vector<std::uint8_t>(tail, tail + 4), (std::vector<std::uint8_t>{0xE9, 0, '!', 0}));
  Torvi_FreeHGlobal(tail);

  // Converting nothing returns null without an error. The check of Failed() is what tells this
  // apart from the null source below.
  EXPECT_EQ(Encoding_Convert(utf8, utf16, text, 0, Slot()), nullptr);
  EXPECT_FALSE(Failed());
  // The null check comes before the shortcut for an empty source, so length 0 does not excuse a
  // null address.
  EXPECT_EQ(Encoding_Convert(utf8, utf16, nullptr, 0, Slot()), nullptr);
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, source");
  struct Row {
    std::int32_t index, count;
    const char* message;
  };
  // The third row overruns by one, 3 + 2 = 5 against 4 bytes. In the last, 2147483647 + 1 does not
  // fit 32 bits, and it must still be reported as out of bounds instead of wrapping to a negative
  // sum that passes.
  for (const Row& row : {Row{-1, 1, "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, index"},
                         Row{0, -1, "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, count"},
                         Row{3, 2, "ArgumentOutOfRange_IndexCountBuffer Arg_ParamName_Name, bytes"},
                         Row{2147483647, 1, "ArgumentOutOfRange_IndexCountBuffer Arg_ParamName_Name, bytes"}}) {
    EXPECT_EQ(Encoding_ConvertSDBIC(utf8, utf16, text, 4, row.index, row.count, Slot()), nullptr);
    EXPECT_EQ(Message(), row.message);
  }
}

TEST_F(EncodingTest, UnicodeEncodingsRoundTripRandomTextAndReplaceLoneSurrogates) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(28);
  // Draws from a range that is short by the 0x800 surrogates, which are stepped over below: the
  // top value 0x10F7FF becomes 0x10FFFF. It starts at 1 because U+0000 would end the wide string
  // passed to the export.
  std::uniform_int_distribution<std::uint32_t> scalar(1, 0x10FFFF - 0x800);
  const std::vector<std::int32_t> codePages = {65001, 1200, 1201, 12000, 12001};
  for (int round = 0; round < 200; ++round) {
    std::u16string text;
    for (int i = 0; i < 20; ++i) {
      std::uint32_t c = scalar(random);
      if (c >= 0xD800) c += 0x800;  // skip the surrogates
      if (c >= 0x10000) {
        // Splits a character above U+FFFF into its pair. For U+1F600 the offset is 0xF600: its top
        // bits 0x3D give D83D and its low ten bits 0x200 give DE00.
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        text += static_cast<char16_t>(c);
      }
    }
    for (std::int32_t cp : codePages) {
      const TorviHandle encoding = Encoding_GetEncoding(cp, Slot());
      EXPECT_EQ(GetString(encoding, GetBytes(encoding, text)), text) << cp;
    }
    // No handle is carried across this call: each round looks its encodings up again.
    Torvi_FreeAllAllocated();
  }
  // A lone surrogate (which the wide texts of callers can't carry, but UTF-16 bytes can)
  // is the replacement character both ways.
  for (std::int32_t cp : codePages) {
    const EncodingRef encoding = Encodings::GetEncoding(cp);
    // The literal is in two parts because a hex escape takes as many hex digits as follow, and "b"
    // would be read as part of \xD800. The 'b' must survive: the lone half is replaced without
    // swallowing its neighbour.
    EXPECT_EQ(encoding->GetString(encoding->GetBytes(u"a\xD800"
                                                     u"b")),
              u"a\uFFFDb")
        << cp;
    EXPECT_EQ(encoding->GetString(encoding->GetBytes(u"a\xDC00")), u"a\uFFFD") << cp;
  }
  // Little-endian 00 D8 is the unit D800, followed by 'a', which is not a low surrogate.
  EXPECT_EQ(GetString(Encoding_GetEncoding(1200, Slot()), {0x00, 0xD8, 'a', 0}), u"\uFFFDa");
  // ED A0 80 would spell U+D800, which UTF-8 forbids. ED can't be followed by A0, so each of the
  // three bytes is invalid by itself and gets its own replacement.
  EXPECT_EQ(GetString(Encoding_get_UTF8(Slot()), {0xED, 0xA0, 0x80}), u"\uFFFD\uFFFD\uFFFD");
}

TEST_F(EncodingTest, FallbacksClonesAndEquality) {
  const TorviHandle utf8 = Encoding_get_UTF8(Slot());
  const TorviHandle fallback = Encoding_get_EncoderFallback(Encoding_get_ASCII(Slot()), Slot());
  EXPECT_EQ(Take(Torvi_GetStringValue(fallback, L"DefaultString", nullptr)), "?");
  EXPECT_TRUE(Encoding_get_IsReadOnly(utf8, Slot()));
  // The shared encoding is read-only, so the setter must refuse and report it through the slot.
  Encoding_set_EncoderFallback(utf8, fallback, Slot());
  EXPECT_EQ(Message(), "InvalidOperation_ReadOnly");

  // The clone is writable yet equal to its source, so being read-only plays no part in equality.
  const TorviHandle copy = Encoding_Clone(utf8, Slot());
  EXPECT_FALSE(Encoding_get_IsReadOnly(copy, Slot()));
  EXPECT_TRUE(Encoding_Equals(copy, utf8, Slot()));
  Encoding_set_EncoderFallback(copy, 0, Slot());
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, value");
  // Passes a live handle to an object of the wrong type, which is a cast error and not the null
  // error above.
  Encoding_set_EncoderFallback(copy, utf8, Slot());
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  Encoding_set_EncoderFallback(copy, fallback, Slot());
  EXPECT_FALSE(Failed()) << SlotText();
  // Takes the object behind the handle, because the lone surrogate used next can't travel through
  // a wide string argument.
  const auto changed = exports::Helper<Encoding>::PtrToObject(copy);
  // With ASCII's fallback in place the lone surrogate becomes one '?' in place of the three UTF-8
  // bytes of U+FFFD.
  EXPECT_EQ(changed->GetBytes(u"a\xD800"), (std::vector<std::uint8_t>{'a', '?'}));
  // The fallback does count for equality: the copy was equal until it was replaced.
  EXPECT_FALSE(Encoding_Equals(copy, utf8, Slot()));
  Encoding_set_DecoderFallback(copy, Encoding_get_DecoderFallback(utf8, Slot()), Slot());
  EXPECT_FALSE(Failed()) << SlotText();

  EXPECT_TRUE(Encoding_Equals(utf8, Encoding_GetEncoding(65001, Slot()), Slot()));
  EXPECT_EQ(Encoding_GetHashCode(utf8, Slot()), Encoding_GetHashCode(Encoding_GetEncoding(65001, Slot()), Slot()));
  EXPECT_FALSE(Encoding_Equals(utf8, Encoding_get_Default(Slot()), Slot()));  // no byte-order mark
  // Comparing with an object of another type, or with handle 0, answers false and leaves no
  // failure behind.
  EXPECT_FALSE(Encoding_Equals(utf8, Boolean_Create(Slot()), Slot()));
  EXPECT_FALSE(Encoding_Equals(utf8, 0, Slot()));
  EXPECT_FALSE(Failed());
  const TorviHandle decoder = Encoding_GetDecoder(utf8, Slot());
  EXPECT_EQ(Torvi_GetIntValue(decoder, L"CodePage", nullptr), 65001);
}

TEST_F(EncodingTest, NamesFlagsAndBounds) {
  const TorviHandle utf8 = Encoding_get_UTF8(Slot());
  EXPECT_EQ(Take(Encoding_get_WebName(utf8, Slot())), "utf-8");
  EXPECT_EQ(Take(Encoding_get_BodyName(Encoding_get_BigEndianUnicode(Slot()), Slot())), "unicodeFFFE");
  EXPECT_EQ(Take(Encoding_get_EncodingName(utf8, Slot())), "Unicode (UTF-8)");
  // The answer is the related Windows page, not the encoding's own number, which is 20127.
  EXPECT_EQ(Encoding_get_WindowsCodePage(Encoding_get_ASCII(Slot()), Slot()), 1252);
  EXPECT_TRUE(Encoding_get_IsBrowserDisplay(utf8, Slot()));
  EXPECT_FALSE(Encoding_get_IsBrowserDisplay(Encoding_get_UTF32(Slot()), Slot()));
  EXPECT_TRUE(Encoding_get_IsMailNewsSave(Encoding_get_ASCII(Slot()), Slot()));
  EXPECT_TRUE(Encoding_get_IsSingleByte(Encoding_GetEncoding(28591, Slot()), Slot()));
  EXPECT_FALSE(Encoding_get_IsSingleByte(utf8, Slot()));
  EXPECT_TRUE(Encoding_IsAlwaysNormalizedF(Encoding_get_ASCII(Slot()), 6, Slot()));
  // Without a form argument 28591 is reported as normalized, but with form 2 it is not, so the two
  // exports can't be swapped for each other.
  EXPECT_TRUE(Encoding_IsAlwaysNormalized(Encoding_GetEncoding(28591, Slot()), Slot()));
  EXPECT_FALSE(Encoding_IsAlwaysNormalizedF(Encoding_GetEncoding(28591, Slot()), 2, Slot()));
  EXPECT_FALSE(Encoding_IsAlwaysNormalized(utf8, Slot()));

  // The bound allows for one character more than asked, at three bytes each: (10 + 1) * 3 = 33.
  EXPECT_EQ(Encoding_GetMaxByteCount(utf8, 10, Slot()), 33);
  // Five bytes are two whole units and an odd byte, and one more is allowed: 2 + 1 + 1 = 4.
  EXPECT_EQ(Encoding_GetMaxCharCount(Encoding_get_Unicode(Slot()), 5, Slot()), 4);
  EXPECT_EQ(Encoding_GetMaxByteCount(utf8, -1, Slot()), 0);
  EXPECT_EQ(Message(), "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, charCount");
  // The bound for this count does not fit 32 bits. It has a message of its own, and the result is
  // 0 as for the negative count.
  EXPECT_EQ(Encoding_GetMaxByteCount(utf8, 2147483647, Slot()), 0);
  EXPECT_EQ(Message(), "ArgumentOutOfRange_GetByteCountOverflow Arg_ParamName_Name, charCount");
  EXPECT_EQ(Encoding_GetMaxCharCount(utf8, -1, Slot()), 0);
  EXPECT_EQ(Message(), "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, byteCount");
  // Every text's bytes fit the bound.
  EXPECT_LE(Encoding_GetByteCountS(utf8, L"\U0001F600\u4e16a", Slot()), Encoding_GetMaxByteCount(utf8, 4, Slot()));
}

// One line of the iconv table: the code point of each byte, or none.
struct IconvPage {
  std::int32_t codePage;
  std::string name;
  // Indexed by byte value; an empty entry is a byte that iconv would not convert alone.
  std::vector<std::optional<char32_t>> bytes;
};

// Reads one page per line: number, name, then a field for each byte, either a hexadecimal code
// point or "-". A file that can't be opened gives an empty list, which the caller must check for.
std::vector<IconvPage> ReadIconvPages() {
  std::ifstream file(std::string(TORVI_TYPES_DATA_DIR) + "/iconv_code_pages.txt");
  std::vector<IconvPage> pages;
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    IconvPage page;
    fields >> page.codePage >> page.name;
    for (std::string field; fields >> field;) {
      page.bytes.push_back(field == "-" ? std::nullopt : std::optional<char32_t>(std::stoul(field, nullptr, 16)));
    }
    // Drops a line without exactly 256 fields, so that users may index bytes with any value from 0
    // to 255.
    if (page.bytes.size() == 256) pages.push_back(std::move(page));
  }
  return pages;
}

TEST_F(EncodingTest, LegacyCodePagesDecodeEachByteAsIconvDoes) {
  CodePageEncodings::GetCodePageEncoding();
  const std::vector<IconvPage> pages = ReadIconvPages();
  // Catches a missing or damaged table before the loops run over nothing.
  ASSERT_GT(pages.size(), 100u);
  // Code pages whose ICU table (IBM's revision) and glibc's differ in some characters
  // themselves: Greek mu or micro sign, Japanese katakana or half-width forms, Arabic
  // and Hebrew presentation forms, a byte one table leaves unassigned. At most this many
  // bytes of each may decode otherwise; every other page decodes exactly as iconv does.
  const std::map<std::int32_t, int> kRevisionDifferences = {
      {278, 2},  {285, 1}, {290, 64}, {424, 3},  {437, 1},  {813, 5},  {851, 3},   {856, 3},   {860, 1},  {861, 1},
      {862, 1},  {863, 1}, {864, 4},  {865, 1},  {868, 78}, {869, 2},  {870, 1},   {871, 2},   {875, 2},  {916, 4},
      {918, 42}, {943, 5}, {1026, 3}, {1125, 2}, {1132, 1}, {1155, 1}, {1390, 27}, {1399, 27}, {9066, 3}, {10007, 2}};
  // Mismatches are counted per page and judged after the loop, since the allowance is for the page
  // as a whole.
  std::map<std::int32_t, int> differences;
  int pagesCompared = 0;
  int compared = 0;
  for (const IconvPage& page : pages) {
    const EncodingRef encoding = Encodings::TryGetEncoding(page.codePage);
    // Pages in the table that are not offered here are passed over; the count at the end keeps
    // this from hiding a general loss.
    if (!encoding) continue;
    ++pagesCompared;
    SCOPED_TRACE(page.name);
    for (int byte = 0; byte < 256; ++byte) {
      const std::optional<char32_t>& expected = page.bytes[static_cast<std::size_t>(byte)];
      // iconv refuses the byte alone (unassigned, or the lead of a longer sequence):
      // there is nothing to compare.
      if (!expected) continue;
      const std::uint8_t b = static_cast<std::uint8_t>(byte);
      const std::u16string decoded = encoding->GetString(std::span<const std::uint8_t>(&b, 1));
      std::u16string want;
      // Builds the expected text in UTF-16, with a surrogate pair where the code point needs one,
      // because the decoder returns UTF-16.
      if (*expected >= 0x10000) {
        want += static_cast<char16_t>(0xD800 + ((*expected - 0x10000) >> 10));
        want += static_cast<char16_t>(0xDC00 + ((*expected - 0x10000) & 0x3FF));
      } else {
        want += static_cast<char16_t>(*expected);
      }
      if (decoded != want) ++differences[page.codePage];
      ++compared;
      // And the character encodes back to a byte that decodes to it.
      if (decoded == u"\uFFFD") continue;
      const std::vector<std::uint8_t> back = encoding->GetBytes(decoded);
      // Compares the characters and not the bytes: two bytes of a page may decode to the same
      // character, and the encoder can write only one of them.
      EXPECT_EQ(encoding->GetString(back), decoded) << "byte " << byte;
    }
  }
  // Only pages with at least one mismatch have an entry here.
  for (const auto& [codePage, count] : differences) {
    const auto allowed = kRevisionDifferences.find(codePage);
    // A page that is not in the table of known differences is allowed none. For 437 a count of 1
    // passes and 2 fails.
    EXPECT_LE(count, allowed == kRevisionDifferences.end() ? 0 : allowed->second) << "code page " << codePage;
  }
  EXPECT_GT(pagesCompared, 100);
  EXPECT_GT(compared, 30 * 200);
}

}  // namespace
}  // namespace torvi::types
