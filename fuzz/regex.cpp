// Caller texts as patterns, inputs and replacements of the regex engine: whatever they
// hold, compiling, matching, replacing, splitting and unescaping end in a result or a
// typed failure, and a match ends at its time-out. Inputs may carry lone surrogates,
// and searches may start, or substrings end, between the halves of a pair.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export_types/regex.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // Byte 0 picks the options, byte 1 where lone surrogates go and byte 2 where searches
  // start; the rest is pattern, NUL, input, NUL, replacement.
  const std::int32_t options = data[0] & (1 | 2 | 4 | 8 | 16 | 32 | 64);
  const std::uint8_t surrogates = data[1];
  const std::uint8_t position = data[2];
  const std::u16string text =
      torvi::text::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3));
  const std::size_t first = text.find(u'\0');
  const std::u16string pattern = text.substr(0, first);
  const std::u16string rest = first == std::u16string::npos ? u"" : text.substr(first + 1);
  const std::size_t second = rest.find(u'\0');
  std::u16string input = rest.substr(0, second);
  const std::u16string replacement = second == std::u16string::npos ? u"$1" : rest.substr(second + 1);
  if (surrogates & 1) input.insert(input.size() * (surrogates >> 4) / 16, 1, u'\xD83D');
  if (surrogates & 2) input.insert(input.size() * (surrogates >> 4) / 16, 1, u'\xDE00');
  try {
    torvi::types::RegexUnescape(text);
  } catch (const torvi::Exception&) {}
  torvi::types::RegexEscape(text);
  try {
    const auto regex =
        torvi::types::Regex::Create(pattern, options, torvi::TimeSpan{20 * torvi::TimeSpan::kTicksPerMillisecond});
    const std::int32_t start = regex->DefaultStart(input);
    regex->Matches(input, start)->Count();
    regex->Replace(input, replacement, -1, start);
    regex->Split(input, 0, start);
    const auto at = static_cast<std::int32_t>(input.size() * position / 255);
    const auto length = static_cast<std::int32_t>((input.size() - static_cast<std::size_t>(at)) * (position % 7) / 6);
    for (auto match = regex->MatchFrom(input, at); match->Success(); match = match->NextMatch()) {}
    regex->MatchIn(input, at, length)->NextMatch();
  } catch (const torvi::Exception&) {}
  return 0;
}
