// Regular expressions through the exports, against PCRE2 driven directly through its own
// API and against Python's re (data/regex_cases.inc) for the syntax they share.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export_types/regex.h"
#include "export_types/regex_cache.h"
#include "foundation/text/utf.h"
#include "foundation/values/culture_info.h"
#include "support.h"

namespace torvi::types {
namespace {

using testing::ExportTest;

// Indexes and lengths count UTF-16 code units, and groups starts at group 1 because index and
// length already give group 0. PCRE2, the exports and the Python data must all follow this, since
// == compares the group lists element by element.
struct Found {
  std::int32_t index;
  std::int32_t length;
  std::vector<std::pair<std::int32_t, std::int32_t>> groups;  // {-1, -1}: did not take part
  bool operator==(const Found&) const = default;
};

// The included rows fill these fields by position, so reordering the fields changes what each row
// means. The three Python fields are compared only when python is true.
struct RegexCase {
  const char16_t* pattern;
  std::int32_t options;
  const char16_t* input;
  const char16_t* replacement;
  bool python;
  std::vector<Found> pythonMatches;
  const char16_t* pythonReplaced;
  std::vector<std::u16string> pythonSplit;
};

const std::vector<RegexCase> kCases = {
#include "regex_cases.inc"
};

std::wstring Wide(std::u16string_view text) { return text::ToWide(text); }

std::string Narrow(std::u16string_view text) { return text::Utf16ToUtf8(text); }

// PCRE2 on its own: the same compile options, the matches found by moving on one
// character after an empty match.
struct Pcre2 {
  // Stays null when the pattern doesn't compile, so the caller tests it before calling Matches or
  // Substitute. PCRE2's free function accepts null.
  pcre2_code_16* code = nullptr;
  // Turns the option bits into PCRE2 flags. Options of 17 (1 + 16), for example, give UTF, UCP,
  // CASELESS and DOTALL. Bits not tested here change nothing: with bit 64 set this side would
  // still match left to right.
  explicit Pcre2(const RegexCase& c) {
    std::uint32_t flags = PCRE2_UTF;
    // The one bit that takes a flag away: without UCP, \w, \d and \b no longer go by Unicode
    // properties.
    if ((c.options & 256) == 0) flags |= PCRE2_UCP;
    if (c.options & 1) flags |= PCRE2_CASELESS;
    if (c.options & 2) flags |= PCRE2_MULTILINE;
    if (c.options & 4) flags |= PCRE2_NO_AUTO_CAPTURE;
    if (c.options & 16) flags |= PCRE2_DOTALL;
    if (c.options & 32) flags |= PCRE2_EXTENDED;
    int error = 0;
    PCRE2_SIZE offset = 0;
    const std::u16string pattern(c.pattern);
    code = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.data()), pattern.size(), flags, &error, &offset,
                            nullptr);
  }
  ~Pcre2() { pcre2_code_free_16(code); }

  // Collects each match from left to right. For a* on "ba" it finds {0,0}, steps on to 1, finds
  // {1,1}, goes on from 2, finds {2,0} there and stops because the input is used up.
  std::vector<Found> Matches(const std::u16string& input) const {
    std::vector<Found> out;
    // Sized from the pattern, so the offset vector has a pair for the whole match and one for each
    // group read below.
    pcre2_match_data_16* data = pcre2_match_data_create_from_pattern_16(code, nullptr);
    std::uint32_t groups = 0;
    pcre2_pattern_info_16(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    std::size_t start = 0;
    // The end of the input counts as a start position too, since an empty match can lie there: x*
    // on an empty input gives one match.
    while (start <= input.size()) {
      const int rc =
          pcre2_match_16(code, reinterpret_cast<PCRE2_SPTR16>(input.data()), input.size(), start, 0, data, nullptr);
      // "No match" is a negative code as well, so this is the ordinary way out of the loop.
      if (rc < 0) break;
      const PCRE2_SIZE* v = pcre2_get_ovector_pointer_16(data);
      Found found{static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1] - v[0]), {}};
      for (std::uint32_t g = 1; g <= groups; ++g) {
        // An unset group holds a marker and not an offset, so it must be sorted out before the
        // casts and the subtraction. It becomes the same {-1, -1} that WalkMatches writes.
        if (v[2 * g] == PCRE2_UNSET) {
          found.groups.emplace_back(-1, -1);
        } else {
          found.groups.emplace_back(static_cast<std::int32_t>(v[2 * g]),
                                    static_cast<std::int32_t>(v[2 * g + 1] - v[2 * g]));
        }
      }
      out.push_back(found);
      start = v[1];
      if (v[1] == v[0]) {
        if (start >= input.size()) break;
        // A high surrogate is followed by its other half, so the step is two units. A start
        // between the halves is a bad UTF offset to PCRE2, which would end the loop early.
        start += (input[start] >= 0xD800 && input[start] <= 0xDBFF) ? 2 : 1;
      }
    }
    pcre2_match_data_free_16(data);
    return out;
  }

  // Replaces every match in one PCRE2 call. A failure comes back as text starting with "<pcre2
  // error", which the caller looks for to skip the comparison.
  std::u16string Substitute(const std::u16string& input, const std::u16string& replacement) const {
    // A generous guess at the size of the result: 10 units of input and a replacement of 2 give 40
    // + 16 + 64 = 120. A result that doesn't fit makes the call fail, so it ends up as the error
    // text and not as a cut-off string.
    std::u16string out(input.size() * 4 + replacement.size() * 8 + 64, u'\0');
    // Goes in as the room in the buffer and comes back as the length of the result, without its
    // closing zero; the resize below relies on that.
    PCRE2_SIZE length = out.size();
    // UNSET_EMPTY makes a reference to a group that took no part insert nothing. Without it PCRE2
    // would report an error for such a match.
    const int rc = pcre2_substitute_16(code, reinterpret_cast<PCRE2_SPTR16>(input.data()), input.size(), 0,
                                       PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_UNSET_EMPTY, nullptr, nullptr,
                                       reinterpret_cast<PCRE2_SPTR16>(replacement.data()), replacement.size(),
                                       reinterpret_cast<PCRE2_UCHAR16*>(out.data()), &length);
    if (rc < 0) return u"<pcre2 error " + text::Utf8ToUtf16(std::to_string(rc)) + u">";
    out.resize(length);
    return out;
  }
};

