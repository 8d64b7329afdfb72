// The character-alternate rules and code-page tables, checked against glibc's iconv,
// and the name aliases and byte-array keys beside them.
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <unordered_set>

#include "fonts/lookup/font_name_aliases.h"
#include "fonts/sfnt/byte_array_key.h"
#include "fonts/sfnt/character_alternates.h"
#include "fonts/sfnt/code_tables.h"
#include "foundation/errors.h"

namespace fonttest {
namespace {

using namespace torvi::fonts;

// The character iconv decodes one byte of a code page to; none when undefined.
std::optional<char32_t> IconvDecode(const char* codePage, std::uint8_t byte) {
  // The target is UTF-32LE and not plain UTF-32 because glibc starts plain UTF-32 output with a
  // byte order mark, and those four extra bytes would fail the length check below. Every call
  // opens its own converter, so no state carries over from one byte to the next.
  iconv_t cd = iconv_open("UTF-32LE", codePage);
  // iconv_open signals failure with -1, not null. Throwing keeps a missing converter apart from an
  // undefined byte, which returns none.
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv lacks a code page");
  char in[1] = {static_cast<char>(byte)};
  char out[16] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  // Flush: the 1255 converter holds a base letter back in case a point follows.
  if (result != static_cast<std::size_t>(-1)) result = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  iconv_close(cd);
  // Exactly one UTF-32 unit must have been written, which leaves 12 of the 16 bytes. An undefined
  // byte fails with -1, and output of any other length also counts as none.
  if (result == static_cast<std::size_t>(-1) || outLeft != sizeof out - 4) return std::nullopt;
  // The casts to unsigned char stop bytes from 0x80 up being sign-extended. CP1252 byte 0x80 comes
  // out as AC 20 00 00, which gives 0xAC | 0x20 << 8 = 0x20AC. The fourth byte is left out because
  // it is zero for every Unicode character.
  return static_cast<char32_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
                               static_cast<unsigned char>(out[2]) << 16);
}

// Each byte of [first, last] whose iconv character is not its own value must be the
// rule's alternative for that character; the rule holds nothing else but `extra`.
void ExpectRuleIsCodePageReadBackwards(const CharacterAlternateRule& rule, const char* codePage, int first, int last,
                                       const std::vector<CharacterAlternateRule::Entry>& extra) {
  std::vector<CharacterAlternateRule::Entry> expected = extra;
  for (int b = first; b <= last; ++b) {
    auto c = IconvDecode(codePage, static_cast<std::uint8_t>(b));
    // A rule has no entry for an undefined byte or for one that decodes to its own value, so
    // neither may be expected here.
    if (!c || *c == static_cast<char32_t>(b)) continue;
    expected.emplace_back(static_cast<std::int32_t>(*c), b);
    EXPECT_EQ(rule.Find(static_cast<std::int32_t>(*c)), b) << codePage << " byte " << b;
  }
  // Entries() is compared element by element, while the loop collects in byte order with `extra`
  // in front, so the expected list has to be sorted first. The comparison also catches surplus
  // entries, which the Find checks above would miss.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rule.Entries(), expected) << codePage;
}

TEST(CharacterAlternates, Windows1252AndIconvAgreeByteForByte) {
  // Outside 0x80 to 0x9F, CP1252 bytes equal their Unicode values and would add nothing. Of these
  // 32 bytes five are undefined, which leaves the 27 entries counted below.
  ExpectRuleIsCodePageReadBackwards(CharacterAlternateRule::Windows1252Alternates(), "CP1252", 0x80, 0x9F, {});
  EXPECT_EQ(CharacterAlternateRule::Windows1252Alternates().Entries().size(), 27u);
}

TEST(CharacterAlternates, Windows1255AndIconvAgreeByteForByte) {
  // U+05BA at 0xCA is passed as extra because iconv does not supply it. If iconv did, the pair
  // would stand in the expected list twice and the comparison would fail.
  ExpectRuleIsCodePageReadBackwards(CharacterAlternateRule::Windows1255Alternates(), "CP1255", 0x80, 0xFF,
                                    {{0x05BA, 0xCA}});
  EXPECT_EQ(CharacterAlternateRule::Windows1255Alternates().Entries().size(), 77u);
}

TEST(CodeTables, Windows1252DecodingAgreesWithIconv) {
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    auto expected = IconvDecode("CP1252", byte).value_or(static_cast<char32_t>(b));  // unassigned: itself
    // Decoding one byte at a time ties a failure to its byte. Narrowing to char16_t loses nothing,
    // since every CP1252 character fits in one UTF-16 unit.
    EXPECT_EQ(CodeTables::DecodeWindows1252(std::span(&byte, 1)), std::u16string(1, static_cast<char16_t>(expected)))
        << b;
  }
}

