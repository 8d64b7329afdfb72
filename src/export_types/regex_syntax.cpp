// The texts around patterns: escaping and unescaping, and replacement texts.

#include <string>

#include "export_types/regex.h"
#include "foundation/text/utf.h"

namespace torvi::types {

namespace {

[[noreturn]] void ParseError(std::u16string_view text, std::size_t offset, const char* identifier) {
  throw RegexParseException("MakeException, " + text::Utf16ToUtf8(text) + ", " + std::to_string(offset) + ", " +
                            identifier);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsWordAscii(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

std::u16string RegexEscape(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'\\':
      case u'*':
      case u'+':
      case u'?':
      case u'|':
      case u'{':
      case u'[':
      case u'(':
      case u')':
      case u'^':
      case u'$':
      case u'.':
      case u'#':
      case u' ':
        out += u'\\';
        out += c;
        break;
      case u'\t': out += u"\\t"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\f': out += u"\\f"; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string RegexUnescape(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) ParseError(text, i, "UnescapedEndingBackslash");
    const char16_t c = text[i];
    auto hex = [&](std::size_t digits) {
      if (text.size() - (i + 1) < digits) ParseError(text, i, "InsufficientOrInvalidHexDigits");
      unsigned value = 0;
      for (std::size_t k = 0; k < digits; ++k) {
        const int v = HexValue(text[i + 1 + k]);
        if (v < 0) ParseError(text, i + 1 + k, "InsufficientOrInvalidHexDigits");
        value = value * 16 + static_cast<unsigned>(v);
      }
      i += digits;
      return static_cast<char16_t>(value);
    };
    switch (c) {
      case u'x': out += hex(2); break;
      case u'u': out += hex(4); break;
      case u'a': out += u'\a'; break;
      case u'b': out += u'\b'; break;
      case u'e': out += u'\x1B'; break;
      case u'f': out += u'\f'; break;
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      case u't': out += u'\t'; break;
      case u'v': out += u'\v'; break;
      case u'c': {
        if (i + 1 == text.size()) ParseError(text, i + 1, "MissingControlCharacter");
        char16_t letter = text[++i];
        if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - 32);
        if (letter < u'@' || letter > u'_') ParseError(text, i, "UnrecognizedControlCharacter");
        out += static_cast<char16_t>(letter - u'@');
        break;
      }
      default:
        if (c >= u'0' && c <= u'7') {
          // Up to three octal digits, kept to one byte.
          unsigned value = 0;
          std::size_t k = 0;
          for (; k < 3 && i + k < text.size() && text[i + k] >= u'0' && text[i + k] <= u'7'; ++k) {
            value = value * 8 + static_cast<unsigned>(text[i + k] - u'0');
          }
          i += k - 1;
          out += static_cast<char16_t>(value & 0xFF);
        } else if (IsWordAscii(c)) {
          ParseError(text, i + 1, "UnrecognizedEscape");
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::u16string ExpandReplacement(std::u16string_view replacement, const Regex& regex, const Match& match) {
  std::u16string out;
  const std::u16string& input = match.Input();
  auto group = [&](std::size_t n) {
    if (n < match.SpanCount()) {
      if (const auto& span = match.Span(n)) {
        out.append(input, static_cast<std::size_t>(span->first), static_cast<std::size_t>(span->second));
      }
    }
  };
  auto number = [&](std::u16string_view digits) -> std::int64_t {
    std::int64_t value = 0;
    for (char16_t d : digits) {
      value = value * 10 + (d - u'0');
      if (value > INT32_MAX) return -1;
    }
    return value;
  };
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const char16_t c = replacement[i];
    if (c != u'$' || i + 1 == replacement.size()) {
      out += c;
      continue;
    }
    const char16_t next = replacement[i + 1];
    if (IsDigit(next)) {
      std::size_t end = i + 1;
      while (end < replacement.size() && IsDigit(replacement[end])) ++end;
      const std::int64_t n = number(replacement.substr(i + 1, end - i - 1));
      if (n >= 0 && n < regex.GroupCount()) {
        group(static_cast<std::size_t>(n));
        i = end - 1;
        continue;
      }
    } else if (next == u'{') {
      const std::size_t close = replacement.find(u'}', i + 2);
      if (close != std::u16string_view::npos) {
        const std::u16string_view name = replacement.substr(i + 2, close - i - 2);
        const std::int32_t n = regex.GroupNumberFromName(name);
        if (n >= 0) {
          group(static_cast<std::size_t>(n));
          i = close;
          continue;
        }
      }
    } else if (next == u'$') {
      out += u'$';
      ++i;
      continue;
    } else if (next == u'&') {
      group(0);
      ++i;
      continue;
    } else if (next == u'`') {
      out.append(input, 0, static_cast<std::size_t>(match.Index()));
      ++i;
      continue;
    } else if (next == u'\'') {
      out.append(input, static_cast<std::size_t>(match.Index() + match.Length()), std::u16string::npos);
      ++i;
      continue;
    } else if (next == u'+') {
      group(match.SpanCount() - 1);
      ++i;
      continue;
    } else if (next == u'_') {
      out += input;
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace torvi::types
