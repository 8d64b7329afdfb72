// The Regex family: compiled patterns behind handles, the static forms over the pattern
// cache, and the late-bound members of matches, groups and their collections.

#include <memory>
#include <string>
#include <vector>

#include "export/export_call.h"
#include "export/latebound/registration.h"
#include "export_types/by_name.h"
#include "export_types/regex.h"
#include "export_types/regex_cache.h"
#include "torvi/types_regex.h"

namespace torvi::types {
namespace {

namespace latebound = exports::latebound;
using exports::Handle;
using exports::Helper;
using Text = std::u16string;

// Turns a handle into the regex it names, and an empty result into NullReferenceException before
// any member is touched. The instance forms call it first, so a bad self is reported ahead of
// problems with their other handles.
const Regex& Instance(Handle self) {
  std::shared_ptr<Regex> regex = Helper<Regex>::PtrToObject(self);
  if (!regex) throw NullReferenceException("Arg_NullReferenceException");
  return *regex;  // the handle table keeps it alive for the call
}
// The regex handle of a static form: it must be 0 or a regex, and is not used further.
void Ignored(Handle self) { Helper<Regex>::PtrToObject(self); }
// Unlike Instance and Evaluator, this makes no check of its own: what a handle without a span
// leads to is decided inside the helper. The span is returned by value, so it does not depend on
// the handle afterwards.
TimeSpan Timeout(Handle span) { return Helper<TimeSpan>::PtrToObject(span); }
// An evaluator is a required argument, so a missing one is reported as ArgumentNullException with
// the parameter name, not as the NullReferenceException that Instance raises for self. As in
// Instance, the reference outlives the local pointer and relies on the handle table holding the
// object.
MatchEvaluator& Evaluator(Handle evaluator) {
  std::shared_ptr<MatchEvaluator> object = Helper<MatchEvaluator>::PtrToObject(evaluator);
  if (!object) throw ArgumentNullException("ArgumentNull_Generic", "evaluator");
  return *object;
}
// Pattern, options and time-out together select the cached regex, so the static forms must pass
// all three that apply. The result is a shared pointer and callers keep it in a local: the regex
// then stays alive for the whole operation even if the cache lets go of it meanwhile.
std::shared_ptr<Regex> Cached(const Text& pattern, std::int32_t options = 0, TimeSpan timeout = kInfiniteMatchTimeout) {
  return RegexCache::Instance().GetOrAdd(pattern, options, timeout);
}

using MatchRef = std::shared_ptr<Match>;

// The bodies behind the exported functions, with C arguments already converted to Text and Handle.
// Functions taking self work on that compiled regex; the pattern-taking ones go through Cached,
// and those with a parameter called ignored only check that handle. When the caller gives no
// count, the Replace forms pass -1 and the Split forms pass 0, so the two values must not be
// swapped between the families.
struct NLRegex {
  // Creation calls Regex::Create directly and bypasses the cache, so the size set through
  // set_CacheSize has no bearing on regexes held by handle.
  static std::shared_ptr<Regex> CreateRegexP(Text pattern) { return Regex::Create(std::move(pattern), 0); }
  static std::shared_ptr<Regex> CreateRegexPO(Text pattern, std::int32_t options) {
    return Regex::Create(std::move(pattern), options);
  }
  static Text Escape(Text text) { return RegexEscape(text); }
  static Text Unescape(Text text) {
    // Without a backslash RegexUnescape would copy the text unit by unit, so the text is handed
    // back at once. "a.b" returns here, while "a\.b" goes on and becomes "a.b"; a backslash at the
    // very end makes RegexUnescape throw.
    if (text.find(u'\\') == Text::npos) return text;
    return RegexUnescape(text);
  }
  static std::int32_t get_CacheSize() { return RegexCache::Instance().MaxSize(); }
  // The size is passed on unchecked, so any limit on it is up to SetMaxSize. It is one setting
  // shared by all the static forms, since they use the same cache instance.
  static void set_CacheSize(std::int32_t size) { RegexCache::Instance().SetMaxSize(size); }