TEST(CharacterAlternates, FixedRulesHoldTheirRanges) {
  struct Row {
    const CharacterAlternateRule& rule;
    std::size_t size;
    std::vector<CharacterAlternateRule::Entry> samples;
  };
  // The symbol rule's 448 entries are the 224 codes 0x20 to 0xFF mapped in both directions, and
  // the space rule's 11 are 0x2000 to 0x200A. The samples take codes at the ends of these ranges
  // and inside them.
  std::vector<Row> rows = {
      {CharacterAlternateRule::SymbolAreaAlternates(), 448, {{0x20, 0xF020}, {0xF0FF, 0xFF}, {0x41, 0xF041}}},
      {CharacterAlternateRule::SpaceAlternates(), 11, {{0x2000, 0x20}, {0x2003, 0x20}, {0x200A, 0x20}}},
      {CharacterAlternateRule::NonWindowsAlternates(),
       4,
       {{0xF0B7, 0x2022}, {0, 0x20}, {0x22C3, 0x222A}, {0x22C5, 0x2219}}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.rule.Entries().size(), row.size);
    for (const auto& [code, alternative] : row.samples) EXPECT_EQ(row.rule.Find(code), alternative) << code;
  }
  // The codes just outside a range must find nothing: 0x1F lies below the symbol area's first code
  // and 0x200B after the last space.
  EXPECT_EQ(CharacterAlternateRule::SymbolAreaAlternates().Find(0x1F), std::nullopt);
  EXPECT_EQ(CharacterAlternateRule::SpaceAlternates().Find(0x200B), std::nullopt);
}

TEST(CharacterAlternates, EachRuleLooksUpOnlyTheCodesItWasGiven) {
  // The euro sign through the rules in font order, for a symbol font.
  std::vector<std::int32_t> candidates = {0x20AC};
  for (const auto* rule :
       {&CharacterAlternateRule::Windows1252Alternates(), &CharacterAlternateRule::Windows1255Alternates(),
        &CharacterAlternateRule::SymbolAreaAlternates(), &CharacterAlternateRule::SpaceAlternates()})
    rule->AppendAlternates(candidates);
  // Both code pages turn 0x20AC into 0x80, and the second does so although 0x80 is already listed,
  // so duplicates stay. The symbol rule then finds nothing for 0x20AC but gives 0xF080 for each
  // 0x80. A different rule order would give a different list.
  EXPECT_EQ(candidates, (std::vector<std::int32_t>{0x20AC, 0x80, 0x80, 0xF080, 0xF080}));

  // 0x20 maps to 0xF020 and 0xF020 back to 0x20; an appended code is not looked up again.
  std::vector<std::int32_t> space = {0x20};
  CharacterAlternateRule::SymbolAreaAlternates().AppendAlternates(space);
  EXPECT_EQ(space, (std::vector<std::int32_t>{0x20, 0xF020}));
  // A code may have only one alternative, so a repeated code is refused at construction.
  EXPECT_THROW(CharacterAlternateRule({{1, 2}, {1, 3}}), torvi::ArgumentException);
}

TEST(FontNameAliases, LegacyFaceNamesMapAndOthersComeBackUnchanged) {
  struct Row {
    std::u16string name, expected;
  };
  for (const Row& row : std::vector<Row>{{u"Tms Rmn", u"Times New Roman"},
                                         {u"Helv", u"Microsoft Sans Serif"},
                                         {u"MS Sans Serif", u"Microsoft Sans Serif"},
                                         {u"MS Shell Dlg 2", u"Tahoma"},
                                         {u"Courier", u"Courier New"},
                                         {u"MS Shell Dlg", u"Microsoft Sans Serif"},
                                         {u"helv", u"helv"},
                                         {u"Helv ", u"Helv "},
                                         {u"", u""}}) {
    EXPECT_EQ(FontNameAliases::Map(row.name), row.expected);
  }
  std::u16string unlisted = u"DejaVu Sans";
  // For an unlisted name Map returns a reference to its own argument, so a caller passing a
  // temporary must not keep the result.
  EXPECT_EQ(&FontNameAliases::Map(unlisted), &unlisted);
  EXPECT_TRUE(FontNameAliases::IsListedFamily(u"Wingdings"));
  EXPECT_FALSE(FontNameAliases::IsListedFamily(u"wingdings"));
  EXPECT_FALSE(FontNameAliases::IsListedFamily(u"Arial"));
}

TEST(ByteArrayKey, EqualsByContentAndHashesByTheMultiplyXorRule) {
  EXPECT_EQ(ByteArrayKey{}.Hash(), 0u);
  EXPECT_EQ((ByteArrayKey{{1}}).Hash(), 1u);
  // Starting from 0, each byte multiplies the hash by 397 and is then XORed in: 1, then 397 ^ 2 =
  // 399.
  EXPECT_EQ((ByteArrayKey{{1, 2}}).Hash(), 397u ^ 2u);
  // Five 0xFF bytes push the product past 32 bits, so this pins the wrap-around of unsigned
  // arithmetic.
  EXPECT_EQ((ByteArrayKey{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}).Hash(),
            ((((0xFFu * 397u ^ 0xFFu) * 397u ^ 0xFFu) * 397u ^ 0xFFu) * 397u ^ 0xFFu));
  // Equal content collapses to one key, while the three-byte prefix stays separate because length
  // counts.
  std::unordered_set<ByteArrayKey, ByteArrayKeyHash> panoses = {{{2, 11, 6, 3}}, {{2, 11, 6, 3}}, {{2, 11, 6}}};
  EXPECT_EQ(panoses.size(), 2u);
}

}  // namespace
}  // namespace fonttest
