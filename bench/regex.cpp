// Regular expressions at the engine's speed. `\w+` over 1 MB of text through the exports
// (a match collection counted through ICollection_get_Count), beside PCRE2 driven
// directly (the same compile options, one match block, no subject check) and beside
// Python's re on the same text; and a right-to-left search over 100,000 characters that
// finds nothing, beside the same search forward.
//
// Python's re is not run here. bench/regex_reference.py builds the same texts with the
// same generator and times them; on this machine (Python 3.11, 15 cores shared, best of
// 10) it gave: findall(r"\w+") over 1 MB, 151,721 matches, 39.9 ms; finditer walking
// the match objects 39.7 ms; search(r"\d\d\d") over 100,000 characters 0.85 ms. The
// benchmarks below print those numbers in their labels.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text/utf.h"
#include "torvi/torvi.h"

namespace {

constexpr const char* kPythonWords = "python re: findall 39.9 ms, finditer 39.7 ms, 151721 matches";
constexpr const char* kPythonNoMatch = "python re: search 0.85 ms";

// Words of 1 to 10 letters (some beyond ASCII) between blanks and punctuation, from a
// fixed linear congruential sequence that bench/regex_reference.py repeats.
std::u16string WordsText(std::size_t length) {
  static const char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyz\u00e9\u00fc\u00f1\u00df";
  static const char16_t* const kGaps[] = {u" ", u" ", u" ", u", ", u". "};
  std::uint32_t x = 20240601;
  auto step = [&x] {
    x = x * 1103515245u + 12345u;
    return (x >> 16) & 0x7FFF;
  };
  std::u16string out;
  while (out.size() < length) {
    const std::uint32_t letters = 1 + step() % 10;
    for (std::uint32_t i = 0; i < letters; ++i) out += kLetters[step() % 30];
    out += kGaps[step() % 5];
  }
  out.resize(length);
  return out;
}

const std::wstring& Words() {
  static const std::wstring text = torvi::text::ToWide(WordsText(1 << 20));
  return text;
}
const std::wstring& NoDigits() {
  static const std::wstring text = torvi::text::ToWide(WordsText(100000));
  return text;
}

TorviHandle Compile(const wchar_t* pattern, std::int32_t options) {
  char* error = nullptr;
  const TorviHandle regex = Regex_CreateRegexPO(pattern, options, &error);
  if (error != nullptr) std::abort();
  return regex;
}

// Ours: the matches of `\w+` over 1 MB, counted. Argument: the options (0, compiled 8,
// right to left 64).
void OursWordMatches(benchmark::State& state) {
  const TorviHandle regex = Compile(L"\\w+", static_cast<std::int32_t>(state.range(0)));
  std::int32_t count = 0;
  for (auto _ : state) {
    char* error = nullptr;
    const TorviHandle matches = Regex_MatchesI(regex, Words().c_str(), &error);
    count = ICollection_get_Count(matches, &error);
    if (error != nullptr) std::abort();
    Torvi_FreeHandle(matches);
  }
  state.counters["matches"] = count;
  state.SetLabel(kPythonWords);
  Torvi_FreeAllAllocated();
}
BENCHMARK(OursWordMatches)->Arg(0)->Arg(8)->Arg(64)->Arg(64 | 8)->Unit(benchmark::kMillisecond);

// PCRE2 alone, as the exports compile (UTF, Unicode classes): every match of `\w+` with
// one match block, no subject check. Argument: 1 for the JIT.
void Pcre2WordMatches(benchmark::State& state) {
  const std::u16string text = torvi::text::Utf32ToUtf16(std::u32string(Words().begin(), Words().end()));
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code_16* code =
      pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(u"\\w+"), 3, PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
  if (state.range(0) != 0) pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE);
  pcre2_match_data_16* data = pcre2_match_data_create_from_pattern_16(code, nullptr);
  const auto* subject = reinterpret_cast<PCRE2_SPTR16>(text.data());
  std::int64_t count = 0;
  for (auto _ : state) {
    count = 0;
    PCRE2_SIZE start = 0;
    while (pcre2_match_16(code, subject, text.size(), start, PCRE2_NO_UTF_CHECK, data, nullptr) > 0) {
      start = pcre2_get_ovector_pointer_16(data)[1];
      ++count;
    }
  }
  state.counters["matches"] = static_cast<double>(count);
  state.SetLabel(kPythonWords);
  pcre2_match_data_free_16(data);
  pcre2_code_free_16(code);
}
BENCHMARK(Pcre2WordMatches)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// `\d\d\d` over 100,000 characters without a digit: the first match, which is none.
// Argument: the options; 64 searches right to left from the end, the others forward.
void OursNoMatch(benchmark::State& state) {
  const TorviHandle regex = Compile(L"\\d\\d\\d", static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    char* error = nullptr;
    const TorviHandle match = Regex_MatchI(regex, NoDigits().c_str(), &error);
    if (error != nullptr) std::abort();
    Torvi_FreeHandle(match);
  }
  state.SetLabel(kPythonNoMatch);
  Torvi_FreeAllAllocated();
}
BENCHMARK(OursNoMatch)->Arg(0)->Arg(64)->Arg(8)->Arg(64 | 8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