  static std::int32_t get_Options(Handle self) { return Instance(self).Options(); }
  static TimeSpan get_MatchTimeout(Handle self) { return Instance(self).MatchTimeout(); }
  static bool get_RightToLeft(Handle self) { return Instance(self).RightToLeft(); }
  // The text of a regex is its pattern, the same answer the late-bound ToString gives below.
  static Text ToString(Handle self) { return Instance(self).Pattern(); }
  static Text GroupNameFromNumber(Handle self, std::int32_t number) {
    return Instance(self).GroupNameFromNumber(number);
  }
  // A negative number means that no group has this name. ExpandReplacement depends on that to
  // leave an unknown "${name}" in the output as it stands.
  static std::int32_t GroupNumberFromName(Handle self, Text name) { return Instance(self).GroupNumberFromName(name); }
  static std::vector<Text> GetGroupNames(Handle self) { return Instance(self).GetGroupNames(); }

  // Static forms: the texts are converted first, then the evaluator, the time-out and
  // the ignored regex handle.
  static bool IsMatch(Text input, Text pattern, std::int32_t options, Handle timeout) {
    // The time-out is converted while the arguments are built, so if that conversion throws, the
    // cache has not been consulted and no pattern has been compiled.
    const auto regex = Cached(pattern, options, Timeout(timeout));
    // The starting position is asked of the regex instead of being taken as 0, because it belongs
    // to the regex as well as to the input.
    return regex->IsMatch(input, regex->DefaultStart(input));
  }
  // Forwards with options 0 and reaches Cached without a time-out, so the infinite default
  // applies.
  static bool IsMatchIP(Text input, Text pattern) { return IsMatchIPO(std::move(input), std::move(pattern), 0); }
  static bool IsMatchIPO(Text input, Text pattern, std::int32_t options) {
    const auto regex = Cached(pattern, options);
    return regex->IsMatch(input, regex->DefaultStart(input));
  }
  static bool IsMatchI(Handle self, Text input) {
    // The reference is kept in a local so that one lookup of the handle serves both the start
    // position and the match.
    const Regex& regex = Instance(self);
    return regex.IsMatch(input, regex.DefaultStart(input));
  }
  static bool IsMatchIS(Handle self, Text input, std::int32_t startat) {
    // The caller's startat replaces DefaultStart and is passed on as given; this layer does no
    // range check.
    return Instance(self).IsMatch(input, startat);
  }

  // Inside this struct the name Match means this function and hides the class, which is why the
  // return type is written through the MatchRef alias. The function has no handle parameter, so a
  // caller that received one has to check it first, as MatchIP does.
  static MatchRef Match(Text input, Text pattern, std::int32_t options) {
    const auto regex = Cached(pattern, options);
    // The input is not moved here. DefaultStart reads it in the same argument list, and C++ does
    // not fix the order of evaluation, so a move could empty the text before it is read.
    return regex->MatchFrom(input, regex->DefaultStart(input));
  }
  static MatchRef MatchIP(Handle ignored, Text input, Text pattern) {
    // Checked before the forward, so a handle of the wrong kind fails before the pattern is
    // compiled or enters the cache.
    Ignored(ignored);
    return Match(std::move(input), std::move(pattern), 0);
  }
  static MatchRef MatchIPOM(Handle ignored, Text input, Text pattern, std::int32_t options, Handle timeout) {
    // The conversions are separate statements because their order matters: when both handles are
    // bad, the time-out is the one reported. Written as arguments of a single call, their order
    // would be unspecified.
    const TimeSpan span = Timeout(timeout);
    Ignored(ignored);
    const auto regex = Cached(pattern, options, span);
    return regex->MatchFrom(input, regex->DefaultStart(input));
  }
  static MatchRef MatchI(Handle self, Text input) {
    const Regex& regex = Instance(self);
    return regex.MatchFrom(input, regex.DefaultStart(input));
  }
  static MatchRef MatchIS(Handle self, Text input, std::int32_t startat) {
    // Moving is fine here, since startat comes from the caller and nothing else reads the input in
    // this call.
    return Instance(self).MatchFrom(std::move(input), startat);
  }
  static MatchRef MatchIBL(Handle self, Text input, std::int32_t beginning, std::int32_t length) {
    // Beginning and length go to the regex unchecked, and DefaultStart is not consulted, because
    // the caller has named the range.
    return Instance(self).MatchIn(std::move(input), beginning, length);
  }

