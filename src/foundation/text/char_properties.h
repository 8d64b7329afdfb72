#pragma once
// Properties of single characters as the value exports give them: the general
// category, White_Space, the numeric value and the simple case mappings, all as of
// Unicode 14.0. ICU supplies the data; code points it knows from a later version read
// as unassigned, and the numeric values that only the Unihan database gives (those of
// the unified CJK ideographs) are left out.

#include <cstdint>
#include <string_view>

namespace torvi {

// General categories, numbered as the value exports report them.
enum class UnicodeCategory : std::uint8_t {
  UppercaseLetter,          // Lu
  LowercaseLetter,          // Ll
  TitlecaseLetter,          // Lt
  ModifierLetter,           // Lm
  OtherLetter,              // Lo
  NonSpacingMark,           // Mn
  SpacingCombiningMark,     // Mc
  EnclosingMark,            // Me
  DecimalDigitNumber,       // Nd
  LetterNumber,             // Nl
  OtherNumber,              // No
  SpaceSeparator,           // Zs
  LineSeparator,            // Zl
  ParagraphSeparator,       // Zp
  Control,                  // Cc
  Format,                   // Cf
  Surrogate,                // Cs
  PrivateUse,               // Co
  ConnectorPunctuation,     // Pc
  DashPunctuation,          // Pd
  OpenPunctuation,          // Ps
  ClosePunctuation,         // Pe
  InitialQuotePunctuation,  // Pi
  FinalQuotePunctuation,    // Pf
  OtherPunctuation,         // Po
  MathSymbol,               // Sm
  CurrencySymbol,           // Sc
  ModifierSymbol,           // Sk
  OtherSymbol,              // So
  OtherNotAssigned,         // Cn
};

// Which exceptions a case conversion applies on top of the simple mappings.
enum class CaseRules {
  Invariant,  // dotless i stays when upper-cased, capital I with dot stays when lower-cased
  Simple,     // the simple mappings as they stand
  Turkic,     // i upper-cases to capital I with dot, I lower-cases to dotless i
};

class CharProperties {
 public:
  // Any int: negative numbers and numbers above U+10FFFF are unassigned.
  static UnicodeCategory GetUnicodeCategory(std::int32_t codePoint);
  static bool IsWhiteSpace(std::int32_t codePoint);
  // The Numeric_Value, or -1 for a code point without one.
  static double GetNumericValue(std::int32_t codePoint);

  // One unit to one unit; a unit whose mapping needs more (or none) comes back as it is.
  static char16_t ToUpper(char16_t unit, CaseRules rules);
  static char16_t ToLower(char16_t unit, CaseRules rules);

  // The rules of a language, by its ISO 639 code ("tr", "az" ...).
  static CaseRules CaseRulesForLanguage(std::string_view language);
};

inline bool IsLetterCategory(UnicodeCategory c) { return c <= UnicodeCategory::OtherLetter; }
inline bool IsNumberCategory(UnicodeCategory c) {
  return c >= UnicodeCategory::DecimalDigitNumber && c <= UnicodeCategory::OtherNumber;
}
inline bool IsSeparatorCategory(UnicodeCategory c) {
  return c >= UnicodeCategory::SpaceSeparator && c <= UnicodeCategory::ParagraphSeparator;
}
inline bool IsPunctuationCategory(UnicodeCategory c) {
  return c >= UnicodeCategory::ConnectorPunctuation && c <= UnicodeCategory::OtherPunctuation;
}
inline bool IsSymbolCategory(UnicodeCategory c) {
  return c >= UnicodeCategory::MathSymbol && c <= UnicodeCategory::OtherSymbol;
}

}  // namespace torvi
