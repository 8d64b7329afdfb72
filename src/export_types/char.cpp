// The Char family: one UTF-16 code unit behind a handle, its Unicode properties, case
// conversion and the conversions between code units and code points.

#include "export_types/char.h"

#include <memory>
#include <string>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "export_types/culture_seam.h"
#include "foundation/text/char_properties.h"
#include "foundation/text/utf.h"
#include "torvi/types_char.h"

namespace torvi::types {
namespace {

using exports::Boxed;
using C = UnicodeCategory;

// Answers questions about UTF-16 units and the code points they form, and converts case and
// between the two. Exports go through Invoke either to NLChar or, for Unicode properties, to
// OfUnit, AtUnit or AtCodePoint, which pick what is read and apply a property function given as a
// template argument. Reading text at a position rests on UnitAt, which checks the index;
// CodePointAt and IsSurrogatePairAt build on it. ConvertToUtf32At makes its own check first,
// because it reports a bad index with a different message.
void CheckIndex(std::u16string_view text, std::int32_t index, const char* message) {
  if (index < 0 || static_cast<std::size_t>(index) >= text.size()) throw ArgumentOutOfRangeException(message, "index");
}

// The caller must already know that the units are a high and a low surrogate, in that order. For
// example, 0xD83D with 0xDE00 gives 0x1F600.
std::int32_t PairValue(char16_t high, char16_t low) {
  return static_cast<std::int32_t>(text::CombineSurrogates(high, low));
}

// The predicates take an int32 so that the same function serves a single unit and a code point
// above 0xFFFF.
C Category(std::int32_t codePoint) { return CharProperties::GetUnicodeCategory(codePoint); }

bool IsControl(std::int32_t c) { return Category(c) == C::Control; }
// Only decimal digits count. The superscript two, U+00B2, has the category OtherNumber, so it is
// no digit here.
bool IsDigit(std::int32_t c) { return Category(c) == C::DecimalDigitNumber; }
bool IsLetter(std::int32_t c) { return IsLetterCategory(Category(c)); }
bool IsLetterOrDigit(std::int32_t c) {
  // The category is looked up once and tested twice, instead of calling IsLetter and IsDigit with
  // a lookup each.
  const C category = Category(c);
  return IsLetterCategory(category) || category == C::DecimalDigitNumber;
}
// Lower and upper case each mean exactly one category, so a titlecase letter such as U+01C5 is
// neither.
bool IsLower(std::int32_t c) { return Category(c) == C::LowercaseLetter; }
bool IsUpper(std::int32_t c) { return Category(c) == C::UppercaseLetter; }
bool IsNumber(std::int32_t c) { return IsNumberCategory(Category(c)); }
bool IsPunctuation(std::int32_t c) { return IsPunctuationCategory(Category(c)); }
bool IsSeparator(std::int32_t c) { return IsSeparatorCategory(Category(c)); }
bool IsSymbol(std::int32_t c) { return IsSymbolCategory(Category(c)); }
bool IsWhiteSpace(std::int32_t c) { return CharProperties::IsWhiteSpace(c); }
bool IsSurrogate(std::int32_t c) { return text::IsSurrogate(static_cast<char32_t>(c)); }
bool IsHighSurrogate(std::int32_t c) { return text::IsHighSurrogate(static_cast<char32_t>(c)); }
bool IsLowSurrogate(std::int32_t c) { return text::IsLowSurrogate(static_cast<char32_t>(c)); }
std::int32_t CategoryNumber(std::int32_t c) { return static_cast<std::int32_t>(Category(c)); }
double NumericValue(std::int32_t c) { return CharProperties::GetNumericValue(c); }

// A property of the unit itself, of the unit at a position of a text, or of the code
// point starting at a position.
template <auto Property>
auto OfUnit(char16_t unit) {
  // Widening from char16_t is unsigned: 0xFFFF reaches the property as 65535, not -1. A character
  // that needs two units can't be asked about this way; that takes AtCodePoint.
  return Property(unit);
}
template <auto Property>
auto AtUnit(char16_t, std::u16string s, std::int32_t index) {
  // The unnamed first parameter is the value of the handle passed as self. It has no effect on the
  // result, which depends only on the text and the index.
  return Property(UnitAt(s, index));
}
template <auto Property>
auto AtCodePoint(char16_t, std::u16string s, std::int32_t index) {
  // With the units 0xD83D 0xDE00, index 0 asks about 0x1F600, while index 1 asks about the lone
  // 0xDE00.
  return Property(CodePointAt(s, index));
}

// Methods whose first char16_t is unnamed ignore the handle's own value and work only from their
// other arguments; they take it because the export has a self parameter.
struct NLChar {
  static Boxed<char16_t> Create() { return {0}; }
  static Boxed<char16_t> CreateV(char16_t c) { return {c}; }
  static char16_t Value(char16_t c) { return c; }
  static Boxed<char16_t> MaxValue() { return {0xFFFF}; }
  static Boxed<char16_t> MinValue() { return {0}; }
  static std::int32_t GetHashCode(char16_t c) {
    // The unit fills both halves of the hash: 0x0041 gives 0x00410041. The shift is done on uint32
    // because a unit of 0x8000 or more would reach the sign bit of an int32.
    return static_cast<std::int32_t>(std::uint32_t{c} | std::uint32_t{c} << 16);
  }
  static std::int32_t GetTypeCode(char16_t) { return 4; }
  static bool Equals(char16_t c, std::shared_ptr<Object> other) { return EqualsObject(c, other); }
  static bool EqualsO(char16_t c, char16_t other) { return c == other; }
  // The result is the distance between the units, not just -1, 0 or 1: 'a' against 'c' gives -2.
  // It stays within 65535 either way, so it can't overflow.
  static std::int32_t CompareToV(char16_t c, char16_t other) { return std::int32_t{c} - std::int32_t{other}; }
  static std::int32_t CompareTo(char16_t c, std::shared_ptr<Object> other) {
    // No object sorts before every unit, even 0. Past this line a null from Unbox can only mean an
    // object of another type.
    if (!other) return 1;
    const char16_t* unit = Unbox<char16_t>(other);
    if (unit == nullptr) throw ArgumentException("Arg_MustBeChar");
    return CompareToV(c, *unit);
  }
  static std::u16string ToString(char16_t c) { return std::u16string(1, c); }
  static std::u16string ToStringP(char16_t c, std::shared_ptr<Object> provider) {
    // The provider is only checked; the text is the same as from ToString.
    CheckFormatProvider(provider);
    return ToString(c);
  }
  static Boxed<char16_t> Parse(std::u16string s) {
    // The length is counted in UTF-16 units, so an empty text fails, and so does a single
    // character stored as a surrogate pair.
    if (s.size() != 1) throw FormatException("Format_NeedSingleChar");
    return {s[0]};
  }