  // Unlike Match, this one takes the ignored handle and checks it itself. MatchesIP can therefore
  // simply forward, and the handle is still checked once.
  static std::shared_ptr<MatchCollection> Matches(Handle ignored, Text input, Text pattern, std::int32_t options) {
    Ignored(ignored);
    const auto regex = Cached(pattern, options);
    return regex->Matches(input, regex->DefaultStart(input));
  }
  static std::shared_ptr<MatchCollection> MatchesIP(Handle ignored, Text input, Text pattern) {
    return Matches(ignored, std::move(input), std::move(pattern), 0);
  }
  static std::shared_ptr<MatchCollection> MatchesIPOM(Handle ignored, Text input, Text pattern, std::int32_t options,
                                                      Handle timeout) {
    // Time-out first, then the ignored handle, the same order as in MatchIPOM.
    const TimeSpan span = Timeout(timeout);
    Ignored(ignored);
    const auto regex = Cached(pattern, options, span);
    return regex->Matches(input, regex->DefaultStart(input));
  }
  static std::shared_ptr<MatchCollection> MatchesI(Handle self, Text input) {
    const Regex& regex = Instance(self);
    return regex.Matches(input, regex.DefaultStart(input));
  }
  static std::shared_ptr<MatchCollection> MatchesIS(Handle self, Text input, std::int32_t startat) {
    return Instance(self).Matches(std::move(input), startat);
  }

  static Text Replace(Text input, Text pattern, Text replacement) {
    return ReplaceIPRO(std::move(input), std::move(pattern), std::move(replacement), 0);
  }
  static Text ReplaceIPRO(Text input, Text pattern, Text replacement, std::int32_t options) {
    const auto regex = Cached(pattern, options);
    // The -1 stands where ReplaceIRC passes the caller's count.
    return regex->Replace(input, replacement, -1, regex->DefaultStart(input));
  }
  static Text ReplaceIPROM(Text input, Text pattern, Text replacement, std::int32_t options, Handle timeout) {
    // There is no ignored handle in this form, so the time-out is the only handle to convert and
    // needs no statement of its own to fix an order.
    const auto regex = Cached(pattern, options, Timeout(timeout));
    return regex->Replace(input, replacement, -1, regex->DefaultStart(input));
  }
  static Text ReplaceIR(Handle self, Text input, Text replacement) {
    const Regex& regex = Instance(self);
    return regex.Replace(input, replacement, -1, regex.DefaultStart(input));
  }
  static Text ReplaceIRC(Handle self, Text input, Text replacement, std::int32_t count) {
    const Regex& regex = Instance(self);
    // The count is passed on as given, so a caller's -1 gives exactly the call that ReplaceIR
    // makes.
    return regex.Replace(input, replacement, count, regex.DefaultStart(input));
  }
  static Text ReplaceIRCS(Handle self, Text input, Text replacement, std::int32_t count, std::int32_t startat) {
    return Instance(self).Replace(std::move(input), replacement, count, startat);
  }
  static Text ReplaceIPE(Handle ignored, Text input, Text pattern, Handle evaluator) {
    // The evaluator is resolved before anything else. With a missing evaluator and a malformed
    // pattern, the caller gets ArgumentNullException, because the pattern has not been looked at
    // yet.
    MatchEvaluator& produce = Evaluator(evaluator);
    Ignored(ignored);
    // The one call that leaves both defaults of Cached in place: options 0 and no time limit.
    const auto regex = Cached(pattern);
    return regex->Replace(input, produce, -1, regex->DefaultStart(input));
  }
  static Text ReplaceIPEO(Handle ignored, Text input, Text pattern, Handle evaluator, std::int32_t options) {
    MatchEvaluator& produce = Evaluator(evaluator);
    Ignored(ignored);
    const auto regex = Cached(pattern, options);
    return regex->Replace(input, produce, -1, regex->DefaultStart(input));
  }
  static Text ReplaceIPEOM(Handle ignored, Text input, Text pattern, Handle evaluator, std::int32_t options,
                           Handle timeout) {
    // Three handles are resolved in a fixed order: evaluator, time-out, ignored regex. The first
    // bad one decides which error is raised, so reordering these lines changes what callers see.
    MatchEvaluator& produce = Evaluator(evaluator);
    const TimeSpan span = Timeout(timeout);
    Ignored(ignored);
    const auto regex = Cached(pattern, options, span);
    return regex->Replace(input, produce, -1, regex->DefaultStart(input));
  }
  static Text ReplaceIE(Handle self, Text input, Handle evaluator) {
    // Only the missing count is filled in; self and the evaluator are checked in ReplaceIEC.
    return ReplaceIEC(self, std::move(input), evaluator, -1);
  }
  static Text ReplaceIEC(Handle self, Text input, Handle evaluator, std::int32_t count) {
    // Here self is resolved before the evaluator, so when both handles are 0 the error concerns
    // the regex. The static evaluator forms above look at the evaluator first.
    const Regex& regex = Instance(self);
    // Computed in a statement of its own so that the input can be moved on the next line; inside
    // that call, DefaultStart might read a text already moved from.
    const std::int32_t start = regex.DefaultStart(input);
    return regex.Replace(std::move(input), Evaluator(evaluator), count, start);
  }
  static Text ReplaceIECS(Handle self, Text input, Handle evaluator, std::int32_t count, std::int32_t startat) {
    const Regex& regex = Instance(self);
    return regex.Replace(std::move(input), Evaluator(evaluator), count, startat);
  }

