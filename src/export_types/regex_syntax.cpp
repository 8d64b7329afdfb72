// The texts around patterns: escaping and unescaping, replacement texts, and the class
// subtraction that PCRE2 lacks.

#include <string>
#include <vector>

#include "export_types/regex.h"
#include "foundation/text/invariant_text.h"
#include "foundation/text/utf.h"

namespace torvi::types {

namespace {

using text::IsAsciiDigit;

bool IsWordAscii(char16_t c) {
  return IsAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// A pattern rewritten with, for each unit, the offset of the pattern unit it stands for.
struct Rewritten {
  std::u16string text;
  std::vector<std::size_t> offsets;

  void Copy(std::u16string_view pattern, std::size_t from, std::size_t to) {
    text.append(pattern.substr(from, to - from));
    for (std::size_t i = from; i < to; ++i) offsets.push_back(i);
  }
  void Insert(std::u16string_view inserted, std::size_t at) {
    text.append(inserted);
    offsets.insert(offsets.end(), inserted.size(), at);
  }
};

// Where a \Q quote that starts at i (the backslash) ends: after its \E, or at the end.
std::size_t QuoteEnd(std::u16string_view pattern, std::size_t i) {
  const std::size_t close = pattern.find(u"\\E", i + 2);
  return close == std::u16string_view::npos ? pattern.size() : close + 2;
}

// Where the closings of POSIX classes (":]", ".]", "=]") stand. The scan of a pattern only
// moves forward, so each closing is looked for again only once the scan has passed the
// one last found: a pattern full of "[:" that never close costs one look to its end.
class PosixClosings {
 public:
  explicit PosixClosings(std::u16string_view pattern) : pattern_(pattern) {}

  // The first closing of kind (':', '.' or '=') at or after from, or npos.
  std::size_t Find(char16_t kind, std::size_t from) {
    Found& found = found_[kind == u':' ? 0 : kind == u'.' ? 1 : 2];
    if (from < found.from || (found.at != std::u16string_view::npos && found.at < from)) {
      const char16_t closing[] = {kind, u']'};
      found = {from, pattern_.find(std::u16string_view(closing, 2), from)};
    }
    return found.at;
  }

 private:
  struct Found {
    std::size_t from = std::u16string_view::npos;  // where the last look started
    std::size_t at = std::u16string_view::npos;    // what it found
  };
  std::u16string_view pattern_;
  Found found_[3];
};

// Where the members of the class that opens at pattern[open] stop: at its closing ']', at
// the '-' of a subtraction "-[" after a member, or at the end of a class never closed.
std::size_t MembersEnd(std::u16string_view pattern, std::size_t open, PosixClosings& closings) {
  std::size_t i = open + 1;
  if (i < pattern.size() && pattern[i] == u'^') ++i;
  // A ']' first in the class stands for itself.
  if (i < pattern.size() && pattern[i] == u']') ++i;
  const std::size_t firstMember = i;
  while (i < pattern.size() && pattern[i] != u']') {
    const char16_t c = pattern[i];
    if (c == u'\\') {
      i = i + 1 < pattern.size() && pattern[i + 1] == u'Q' ? QuoteEnd(pattern, i) : std::min(pattern.size(), i + 2);
    } else if (c == u'[' && i + 1 < pattern.size() &&
               (pattern[i + 1] == u':' || pattern[i + 1] == u'.' || pattern[i + 1] == u'=')) {
      // A POSIX class such as [:alpha:] stands for itself.
      const std::size_t close = closings.Find(pattern[i + 1], i + 2);
      i = close == std::u16string_view::npos ? i + 1 : close + 2;
    } else if (c == u'-' && i > firstMember && i + 1 < pattern.size() && pattern[i + 1] == u'[') {
      return i;
    } else {
      ++i;
    }
  }
  return i;
}

// The class that opens at pattern[open], up to its closing ']', written to out with each
// subtraction "-[...]" before a ']' written as (?:(?![...])[base]); end receives where the
// class ends. A subtraction stands last in its class, so the classes subtracted from one
// another form a chain, walked here without recursion however deep it goes. False, and
// nothing written, when the class is not closed.
bool RewriteClass(std::u16string_view pattern, std::size_t open, PosixClosings& closings, Rewritten& out,
                  std::size_t& end) {
  // Each class of the chain: where it opens, where its own members stop, where it closes.
  struct Link {
    std::size_t open;
    std::size_t stop;
    std::size_t close;
  };
  std::vector<Link> chain;
  for (std::size_t at = open;;) {
    const std::size_t stop = MembersEnd(pattern, at, closings);
    if (stop >= pattern.size()) return false;
    chain.push_back({at, stop, stop});
    if (pattern[stop] == u']') break;
    at = stop + 1;  // the '[' of the class subtracted
  }
  // The innermost class closes where its members stop; each one around it must close
  // right after the class it subtracts.
  for (std::size_t k = chain.size() - 1; k-- > 0;) {
    const std::size_t close = chain[k + 1].close + 1;
    if (close >= pattern.size() || pattern[close] != u']')
      ThrowRegexParseError(pattern, close, "ExclusionGroupNotLast");
    chain[k].close = close;
  }
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) out.Insert(u"(?:(?!", chain[k].open);
  out.Copy(pattern, chain.back().open, chain.back().close + 1);
  for (std::size_t k = chain.size() - 1; k-- > 0;) {
    out.Insert(u")", chain[k].open);
    out.Copy(pattern, chain[k].open, chain[k].stop);
    out.Copy(pattern, chain[k].close, chain[k].close + 1);
    out.Insert(u")", chain[k].open);
  }
  end = chain.front().close + 1;
  return true;
}

// The option letters of an inline setting "(?x)", "(?-x:", "(?^" at pattern[i] (after
// "(?"): the end of the letters, and whether they leave x mode on.
std::size_t InlineOptions(std::u16string_view pattern, std::size_t i, bool& extended) {
  bool on = true;
  for (; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c == u'^') {
      extended = false;
    } else if (c == u'-') {
      on = false;
    } else if (c == u'x') {
      extended = on;
    } else if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
      break;
    }
  }
  return i;
}

}  // namespace