class RegexTest : public ExportTest {
 protected:
  // Reads a match collection through the enumerator exports into the same form as Pcre2::Matches,
  // in the order the collection gives. For a right-to-left regex that means the last match in the
  // text comes first.
  std::vector<Found> WalkMatches(TorviHandle collection) {
    std::vector<Found> out;
    const TorviHandle walk = IEnumerable_GetEnumerator(collection, Slot());
    EXPECT_FALSE(Failed()) << SlotText();
    while (IEnumerator_MoveNext(walk, Slot())) {
      const TorviHandle handle = IEnumerator_get_Current(walk, Slot());
      const auto match = exports::Helper<Match>::PtrToObject(handle);
      Found found{match->Index(), match->Length(), {}};
      // Span 0 is the whole match, already stored as index and length, so the groups start at 1.
      for (std::size_t g = 1; g < match->SpanCount(); ++g) {
        const auto& span = match->Span(g);
        found.groups.push_back(span ? *span : std::make_pair(-1, -1));
      }
      out.push_back(found);
    }
    return out;
  }
  // Copies the texts of a returned array into UTF-16 strings. It only reads: the array and its
  // texts are still allocated afterwards.
  std::vector<std::u16string> Texts(const TorviIntPtrArray& list) {
    std::vector<std::u16string> out;
    char** texts = nullptr;
    // The pointer is copied out byte by byte because it follows a 32-bit count directly and so
    // need not be aligned for a pointer.
    std::memcpy(&texts, list.slots, sizeof texts);
    for (std::int32_t i = 0; i < list.count; ++i) out.push_back(text::Utf8ToUtf16(texts[i]));
    return out;
  }
  static std::u16string Text16(char* text) { return text::Utf8ToUtf16(Take(text)); }
};

// Each case runs through PCRE2 and the exports, and the matches must agree in full, groups
// included. Replacements are compared with PCRE2 only under the condition below, and splits only
// with Python, as PCRE2 has no split of its own.
TEST_F(RegexTest, MatchesReplacementsAndSplitsEqualPcre2AndPython) {
  std::size_t pythonChecked = 0;
  for (const RegexCase& c : kCases) {
    SCOPED_TRACE(Narrow(c.pattern) + " on " + Narrow(c.input));
    const std::u16string input(c.input);
    const Pcre2 direct(c);
    // Stops the test before a null code reaches Matches, which uses it without a test.
    ASSERT_NE(direct.code, nullptr);
    const TorviHandle regex = Regex_CreateRegexPO(Wide(c.pattern).c_str(), c.options, Slot());
    ASSERT_FALSE(Failed()) << SlotText();

    const std::vector<Found> expected = direct.Matches(input);
    const std::vector<Found> ours = WalkMatches(Regex_MatchesI(regex, Wide(input).c_str(), Slot()));
    EXPECT_EQ(ours, expected);

    const std::u16string replaced =
        Text16(Regex_ReplaceIR(regex, Wide(input).c_str(), Wide(c.replacement).c_str(), Slot()));
    // PCRE2's own global substitution moves past empty matches its own way, and refuses
    // a reference to a group that doesn't exist (which stands for itself here); compare
    // where neither happens.
    const bool anyEmpty = std::any_of(expected.begin(), expected.end(), [](const Found& f) { return f.length == 0; });
    const std::u16string substituted = direct.Substitute(input, c.replacement);
    if (!anyEmpty && substituted.rfind(u"<pcre2 error", 0) != 0) {
      EXPECT_EQ(Narrow(replaced), Narrow(substituted));
    }

    const std::vector<std::u16string> split = Texts(Regex_SplitI(regex, Wide(input).c_str(), Slot()));
    if (c.python) {
      ++pythonChecked;
      EXPECT_EQ(ours, c.pythonMatches);
      EXPECT_EQ(Narrow(replaced), Narrow(c.pythonReplaced));
      EXPECT_EQ(split, c.pythonSplit);
    }
    // All results compared above have been copied into C++ strings by now, so nothing later in the
    // loop depends on these allocations.
    Torvi_FreeAllAllocated();
  }
  // Keeps the Python comparison from fading away unnoticed as the data changes: more than half of
  // the cases must take part. With 9 cases, 9 / 2 is 4, so at least 5 are needed.
  EXPECT_GT(pythonChecked, kCases.size() / 2);
}

TEST_F(RegexTest, CatastrophicBacktrackingEndsAtTheTimeOut) {
  // The b at the end keeps $ from ever holding after the run of a's, and (a+)+ can divide 40 a's
  // among its rounds in 2^39 ways. Trying them all would take far longer than any time-out used
  // here.
  const std::wstring input = std::wstring(40, L'a') + L"b";
  const TorviHandle timeout = TimeSpan_FromMilliseconds(200, Slot());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(Regex_IsMatch(input.c_str(), L"(a+)+$", 0, timeout, Slot()));
  // Taken before the message is read, so that only the call itself is measured.
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(Message(), "RegexMatchTimeoutException_Occurred");
  // Twice the time-out, which leaves room for the clock being looked at only now and then during
  // the match.
  EXPECT_LT(elapsed, std::chrono::milliseconds(400));
  // Without a time-out PCRE2's match limit ends it with the same failure.
  const TorviHandle regex = Regex_CreateRegexP(L"(a+)+$", Slot());
  EXPECT_FALSE(Regex_IsMatchI(regex, input.c_str(), Slot()));
  EXPECT_EQ(Message(), "RegexMatchTimeoutException_Occurred");
}

