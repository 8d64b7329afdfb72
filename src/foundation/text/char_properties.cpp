/*
 * Answers questions about single characters from ICU's data, held to one Unicode version. The
 * category, white-space and numeric lookups first check the range and then the character's age, so
 * anything newer reads as unassigned. Case conversion handles the dotted and dotless i by the
 * given rules, then lets OneUnit accept or drop ICU's simple mapping. Nothing here keeps state
 * between calls.
 */
#include "foundation/text/char_properties.h"

#include <unicode/uchar.h>

namespace torvi {
namespace {

// The data stops at this version; ICU may know a later one.
constexpr std::uint8_t kMajorVersion = 14;
constexpr std::uint8_t kMinorVersion = 0;

// Age 14.0 passes and 15.0 fails. ICU gives an unassigned code point the age 0.0, which passes
// too; its category then comes out as unassigned anyway.
bool IsInVersion(UChar32 c) {
  UVersionInfo age;
  u_charAge(c, age);
  return age[0] < kMajorVersion || (age[0] == kMajorVersion && age[1] <= kMinorVersion);
}

// Surrogates D800 to DFFF count as code points here and get their own category.
bool IsCodePoint(std::int32_t value) { return value >= 0 && value <= 0x10FFFF; }

UnicodeCategory FromIcu(std::int8_t category) {
  using C = UnicodeCategory;
  // The two enumerations are numbered differently, so a cast won't do: 0 is unassigned in ICU but
  // UppercaseLetter here.
  switch (category) {
    case U_UPPERCASE_LETTER: return C::UppercaseLetter;
    case U_LOWERCASE_LETTER: return C::LowercaseLetter;
    case U_TITLECASE_LETTER: return C::TitlecaseLetter;
    case U_MODIFIER_LETTER: return C::ModifierLetter;
    case U_OTHER_LETTER: return C::OtherLetter;
    case U_NON_SPACING_MARK: return C::NonSpacingMark;
    case U_COMBINING_SPACING_MARK: return C::SpacingCombiningMark;
    case U_ENCLOSING_MARK: return C::EnclosingMark;
    case U_DECIMAL_DIGIT_NUMBER: return C::DecimalDigitNumber;
    case U_LETTER_NUMBER: return C::LetterNumber;
    case U_OTHER_NUMBER: return C::OtherNumber;
    case U_SPACE_SEPARATOR: return C::SpaceSeparator;
    case U_LINE_SEPARATOR: return C::LineSeparator;
    case U_PARAGRAPH_SEPARATOR: return C::ParagraphSeparator;
    case U_CONTROL_CHAR: return C::Control;
    case U_FORMAT_CHAR: return C::Format;
    case U_SURROGATE: return C::Surrogate;
    case U_PRIVATE_USE_CHAR: return C::PrivateUse;
    case U_CONNECTOR_PUNCTUATION: return C::ConnectorPunctuation;
    case U_DASH_PUNCTUATION: return C::DashPunctuation;
    case U_START_PUNCTUATION: return C::OpenPunctuation;
    case U_END_PUNCTUATION: return C::ClosePunctuation;
    case U_INITIAL_PUNCTUATION: return C::InitialQuotePunctuation;
    case U_FINAL_PUNCTUATION: return C::FinalQuotePunctuation;
    case U_OTHER_PUNCTUATION: return C::OtherPunctuation;
    case U_MATH_SYMBOL: return C::MathSymbol;
    case U_CURRENCY_SYMBOL: return C::CurrencySymbol;
    case U_MODIFIER_SYMBOL: return C::ModifierSymbol;
    case U_OTHER_SYMBOL: return C::OtherSymbol;
    default: return C::OtherNotAssigned;
  }
}

// A simple mapping that stays within one unit, for a character of the version.
char16_t OneUnit(char16_t unit, UChar32 mapped) {
  // The age tested is that of the unit being converted; if any condition fails, the unit comes
  // back unchanged.
  return mapped >= 0 && mapped <= 0xFFFF && IsInVersion(unit) ? static_cast<char16_t>(mapped) : unit;
}

constexpr char16_t kDotlessI = 0x0131;
constexpr char16_t kCapitalIWithDot = 0x0130;

}  // namespace

UnicodeCategory CharProperties::GetUnicodeCategory(std::int32_t codePoint) {
  // The range check comes first so that ICU is asked only about valid code points.
  if (!IsCodePoint(codePoint) || !IsInVersion(codePoint)) return UnicodeCategory::OtherNotAssigned;
  return FromIcu(u_charType(codePoint));
}

bool CharProperties::IsWhiteSpace(std::int32_t codePoint) {
  return IsCodePoint(codePoint) && IsInVersion(codePoint) && u_isUWhiteSpace(codePoint);
}

double CharProperties::GetNumericValue(std::int32_t codePoint) {
  if (!IsCodePoint(codePoint) || !IsInVersion(codePoint)) return -1.0;
  // ICU also answers for the unified ideographs from the Unihan data, which is not
  // part of the character's own record (the compatibility ideographs' values are).
  if (u_hasBinaryProperty(codePoint, UCHAR_UNIFIED_IDEOGRAPH)) return -1.0;
  const double value = u_getNumericValue(codePoint);
  // Test for exactly -1, not for a negative: values can be fractions, and U+0F33 has the value
  // -1/2.
  return value == U_NO_NUMERIC_VALUE ? -1.0 : value;
}

char16_t CharProperties::ToUpper(char16_t unit, CaseRules rules) {
  // The simple mapping would turn dotless i into a plain I, so Invariant stops it here. Turkic
  // needs just the next line, as that same mapping already suits its dotless i.
  if (rules == CaseRules::Invariant && unit == kDotlessI) return unit;
  if (rules == CaseRules::Turkic && unit == u'i') return kCapitalIWithDot;
  return OneUnit(unit, u_toupper(unit));
}

char16_t CharProperties::ToLower(char16_t unit, CaseRules rules) {
  if (rules == CaseRules::Invariant && unit == kCapitalIWithDot) return unit;
  if (rules == CaseRules::Turkic && unit == u'I') return kDotlessI;
  return OneUnit(unit, u_tolower(unit));
}

CaseRules CharProperties::CaseRulesForLanguage(std::string_view language) {
  // The match is exact and lower-case, so "TR" or "tr-TR" gives Simple. Invariant is never
  // returned; a caller that wants it has to pass it itself.
  return language == "tr" || language == "az" ? CaseRules::Turkic : CaseRules::Simple;
}

}  // namespace torvi