  static bool IsSurrogatePair(char16_t, std::u16string s, std::int32_t index) { return IsSurrogatePairAt(s, index); }
  static bool IsSurrogatePairHL(char16_t, char16_t high, char16_t low) {
    // The order matters: a low surrogate followed by a high one is no pair.
    return IsHighSurrogate(high) && IsLowSurrogate(low);
  }
  static std::int32_t ConvertToUtf32(char16_t, char16_t high, char16_t low) {
    // The high surrogate is checked first, so when both arguments are wrong the error names
    // highSurrogate.
    if (!IsHighSurrogate(high))
      throw ArgumentOutOfRangeException("ArgumentOutOfRange_InvalidHighSurrogate", "highSurrogate");
    if (!IsLowSurrogate(low))
      throw ArgumentOutOfRangeException("ArgumentOutOfRange_InvalidLowSurrogate", "lowSurrogate");
    return PairValue(high, low);
  }
  static std::int32_t ConvertToUtf32SI(char16_t, std::u16string s, std::int32_t index) {
    return ConvertToUtf32At(s, index);
  }
  static std::u16string ConvertFromUtf32(char16_t, std::int32_t utf32) {
    // Casting to char32_t turns a negative number into a huge one, so this one test refuses
    // negatives as well as surrogates and numbers above 0x10FFFF.
    if (!text::IsScalarValue(static_cast<char32_t>(utf32))) {
      throw ArgumentOutOfRangeException("ArgumentOutOfRange_InvalidUTF32", "utf32");
    }
    std::u16string out;
    // Appends one unit up to 0xFFFF and two above it: 0x1F600 becomes 0xD83D 0xDE00.
    text::AppendUtf16(out, static_cast<char32_t>(utf32));
    return out;
  }