// A compiled pattern whose backtracking outgrows the JIT's stack is matched by the
// interpreter instead, with the same result, both ways.
TEST_F(RegexTest, CompiledPatternsFallBackToTheInterpreter) {
  const std::wstring input = std::wstring(50000, L'a') + L"c";
  // Interpreted and compiled (8), each forward and right to left (64).
  for (std::int32_t options : {0, 8, 64, 64 | 8}) {
    const TorviHandle regex = Regex_CreateRegexPO(L"(a|b)*c", options, Slot());
    const TorviHandle match = Regex_MatchI(regex, input.c_str(), Slot());
    ASSERT_FALSE(Failed()) << options << ": " << SlotText();
    // 50000 a's and the c: the match must span the whole input, so giving up early and finding
    // only the last "c" would show.
    EXPECT_EQ(Torvi_GetIntValue(match, L"Length", nullptr), 50001) << options;
  }
}

TEST_F(RegexTest, OptionsAndTimeOutsAreValidated) {
  struct Row {
    std::int32_t options;
    bool accepted;
  };
  // Bits 1 to 64 and 512 combine freely. 1024 goes with 1 and 2 but is refused with 64 or 256; 256
  // goes with 1 but is refused with 4. An unknown bit such as 4096 is refused, and so is -1, which
  // has every bit set.
  for (const Row& row : {Row{0, true}, Row{1024 + 64, false}, Row{256 + 1, true}, Row{256 + 4, false}, Row{4096, false},
                         Row{1024 + 256, false}, Row{1 | 2 | 4 | 8 | 16 | 32 | 64 | 512, true}, Row{1024 | 1 | 2, true},
                         Row{-1, false}}) {
    const TorviHandle regex = Regex_CreateRegexPO(L"a", row.options, Slot());
    // A refused call returns handle 0, so the handle alone tells the outcome and the message is
    // read only for refused rows.
    EXPECT_EQ(regex != 0, row.accepted) << row.options;
    if (!row.accepted) {
      EXPECT_EQ(Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, options") << row.options;
    }
  }
  EXPECT_FALSE(Regex_IsMatch(L"a", L"a", 0, 0, Slot()));
  EXPECT_EQ(Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, matchTimeout");
  EXPECT_FALSE(Regex_IsMatch(L"a", L"a", 0, TimeSpan_FromMilliseconds(-2, Slot()), Slot()));
  EXPECT_EQ(Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, matchTimeout");
  // Minus one millisecond stands for no time-out and is accepted, while zero and minus two
  // milliseconds above are refused.
  EXPECT_TRUE(Regex_IsMatch(L"a", L"a", 0, TimeSpan_FromMilliseconds(-1, Slot()), Slot())) << SlotText();

  const TorviHandle regex = Regex_CreateRegexPO(L"x", 64 | 1, Slot());
  EXPECT_EQ(Regex_get_Options(regex, Slot()), 65);
  EXPECT_TRUE(Regex_get_RightToLeft(regex, Slot()));
  EXPECT_FALSE(Regex_get_RightToLeft(Regex_CreateRegexP(L"x", Slot()), Slot()));
  // A regex made without a time-out reports the "no time-out" value: a tick is 100 nanoseconds, so
  // -10000 ticks are -1 millisecond.
  EXPECT_EQ(TimeSpan_get_Ticks(Regex_get_MatchTimeout(regex, Slot()), Slot()), -10000);
  EXPECT_EQ(Take(Regex_ToString(Regex_CreateRegexP(L"a(?<n>b)\\d", Slot()), Slot())), "a(?<n>b)\\d");
}

TEST_F(RegexTest, ParseErrorsNameThePatternTheOffsetAndTheFault) {
  struct Row {
    const wchar_t* pattern;
    const char* message;
  };
  // The number is an offset into the pattern. Something missing is reported where the pattern
  // ends, as with "(a" at 2, and something misplaced where it stands: the ")" of "a)" at 1, and
  // the a that closes the range in "[z-a]" at 3.
  for (const Row& row : {Row{L"(a", "MakeException, (a, 2, InsufficientClosingParentheses"},
                         Row{L"a)", "MakeException, a), 1, InsufficientOpeningParentheses"},
                         Row{L"[a", "MakeException, [a, 2, UnterminatedBracket"},
                         Row{L"*a", "MakeException, *a, 0, QuantifierAfterNothing"},
                         Row{L"[z-a]", "MakeException, [z-a], 3, ReversedCharacterRange"},
                         Row{L"a\\", "MakeException, a\\, 2, UnescapedEndingBackslash"}}) {
    EXPECT_EQ(Regex_CreateRegexP(row.pattern, Slot()), 0u);
    EXPECT_EQ(Message(), row.message);
  }
}

TEST_F(RegexTest, InstanceFormsNeedARegexAndStaticFormsCheckTheIgnoredOne) {
  // A failing call returns the zero of its type, which is also a possible result, so only the
  // message shows that it failed.
  EXPECT_FALSE(Regex_IsMatchI(0, L"a", Slot()));
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
  EXPECT_EQ(Regex_get_Options(0, Slot()), 0);
  EXPECT_EQ(Message(), "Arg_NullReferenceException");

  const TorviHandle other = Regex_CreateRegexP(L"zzz", Slot());
  // The pattern of the regex passed in, zzz, can't match "abc". Finding "b" at 1 therefore shows
  // that only the pattern argument counts.
  const TorviHandle match = Regex_MatchIP(other, L"abc", L"b", Slot());
  ASSERT_FALSE(Failed()) << SlotText();
  EXPECT_EQ(Take(Torvi_GetStringValue(match, L"Value", nullptr)), "b");
  EXPECT_EQ(Torvi_GetIntValue(match, L"Index", nullptr), 1);
  EXPECT_TRUE(Torvi_GetBoolValue(match, L"Success", nullptr));

  const TorviHandle notRegex = Boolean_CreateV(1, Slot());
  // The first argument isn't used for matching, yet its type is still checked: a handle to a
  // Boolean fails here just as it does in the instance form.
  EXPECT_EQ(Regex_MatchIP(notRegex, L"abc", L"b", Slot()), 0u);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_EQ(Regex_IsMatchI(notRegex, L"a", Slot()), 0);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
}

TEST_F(RegexTest, PatternCacheKeepsItsSizeAndEvictsTheLeastRecentlyUsed) {
  // The one cache that the static exports use too, so entries and size outlast a single call. The
  // test starts from the default size of 15 and has to put it back at the end.
  RegexCache& cache = RegexCache::Instance();
  EXPECT_EQ(Regex_get_CacheSize(Slot()), 15);
  Regex_set_CacheSize(-1, Slot());
  EXPECT_EQ(Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, value");
  EXPECT_EQ(Regex_get_CacheSize(Slot()), 15);

  Regex_set_CacheSize(0, Slot());
  EXPECT_EQ(Regex_get_CacheSize(Slot()), 0);
  // With a size of 0 the pattern is still compiled and matched, but not kept, so the count stays
  // at 0.
  EXPECT_TRUE(Regex_IsMatchIP(L"abc", L"b", Slot()));
  EXPECT_EQ(cache.Count(), 0);

  Regex_set_CacheSize(2, Slot());
  // Traced with room for two: a and b fill the cache, the hit on a makes b the least recently
  // used, and adding a with option 1 pushes b out.
  const auto a = cache.GetOrAdd(u"a", 0, kInfiniteMatchTimeout);
  const auto b = cache.GetOrAdd(u"b", 0, kInfiniteMatchTimeout);
  EXPECT_EQ(cache.GetOrAdd(u"a", 0, kInfiniteMatchTimeout), a);  // a hit renews a's stamp
  EXPECT_NE(cache.GetOrAdd(u"a", 1, kInfiniteMatchTimeout), a);  // the options are part of the key: b goes
  EXPECT_EQ(cache.GetOrAdd(u"a", 0, kInfiniteMatchTimeout), a);
  // b was pushed out, so it is compiled anew as a different object. It takes the place of a with
  // option 1, since a with option 0 was used after that one.
  EXPECT_NE(cache.GetOrAdd(u"b", 0, kInfiniteMatchTimeout), b);
  EXPECT_EQ(cache.Count(), 2);

  // The current culture is part of the key, except for culture-invariant patterns.
  Regex_set_CacheSize(15, Slot());
  // With room for 15 nothing is evicted from here on, so a different object can only come from a
  // different key.
  const auto here = cache.GetOrAdd(u"c", 0, kInfiniteMatchTimeout);
  const auto invariant = cache.GetOrAdd(u"c", 512, kInfiniteMatchTimeout);
  CultureInfo::SetCurrent(CultureInfo::GetCultureInfo(u"de-DE"));
  const auto german = cache.GetOrAdd(u"c", 0, kInfiniteMatchTimeout);
  EXPECT_NE(german, here);
  EXPECT_EQ(german->CultureName(), u"de-DE");
  EXPECT_EQ(cache.GetOrAdd(u"c", 512, kInfiniteMatchTimeout), invariant);
  // Puts the culture back to what it was at the start, so the next lookup finds the first entry
  // again. It also keeps de-DE from reaching the tests that follow.
  CultureInfo::SetCurrent(nullptr);
  EXPECT_EQ(cache.GetOrAdd(u"c", 0, kInfiniteMatchTimeout), here);

  // A pattern that fails to compile adds nothing.
  Regex_set_CacheSize(15, Slot());
  const std::int32_t before = cache.Count();
  EXPECT_FALSE(Regex_IsMatchIP(L"a", L"(", Slot()));
  EXPECT_EQ(cache.Count(), before);
  // Shrinking keeps the oldest entries.
  Regex_set_CacheSize(1, Slot());
  EXPECT_EQ(cache.Count(), 1);
  // The size belongs to the shared cache, and the start of this test expects 15, so it is
  // restored.
  Regex_set_CacheSize(15, Slot());
}

TEST_F(RegexTest, SplitHandsOutOneArrayOfTexts) {
  const TorviIntPtrArray pieces = Regex_Split(L"a1b2c", L"\\d", Slot());
  ASSERT_EQ(pieces.count, 3);
  char** texts = nullptr;
  // Checks the layout callers rely on: the array pointer lies 4 bytes in, straight after the
  // 32-bit count with no padding.
  std::memcpy(&texts, reinterpret_cast<const char*>(&pieces) + 4, sizeof texts);
  ASSERT_NE(texts, nullptr);
  EXPECT_STREQ(texts[0], "a");
  EXPECT_STREQ(texts[1], "b");
  EXPECT_STREQ(texts[2], "c");
  // Each text is an allocation of its own, and so is the array. The texts go first because their
  // addresses are read from the array.
  for (int i = 0; i < 3; ++i) Torvi_FreeHGlobal(texts[i]);
  Torvi_FreeHGlobal(texts);

  const TorviHandle regex = Regex_CreateRegexP(L"(-)", Slot());
  // A count of 2 allows two pieces and so one split; the rest, "b-c-d", stays whole. The captured
  // "-" is handed out as well but doesn't count as a piece.
  EXPECT_EQ(Texts(Regex_SplitIC(regex, L"a-b-c-d", 2, Slot())), (std::vector<std::u16string>{u"a", u"-", u"b-c-d"}));
  // The search starts at 2, past the first "-" at 1, so the first split is at 3. The text before
  // the start isn't lost: it stays in the first piece, "a-b".
  EXPECT_EQ(Texts(Regex_SplitICS(regex, L"a-b-c", 0, 2, Slot())), (std::vector<std::u16string>{u"a-b", u"-", u"c"}));
  const TorviIntPtrArray failed = Regex_SplitIC(regex, L"a-b", -1, Slot());
  EXPECT_EQ(Message(), "CountTooSmall Arg_ParamName_Name, count");
  const TorviIntPtrArray zero{};
  // A failed call hands back all zero bytes, so the caller has no pointer to free.
  EXPECT_EQ(std::memcmp(&failed, &zero, sizeof zero), 0);
}

TEST_F(RegexTest, GroupNamesAndNumbers) {
  const TorviHandle regex = Regex_CreateRegexP(L"(a)(?<name>b)", Slot());
  // Group 0 is the whole match, and a group without a name goes by its number, so "1" can also be
  // looked up as a name below.
  EXPECT_EQ(Texts(Regex_GetGroupNames(regex, Slot())), (std::vector<std::u16string>{u"0", u"1", u"name"}));
  EXPECT_EQ(Take(Regex_GroupNameFromNumber(regex, 1, Slot())), "1");
  EXPECT_EQ(Take(Regex_GroupNameFromNumber(regex, 2, Slot())), "name");
  // An unknown number gives an empty text, while an unknown name gives -1; neither is treated as
  // an error by these calls.
  EXPECT_EQ(Take(Regex_GroupNameFromNumber(regex, 3, Slot())), "");
  EXPECT_EQ(Regex_GroupNumberFromName(regex, L"name", Slot()), 2);
  EXPECT_EQ(Regex_GroupNumberFromName(regex, L"1", Slot()), 1);
  EXPECT_EQ(Regex_GroupNumberFromName(regex, L"missing", Slot()), -1);

  const TorviHandle match = Regex_MatchI(regex, L"xab", Slot());
  const TorviHandle groups = Torvi_GetIntPtr(match, L"Groups", nullptr);
  EXPECT_EQ(ICollection_get_Count(groups, Slot()), 3);
  const TorviHandle named = Torvi_GetIntPtr(groups, L"get_Item", L"name");
  EXPECT_EQ(Take(Torvi_GetStringValue(named, L"Value", nullptr)), "b");
  EXPECT_EQ(Take(Torvi_GetStringValue(named, L"Name", nullptr)), "name");
}

TEST_F(RegexTest, EscapeAndUnescape) {
  struct Row {
    const wchar_t* text;
    const char* escaped;
  };
  // The opening [ and { are escaped, but the closing ] and } are not, as they stand for themselves
  // without an opener. Space, tab, newline and # are escaped because they would lose their meaning
  // in a pattern that ignores white space.
  for (const Row& row : {Row{L"a.b*c", "a\\.b\\*c"}, Row{L"(x)[y]{z}", "\\(x\\)\\[y]\\{z}"},
                         Row{L"a b\tc\n#$^|?+\\", "a\\ b\\tc\\n\\#\\$\\^\\|\\?\\+\\\\"}, Row{L"plain", "plain"}}) {
    const std::string escaped = Take(Regex_Escape(row.text, Slot()));
    EXPECT_EQ(escaped, row.escaped);
    // The escaped text matches the text itself and unescapes back to it.
    const std::wstring pattern = Wide(text::Utf8ToUtf16(escaped));
    EXPECT_TRUE(Regex_IsMatchIP(row.text, pattern.c_str(), Slot())) << escaped;
    const std::wstring original(row.text);
    // Copying wide characters one by one into bytes is right only for ASCII, which the texts of
    // all rows are.
    EXPECT_EQ(Take(Regex_Unescape(pattern.c_str(), Slot())), std::string(original.begin(), original.end()));
  }
  EXPECT_EQ(Take(Regex_Unescape(L"\\x41\\u0042\\t\\101\\cA\\.", Slot())),
            "AB\t"
            "A\x01.");
  // Text with nothing to unescape still comes back as an allocation that the caller frees.
  char* same = Regex_Unescape(L"no escapes", Slot());
  EXPECT_STREQ(same, "no escapes");
  Torvi_FreeHGlobal(same);
  EXPECT_EQ(Regex_Unescape(L"\\q", Slot()), nullptr);
  EXPECT_EQ(Message(), "MakeException, \\q, 2, UnrecognizedEscape");
}

TEST_F(RegexTest, RightToLeftFindsMatchesFromTheEnd) {
  const TorviHandle regex = Regex_CreateRegexPO(L"\\d+", 64, Slot());
  EXPECT_EQ(WalkMatches(Regex_MatchesI(regex, L"12 345 6", Slot())),
            (std::vector<Found>{{7, 1, {}}, {3, 3, {}}, {0, 2, {}}}));
  // The count is used up from the end: 3 and 2 are replaced, and the 1 is left.
  EXPECT_EQ(Take(Regex_ReplaceIRC(regex, L"1 2 3", L"#", 2, Slot())), "1 # #");
  // The matches are found from the end, but the pieces come in the order of the text.
  EXPECT_EQ(Texts(Regex_SplitI(regex, L"a1b22c", Slot())), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  // For a right-to-left search the start is where it begins to move left. Position 5 lies between
  // the 4 and the 5, so the 5 is out of reach and the match is "34", not "345".
  const TorviHandle first = Regex_MatchIS(regex, L"12 345 6", 5, Slot());
  EXPECT_EQ(Take(Torvi_GetStringValue(first, L"Value", nullptr)), "34");
}

// Right to left sees the whole text: anchors, word boundaries and look-arounds hold where
// they hold forward, whatever the position the search has reached. Each row runs
// interpreted and compiled.
TEST_F(RegexTest, RightToLeftSeesTheWholeText) {
  struct Row {
    const wchar_t* pattern;
    const wchar_t* input;
    std::vector<std::string> matches;  // in the order found, from the end
  };
  // The first rows would fail if the text were cut off at the search position: a$ on "ab" would
  // then match at 1, where the a would seem to be last. For a* on "baaac" the search finds an
  // empty match at 5, steps to 4, takes "aaa" back to 1, finds an empty match at 1, then another
  // at 0.
  const std::vector<Row> rows = {
      {L"a$", L"ab", {}},
      {L"b$", L"ab c", {}},
      {L"a\\z", L"ab", {}},
      {L"c$", L"ab c", {"c"}},
      {L"^a", L"ba", {}},
      {L"\\w\\b", L"abc de", {"e", "c"}},
      {L"\\b\\w", L"abc de", {"d", "a"}},
      {L"\\d+(?=x)", L"12x 34", {"12"}},
      {L"\\d(?=\\d)", L"123", {"2", "1"}},
      {L"(?<=a)\\d", L"a1b2a3", {"3", "1"}},
      {L"\\d+", L"12 345 6", {"6", "345", "12"}},
      {L"a*", L"baaac", {"", "aaa", "", ""}},
      {L"x|y", L"", {}},
  };
  for (std::int32_t options : {64, 64 | 8}) {
    for (const Row& row : rows) {
      const TorviHandle regex = Regex_CreateRegexPO(row.pattern, options, Slot());
      ASSERT_FALSE(Failed()) << SlotText();
      std::vector<std::string> found;
      const TorviHandle walk = IEnumerable_GetEnumerator(Regex_MatchesI(regex, row.input, Slot()), Slot());
      while (IEnumerator_MoveNext(walk, Slot())) {
        found.push_back(Take(Torvi_GetStringValue(IEnumerator_get_Current(walk, Slot()), L"Value", nullptr)));
      }
      EXPECT_FALSE(Failed()) << SlotText();
      EXPECT_EQ(found, row.matches) << Narrow(text::FromWide(row.pattern)) << " options " << options;
      // The first match alone, and the walk by NextMatch, find the same.
      std::vector<std::string> walked;
      for (TorviHandle match = Regex_MatchI(regex, row.input, Slot()); Torvi_GetBoolValue(match, L"Success", nullptr);
           match = Torvi_GetIntPtr(match, L"NextMatch", nullptr)) {
        walked.push_back(Take(Torvi_GetStringValue(match, L"Value", nullptr)));
      }
      EXPECT_EQ(walked, row.matches) << Narrow(text::FromWide(row.pattern)) << " options " << options;
      EXPECT_EQ(Regex_IsMatchI(regex, row.input, Slot()) != 0, !row.matches.empty())
          << Narrow(text::FromWide(row.pattern)) << " options " << options;
    }
  }
  // A search from the middle: the look-ahead sees past the position.
  const TorviHandle ahead = Regex_CreateRegexPO(L"\\d+(?=x)", 64, Slot());
  EXPECT_EQ(Take(Torvi_GetStringValue(Regex_MatchIS(ahead, L"12x", 2, Slot()), L"Value", nullptr)), "12");
  // The look-ahead sees the original text, not the text replaced so far: 1 and 2 both have a digit
  // after them, and only the 3 stays.
  EXPECT_EQ(Take(Regex_ReplaceIR(Regex_CreateRegexPO(L"\\d(?=\\d)", 64, Slot()), L"123", L"#", Slot())), "##3");
  EXPECT_EQ(Texts(Regex_SplitI(Regex_CreateRegexPO(L"\\d(?=x)", 64, Slot()), L"12x34x", Slot())),
            (std::vector<std::u16string>{u"1", u"x3", u"x"}));
  // Captured groups go between the pieces last group first, as the search finds them.
  EXPECT_EQ(Texts(Regex_SplitI(Regex_CreateRegexPO(L"(\\d)(\\d)", 64, Slot()), L"a12b34c", Slot())),
            (std::vector<std::u16string>{u"a", u"2", u"1", u"b", u"4", u"3", u"c"}));
  EXPECT_EQ(Texts(Regex_SplitI(Regex_CreateRegexP(L"(\\d)(\\d)", Slot()), L"a12b34c", Slot())),
            (std::vector<std::u16string>{u"a", u"1", u"2", u"b", u"3", u"4", u"c"}));
  // Groups of a right-to-left match are those of its own way through the pattern.
  const TorviHandle pair = Regex_MatchI(Regex_CreateRegexPO(L"(\\w)(\\d)", 64, Slot()), L"a1 b2", Slot());
  const TorviHandle groups = Torvi_GetIntPtr(pair, L"Groups", nullptr);
  EXPECT_EQ(Take(Torvi_GetStringValue(Torvi_GetIntPtr(groups, L"get_Item", L"int : 1"), L"Value", nullptr)), "b");
  // The match is "b2" at 3, so the second group starts at 4.
  EXPECT_EQ(Torvi_GetIntValue(Torvi_GetIntPtr(groups, L"get_Item", L"int : 2"), L"Index", nullptr), 4);
}

// After an empty match the search steps over a whole surrogate pair, both ways.
TEST_F(RegexTest, EmptyMatchesStepOverSurrogatePairs) {
  const std::wstring input = L"a\U0001F600b";
  // The pair takes up positions 1 and 2, so the matches lie at 0, 1, 3 and 4 and none at 2.
  // Indexes count UTF-16 units even though the input is passed as a wide string.
  EXPECT_EQ(WalkMatches(Regex_MatchesI(Regex_CreateRegexP(L"x*", Slot()), input.c_str(), Slot())),
            (std::vector<Found>{{0, 0, {}}, {1, 0, {}}, {3, 0, {}}, {4, 0, {}}}));
  EXPECT_EQ(WalkMatches(Regex_MatchesI(Regex_CreateRegexPO(L"x*", 64, Slot()), input.c_str(), Slot())),
            (std::vector<Found>{{4, 0, {}}, {3, 0, {}}, {1, 0, {}}, {0, 0, {}}}));
  // Four empty matches cut the text into five pieces, the first and last of them empty; the pair
  // stays whole in one piece.
  EXPECT_EQ(Texts(Regex_SplitI(Regex_CreateRegexP(L"x*", Slot()), input.c_str(), Slot())),
            (std::vector<std::u16string>{u"", u"a", u"\U0001F600", u"b", u""}));
}

// A time-out bounds one call however many matches it finds: each match here takes well
// under the time-out, all of them far longer.
TEST_F(RegexTest, ATimeOutBoundsTheWholeCall) {
  // At each position the look-ahead reads on to the end of the text, so finding all the matches
  // takes about 20000 * 20000 / 2, or 200 million, steps.
  const std::wstring input(20000, L'a');
  const TorviHandle timeout = TimeSpan_FromMilliseconds(20, Slot());
  for (std::int32_t options : {0, 8, 64}) {
    const auto started = std::chrono::steady_clock::now();
    const TorviHandle matches = Regex_MatchesIPOM(0, input.c_str(), L"(?=(a+))a", options, timeout, Slot());
    // Creating the collection doesn't fail yet, because the matches are looked for only when they
    // are asked for. The time-out shows in the count below.
    ASSERT_FALSE(Failed()) << SlotText();
    EXPECT_EQ(ICollection_get_Count(matches, Slot()), 0);
    EXPECT_EQ(Message(), "RegexMatchTimeoutException_Occurred") << options;
    EXPECT_EQ(Regex_ReplaceIPROM(input.c_str(), L"(?=(a+))a", L"b", options, timeout, Slot()), nullptr);
    EXPECT_EQ(Message(), "RegexMatchTimeoutException_Occurred") << options;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << options;
  }
}

// Class subtraction, written for PCRE2 as a look-ahead: the base class less the other.
TEST_F(RegexTest, ClassSubtraction) {
  struct Row {
    const wchar_t* pattern;
    std::int32_t options;
    const wchar_t* input;
    std::vector<std::string> matches;
  };
  // Subtractions nest: d-f less e takes away only d and f, so e is still found. With option 1 the
  // class taken away ignores case too, so the A in "bAe" ends the match. After an escaped bracket
  // there is no class to subtract from: "\[a-" is plain text, and [b] a class of its own.
  const std::vector<Row> rows = {
      {L"[a-z-[aeiou]]+", 0, L"bcdae", {"bcd"}},
      {L"[a-z-[aeiou]]", 64, L"bcdae", {"d", "c", "b"}},
      {L"[a-z-[d-f-[e]]]+", 0, L"cdefg", {"c", "e", "g"}},
      {L"[^a-z-[0-9]]", 0, L"a1-", {"-"}},
      {L"[a-z-[AEIOU]]+", 1, L"bAe", {"b"}},
      {L"[\\w-[\\d_]]+", 0, L"ab12_c", {"ab", "c"}},
      {L"[[:alpha:]-[x]]+", 0, L"axb", {"a", "b"}},
      {L"(?x) [a-z-[b]] # [a-z-[c]]", 0, L"abc", {"a", "c"}},
      {L"\\[a-[b]]", 0, L"[a-]", {}},
      {L"[-[a]]", 0, L"[a]", {"a]"}},  // a leading '-' stands for itself: the class is [-[a]
  };
  for (const Row& row : rows) {
    const TorviHandle regex = Regex_CreateRegexPO(row.pattern, row.options, Slot());
    ASSERT_FALSE(Failed()) << SlotText();
    std::vector<std::string> found;
    const TorviHandle walk = IEnumerable_GetEnumerator(Regex_MatchesI(regex, row.input, Slot()), Slot());
    while (IEnumerator_MoveNext(walk, Slot())) {
      found.push_back(Take(Torvi_GetStringValue(IEnumerator_get_Current(walk, Slot()), L"Value", nullptr)));
    }
    EXPECT_EQ(found, row.matches) << Narrow(text::FromWide(row.pattern));
  }
  // A subtraction must end its class; errors elsewhere keep their offsets in the pattern.
  EXPECT_EQ(Regex_CreateRegexP(L"[a-z-[aeiou]x]", Slot()), 0u);
  // Offset 12 is the x, the first character after the inner class.
  EXPECT_EQ(Message(), "MakeException, [a-z-[aeiou]x], 12, ExclusionGroupNotLast");
  EXPECT_EQ(Regex_CreateRegexP(L"[a-z-[aeiou]](", Slot()), 0u);
  // Offset 14 is the length of the pattern as the caller wrote it. Offsets must not shift because
  // the subtraction is handed to PCRE2 in another form.
  EXPECT_EQ(Message(), "MakeException, [a-z-[aeiou]](, 14, InsufficientClosingParentheses");
  EXPECT_EQ(Regex_CreateRegexP(L"[a-z-[aeiou]]{2,1}", Slot()), 0u);
  // Only the first digit of the offset is compared: the quantifier starts at 13, so an offset in
  // the teens is accepted.
  EXPECT_EQ(Message().rfind("MakeException, [a-z-[aeiou]]{2,1}, 1", 0), 0u) << Message();

  // Classes that never close, "[:" without its ":]" and chains of subtractions far deeper
  // than PCRE2 takes are read once along the pattern, and fail as PCRE2 reads them.
  const auto repeat = [](const wchar_t* piece, int count) {
    std::wstring text;
    for (int k = 0; k < count; ++k) text += piece;
    return text;
  };
  // In the third row no subtraction ever closes, so "a-[" is read as a range, and "[" (91) comes
  // before "a" (97). With the closing brackets added in the fourth row, the nesting itself becomes
  // the fault.
  const std::vector<std::pair<std::wstring, std::string>> hostile = {
      {repeat(L"[", 20000), "UnterminatedBracket"},
      {L"[" + repeat(L"[:", 20000), "UnterminatedBracket"},
      {repeat(L"[a-", 20000), "ReversedCharacterRange"},
      {repeat(L"[a-", 20000) + repeat(L"]", 20000), "NestingTooDeep"},
  };
  for (const auto& [pattern, error] : hostile) {
    EXPECT_EQ(Regex_CreateRegexP(pattern.c_str(), Slot()), 0u) << error;
    const std::string message = Message();
    // The name of the fault follows the last ", ". The whole message isn't compared, as it repeats
    // a pattern of tens of thousands of characters.
    EXPECT_EQ(message.substr(message.rfind(", ") + 2), error);
  }
}

TEST_F(RegexTest, CountsAndPositionsAreChecked) {
  const TorviHandle regex = Regex_CreateRegexP(L"a", Slot());
  EXPECT_EQ(Take(Regex_ReplaceIRC(regex, L"aaa", L"b", 0, Slot())), "aaa");
  EXPECT_EQ(Take(Regex_ReplaceIRC(regex, L"aaa", L"b", -1, Slot())), "bbb");
  // The start at 1 leaves the first a alone, and the count of 2 leaves the last one.
  EXPECT_EQ(Take(Regex_ReplaceIRCS(regex, L"aaaa", L"b", 2, 1, Slot())), "abba");
  EXPECT_EQ(Regex_ReplaceIRC(regex, L"aaa", L"b", -2, Slot()), nullptr);
  EXPECT_EQ(Message(), "CountTooSmall Arg_ParamName_Name, count");
  EXPECT_EQ(Regex_MatchIS(regex, L"aaa", 4, Slot()), 0u);
  EXPECT_EQ(Message(), "BeginIndexNotNegative Arg_ParamName_Name, startat");
  EXPECT_FALSE(Regex_IsMatchIS(regex, L"aaa", -1, Slot()));
  EXPECT_EQ(Message(), "BeginIndexNotNegative Arg_ParamName_Name, startat");

  const TorviHandle within = Regex_MatchIBL(regex, L"baab", 2, 2, Slot());
  // The index is given in the whole text, not within the substring, where it would be 0.
  EXPECT_EQ(Torvi_GetIntValue(within, L"Index", nullptr), 2);
  EXPECT_EQ(Regex_MatchIBL(regex, L"baab", 0, 5, Slot()), 0u);
  EXPECT_EQ(Message(), "LengthNotNegative Arg_ParamName_Name, length");
  // The length of 2 would fit the text by itself, but only one character is left from 3 on, so
  // this time the start is blamed.
  EXPECT_EQ(Regex_MatchIBL(regex, L"baab", 3, 2, Slot()), 0u);
  EXPECT_EQ(Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, start");
  // A start between the halves of a surrogate pair searches on from there.
  const TorviHandle inside = Regex_MatchIS(regex, L"\U0001F600a", 1, Slot());
  EXPECT_FALSE(Failed()) << SlotText();
  EXPECT_EQ(Torvi_GetIntValue(inside, L"Index", nullptr), 2);
  // A substring whose ends cut a pair sees the cut half as one character, and so does
  // the walk by NextMatch from its first match.
  const TorviHandle any = Regex_CreateRegexP(L".", Slot());
  // From 0 the two units are a and the first half of the pair; from 2 they are the second half and
  // b. A walk that left the substring would add further indexes.
  for (const auto& [beginning, indexes] :
       std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>{{0, {0, 1}}, {2, {2, 3}}}) {
    std::vector<std::int32_t> walked;
    for (TorviHandle match = Regex_MatchIBL(any, L"a\U0001F600b", beginning, 2, Slot());
         Torvi_GetBoolValue(match, L"Success", nullptr); match = Torvi_GetIntPtr(match, L"NextMatch", nullptr)) {
      EXPECT_EQ(Torvi_GetIntValue(match, L"Length", nullptr), 1);
      walked.push_back(Torvi_GetIntValue(match, L"Index", nullptr));
    }
    EXPECT_EQ(walked, indexes) << beginning;
  }
  // Anchors hold at the ends of the substring.
  const TorviHandle anchored = Regex_CreateRegexP(L"^a", Slot());
  // The substring is "aa", so ^ holds at 1 although a b stands before it in the whole text.
  EXPECT_TRUE(Torvi_GetBoolValue(Regex_MatchIBL(anchored, L"baab", 1, 2, Slot()), L"Success", nullptr));
}

// A caller's evaluator: the match in capitals.
class Upper final : public MatchEvaluator {
 public:
  std::u16string Evaluate(const Match& match) override {
    std::u16string value = match.Value();
    // Lowercase ASCII letters lie 32 above their capitals, so a (97) becomes A (65). Other
    // characters pass unchanged. The cast is needed because the subtraction yields an int.
    for (char16_t& c : value) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return value;
  }
};

TEST_F(RegexTest, EvaluatorsGiveTheReplacement) {
  const TorviHandle regex = Regex_CreateRegexP(L"[a-z]+", Slot());
  EXPECT_EQ(Regex_ReplaceIE(regex, L"ab 12 cd", 0, Slot()), nullptr);
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, evaluator");
  const TorviHandle upper = exports::Helper<MatchEvaluator>::ObjectToPtr(std::make_shared<Upper>());
  EXPECT_EQ(Take(Regex_ReplaceIE(regex, L"ab 12 cd", upper, Slot())), "AB 12 CD");
  EXPECT_EQ(Take(Regex_ReplaceIEC(regex, L"ab 12 cd", upper, 1, Slot())), "AB 12 cd");
  // Option 1 ignores case, so the pattern C finds the c; only that one character is replaced,
  // which gives "Cd".
  EXPECT_EQ(Take(Regex_ReplaceIPEO(0, L"ab cd", L"C", upper, 1, Slot())), "ab Cd");
  // A live handle to an object that isn't an evaluator fails with another message than the missing
  // evaluator above.
  EXPECT_EQ(Regex_ReplaceIPE(0, L"ab", L"a", Boolean_Create(Slot()), Slot()), nullptr);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
}

TEST_F(RegexTest, MatchCollectionsWalkThroughTheCollectionInterfaces) {
  const TorviHandle matches = Regex_MatchesIP(0, L"a1b22c333", L"\\d+", Slot());
  EXPECT_EQ(ICollection_get_Count(matches, Slot()), 3);
  const TorviHandle walk = IEnumerable_GetEnumerator(matches, Slot());
  std::vector<std::string> values;
  while (IEnumerator_MoveNext(walk, Slot())) {
    const TorviHandle first = IEnumerator_get_Current(walk, Slot());
    const TorviHandle second = IEnumerator_get_Current(walk, Slot());
    EXPECT_NE(first, second);  // a new handle of the same match
    // Two handles can't be compared to tell whether they mean the same match; the objects behind
    // them can.
    EXPECT_EQ(exports::Helper<Object>::PtrToObject(first), exports::Helper<Object>::PtrToObject(second));
    values.push_back(Take(Torvi_GetStringValue(first, L"Value", nullptr)));
  }
  EXPECT_EQ(values, (std::vector<std::string>{"1", "22", "333"}));
  // Moving on after the end keeps returning false without harm, whereas asking for the current
  // match there is an error.
  EXPECT_FALSE(IEnumerator_MoveNext(walk, Slot()));
  EXPECT_EQ(IEnumerator_get_Current(walk, Slot()), 0u);
  EXPECT_EQ(Message(), "InvalidOperation_EnumEnded");

  // The match collection is reached through ICollection only, not through ICollectionT. The 0
  // returned is the failure value and not a count, so the message has to be checked.
  EXPECT_EQ(ICollectionT_get_Count(matches, Slot()), 0);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_EQ(ICollectionT_get_Count(0, Slot()), 0);
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
}

}  // namespace
}  // namespace torvi::types