std::u16string TranslateClassSubtraction(std::u16string_view pattern, bool extended,
                                         std::vector<std::size_t>& sourceOffsets) {
  Rewritten out;
  PosixClosings closings(pattern);
  // x mode (where '#' starts a comment) for each open group, the innermost last.
  std::vector<bool> modes{extended};
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char16_t c = pattern[i];
    std::size_t next = i + 1;
    if (c == u'\\') {
      next = i + 1 < pattern.size() && pattern[i + 1] == u'Q' ? QuoteEnd(pattern, i) : std::min(pattern.size(), i + 2);
    } else if (c == u'#' && modes.back()) {
      const std::size_t line = pattern.find(u'\n', i);
      next = line == std::u16string_view::npos ? pattern.size() : line + 1;
    } else if (pattern.substr(i, 3) == u"(?#") {
      const std::size_t close = pattern.find(u')', i);
      next = close == std::u16string_view::npos ? pattern.size() : close + 1;
    } else if (c == u'(') {
      bool mode = modes.back();
      if (pattern.substr(i, 2) == u"(?") {
        const std::size_t letters = InlineOptions(pattern, i + 2, mode);
        if (letters < pattern.size() && pattern[letters] == u')') {
          modes.back() = mode;  // a setting to the end of the group
          next = letters + 1;
        } else {
          modes.push_back(letters < pattern.size() && pattern[letters] == u':' ? mode : modes.back());
        }
      } else {
        modes.push_back(mode);
      }
    } else if (c == u')') {
      if (modes.size() > 1) modes.pop_back();
    } else if (c == u'[') {
      std::size_t end = 0;
      if (RewriteClass(pattern, i, closings, out, end)) {
        i = end;
        continue;
      }
      // A class never closed holds the rest of the pattern, which PCRE2 reports as it stands.
      next = pattern.size();
    }
    out.Copy(pattern, i, next);
    i = next;
  }
  sourceOffsets = std::move(out.offsets);
  return std::move(out.text);
}

void ThrowRegexParseError(std::u16string_view pattern, std::size_t offset, const char* identifier) {
  throw RegexParseException("MakeException, " + text::Utf16ToUtf8(pattern) + ", " + std::to_string(offset) + ", " +
                            identifier);
}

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
    if (++i == text.size()) ThrowRegexParseError(text, i, "UnescapedEndingBackslash");
    const char16_t c = text[i];
    auto hex = [&](std::size_t digits) {
      if (text.size() - (i + 1) < digits) ThrowRegexParseError(text, i, "InsufficientOrInvalidHexDigits");
      unsigned value = 0;
      for (std::size_t k = 0; k < digits; ++k) {
        const int v = text::HexDigitValue(text[i + 1 + k]);
        if (v < 0) ThrowRegexParseError(text, i + 1 + k, "InsufficientOrInvalidHexDigits");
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
        if (i + 1 == text.size()) ThrowRegexParseError(text, i + 1, "MissingControlCharacter");
        char16_t letter = text[++i];
        if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - 32);
        if (letter < u'@' || letter > u'_') ThrowRegexParseError(text, i, "UnrecognizedControlCharacter");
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
          ThrowRegexParseError(text, i + 1, "UnrecognizedEscape");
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
    if (IsAsciiDigit(next)) {
      std::size_t end = i + 1;
      while (end < replacement.size() && IsAsciiDigit(replacement[end])) ++end;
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
