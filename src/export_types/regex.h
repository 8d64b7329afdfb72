#pragma once
// Regular expressions over PCRE2's 16-bit library: compiled patterns behind handles,
// their matches, groups and match collections, replacement and splitting. The pattern
// syntax is PCRE2's (README, "Regular expressions"); the option bits, the time-out and
// the match, replace and split rules are the library's own, written down here.
//
// Every operation (one export call) searches through one RegexSearch: one PCRE2 match
// block and one clock, so a time-out bounds the whole call, however many matches it
// finds. Right to left, a search is one forward pass over the whole text with the ends
// of its matches held at or before the position, so anchors and look-arounds see the
// real text.

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/collections/collection_interfaces.h"
#include "foundation/errors.h"
#include "foundation/util/c_ptr.h"
#include "foundation/values/time_span.h"

namespace torvi::types {

TORVI_DERIVED_EXCEPTION(RegexMatchTimeoutException, Exception);
TORVI_DERIVED_EXCEPTION(RegexParseException, ArgumentException);

namespace regex_options {
inline constexpr std::int32_t kIgnoreCase = 1;
inline constexpr std::int32_t kMultiline = 2;
inline constexpr std::int32_t kExplicitCapture = 4;
inline constexpr std::int32_t kCompiled = 8;
inline constexpr std::int32_t kSingleline = 16;
inline constexpr std::int32_t kIgnorePatternWhitespace = 32;
inline constexpr std::int32_t kRightToLeft = 64;
inline constexpr std::int32_t kEcmaScript = 256;
inline constexpr std::int32_t kCultureInvariant = 512;
inline constexpr std::int32_t kNonBacktracking = 1024;
}  // namespace regex_options

// The infinite time-out: -1 ms.
inline constexpr TimeSpan kInfiniteMatchTimeout{-TimeSpan::kTicksPerMillisecond};

class Regex;
class Match;
class RegexSearch;

using Pcre2Code = CPtr<pcre2_code_16, pcre2_code_free_16>;

// One captured substring.
class Capture : public Object {
 public:
  Capture(std::shared_ptr<const std::u16string> input, std::int32_t index, std::int32_t length)
      : input_(std::move(input)), index_(index), length_(length) {}
  std::int32_t Index() const { return index_; }
  std::int32_t Length() const { return length_; }
  std::u16string Value() const {
    return input_->substr(static_cast<std::size_t>(index_), static_cast<std::size_t>(length_));
  }

 protected:
  std::shared_ptr<const std::u16string> input_;
  std::int32_t index_;
  std::int32_t length_;
};

// A fixed list of objects seen through the collection interfaces.
class ReadOnlyObjectCollection : public ICollection, public std::enable_shared_from_this<ReadOnlyObjectCollection> {
 public:
  explicit ReadOnlyObjectCollection(std::vector<ObjectRef> items) : items_(std::move(items)) {}
  std::shared_ptr<IEnumerator> GetEnumerator() override;
  void CopyTo(ObjectArray& array, std::int32_t index) override { CopyElements(items_, array, index); }
  std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
  ObjectRef SyncRoot() override { return shared_from_this(); }
  ObjectRef Item(std::int32_t index) const;
  std::int32_t Size() const { return static_cast<std::int32_t>(items_.size()); }

 private:
  std::vector<ObjectRef> items_;
};

// The captures of a group. PCRE2 keeps the last capture of a repeated group only, so a
// successful group has exactly one capture.
class CaptureCollection final : public ReadOnlyObjectCollection {
 public:
  using ReadOnlyObjectCollection::ReadOnlyObjectCollection;
};

class Group : public Capture {
 public:
  Group(std::shared_ptr<const std::u16string> input, std::int32_t index, std::int32_t length, bool success,
        std::u16string name)
      : Capture(std::move(input), index, length), success_(success), name_(std::move(name)) {}
  bool Success() const { return success_; }
  const std::u16string& Name() const { return name_; }
  std::shared_ptr<CaptureCollection> Captures() const;

