/*
 * Converts text between UTF-8, UTF-16 and UTF-32 one code point at a time. NextCodePoint decodes
 * UTF-16 and the byte loop of Utf8ToUtf16 decodes UTF-8; the two Append functions encode and
 * replace an invalid value they are given. A decoder may therefore pass a lone surrogate on and
 * leave its replacement to the encoder. No state is kept between calls.
 */
#include "foundation/text/utf.h"

namespace torvi::text {

void AppendUtf16(std::u16string& out, char32_t c) {
  if (!IsScalarValue(c)) c = kReplacementChar;
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // What is left fits in 20 bits, ten for each half: U+1F600 leaves 0xF600, which gives D83D and
    // then DE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  // After this c is at most 0x10FFFF, so the four-byte branch below cannot yield a lead byte above
  // F4.
  if (!IsScalarValue(c)) c = kReplacementChar;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  // The read is unchecked: i must be below text.size() on entry.
  const char32_t c = text[i++];
  // A pair moves i by two, anything else by one. A high surrogate at the very end of the text is
  // returned alone.
  if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) return CombineSurrogates(c, text[i++]);
  return c;
}

void ReplaceLoneSurrogates(std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Steps over the low half too; otherwise the next round would take it for a lone surrogate
      // and break the pair.
      ++i;
    } else if (IsSurrogate(text[i])) {
      text[i] = static_cast<char16_t>(kReplacementChar);
    }
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, NextCodePoint(text, i));
  return out;
}

std::u32string Utf16ToUtf32(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextCodePoint(text, i);
    // NextCodePoint lets lone surrogates through and push_back checks nothing, so the replacement
    // has to happen here.
    out.push_back(IsScalarValue(c) ? c : kReplacementChar);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The well-formed sequences: the second byte's range depends on the lead, which
    // refuses overlong forms (E0 80..9F, F0 80..8F), surrogates (ED A0..BF) and values
    // past U+10FFFF (F4 90..BF) at the second byte.
    std::size_t length = 0;
    char32_t c = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F;
      if (lead == 0xE0) secondLow = 0xA0;
      if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07;
      if (lead == 0xF0) secondLow = 0x90;
      if (lead == 0xF4) secondHigh = 0x8F;
    }
    // Counts the accepted bytes, lead included. Starting at 1 makes the outer loop advance even
    // when the lead itself is invalid.
    std::size_t taken = 1;
    bool valid = length != 0;
    while (valid && taken < length) {
      const unsigned char low = taken == 1 ? secondLow : 0x80, high = taken == 1 ? secondHigh : 0xBF;
      // The byte that fails is not consumed: in E2 82 41 the first two bytes give one U+FFFD, and
      // 41 is then read as the letter A.
      if (i + taken >= size || bytes[i + taken] < low || bytes[i + taken] > high) {
        valid = false;
        break;
      }
      c = (c << 6) | (bytes[i + taken] & 0x3F);
      ++taken;
    }
    AppendUtf16(out, valid ? c : kReplacementChar);
    i += taken;  // an ill-formed sequence gives one U+FFFD per maximal subpart
  }
  return out;
}

std::u16string Utf32ToUtf16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf16(out, c);
  return out;
}

std::u16string FromWide(const wchar_t* text) {
  std::u16string out;
  if (text == nullptr) return out;
  static_assert(sizeof(wchar_t) == 4, "wide strings are UTF-32 on this platform");
  for (const wchar_t* p = text; *p != 0; ++p) AppendUtf16(out, static_cast<char32_t>(*p));
  return out;
}

std::wstring ToWide(std::u16string_view text) {
  std::wstring out;
  for (char32_t c : Utf16ToUtf32(text)) out.push_back(static_cast<wchar_t>(c));
  return out;
}

}  // namespace torvi::text