  static Boxed<char16_t> ToUpper(char16_t c, std::shared_ptr<Object> culture) {
    // The case rules come from the culture passed in. ToUpperC and ToLowerC use those of the
    // current culture, so their result may vary with it, while the Invariant forms fix the rules.
    // In each form one unit maps to one unit.
    return {CharProperties::ToUpper(c, CaseRulesOfCulture(culture))};
  }
  static Boxed<char16_t> ToLower(char16_t c, std::shared_ptr<Object> culture) {
    return {CharProperties::ToLower(c, CaseRulesOfCulture(culture))};
  }
  static Boxed<char16_t> ToUpperC(char16_t c) { return {CharProperties::ToUpper(c, CurrentCultureCaseRules())}; }
  static Boxed<char16_t> ToLowerC(char16_t c) { return {CharProperties::ToLower(c, CurrentCultureCaseRules())}; }
  static Boxed<char16_t> ToUpperInvariant(char16_t c) { return {CharProperties::ToUpper(c, CaseRules::Invariant)}; }
  static Boxed<char16_t> ToLowerInvariant(char16_t c) { return {CharProperties::ToLower(c, CaseRules::Invariant)}; }
};

}  // namespace

char16_t UnitAt(std::u16string_view text, std::int32_t index) {
  CheckIndex(text, index, "Arg_ArgumentOutOfRangeException");
  return text[static_cast<std::size_t>(index)];
}

std::int32_t CodePointAt(std::u16string_view text, std::int32_t index) {
  // The pair test runs first and checks the index through UnitAt, so both direct reads are within
  // the text once it has returned true.
  return IsSurrogatePairAt(text, index) ? PairValue(text[index], text[index + 1]) : UnitAt(text, index);
}

bool IsSurrogatePairAt(std::u16string_view text, std::int32_t index) {
  const char16_t unit = UnitAt(text, index);
  // The next position is computed as size_t, so adding one can't overflow even for the largest
  // int32 index.
  const auto next = static_cast<std::size_t>(index) + 1;
  // The bounds test must stay ahead of the read of text[next]; at the last unit it ends the
  // expression with false.
  return IsHighSurrogate(unit) && next < text.size() && IsLowSurrogate(text[next]);
}

std::int32_t ConvertToUtf32At(std::u16string_view text, std::int32_t index) {
  CheckIndex(text, index, "ArgumentOutOfRange_IndexMustBeLess");
  const char16_t unit = text[static_cast<std::size_t>(index)];
  if (!IsSurrogate(unit)) return unit;
  // Index was checked above, so the repeated check inside IsSurrogatePairAt can't throw its own
  // message here.
  if (IsSurrogatePairAt(text, index)) return PairValue(unit, text[index + 1]);
  const std::string position = std::to_string(index);
  // What remains is an unpaired surrogate. For 0xD83D 0xDE00, index 0 returned 0x1F600 above, but
  // index 1 points at the low half and ends in the second throw, even though a high surrogate
  // stands before it.
  if (IsHighSurrogate(unit)) throw ArgumentException("Argument_InvalidHighSurrogate, " + position, "s");
  throw ArgumentException("Argument_InvalidLowSurrogate, " + position, "s");
}

}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

// Each property export and its "SI" form, which reads either the unit at the position
// (AtUnit) or the code point starting there (AtCodePoint).
#define TORVI_CHAR_PROPERTY(Name, Result, Property, PositionForm)                                               \
  TORVI_API Result Char_##Name(TorviHandle c, TorviErrorSlot e) { return Invoke<&OfUnit<&Property>>(e, H{c}); } \
  TORVI_API Result Char_##Name##SI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot e) {       \
    return Invoke<&PositionForm<&Property>>(e, H{self}, s, index);                                              \
  }

extern "C" {
TORVI_API TorviHandle Char_Create(TorviErrorSlot e) { return Invoke<&NLChar::Create>(e); }
TORVI_API TorviHandle Char_CreateV(uint16_t value, TorviErrorSlot e) { return Invoke<&NLChar::CreateV>(e, value); }
TORVI_API uint16_t Char_Value(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLChar::Value>(e, H{self}); }
TORVI_API TorviHandle Char_MaxValue(TorviErrorSlot e) { return Invoke<&NLChar::MaxValue>(e); }
TORVI_API TorviHandle Char_MinValue(TorviErrorSlot e) { return Invoke<&NLChar::MinValue>(e); }
TORVI_API int32_t Char_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLChar::GetHashCode>(e, H{self});
}
TORVI_API int32_t Char_GetTypeCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLChar::GetTypeCode>(e, H{self});
}
TORVI_API TorviBool Char_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLChar::Equals>(e, H{self}, H{obj});
}
TORVI_API TorviBool Char_EqualsO(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  // Both characters are handles here. The NLChar parameter type decides how obj is read: as a
  // char16_t for EqualsO, as an object of any type for Equals.
  return Invoke<&NLChar::EqualsO>(e, H{self}, H{obj});
}
TORVI_API int32_t Char_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLChar::CompareTo>(e, H{self}, H{value});
}
TORVI_API int32_t Char_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLChar::CompareToV>(e, H{self}, H{value});
}
TORVI_API char* Char_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLChar::ToString>(e, H{self}); }
TORVI_API char* Char_ToStringC(TorviHandle c, TorviErrorSlot e) { return Invoke<&NLChar::ToString>(e, H{c}); }
TORVI_API char* Char_ToStringP(TorviHandle self, TorviHandle provider, TorviErrorSlot e) {
  return Invoke<&NLChar::ToStringP>(e, H{self}, H{provider});
}
TORVI_API TorviHandle Char_Parse(const wchar_t* s, TorviErrorSlot e) { return Invoke<&NLChar::Parse>(e, s); }