 private:
  bool success_;
  std::u16string name_;
};

class GroupCollection final : public ReadOnlyObjectCollection {
 public:
  GroupCollection(std::vector<ObjectRef> groups, std::shared_ptr<const Regex> regex)
      : ReadOnlyObjectCollection(std::move(groups)), regex_(std::move(regex)) {}
  // By number; a number without a group gives a failed group.
  std::shared_ptr<Group> ByNumber(std::int32_t number) const;
  std::shared_ptr<Group> ByName(std::u16string_view name) const;

 private:
  std::shared_ptr<const Regex> regex_;
};

// A match (or the failed match). Group 0 is the match itself.
class Match final : public Group {
 public:
  Match(std::shared_ptr<const Regex> regex, std::shared_ptr<const std::u16string> input, std::int32_t beginning,
        std::int32_t length, std::vector<std::optional<std::pair<std::int32_t, std::int32_t>>> spans);
  static std::shared_ptr<Match> Empty(std::shared_ptr<const Regex> regex, std::shared_ptr<const std::u16string> input);

  std::shared_ptr<GroupCollection> Groups() const;
  // The next match after this one, as the match collection would give it.
  std::shared_ptr<Match> NextMatch() const;
  // The span of group n (index, length); none when the group did not take part.
  const std::optional<std::pair<std::int32_t, std::int32_t>>& Span(std::size_t n) const { return spans_[n]; }
  std::size_t SpanCount() const { return spans_.size(); }
  const std::u16string& Input() const { return *input_; }
  const std::shared_ptr<const std::u16string>& InputRef() const { return input_; }

 private:
  friend class Regex;
  friend class RegexSearch;
  std::shared_ptr<const Regex> regex_;
  // What PCRE2 searched: the input, or a copy of it with the halves of a surrogate pair
  // cut by the substring's ends replaced.
  std::shared_ptr<const std::u16string> subject_;
  std::int32_t beginning_;  // the searched substring
  std::int32_t end_;
  std::vector<std::optional<std::pair<std::int32_t, std::int32_t>>> spans_;
};

// The matches of a search, found while the collection is walked. Right to left, the first
// step finds them all: the match nearest the end needs a pass over the whole text, and
// that pass finds the others too.
class MatchCollection final : public ICollection, public std::enable_shared_from_this<MatchCollection> {
 public:
  MatchCollection(std::shared_ptr<const Regex> regex, std::shared_ptr<const std::u16string> input, std::int32_t startat)
      : regex_(std::move(regex)), input_(std::move(input)), next_(startat) {}
  std::shared_ptr<IEnumerator> GetEnumerator() override;
  void CopyTo(ObjectArray& array, std::int32_t index) override;
  std::int32_t Count() override;
  ObjectRef SyncRoot() override { return shared_from_this(); }
  // The match at index, searching on as far as needed; null past the last.
  std::shared_ptr<Match> At(std::int32_t index);

 private:
  std::shared_ptr<const Regex> regex_;
  std::shared_ptr<const std::u16string> input_;
  std::vector<std::shared_ptr<Match>> found_;
  std::shared_ptr<Match> last_;
  std::int32_t next_;
  bool done_ = false;
};

// A callable object that gives the replacement of one match. The library makes none; a
// caller holding one passes its handle to the evaluator forms of replacing.
class MatchEvaluator : public Object {
 public:
  virtual std::u16string Evaluate(const Match& match) = 0;
};

class Regex final : public Object, public std::enable_shared_from_this<Regex> {
 public:
  // Validates options and time-out; a pattern PCRE2 refuses is a parse failure.
  static std::shared_ptr<Regex> Create(std::u16string pattern, std::int32_t options,
                                       TimeSpan matchTimeout = kInfiniteMatchTimeout);

  const std::u16string& Pattern() const { return pattern_; }
  std::int32_t Options() const { return options_; }
  TimeSpan MatchTimeout() const { return timeout_; }
  bool RightToLeft() const { return (options_ & regex_options::kRightToLeft) != 0; }
  // The culture of case-insensitive matching: "" for the invariant culture.
  const std::u16string& CultureName() const { return culture_; }

