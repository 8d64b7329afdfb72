// Every code unit and every code point against the Unicode 14.0 goldens that
// data/make_char_goldens.py wrote from Python's unicodedata and the character database
// files: category, each classification test, numeric value and simple case mapping,
// all through the exports. One loop per sweep, not one test per character.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export_types/culture_seam.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

// Loads golden tables into arrays indexed by character, then compares the Char exports with them
// one character at a time. The arrays are built once, on the first call of Golden(), and all three
// tests share them without changing them. Two tests walk the 65,536 UTF-16 units through Char
// handles, and the third walks code points through wide texts read at a position. A mismatch goes
// through Expect, which lets the sweep go on, while an error left in the slot ends the test at
// once.
constexpr std::int32_t kCodePoints = 0x110000;

std::string GoldenPath(const char* name) {
  return std::string(TORVI_SOURCE_DIR) + "/tests/export_types/data/char/" + name;
}

// Splits each line on white space and drops blank lines. A file that cannot be opened is a
// non-fatal failure and gives no records, so the goldens then keep their defaults. Fields are not
// counted here: a record that is too short throws at the r.at() of its reader.
std::vector<std::vector<std::string>> ReadRecords(const char* name) {
  std::ifstream file(GoldenPath(name));
  EXPECT_TRUE(file) << GoldenPath(name);
  std::vector<std::vector<std::string>> records;
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    std::vector<std::string> record;
    for (std::string field; fields >> field;) record.push_back(field);
    if (!record.empty()) records.push_back(record);
  }
  return records;
}

std::int32_t Hex(const std::string& text) { return static_cast<std::int32_t>(std::stol(text, nullptr, 16)); }

struct Goldens {
  // -1 marks a code point that no range covers. It equals no Cat value, so InCategories finds it
  // in no row.
  std::vector<std::int32_t> category = std::vector<std::int32_t>(kCodePoints, -1);
  std::vector<bool> whiteSpace = std::vector<bool>(kCodePoints, false);
  // -1.0 is the answer for a character without a numeric value, so only characters that have one
  // need a record.
  std::vector<double> numeric = std::vector<double>(kCodePoints, -1.0);
  // The case tables have one entry for each code unit, not for each code point, so the first field
  // of a case record must be below 0x10000.
  std::vector<char16_t> upper = std::vector<char16_t>(0x10000);
  std::vector<char16_t> lower = std::vector<char16_t>(0x10000);

  Goldens() {
    for (const auto& r : ReadRecords("categories.txt")) {
      // Both ends of a range belong to it: a record "41 5A 0" would set 26 entries, 0x41 to 0x5A,
      // to category 0.
      for (std::int32_t c = Hex(r.at(0)); c <= Hex(r.at(1)); ++c) category[c] = std::stoi(r.at(2));
    }
    for (const auto& r : ReadRecords("white_space.txt")) {
      for (std::int32_t c = Hex(r.at(0)); c <= Hex(r.at(1)); ++c) whiteSpace[c] = true;
    }
    for (const auto& r : ReadRecords("numeric.txt")) numeric[Hex(r.at(0))] = std::stod(r.at(1));
    // Each unit maps to itself until a case record says otherwise. This has to run before case.txt
    // is read, or it would wipe out the mappings.
    for (std::int32_t u = 0; u < 0x10000; ++u) upper[u] = lower[u] = static_cast<char16_t>(u);
    for (const auto& r : ReadRecords("case.txt")) {
      upper[Hex(r.at(0))] = static_cast<char16_t>(Hex(r.at(1)));
      lower[Hex(r.at(0))] = static_cast<char16_t>(Hex(r.at(2)));
    }
  }
};

const Goldens& Golden() {
  static const Goldens goldens;
  return goldens;
}