// The last argument fixes how the SI form reads. The surrogate tests need AtUnit: AtCodePoint
// would join 0xD83D 0xDE00 into 0x1F600 and report no surrogate at index 0. Letters, digits and
// the like use AtCodePoint, so characters above 0xFFFF are classified whole.
TORVI_CHAR_PROPERTY(IsControl, TorviBool, IsControl, AtUnit)
TORVI_CHAR_PROPERTY(IsDigit, TorviBool, IsDigit, AtCodePoint)
TORVI_CHAR_PROPERTY(IsLetter, TorviBool, IsLetter, AtCodePoint)
TORVI_CHAR_PROPERTY(IsLetterOrDigit, TorviBool, IsLetterOrDigit, AtCodePoint)
TORVI_CHAR_PROPERTY(IsLower, TorviBool, IsLower, AtCodePoint)
TORVI_CHAR_PROPERTY(IsUpper, TorviBool, IsUpper, AtCodePoint)
TORVI_CHAR_PROPERTY(IsNumber, TorviBool, IsNumber, AtCodePoint)
TORVI_CHAR_PROPERTY(IsPunctuation, TorviBool, IsPunctuation, AtCodePoint)
TORVI_CHAR_PROPERTY(IsSeparator, TorviBool, IsSeparator, AtCodePoint)
TORVI_CHAR_PROPERTY(IsSymbol, TorviBool, IsSymbol, AtCodePoint)
TORVI_CHAR_PROPERTY(IsWhiteSpace, TorviBool, IsWhiteSpace, AtUnit)
TORVI_CHAR_PROPERTY(IsSurrogate, TorviBool, IsSurrogate, AtUnit)
TORVI_CHAR_PROPERTY(IsHighSurrogate, TorviBool, IsHighSurrogate, AtUnit)
TORVI_CHAR_PROPERTY(IsLowSurrogate, TorviBool, IsLowSurrogate, AtUnit)
TORVI_CHAR_PROPERTY(GetUnicodeCategory, int32_t, CategoryNumber, AtCodePoint)
TORVI_CHAR_PROPERTY(GetNumericValue, double, NumericValue, AtCodePoint)

TORVI_API TorviBool Char_IsSurrogatePair(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot e) {
  return Invoke<&NLChar::IsSurrogatePair>(e, H{self}, s, index);
}
TORVI_API TorviBool Char_IsSurrogatePairHL(TorviHandle self, TorviHandle highSurrogate, TorviHandle lowSurrogate,
                                           TorviErrorSlot e) {
  // The two halves arrive as separate character handles, so no text or index is involved and
  // nothing can be out of range.
  return Invoke<&NLChar::IsSurrogatePairHL>(e, H{self}, H{highSurrogate}, H{lowSurrogate});
}
TORVI_API int32_t Char_ConvertToUtf32(TorviHandle self, TorviHandle highSurrogate, TorviHandle lowSurrogate,
                                      TorviErrorSlot e) {
  return Invoke<&NLChar::ConvertToUtf32>(e, H{self}, H{highSurrogate}, H{lowSurrogate});
}
TORVI_API int32_t Char_ConvertToUtf32SI(TorviHandle self, const wchar_t* s, int32_t index, TorviErrorSlot e) {
  return Invoke<&NLChar::ConvertToUtf32SI>(e, H{self}, s, index);
}
TORVI_API char* Char_ConvertFromUtf32(TorviHandle self, int32_t utf32, TorviErrorSlot e) {
  return Invoke<&NLChar::ConvertFromUtf32>(e, H{self}, utf32);
}

TORVI_API TorviHandle Char_ToUpper(TorviHandle c, TorviHandle culture, TorviErrorSlot e) {
  // c supplies the character and culture the rules; the result is a new handle, and c keeps its
  // value.
  return Invoke<&NLChar::ToUpper>(e, H{c}, H{culture});
}
TORVI_API TorviHandle Char_ToLower(TorviHandle c, TorviHandle culture, TorviErrorSlot e) {
  return Invoke<&NLChar::ToLower>(e, H{c}, H{culture});
}
TORVI_API TorviHandle Char_ToUpperC(TorviHandle c, TorviErrorSlot e) { return Invoke<&NLChar::ToUpperC>(e, H{c}); }
TORVI_API TorviHandle Char_ToLowerC(TorviHandle c, TorviErrorSlot e) { return Invoke<&NLChar::ToLowerC>(e, H{c}); }
TORVI_API TorviHandle Char_ToUpperInvariant(TorviHandle c, TorviErrorSlot e) {
  return Invoke<&NLChar::ToUpperInvariant>(e, H{c});
}
TORVI_API TorviHandle Char_ToLowerInvariant(TorviHandle c, TorviErrorSlot e) {
  return Invoke<&NLChar::ToLowerInvariant>(e, H{c});
}
}
