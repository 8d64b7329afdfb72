// UTF-8 decoding: ill-formed input becomes U+FFFD, one per maximal subpart, as ICU
// (an independent decoder) replaces it. UTF-16 walking: pairs and lone surrogates.
#include "foundation/text/utf.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <string>
#include <vector>

namespace torvi::text {
namespace {

// Gives the reference result. Each UTF-8 byte yields at most one UTF-16 unit, replacements
// included, so the byte count plus one for the terminator is always enough room.
std::u16string IcuDecode(const std::string& bytes) {
  std::u16string out(bytes.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, bytes.data(),
                       static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  // The reported length leaves out the terminator, so this cuts the buffer to the decoded units.
  out.resize(static_cast<std::size_t>(length));
  return out;
}

TEST(Utf8Decoding, OverlongSurrogateAndOutOfRangeFormsGiveReplacement) {
  struct Row {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  // After E0 the next byte must be at least A0, so E0 82 80 breaks after its first byte and each
  // leftover byte is replaced too, which makes three. E2 82 is a proper beginning, so both bytes
  // share one replacement.
  const Row rows[] = {
      {"overlong U+0080 in three bytes", "\xE0\x82\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong slash in two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"surrogate U+D800", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut-short sequence is one maximal subpart", "\xE2\x82x", u"\uFFFDx"},
      {"well-formed edges", "\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF", u"\u0800\uD7FF\U0010FFFF"},
  };
  for (const Row& row : rows) EXPECT_EQ(Utf8ToUtf16(row.bytes), row.expected) << row.name;
}

// Every sequence of up to three bytes drawn from the bytes where the rules change,
// followed by a letter, decodes as ICU decodes it.
TEST(Utf8Decoding, AgreesWithIcuOnEveryBoundarySequence) {
  // 8F/90 and 9F/A0 are here because the range allowed for a second byte changes there after F0,
  // F4, E0 and ED.
  const std::vector<unsigned char> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                            0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                            0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  int mismatches = 0;
  for (unsigned char a : edges) {
    for (unsigned char b : edges) {
      for (unsigned char c : edges) {
        for (std::size_t length = 1; length <= 3; ++length) {
          const unsigned char all[] = {a, b, c};
          // The explicit length keeps zero bytes in the string.
          std::string bytes(reinterpret_cast<const char*>(all), length);
          // The letter shows that decoding resumes right after a cut-short sequence and does not
          // swallow the next byte.
          bytes += 'z';
          // All mismatches are counted, but only the first four are printed, so a broken rule does
          // not flood the log.
          if (Utf8ToUtf16(bytes) != IcuDecode(bytes) && ++mismatches < 5) ADD_FAILURE() << "bytes " << bytes;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Utf16Walk, PairsReadAsOneCodePointAndLoneSurrogatesAsThemselves) {
  struct Row {
    std::u16string text;
    std::u32string codePoints;
    std::u16string valid;  // after ReplaceLoneSurrogates
  };
  // In D83D D83D DE00 the first unit has no low half after it and stands alone, while the second
  // forms a pair: the walk gives D83D and then 1F600.
  const std::vector<Row> rows = {
      {u"a\U0001F600b", U"a\U0001F600b", u"a\U0001F600b"},
      {u"\U00010000\U0010FFFF", U"\U00010000\U0010FFFF", u"\U00010000\U0010FFFF"},
      {std::u16string(u"\xD83D"), std::u32string(U"\xD83D"), u"\uFFFD"},
      {std::u16string(u"\xDE00\xD83D"), std::u32string(U"\xDE00\xD83D"), u"\uFFFD\uFFFD"},
      {std::u16string(u"\xD83D\xD83D\xDE00"), std::u32string(U"\xD83D\U0001F600"), u"\uFFFD\U0001F600"},
      {std::u16string(u"x\xDBFF"), std::u32string(U"x\xDBFF"), u"x\uFFFD"},
  };
  for (const Row& row : rows) {
    std::u32string walked;
    // NextCodePoint moves i on itself, by one unit or two, so the loop has no increment.
    for (std::size_t i = 0; i < row.text.size();) walked.push_back(NextCodePoint(row.text, i));
    EXPECT_EQ(walked, row.codePoints) << Utf16ToUtf8(row.valid);
    std::u16string valid = row.text;
    // Works in place: a lone surrogate and U+FFFD both take one unit, so the length stays the
    // same.
    ReplaceLoneSurrogates(valid);
    EXPECT_EQ(valid, row.valid) << Utf16ToUtf8(row.valid);
  }
  // Checked at compile time, so CombineSurrogates must stay constexpr.
  static_assert(CombineSurrogates(0xD800, 0xDC00) == 0x10000);
  static_assert(CombineSurrogates(0xDBFF, 0xDFFF) == 0x10FFFF);
  static_assert(CombineSurrogates(0xD83D, 0xDE00) == 0x1F600);
}

}  // namespace
}  // namespace torvi::text