// The category numbers each classification test accepts.
enum Cat {
  // The enumerators count up from 0 and must keep the order of the numbers in categories.txt and
  // in the exports' answers: Lu is 0, Cs is 16 and Cn is 29. Adding or moving one shifts all those
  // after it.
  Lu,
  Ll,
  Lt,
  Lm,
  Lo,
  Mn,
  Mc,
  Me,
  Nd,
  Nl,
  No,
  Zs,
  Zl,
  Zp,
  Cc,
  Cf,
  Cs,
  Co,
  Pc,
  Pd,
  Ps,
  Pe,
  Pi,
  Pf,
  Po,
  Sm,
  Sc,
  Sk,
  So,
  Cn
};
using UnitTest = TorviBool (*)(TorviHandle, TorviErrorSlot);
using PositionTest = TorviBool (*)(TorviHandle, const wchar_t*, int32_t, TorviErrorSlot);
// One classification test in its two forms, by Char handle and by text position. Both must answer
// true for exactly the listed categories.
struct Classification {
  const char* name;
  UnitTest ofUnit;
  PositionTest atPosition;
  std::vector<int> categories;
};
const std::vector<Classification>& Classifications() {
  static const std::vector<Classification> rows = {
      {"IsControl", Char_IsControl, Char_IsControlSI, {Cc}},
      {"IsDigit", Char_IsDigit, Char_IsDigitSI, {Nd}},
      {"IsLetter", Char_IsLetter, Char_IsLetterSI, {Lu, Ll, Lt, Lm, Lo}},
      {"IsLetterOrDigit", Char_IsLetterOrDigit, Char_IsLetterOrDigitSI, {Lu, Ll, Lt, Lm, Lo, Nd}},
      {"IsLower", Char_IsLower, Char_IsLowerSI, {Ll}},
      {"IsUpper", Char_IsUpper, Char_IsUpperSI, {Lu}},
      {"IsNumber", Char_IsNumber, Char_IsNumberSI, {Nd, Nl, No}},
      {"IsPunctuation", Char_IsPunctuation, Char_IsPunctuationSI, {Pc, Pd, Ps, Pe, Pi, Pf, Po}},
      {"IsSeparator", Char_IsSeparator, Char_IsSeparatorSI, {Zs, Zl, Zp}},
      {"IsSymbol", Char_IsSymbol, Char_IsSymbolSI, {Sm, Sc, Sk, So}},
  };
  return rows;
}

bool InCategories(const std::vector<int>& categories, int category) {
  for (int c : categories) {
    if (c == category) return true;
  }
  return false;
}

class CharSweepTest : public ExportTest {
 protected:
  // Counts mismatches and reports the first few, so a broken table fails readably.
  void Expect(bool same, const char* what, std::int32_t c) {
    if (same) return;
    // Mismatches 1 to 20 are reported. Later ones only raise the count, as the test has failed by
    // then.
    if (++mismatches_ <= 20) ADD_FAILURE() << what << " of U+" << std::hex << c;
  }
  // GoogleTest builds a new fixture for each test, so the count starts at zero each time.
  int mismatches_ = 0;
};

TEST_F(CharSweepTest, EveryCodeUnitMatchesTheGoldens) {
  const Goldens& g = Golden();
  // Surrogates are part of this sweep, since a Char handle holds a single unit, paired or not.
  for (std::int32_t u = 0; u < 0x10000; ++u) {
    const TorviHandle c = Char_CreateV(static_cast<uint16_t>(u), Slot());
    Expect(Char_GetUnicodeCategory(c, Slot()) == g.category[u], "category", u);
    Expect(Char_IsWhiteSpace(c, Slot()) == g.whiteSpace[u], "white space", u);
    // The doubles are compared exactly, so a fraction such as 1/3 needs enough digits in the
    // golden file to parse to the very same value.
    Expect(Char_GetNumericValue(c, Slot()) == g.numeric[u], "numeric value", u);
    Expect(Char_IsSurrogate(c, Slot()) == (u >= 0xD800 && u <= 0xDFFF), "surrogate", u);
    Expect(Char_IsHighSurrogate(c, Slot()) == (u >= 0xD800 && u <= 0xDBFF), "high surrogate", u);
    Expect(Char_IsLowSurrogate(c, Slot()) == (u >= 0xDC00 && u <= 0xDFFF), "low surrogate", u);
    for (const auto& row : Classifications()) {
      Expect(row.ofUnit(c, Slot()) == InCategories(row.categories, g.category[u]), row.name, u);
    }
    // The invariant exceptions are tested on their own.
    if (u != 0x130 && u != 0x131) {
      Expect(Read<char16_t>(Char_ToUpperInvariant(c, Slot())) == g.upper[u], "invariant upper", u);
      Expect(Read<char16_t>(Char_ToLowerInvariant(c, Slot())) == g.lower[u], "invariant lower", u);
    }
    ASSERT_FALSE(Failed()) << SlotText();
  }
}

