// Caller texts as patterns, inputs and replacements of the regex engine: whatever they
// hold, compiling, matching, replacing, splitting and unescaping end in a result or a
// typed failure, and a match ends at its time-out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export_types/regex.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the options; the rest is pattern, NUL, input, NUL, replacement.
  const std::int32_t options = data[0] & (1 | 2 | 4 | 16 | 32 | 64);
  const std::u16string text =
      torvi::text::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::size_t first = text.find(u'\0');
  const std::u16string pattern = text.substr(0, first);
  const std::u16string rest = first == std::u16string::npos ? u"" : text.substr(first + 1);
  const std::size_t second = rest.find(u'\0');
  const std::u16string input = rest.substr(0, second);
  const std::u16string replacement = second == std::u16string::npos ? u"$1" : rest.substr(second + 1);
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
  } catch (const torvi::Exception&) {}
  return 0;
}