  std::vector<std::u16string> GetGroupNames() const;
  std::u16string GroupNameFromNumber(std::int32_t number) const;
  std::int32_t GroupNumberFromName(std::u16string_view name) const;
  std::int32_t GroupCount() const { return static_cast<std::int32_t>(names_.size()); }  // group 0 included

  // Where a search without startat begins: 0, or the end for right-to-left.
  std::int32_t DefaultStart(std::u16string_view input) const;
  bool IsMatch(std::u16string input, std::int32_t startat) const;
  std::shared_ptr<Match> MatchFrom(std::u16string input, std::int32_t startat) const;
  // Within input[beginning, beginning + length).
  std::shared_ptr<Match> MatchIn(std::u16string input, std::int32_t beginning, std::int32_t length) const;
  std::shared_ptr<MatchCollection> Matches(std::u16string input, std::int32_t startat) const;
  // count -1 replaces every match; 0 returns the input.
  std::u16string Replace(std::u16string input, std::u16string_view replacement, std::int32_t count,
                         std::int32_t startat) const;
  std::u16string Replace(std::u16string input, MatchEvaluator& evaluator, std::int32_t count,
                         std::int32_t startat) const;
  // count 0 means no limit.
  std::vector<std::u16string> Split(std::u16string input, std::int32_t count, std::int32_t startat) const;

  // The next match of the search from startat; a failed match at the end.
  std::shared_ptr<Match> Scan(RegexSearch& search, std::int32_t startat) const;
  // Where the search after match goes on; none when it has reached the end.
  std::optional<std::int32_t> NextStart(const Match& match) const;
  // Up to limit matches (-1: all) from startat, in the order the search finds them.
  std::vector<std::shared_ptr<Match>> Collect(RegexSearch& search, std::int32_t startat, std::int32_t limit) const;

 private:
  friend class RegexSearch;
  Regex() = default;
  template <class Produce>
  std::u16string ReplaceWith(std::u16string input, std::int32_t count, std::int32_t startat, Produce produce) const;

  std::u16string pattern_;
  std::int32_t options_ = 0;
  TimeSpan timeout_ = kInfiniteMatchTimeout;
  std::u16string culture_;
  Pcre2Code code_;
  // Right to left: the pattern followed by a callout that holds each end at or before
  // the position, and the pattern offset just after that callout, which names it.
  Pcre2Code rightToLeftCode_;
  std::size_t endCalloutPosition_ = 0;
  bool rightToLeftMatchesEmpty_ = true;  // whether PCRE2 thinks the pattern may match ""

  std::vector<std::u16string> names_;  // by group number; unnamed groups by their number
};

// Metacharacters and white space escaped, so that the text matches itself.
std::u16string RegexEscape(std::u16string_view text);
// Escapes resolved; an unknown escape of a letter or digit is a parse failure.
std::u16string RegexUnescape(std::u16string_view text);

// A pattern with each class subtraction ([a-z-[aeiou]]) written as a class behind a
// negative look-ahead, which PCRE2 reads; sourceOffsets receives, for each unit of the
// result, the offset in the pattern it came from. extended: the pattern starts in x mode,
// where '#' starts a comment. A subtraction that is not the last element of its class is
// a parse failure.
std::u16string TranslateClassSubtraction(std::u16string_view pattern, bool extended,
                                         std::vector<std::size_t>& sourceOffsets);
// The parse failure of a pattern at an offset: "MakeException, pattern, offset, what".
[[noreturn]] void ThrowRegexParseError(std::u16string_view pattern, std::size_t offset, const char* identifier);
// The replacement of one match: $n, ${n}, ${name}, $$, $&, $`, $', $+, $_; any other
// '$' stands for itself.
std::u16string ExpandReplacement(std::u16string_view replacement, const Regex& regex, const Match& match);

// The name of the culture a regex with these options is made under: the invariant
// culture's ("") for culture-invariant options, else the current culture's.
std::u16string RegexCultureName(std::int32_t options);

// Checks of the option bits and time-outs the exports accept.
void CheckRegexOptions(std::int32_t options);
void CheckMatchTimeout(TimeSpan timeout);

}  // namespace torvi::types