// Outside i and I, Turkish case rules are the simple mappings, as are English ones
// everywhere.
TEST_F(CharSweepTest, CultureCaseMappingsFollowTheSimpleMappings) {
  const Goldens& g = Golden();
  const TorviHandle english = exports::Helper<Object>::ObjectToPtr(CultureByName(u"en-US"));
  const TorviHandle turkish = exports::Helper<Object>::ObjectToPtr(CultureByName(u"tr-TR"));
  for (std::int32_t u = 0; u < 0x10000; ++u) {
    const TorviHandle c = Char_CreateV(static_cast<uint16_t>(u), Slot());
    Expect(Read<char16_t>(Char_ToUpper(c, english, Slot())) == g.upper[u], "English upper", u);
    Expect(Read<char16_t>(Char_ToLower(c, english, Slot())) == g.lower[u], "English lower", u);
    if (u != u'i') Expect(Read<char16_t>(Char_ToUpper(c, turkish, Slot())) == g.upper[u], "Turkish upper", u);
    if (u != u'I') Expect(Read<char16_t>(Char_ToLower(c, turkish, Slot())) == g.lower[u], "Turkish lower", u);
    ASSERT_FALSE(Failed()) << SlotText();
  }
}

// A wide text holds code points: one above U+FFFF becomes a surrogate pair, which the
// code point forms read as one.
TEST_F(CharSweepTest, EveryCodePointAtAPositionMatchesTheGoldens) {
  const Goldens& g = Golden();
  // U+0000 ends a wide text, and surrogates are no code points of one.
  for (std::int32_t cp = 1; cp < kCodePoints; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    // The x in front puts the character at index 1, so a reader that ignored its index would see x
    // instead. The cast needs a wchar_t wide enough for 0x10FFFF.
    const wchar_t text[] = {L'x', static_cast<wchar_t>(cp), 0};
    const std::int32_t at = 1;
    // The receiver may be 0, because the position forms take the character from the text.
    Expect(Char_GetUnicodeCategorySI(0, text, at, Slot()) == g.category[cp], "category", cp);
    Expect(Char_GetNumericValueSI(0, text, at, Slot()) == g.numeric[cp], "numeric value", cp);
    Expect(Char_ConvertToUtf32SI(0, text, at, Slot()) == cp, "code point", cp);
    Expect(Char_IsSurrogatePair(0, text, at, Slot()) == (cp > 0xFFFF), "surrogate pair", cp);
    for (const auto& row : Classifications()) {
      Expect(row.atPosition(0, text, at, Slot()) == InCategories(row.categories, g.category[cp]), row.name, cp);
    }
    if (cp <= 0xFFFF) {
      Expect(Char_IsWhiteSpaceSI(0, text, at, Slot()) == g.whiteSpace[cp], "white space", cp);
    } else {
      // The unit forms read the high surrogate alone.
      Expect(Char_IsSurrogateSI(0, text, at, Slot()) && Char_IsHighSurrogateSI(0, text, at, Slot()) &&
                 Char_IsLowSurrogateSI(0, text, at + 1, Slot()) && !Char_IsWhiteSpaceSI(0, text, at, Slot()),
             "surrogate units", cp);
    }
    ASSERT_FALSE(Failed()) << SlotText();
  }
}

}  // namespace
}  // namespace torvi::types::testing
