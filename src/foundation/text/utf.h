#pragma once
// Conversions between the library's UTF-16 strings and UTF-8 / UTF-32 text.
// Anything that is not a valid scalar value (lone surrogates, code points above
// U+10FFFF, broken UTF-8 sequences) becomes U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace torvi::text {

constexpr char32_t kReplacementChar = 0xFFFD;

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
std::u16string Utf32ToUtf16(std::u32string_view text);
std::u32string Utf16ToUtf32(std::u16string_view text);

// Appends one code point; invalid ones are replaced.
void AppendUtf16(std::u16string& out, char32_t codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);

// Reads a NUL-terminated wide string as the platform defines it (UTF-32 here).
// A null pointer reads as "".
std::u16string FromWide(const wchar_t* text);
std::wstring ToWide(std::u16string_view text);

inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
inline bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && !IsSurrogate(c); }
// The code point a high and a low surrogate stand for; both must be what they say.
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The code point at text[i], moving i past it. A lone surrogate reads as itself, so the
// caller decides what it stands for.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i);
// Lone surrogates become U+FFFD; pairs stay.
void ReplaceLoneSurrogates(std::u16string& text);

}  // namespace torvi::text