  static std::vector<Text> Split(Text input, Text pattern) { return SplitIPO(std::move(input), std::move(pattern), 0); }
  static std::vector<Text> SplitIPO(Text input, Text pattern, std::int32_t options) {
    const auto regex = Cached(pattern, options);
    // The 0 stands where SplitIC passes the caller's count, so SplitIC called with 0 splits just
    // as SplitI does.
    return regex->Split(input, 0, regex->DefaultStart(input));
  }
  static std::vector<Text> SplitIPOM(Text input, Text pattern, std::int32_t options, Handle timeout) {
    const auto regex = Cached(pattern, options, Timeout(timeout));
    return regex->Split(input, 0, regex->DefaultStart(input));
  }
  static std::vector<Text> SplitI(Handle self, Text input) { return SplitIC(self, std::move(input), 0); }
  static std::vector<Text> SplitIC(Handle self, Text input, std::int32_t count) {
    const Regex& regex = Instance(self);
    return regex.Split(input, count, regex.DefaultStart(input));
  }
  static std::vector<Text> SplitICS(Handle self, Text input, std::int32_t count, std::int32_t startat) {
    // Count and startat are both plain integers, so swapping them would still compile; count comes
    // first here and in ReplaceIRCS.
    return Instance(self).Split(std::move(input), count, startat);
  }
};

// What late-bound access reads of the results.
const latebound::Registration<Capture> kCaptureMembers([](auto& type) {
  // Nothing refers to these constants by name: constructing them at namespace scope is their whole
  // effect. Within one source file they are constructed in the order written, so Capture comes
  // before Group, and Group before Match.
  type.Property(u"Index", &Capture::Index)
      .Property(u"Length", &Capture::Length)
      .Property(u"Value", &Capture::Value)
      .Method(u"ToString", [](const Capture& capture) { return capture.Value(); });
});
// Only what Group has beyond Capture is listed, with Capture given as the second type. Name goes
// through a lambda, whose deduced return type makes the result a value even if the member returns
// a reference.
const latebound::Registration<Group, Capture> kGroupMembers([](auto& type) {
  type.Property(u"Success", &Group::Success)
      .Property(u"Name", [](const Group& group) { return group.Name(); })
      .Property(u"Captures", &Group::Captures);
});
// Continues the chain from Match to Group to Capture, so the members listed for those two are not
// repeated here.
const latebound::Registration<Match, Group> kMatchMembers([](auto& type) {
  type.Property(u"Groups", &Match::Groups).Method(u"NextMatch", &Match::NextMatch);
});
// get_Item is registered twice under one name, and the argument type tells the two apart: an
// integer selects by group number, a text by group name.
const latebound::Registration<GroupCollection> kGroupCollectionMembers([](auto& type) {
  CollectionMembers(type)
      .Method(u"get_Item", [](const GroupCollection& groups, std::int32_t number) { return groups.ByNumber(number); })
      .Method(u"get_Item",
              [](const GroupCollection& groups, const std::u16string& name) { return groups.ByName(name); });
});
// There is no range check here; an index outside the collection is left to Item, unlike in the
// match collection below.
const latebound::Registration<CaptureCollection> kCaptureCollectionMembers([](auto& type) {
  CollectionMembers(type).Method(
      u"get_Item", [](const CaptureCollection& captures, std::int32_t index) { return captures.Item(index); });
});
const latebound::Registration<MatchCollection> kMatchCollectionMembers([](auto& type) {
  CollectionMembers(type).Method(u"get_Item", [](MatchCollection& matches, std::int32_t index) {
    auto match = matches.At(index);
    // At returns an empty pointer when there is no match at the index. It is turned into an
    // exception here, so late-bound callers never receive an empty match; the error names the
    // parameter "i".
    if (!match) throw ArgumentOutOfRangeException("ArgumentOutOfRange_Index", "i");
    return match;
  });
});
// Late-bound access to a regex covers these three members only; matching, replacing and splitting
// are reached through the exported functions.
const latebound::Registration<Regex> kRegexMembers([](auto& type) {
  type.Property(u"Options", &Regex::Options)
      .Property(u"RightToLeft", &Regex::RightToLeft)
      .Method(u"ToString", [](const Regex& regex) { return regex.Pattern(); });
});

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::Invoke;

extern "C" {
// Each entry hands its arguments to an NLRegex function through Invoke. The error slot is last in
// the C signature but first in the call, and the rest must follow the order of the function's
// parameters. Exceptions such as those from Instance must not unwind into a C caller, so new
// entries should go through Invoke too.
TORVI_API TorviHandle Regex_CreateRegexP(const wchar_t* pattern, TorviErrorSlot e) {
  return Invoke<&NLRegex::CreateRegexP>(e, pattern);
}
TORVI_API TorviHandle Regex_CreateRegexPO(const wchar_t* pattern, int32_t options, TorviErrorSlot e) {
  return Invoke<&NLRegex::CreateRegexPO>(e, pattern, options);
}
TORVI_API char* Regex_Escape(const wchar_t* str, TorviErrorSlot e) { return Invoke<&NLRegex::Escape>(e, str); }
TORVI_API char* Regex_Unescape(const wchar_t* str, TorviErrorSlot e) { return Invoke<&NLRegex::Unescape>(e, str); }
TORVI_API int32_t Regex_get_CacheSize(TorviErrorSlot e) { return Invoke<&NLRegex::get_CacheSize>(e); }
TORVI_API void Regex_set_CacheSize(int32_t value, TorviErrorSlot e) { Invoke<&NLRegex::set_CacheSize>(e, value); }
TORVI_API int32_t Regex_get_Options(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRegex::get_Options>(e, self);
}
// A TimeSpan crosses this boundary as a handle both ways: returned here, and taken as matchTimeout
// by the forms that accept a limit.
TORVI_API TorviHandle Regex_get_MatchTimeout(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRegex::get_MatchTimeout>(e, self);
}
TORVI_API TorviBool Regex_get_RightToLeft(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRegex::get_RightToLeft>(e, self);
}
TORVI_API char* Regex_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRegex::ToString>(e, self); }
TORVI_API char* Regex_GroupNameFromNumber(TorviHandle self, int32_t i, TorviErrorSlot e) {
  return Invoke<&NLRegex::GroupNameFromNumber>(e, self, i);
}
TORVI_API int32_t Regex_GroupNumberFromName(TorviHandle self, const wchar_t* name, TorviErrorSlot e) {
  return Invoke<&NLRegex::GroupNumberFromName>(e, self, name);
}
TORVI_API TorviIntPtrArray Regex_GetGroupNames(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRegex::GetGroupNames>(e, self);
}
// The unsuffixed name is the widest static form in this family. For Match and Matches it is the
// form with options but no time-out, so the signatures cannot be inferred from one another.
TORVI_API TorviBool Regex_IsMatch(const wchar_t* input, const wchar_t* pattern, int32_t options,
                                  TorviHandle matchTimeout, TorviErrorSlot e) {
  return Invoke<&NLRegex::IsMatch>(e, input, pattern, options, matchTimeout);
}
TORVI_API TorviBool Regex_IsMatchIP(const wchar_t* input, const wchar_t* pattern, TorviErrorSlot e) {
  return Invoke<&NLRegex::IsMatchIP>(e, input, pattern);
}
TORVI_API TorviBool Regex_IsMatchIPO(const wchar_t* input, const wchar_t* pattern, int32_t options, TorviErrorSlot e) {
  return Invoke<&NLRegex::IsMatchIPO>(e, input, pattern, options);
}
TORVI_API TorviBool Regex_IsMatchI(TorviHandle self, const wchar_t* input, TorviErrorSlot e) {
  return Invoke<&NLRegex::IsMatchI>(e, self, input);
}
TORVI_API TorviBool Regex_IsMatchIS(TorviHandle self, const wchar_t* input, int32_t startat, TorviErrorSlot e) {
  return Invoke<&NLRegex::IsMatchIS>(e, self, input, startat);
}
TORVI_API TorviHandle Regex_Match(const wchar_t* input, const wchar_t* pattern, int32_t options, TorviErrorSlot e) {
  return Invoke<&NLRegex::Match>(e, input, pattern, options);
}
// Despite its name, self arrives in the parameter called ignored: it is checked, but the regex
// used is the one cached for the pattern.
TORVI_API TorviHandle Regex_MatchIP(TorviHandle self, const wchar_t* input, const wchar_t* pattern, TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchIP>(e, self, input, pattern);
}
TORVI_API TorviHandle Regex_MatchIPOM(TorviHandle self, const wchar_t* input, const wchar_t* pattern, int32_t options,
                                      TorviHandle matchTimeout, TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchIPOM>(e, self, input, pattern, options, matchTimeout);
}
TORVI_API TorviHandle Regex_MatchI(TorviHandle self, const wchar_t* input, TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchI>(e, self, input);
}
TORVI_API TorviHandle Regex_MatchIS(TorviHandle self, const wchar_t* input, int32_t startat, TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchIS>(e, self, input, startat);
}
// Beginning and length have the same type, so the compiler would not notice if they were exchanged
// on the way to MatchIBL.
TORVI_API TorviHandle Regex_MatchIBL(TorviHandle self, const wchar_t* input, int32_t beginning, int32_t length,
                                     TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchIBL>(e, self, input, beginning, length);
}
// This form takes self although Regex_Match does not; here too the handle is only checked and the
// pattern decides.
TORVI_API TorviHandle Regex_Matches(TorviHandle self, const wchar_t* input, const wchar_t* pattern, int32_t options,
                                    TorviErrorSlot e) {
  return Invoke<&NLRegex::Matches>(e, self, input, pattern, options);
}
TORVI_API TorviHandle Regex_MatchesIP(TorviHandle self, const wchar_t* input, const wchar_t* pattern,
                                      TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchesIP>(e, self, input, pattern);
}
TORVI_API TorviHandle Regex_MatchesIPOM(TorviHandle self, const wchar_t* input, const wchar_t* pattern, int32_t options,
                                        TorviHandle matchTimeout, TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchesIPOM>(e, self, input, pattern, options, matchTimeout);
}
TORVI_API TorviHandle Regex_MatchesI(TorviHandle self, const wchar_t* input, TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchesI>(e, self, input);
}
TORVI_API TorviHandle Regex_MatchesIS(TorviHandle self, const wchar_t* input, int32_t startat, TorviErrorSlot e) {
  return Invoke<&NLRegex::MatchesIS>(e, self, input, startat);
}
// The static forms with a replacement text have no self parameter, while those with an evaluator
// do. The difference is part of the exported signatures, so callers depend on it.
TORVI_API char* Regex_Replace(const wchar_t* input, const wchar_t* pattern, const wchar_t* replacement,
                              TorviErrorSlot e) {
  return Invoke<&NLRegex::Replace>(e, input, pattern, replacement);
}
TORVI_API char* Regex_ReplaceIPRO(const wchar_t* input, const wchar_t* pattern, const wchar_t* replacement,
                                  int32_t options, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIPRO>(e, input, pattern, replacement, options);
}
TORVI_API char* Regex_ReplaceIPROM(const wchar_t* input, const wchar_t* pattern, const wchar_t* replacement,
                                   int32_t options, TorviHandle matchTimeout, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIPROM>(e, input, pattern, replacement, options, matchTimeout);
}
TORVI_API char* Regex_ReplaceIR(TorviHandle self, const wchar_t* input, const wchar_t* replacement, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIR>(e, self, input, replacement);
}
TORVI_API char* Regex_ReplaceIRC(TorviHandle self, const wchar_t* input, const wchar_t* replacement, int32_t count,
                                 TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIRC>(e, self, input, replacement, count);
}
TORVI_API char* Regex_ReplaceIRCS(TorviHandle self, const wchar_t* input, const wchar_t* replacement, int32_t count,
                                  int32_t startat, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIRCS>(e, self, input, replacement, count, startat);
}
TORVI_API char* Regex_ReplaceIPE(TorviHandle self, const wchar_t* input, const wchar_t* pattern, TorviHandle evaluator,
                                 TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIPE>(e, self, input, pattern, evaluator);
}
TORVI_API char* Regex_ReplaceIPEO(TorviHandle self, const wchar_t* input, const wchar_t* pattern, TorviHandle evaluator,
                                  int32_t options, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIPEO>(e, self, input, pattern, evaluator, options);
}
// The evaluator stands before the options and the time-out after them, though NLRegex resolves
// both handles before it uses the options.
TORVI_API char* Regex_ReplaceIPEOM(TorviHandle self, const wchar_t* input, const wchar_t* pattern,
                                   TorviHandle evaluator, int32_t options, TorviHandle matchTimeout, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIPEOM>(e, self, input, pattern, evaluator, options, matchTimeout);
}
TORVI_API char* Regex_ReplaceIE(TorviHandle self, const wchar_t* input, TorviHandle evaluator, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIE>(e, self, input, evaluator);
}
TORVI_API char* Regex_ReplaceIEC(TorviHandle self, const wchar_t* input, TorviHandle evaluator, int32_t count,
                                 TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIEC>(e, self, input, evaluator, count);
}
TORVI_API char* Regex_ReplaceIECS(TorviHandle self, const wchar_t* input, TorviHandle evaluator, int32_t count,
                                  int32_t startat, TorviErrorSlot e) {
  return Invoke<&NLRegex::ReplaceIECS>(e, self, input, evaluator, count, startat);
}
TORVI_API TorviIntPtrArray Regex_Split(const wchar_t* input, const wchar_t* pattern, TorviErrorSlot e) {
  return Invoke<&NLRegex::Split>(e, input, pattern);
}
TORVI_API TorviIntPtrArray Regex_SplitIPO(const wchar_t* input, const wchar_t* pattern, int32_t options,
                                          TorviErrorSlot e) {
  return Invoke<&NLRegex::SplitIPO>(e, input, pattern, options);
}
TORVI_API TorviIntPtrArray Regex_SplitIPOM(const wchar_t* input, const wchar_t* pattern, int32_t options,
                                           TorviHandle matchTimeout, TorviErrorSlot e) {
  return Invoke<&NLRegex::SplitIPOM>(e, input, pattern, options, matchTimeout);
}
TORVI_API TorviIntPtrArray Regex_SplitI(TorviHandle self, const wchar_t* input, TorviErrorSlot e) {
  return Invoke<&NLRegex::SplitI>(e, self, input);
}
TORVI_API TorviIntPtrArray Regex_SplitIC(TorviHandle self, const wchar_t* input, int32_t count, TorviErrorSlot e) {
  return Invoke<&NLRegex::SplitIC>(e, self, input, count);
}
// The integers must stay in the order count, then startat, to match SplitICS.
TORVI_API TorviIntPtrArray Regex_SplitICS(TorviHandle self, const wchar_t* input, int32_t count, int32_t startat,
                                          TorviErrorSlot e) {
  return Invoke<&NLRegex::SplitICS>(e, self, input, count, startat);
}
}
