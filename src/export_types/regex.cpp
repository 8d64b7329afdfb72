#include "export_types/regex.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <queue>
#include <string>
#include <utility>

#include "foundation/text/utf.h"
#include "foundation/values/culture_info.h"

namespace torvi::types {

using GroupSpan = std::optional<std::pair<std::int32_t, std::int32_t>>;

namespace {

using Clock = std::chrono::steady_clock;

std::u16string Decimal(std::int64_t value) { return text::Utf8ToUtf16(std::to_string(value)); }

[[noreturn]] void TimedOut() { throw RegexMatchTimeoutException("RegexMatchTimeoutException_Occurred"); }

// The parse-error identifier of a PCRE2 compile error.
const char* ParseErrorName(int code) {
  switch (code) {
    case PCRE2_ERROR_END_BACKSLASH: return "UnescapedEndingBackslash";
    case PCRE2_ERROR_END_BACKSLASH_C: return "MissingControlCharacter";
    case PCRE2_ERROR_UNKNOWN_ESCAPE: return "UnrecognizedEscape";
    case PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER: return "ReversedQuantifierRange";
    case PCRE2_ERROR_QUANTIFIER_TOO_BIG: return "QuantifierOrCaptureGroupOutOfRange";
    case PCRE2_ERROR_MISSING_SQUARE_BRACKET: return "UnterminatedBracket";
    case PCRE2_ERROR_ESCAPE_INVALID_IN_CLASS: return "BadClassInCharacterRange";
    case PCRE2_ERROR_CLASS_RANGE_ORDER: return "ReversedCharacterRange";
    case PCRE2_ERROR_QUANTIFIER_INVALID: return "QuantifierAfterNothing";
    case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS: return "InsufficientClosingParentheses";
    case PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE: return "UndefinedReference";
    case PCRE2_ERROR_PARENTHESES_NEST_TOO_DEEP: return "NestingTooDeep";
    case PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS: return "InsufficientOpeningParentheses";
    case PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH: return "LookbehindNotFixedLength";
    case PCRE2_ERROR_UNKNOWN_POSIX_CLASS: return "UnrecognizedPosixClass";
    case PCRE2_ERROR_DUPLICATE_SUBPATTERN_NAME: return "DuplicateGroupName";
    case PCRE2_ERROR_MALFORMED_UNICODE_PROPERTY: return "MalformedUnicodePropertyEscape";
    case PCRE2_ERROR_SUBPATTERN_NAME_EXPECTED: return "InvalidGroupName";
    default: return "InvalidPattern";
  }
}

void CheckStart(std::int64_t startat, std::size_t length) {
  if (startat < 0 || startat > static_cast<std::int64_t>(length)) {
    throw ArgumentOutOfRangeException("BeginIndexNotNegative", "startat");
  }
}

std::int32_t Length32(const std::u16string& text) {
  if (text.size() > static_cast<std::size_t>(INT32_MAX))
    throw ArgumentOutOfRangeException("The input is too long.", "input");
  return static_cast<std::int32_t>(text.size());
}

// PCRE2 matches without checking its subject (a check on every call would walk the rest
// of the text each time), so the subject must be valid UTF-16. Texts from callers are
// (the boundary turns lone surrogates into U+FFFD); a text made otherwise is made so.
std::shared_ptr<const std::u16string> ValidInput(std::u16string input) {
  text::ReplaceLoneSurrogates(input);
  return std::make_shared<const std::u16string>(std::move(input));
}

// The subject of a search within [beginning, end) of a valid input: the input itself,
// unless the substring's ends cut a surrogate pair, whose halves it would see alone.
std::shared_ptr<const std::u16string> SubjectOf(const std::shared_ptr<const std::u16string>& input,
                                                std::int32_t beginning, std::int32_t end) {
  const std::u16string& text = *input;
  const auto first = static_cast<std::size_t>(beginning);
  const auto last = static_cast<std::size_t>(end);
  const bool cutFirst =
      first < last && text::IsLowSurrogate(text[first]) && first > 0 && text::IsHighSurrogate(text[first - 1]);
  const bool cutLast =
      first < last && text::IsHighSurrogate(text[last - 1]) && last < text.size() && text::IsLowSurrogate(text[last]);
  if (!cutFirst && !cutLast) return input;
  auto copy = std::make_shared<std::u16string>(text);
  if (cutFirst) (*copy)[first] = u'\uFFFD';
  if (cutLast) (*copy)[last - 1] = u'\uFFFD';
  return copy;
}

// What the callout function returns to end a match early: the clock has run out, a
// right-to-left search has found a match that nothing later can beat, or recording a
// match has thrown (which is thrown again once PCRE2 has returned).
constexpr int kTimedOut = -1001;
constexpr int kBestFound = -1002;
constexpr int kCalloutThrew = -1003;
// The number of the callout that ends the right-to-left form of a pattern.
constexpr std::uint32_t kEndCallout = 254;

// Start-of-pattern settings ("(*UTF)", "(*LIMIT_MATCH=9)") must stay in front when the
// pattern is wrapped: their length at the start of the pattern.
std::size_t LeadingSettings(std::u16string_view pattern) {
  std::size_t at = 0;
  while (pattern.substr(at, 2) == u"(*") {
    std::size_t i = at + 2;
    while (i < pattern.size() && ((pattern[i] >= u'A' && pattern[i] <= u'Z') || pattern[i] == u'_' ||
                                  (pattern[i] >= u'0' && pattern[i] <= u'9') || pattern[i] == u'=')) {
      ++i;
    }
    if (i == at + 2 || i >= pattern.size() || pattern[i] != u')') break;
    at = i + 1;
  }
  return at;
}

struct WrappedPattern {
  Pcre2Code code;
  std::size_t calloutPosition = 0;
};

// The right-to-left form of a pattern: the pattern, then a callout that judges each end
// it reaches, then (*PRUNE)(*FAIL), so that the callout ends the attempt at this start
// and the search moves on to the next. The pattern may end inside an x-mode comment or
// a \Q quote, which would swallow what follows; each closing is tried until the callout
// is found where it was put.
WrappedPattern WrapForRightToLeft(std::u16string_view pattern, std::uint32_t flags, std::uint32_t captures) {
  const std::size_t settings = LeadingSettings(pattern);
  for (std::u16string_view closing : {u"", u"\n", u"\\E", u"\\E\n"}) {
    std::u16string wrapped(pattern.substr(0, settings));
    wrapped += u"(?:";
    wrapped += pattern.substr(settings);
    wrapped += closing;
    wrapped += u")(?C254)";
    const std::size_t position = wrapped.size();
    wrapped += u"(*PRUNE)(*FAIL)";
    int error = 0;
    PCRE2_SIZE offset = 0;
    Pcre2Code code(pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(wrapped.data()), wrapped.size(), flags, &error,
                                    &offset, nullptr));
    if (!code) continue;
    std::uint32_t count = 0;
    pcre2_pattern_info_16(code.get(), PCRE2_INFO_CAPTURECOUNT, &count);
    bool found = false;
    auto seek = [](pcre2_callout_enumerate_block_16* block, void* data) {
      auto* target = static_cast<std::pair<std::size_t, bool*>*>(data);
      if (block->callout_number == kEndCallout && block->pattern_position == target->first) *target->second = true;
      return 0;
    };
    std::pair<std::size_t, bool*> target(position, &found);
    pcre2_callout_enumerate_16(code.get(), seek, &target);
    if (found && count == captures) return WrappedPattern{std::move(code), position};
  }
  return {};
}

class LazyMatchEnumerator final : public IEnumerator {
 public:
  explicit LazyMatchEnumerator(std::shared_ptr<MatchCollection> matches) : matches_(std::move(matches)) {}
  bool MoveNext() override {
    if (ended_) return false;
    current_ = matches_->At(position_ + 1);
    if (!current_) {
      ended_ = true;
      return false;
    }
    ++position_;
    return true;
  }
  ObjectRef Current() const override {
    if (position_ < 0) throw InvalidOperationException("InvalidOperation_EnumNotStarted");
    if (ended_) throw InvalidOperationException("InvalidOperation_EnumEnded");
    return current_;
  }
  void Reset() override {
    position_ = -1;
    ended_ = false;
    current_.reset();
  }

 private:
  std::shared_ptr<MatchCollection> matches_;
  std::shared_ptr<Match> current_;
  std::int32_t position_ = -1;
  bool ended_ = false;
};

class ListEnumerator final : public IEnumerator {
 public:
  explicit ListEnumerator(std::shared_ptr<ReadOnlyObjectCollection> list) : list_(std::move(list)) {}
  bool MoveNext() override {
    if (position_ < list_->Count()) ++position_;
    return position_ < list_->Count();
  }
  ObjectRef Current() const override {
    if (position_ < 0) throw InvalidOperationException("InvalidOperation_EnumNotStarted");
    if (position_ >= list_->Count()) throw InvalidOperationException("InvalidOperation_EnumEnded");
    return list_->Item(position_);
  }
  void Reset() override { position_ = -1; }

 private:
  std::shared_ptr<ReadOnlyObjectCollection> list_;
  std::int32_t position_ = -1;
};

}  // namespace

// One operation's searches over one subject: one match block and context, one clock.
class RegexSearch {
 public:
  RegexSearch(const Regex& regex, std::shared_ptr<const std::u16string> input, std::int32_t beginning, std::int32_t end)
      : RegexSearch(regex, input, SubjectOf(input, beginning, end), beginning, end) {}
  // The search that goes on after a match, over the subject the match was found in: a
  // walk by NextMatch makes that subject (a copy, where the substring cuts a pair) once.
  explicit RegexSearch(const Match& match)
      : RegexSearch(*match.regex_, match.input_,
                    match.subject_ ? match.subject_ : SubjectOf(match.input_, match.beginning_, match.end_),
                    match.beginning_, match.end_) {}

  const std::shared_ptr<const std::u16string>& Input() const { return input_; }

  // The first match starting at or after startat, or null.
  std::shared_ptr<Match> Forward(std::int32_t startat) {
    CheckClock();
    std::size_t offset = static_cast<std::size_t>(startat - beginning_);
    // PCRE2 starts only on a character: a start between the halves of a pair begins after it.
    const char16_t* subject = Subject();
    if (offset > 0 && offset < Length() && text::IsLowSurrogate(subject[offset]) &&
        text::IsHighSurrogate(subject[offset - 1]))
      ++offset;
    const int rc = Run(regex_.code_.get(), offset, 0);
    if (rc == PCRE2_ERROR_NOMATCH || rc == PCRE2_ERROR_PARTIAL) return nullptr;
    if (rc < 0) throw InvalidOperationException("RegexMatchFailed, " + std::to_string(rc));
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data_.get());
    std::vector<GroupSpan> spans(regex_.names_.size());
    for (std::size_t n = 0; n < spans.size(); ++n) spans[n] = Span(ovector[2 * n], ovector[2 * n + 1]);
    return MakeMatch(std::move(spans));
  }

  // Right to left from limit: of each start's first match (in the pattern's own order)
  // that ends at or before limit, the one ending nearest limit, and of those the one
  // starting furthest left. Null when there is none.
  std::shared_ptr<Match> Backward(std::int32_t limit) {
    CheckClock();
    Pass(limit, Want::Nearest);
    return best_ ? MakeMatch(std::move(bestSpans_)) : nullptr;
  }

  // Whether any match ends at or before limit: the pass stops at the first.
  bool AnyBackward(std::int32_t limit) {
    CheckClock();
    Pass(limit, Want::Any);
    return best_.has_value();
  }

  // Every right-to-left match from limit on (at most count; -1 for all), from the end:
  // one pass records each start's first match, and each later limit takes the best of
  // those records that still fit, searching again only from starts whose match reached
  // past the new limit.
  std::vector<std::shared_ptr<Match>> BackwardAll(std::int32_t limit, std::int32_t count) {
    std::vector<std::shared_ptr<Match>> matches;
    CheckClock();
    Pass(limit, Want::Every);
    // Farthest end first, then furthest left start.
    auto later = [](const Found& a, const Found& b) { return a.end != b.end ? a.end < b.end : a.start > b.start; };
    std::priority_queue<Found, std::vector<Found>, decltype(later)> candidates(later, std::move(records_));
    records_.clear();
    std::int64_t at = limit;
    while (!candidates.empty() && (count < 0 || static_cast<std::int64_t>(matches.size()) < count)) {
      const Found top = candidates.top();
      candidates.pop();
      if (top.start > at) continue;  // it ends past the limit whatever way it takes
      // Searched again from its start under the current limit: that gives its groups, and
      // a start whose match reached past the limit may fit another way, which goes back
      // in line.
      CheckClock();
      if (!From(top.start, static_cast<std::int32_t>(at))) continue;
      if (best_->end != top.end) {
        candidates.push(*best_);
        continue;
      }
      auto match = MakeMatch(std::move(bestSpans_));
      const auto next = regex_.NextStart(*match);
      // Its start may still end an empty match, as the next search would find it.
      if (match->Length() > 0 && regex_.rightToLeftMatchesEmpty_) candidates.push(top);
      matches.push_back(std::move(match));
      if (!next) break;
      at = *next;
    }
    return matches;
  }

  // Between searches, for the time spent outside PCRE2.
  void CheckClock() const {
    if (timed_ && Clock::now() >= deadline_) TimedOut();
  }

 private:
  struct Found {
    std::int32_t start;
    std::int32_t end;
  };
  // What a right-to-left pass keeps: the match nearest the limit, the first that fits,
  // or every start's.
  enum class Want { Nearest, Any, Every };

  RegexSearch(const Regex& regex, std::shared_ptr<const std::u16string> input,
              std::shared_ptr<const std::u16string> subject, std::int32_t beginning, std::int32_t end)
      : regex_(regex), input_(std::move(input)), subject_(std::move(subject)), beginning_(beginning), end_(end) {
    const pcre2_code_16* code = regex.RightToLeft() ? regex.rightToLeftCode_.get() : regex.code_.get();
    data_.reset(pcre2_match_data_create_from_pattern_16(code, nullptr));
    context_.reset(pcre2_match_context_create_16(nullptr));
    if (!data_ || !context_) throw OutOfMemoryException("Insufficient memory for a match.");
    timed_ = regex.MatchTimeout() != kInfiniteMatchTimeout;
    if (timed_) deadline_ = Clock::now() + std::chrono::microseconds(regex.MatchTimeout().ticks / 10);
    if (timed_ || regex.RightToLeft()) pcre2_set_callout_16(context_.get(), &RegexSearch::OnCallout, this);
  }

  const char16_t* Subject() const { return subject_->data() + beginning_; }
  std::size_t Length() const { return static_cast<std::size_t>(end_ - beginning_); }

  GroupSpan Span(PCRE2_SIZE from, PCRE2_SIZE to) const {
    if (from == PCRE2_UNSET) return std::nullopt;
    return std::make_pair(beginning_ + static_cast<std::int32_t>(from),
                          std::max(0, static_cast<std::int32_t>(to) - static_cast<std::int32_t>(from)));
  }

  std::shared_ptr<Match> MakeMatch(std::vector<GroupSpan> spans) const {
    auto match = std::make_shared<Match>(regex_.shared_from_this(), input_, beginning_, end_, std::move(spans));
    match->subject_ = subject_;
    return match;
  }

  int Run(const pcre2_code_16* code, std::size_t offset, std::uint32_t options) {
    const std::size_t recorded = records_.size();
    for (;;) {
      const int rc = pcre2_match_16(code, reinterpret_cast<PCRE2_SPTR16>(Subject()), Length(), offset,
                                    options | PCRE2_NO_UTF_CHECK, data_.get(), context_.get());
      if (rc == kCalloutThrew) std::rethrow_exception(std::exchange(calloutFailure_, nullptr));
      if (rc == PCRE2_ERROR_JIT_STACKLIMIT && (options & PCRE2_NO_JIT) == 0) {
        // The compiled code's stack is small; the interpreter keeps its frames on the
        // heap. It goes over the same starts again.
        options |= PCRE2_NO_JIT;
        records_.resize(recorded);
        continue;
      }
      // PCRE2's match, depth and heap limits end a runaway match as the clock does.
      if (rc == kTimedOut || rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
          rc == PCRE2_ERROR_HEAPLIMIT) {
        TimedOut();
      }
      return rc;
    }
  }

  // One forward pass over the whole subject, each attempt's ends judged at the callout.
  void Pass(std::int32_t limit, Want want) {
    limit_ = static_cast<std::size_t>(limit - beginning_);
    want_ = want;
    best_.reset();
    records_.clear();
    std::size_t offset = 0;
    for (;;) {
      const int rc = Run(regex_.rightToLeftCode_.get(), offset, 0);
      if (rc == kBestFound || rc == PCRE2_ERROR_NOMATCH || rc == PCRE2_ERROR_PARTIAL) return;
      if (rc < 0) throw InvalidOperationException("RegexMatchFailed, " + std::to_string(rc));
      // (*ACCEPT) ends a match without reaching the callout: judge it here and search on
      // from the next start.
      const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data_.get());
      if (ovector[1] <= limit_ && Judge(ovector[0], ovector[1], ovector, static_cast<std::uint32_t>(rc))) return;
      offset = std::max(offset, static_cast<std::size_t>(ovector[0])) + 1;
      if (offset < Length() && text::IsLowSurrogate(Subject()[offset]) && text::IsHighSurrogate(Subject()[offset - 1]))
        ++offset;
      if (offset > Length()) return;
    }
  }

  // The first match from one start that ends at or before limit. The start is held by
  // the offset limit rather than by anchoring, which the JIT does not take.
  bool From(std::int32_t start, std::int32_t limit) {
    limit_ = static_cast<std::size_t>(limit - beginning_);
    want_ = Want::Nearest;
    best_.reset();
    const auto offset = static_cast<std::size_t>(start - beginning_);
    pcre2_set_offset_limit_16(context_.get(), offset);
    const int rc = Run(regex_.rightToLeftCode_.get(), offset, 0);
    pcre2_set_offset_limit_16(context_.get(), PCRE2_UNSET);
    if (rc > 0) {
      const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data_.get());
      if (ovector[1] <= limit_) Judge(ovector[0], ovector[1], ovector, static_cast<std::uint32_t>(rc));
    } else if (rc != kBestFound && rc != PCRE2_ERROR_NOMATCH && rc != PCRE2_ERROR_PARTIAL) {
      throw InvalidOperationException("RegexMatchFailed, " + std::to_string(rc));
    }
    return best_.has_value();
  }

  // A match [start, end) that fits the limit, with its captures in ovector (pairs from 1
  // to top - 1): recorded, or kept when it is the best so far. Returns whether the pass
  // can stop: nothing later can beat it, or any match will do.
  bool Judge(PCRE2_SIZE start, PCRE2_SIZE end, const PCRE2_SIZE* ovector, std::uint32_t top) {
    const Found found{beginning_ + static_cast<std::int32_t>(start), beginning_ + static_cast<std::int32_t>(end)};
    if (want_ == Want::Every) {
      records_.push_back(found);
      return false;
    }
    // Starts come left to right, so among equal ends the first stays.
    if (!best_ || found.end > best_->end) {
      best_ = found;
      bestSpans_.assign(regex_.names_.size(), std::nullopt);
      bestSpans_[0] = std::make_pair(found.start, found.end - found.start);
      for (std::size_t n = 1; n < bestSpans_.size() && n < top; ++n) {
        bestSpans_[n] = Span(ovector[2 * n], ovector[2 * n + 1]);
      }
    }
    return want_ == Want::Any || end == limit_;
  }

  // Called from within PCRE2, through which nothing may be thrown.
  static int OnCallout(pcre2_callout_block_16* block, void* data) noexcept {
    auto& search = *static_cast<RegexSearch*>(data);
    // Reading the clock at every callout would cost more than the match steps themselves.
    if (search.timed_ && (++search.calls_ & 0x3FF) == 0 && Clock::now() >= search.deadline_) return kTimedOut;
    if (block->callout_number != kEndCallout || block->pattern_position != search.regex_.endCalloutPosition_) {
      return 0;  // the clock's callouts, and the pattern's own
    }
    if (block->current_position > search.limit_) return 1;  // past the limit: the pattern's next way
    try {
      if (search.Judge(block->start_match, block->current_position, block->offset_vector, block->capture_top)) {
        return kBestFound;
      }
    } catch (...) {
      // Out of memory for the record: kept for Run to throw.
      search.calloutFailure_ = std::current_exception();
      return kCalloutThrew;
    }
    return 0;  // on to (*PRUNE)(*FAIL): the next start
  }

  const Regex& regex_;
  std::shared_ptr<const std::u16string> input_;
  std::shared_ptr<const std::u16string> subject_;
  std::int32_t beginning_;
  std::int32_t end_;
  CPtr<pcre2_match_data_16, pcre2_match_data_free_16> data_;
  CPtr<pcre2_match_context_16, pcre2_match_context_free_16> context_;
  bool timed_ = false;
  Clock::time_point deadline_;
  std::uint32_t calls_ = 0;
  // Right to left: the limit of the ends (in subject offsets), and what has been found.
  std::size_t limit_ = 0;
  Want want_ = Want::Nearest;
  std::optional<Found> best_;
  std::vector<GroupSpan> bestSpans_;
  std::vector<Found> records_;
  std::exception_ptr calloutFailure_;  // what the callout caught, until Run throws it
};

// --- checks ------------------------------------------------------------------------

void CheckRegexOptions(std::int32_t options) {
  using namespace regex_options;
  const auto bits = static_cast<std::uint32_t>(options);
  const std::uint32_t ecmaAllowed = kIgnoreCase | kMultiline | kCompiled | kEcmaScript | kCultureInvariant;
  const bool rejected = bits >= 2048u || ((bits & kEcmaScript) != 0 && (bits & ~ecmaAllowed) != 0) ||
                        ((bits & kNonBacktracking) != 0 && (bits & (kRightToLeft | kEcmaScript)) != 0);
  if (rejected) throw ArgumentOutOfRangeException("Arg_ArgumentOutOfRangeException", "options");
}

void CheckMatchTimeout(TimeSpan timeout) {
  const bool valid = timeout == kInfiniteMatchTimeout ||
                     (timeout.ticks > 0 && timeout.ticks <= std::int64_t{2147483646} * TimeSpan::kTicksPerMillisecond);
  if (!valid) throw ArgumentOutOfRangeException("Arg_ArgumentOutOfRangeException", "matchTimeout");
}

std::u16string RegexCultureName(std::int32_t options) {
  if (options & regex_options::kCultureInvariant) return u"";
  return CultureInfo::Current()->Name();
}

// --- collections ---------------------------------------------------------------------

std::shared_ptr<IEnumerator> ReadOnlyObjectCollection::GetEnumerator() {
  return std::make_shared<ListEnumerator>(shared_from_this());
}

ObjectRef ReadOnlyObjectCollection::Item(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(items_.size())) {
    throw ArgumentOutOfRangeException("ArgumentOutOfRange_Index", "index");
  }
  return items_[static_cast<std::size_t>(index)];
}

std::shared_ptr<CaptureCollection> Group::Captures() const {
  std::vector<ObjectRef> captures;
  if (success_) captures.push_back(std::make_shared<Capture>(input_, index_, length_));
  return std::make_shared<CaptureCollection>(std::move(captures));
}

std::shared_ptr<Group> GroupCollection::ByNumber(std::int32_t number) const {
  if (number >= 0 && number < Size()) return std::dynamic_pointer_cast<Group>(Item(number));
  // A number without a group reads as a group that did not take part.
  return std::make_shared<Group>(std::make_shared<const std::u16string>(), 0, 0, false, u"");
}

std::shared_ptr<Group> GroupCollection::ByName(std::u16string_view name) const {
  return ByNumber(regex_->GroupNumberFromName(name));
}

Match::Match(std::shared_ptr<const Regex> regex, std::shared_ptr<const std::u16string> input, std::int32_t beginning,
             std::int32_t end, std::vector<GroupSpan> spans)
    : Group(input, spans.empty() || !spans[0] ? 0 : spans[0]->first, spans.empty() || !spans[0] ? 0 : spans[0]->second,
            !spans.empty() && spans[0].has_value(), u"0"),
      regex_(std::move(regex)),
      beginning_(beginning),
      end_(end),
      spans_(std::move(spans)) {}

std::shared_ptr<Match> Match::Empty(std::shared_ptr<const Regex> regex, std::shared_ptr<const std::u16string> input) {
  std::vector<GroupSpan> spans(static_cast<std::size_t>(regex->GroupCount()));
  return std::make_shared<Match>(std::move(regex), std::move(input), 0, 0, std::move(spans));
}

std::shared_ptr<GroupCollection> Match::Groups() const {
  std::vector<ObjectRef> groups;
  const auto names = regex_->GetGroupNames();
  for (std::size_t n = 0; n < spans_.size(); ++n) {
    const GroupSpan& span = spans_[n];
    groups.push_back(
        std::make_shared<Group>(input_, span ? span->first : 0, span ? span->second : 0, span.has_value(), names[n]));
  }
  return std::make_shared<GroupCollection>(std::move(groups), regex_);
}

std::shared_ptr<Match> Match::NextMatch() const {
  if (!Success()) return Empty(regex_, input_);
  const auto next = regex_->NextStart(*this);
  if (!next) return Empty(regex_, input_);
  RegexSearch search(*this);
  return regex_->Scan(search, *next);
}

std::shared_ptr<IEnumerator> MatchCollection::GetEnumerator() {
  return std::make_shared<LazyMatchEnumerator>(shared_from_this());
}

std::shared_ptr<Match> MatchCollection::At(std::int32_t index) {
  if (index < 0) return nullptr;
  if (!done_ && found_.size() <= static_cast<std::size_t>(index)) {
    RegexSearch search(*regex_, input_, 0, static_cast<std::int32_t>(input_->size()));
    if (regex_->RightToLeft()) {
      found_ = regex_->Collect(search, next_, -1);
      done_ = true;
    }
    while (!done_ && found_.size() <= static_cast<std::size_t>(index)) {
      auto match = regex_->Scan(search, next_);
      if (!match->Success()) {
        done_ = true;
        break;
      }
      const auto next = regex_->NextStart(*match);
      found_.push_back(std::move(match));
      if (next) {
        next_ = *next;
      } else {
        done_ = true;
      }
    }
  }
  return static_cast<std::size_t>(index) < found_.size() ? found_[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t MatchCollection::Count() {
  At(INT32_MAX);
  return static_cast<std::int32_t>(found_.size());
}

void MatchCollection::CopyTo(ObjectArray& array, std::int32_t index) {
  Count();
  CopyElements(std::vector<ObjectRef>(found_.begin(), found_.end()), array, index);
}

// --- the regex -------------------------------------------------------------------------

std::shared_ptr<Regex> Regex::Create(std::u16string pattern, std::int32_t options, TimeSpan matchTimeout) {
  using namespace regex_options;
  CheckRegexOptions(options);
  CheckMatchTimeout(matchTimeout);
  std::shared_ptr<Regex> regex(new Regex());
  regex->pattern_ = std::move(pattern);
  regex->options_ = options;
  regex->timeout_ = matchTimeout;
  // Case folding is PCRE2's Unicode simple folding under every culture; the culture's
  // name is kept and keys the pattern cache.
  regex->culture_ = RegexCultureName(options);

  std::uint32_t flags = PCRE2_UTF;
  if ((options & kEcmaScript) == 0) flags |= PCRE2_UCP;  // ECMAScript classes are ASCII
  if (options & kIgnoreCase) flags |= PCRE2_CASELESS;
  if (options & kMultiline) flags |= PCRE2_MULTILINE;
  if (options & kExplicitCapture) flags |= PCRE2_NO_AUTO_CAPTURE;
  if (options & kSingleline) flags |= PCRE2_DOTALL;
  if (options & kIgnorePatternWhitespace) flags |= PCRE2_EXTENDED;
  if (matchTimeout != kInfiniteMatchTimeout) flags |= PCRE2_AUTO_CALLOUT;  // the clock check

  std::vector<std::size_t> sourceOffsets;
  const std::u16string translated =
      TranslateClassSubtraction(regex->pattern_, (options & kIgnorePatternWhitespace) != 0, sourceOffsets);
  int error = 0;
  PCRE2_SIZE offset = 0;
  regex->code_.reset(pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(translated.data()), translated.size(), flags,
                                      &error, &offset, nullptr));
  if (!regex->code_) {
    const std::size_t at = offset < sourceOffsets.size() ? sourceOffsets[offset] : regex->pattern_.size();
    ThrowRegexParseError(regex->pattern_, at, ParseErrorName(error));
  }
  std::uint32_t captures = 0;
  pcre2_pattern_info_16(regex->code_.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
  for (std::uint32_t n = 0; n <= captures; ++n) regex->names_.push_back(Decimal(n));
  std::uint32_t nameCount = 0;
  std::uint32_t entrySize = 0;
  PCRE2_SPTR16 table = nullptr;
  pcre2_pattern_info_16(regex->code_.get(), PCRE2_INFO_NAMECOUNT, &nameCount);
  pcre2_pattern_info_16(regex->code_.get(), PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info_16(regex->code_.get(), PCRE2_INFO_NAMETABLE, &table);
  for (std::uint32_t i = 0; i < nameCount; ++i) {
    const PCRE2_SPTR16 entry = table + static_cast<std::size_t>(i) * entrySize;
    const std::uint32_t number = entry[0];
    if (number < regex->names_.size()) regex->names_[number] = reinterpret_cast<const char16_t*>(entry + 1);
  }

  if (options & kRightToLeft) {
    // Every path to an end must reach the callout: no repeat may be made possessive, and
    // a leading .* must not anchor the search to line starts.
    WrappedPattern wrapped = WrapForRightToLeft(
        translated, flags | PCRE2_NO_AUTO_POSSESS | PCRE2_NO_DOTSTAR_ANCHOR | PCRE2_USE_OFFSET_LIMIT, captures);
    if (!wrapped.code) ThrowRegexParseError(regex->pattern_, regex->pattern_.size(), "InvalidPattern");
    regex->rightToLeftCode_ = std::move(wrapped.code);
    regex->endCalloutPosition_ = wrapped.calloutPosition;
    std::uint32_t matchesEmpty = 1;
    pcre2_pattern_info_16(regex->code_.get(), PCRE2_INFO_MATCHEMPTY, &matchesEmpty);
    regex->rightToLeftMatchesEmpty_ = matchesEmpty != 0;
  }
  // Compiled patterns run as machine code where PCRE2 has it; where it has not (or a
  // pattern is too big for it), pcre2_match runs the interpreter.
  if (options & kCompiled) {
    pcre2_jit_compile_16(regex->code_.get(), PCRE2_JIT_COMPLETE);
    if (regex->rightToLeftCode_) pcre2_jit_compile_16(regex->rightToLeftCode_.get(), PCRE2_JIT_COMPLETE);
  }
  return regex;
}

std::vector<std::u16string> Regex::GetGroupNames() const { return names_; }

std::u16string Regex::GroupNameFromNumber(std::int32_t number) const {
  if (number < 0 || number >= GroupCount()) return {};
  return names_[static_cast<std::size_t>(number)];
}

std::int32_t Regex::GroupNumberFromName(std::u16string_view name) const {
  for (std::size_t n = 0; n < names_.size(); ++n) {
    if (names_[n] == name) return static_cast<std::int32_t>(n);
  }
  // A group's number in digits names it too, also when the group has a name.
  if (name.empty() || name.size() > 9) return -1;
  std::int32_t number = 0;
  for (char16_t c : name) {
    if (c < u'0' || c > u'9') return -1;
    number = number * 10 + (c - u'0');
  }
  return number < GroupCount() ? number : -1;
}

std::int32_t Regex::DefaultStart(std::u16string_view input) const {
  return RightToLeft() ? static_cast<std::int32_t>(input.size()) : 0;
}

std::shared_ptr<Match> Regex::Scan(RegexSearch& search, std::int32_t startat) const {
  std::shared_ptr<Match> match = RightToLeft() ? search.Backward(startat) : search.Forward(startat);
  return match ? match : Match::Empty(shared_from_this(), search.Input());
}

std::optional<std::int32_t> Regex::NextStart(const Match& match) const {
  const std::int32_t index = match.Index();
  const std::int32_t length = match.Length();
  // After an empty match the search moves on by one character: one unit here, and a
  // search that starts (or, right to left, is held) between the halves of a surrogate
  // pair goes on past the whole pair.
  if (!RightToLeft()) {
    const std::int32_t next = index + length;
    if (length > 0) return next;
    if (next >= match.end_) return std::nullopt;
    return next + 1;
  }
  if (length > 0) return index;
  if (index <= match.beginning_) return std::nullopt;
  return index - 1;
}

bool Regex::IsMatch(std::u16string input, std::int32_t startat) const {
  if (!RightToLeft()) return MatchFrom(std::move(input), startat)->Success();
  CheckStart(startat, input.size());
  const std::int32_t length = Length32(input);
  RegexSearch search(*this, ValidInput(std::move(input)), 0, length);
  return search.AnyBackward(startat);
}

std::shared_ptr<Match> Regex::MatchFrom(std::u16string input, std::int32_t startat) const {
  CheckStart(startat, input.size());
  const std::int32_t length = Length32(input);
  RegexSearch search(*this, ValidInput(std::move(input)), 0, length);
  return Scan(search, startat);
}

std::shared_ptr<Match> Regex::MatchIn(std::u16string input, std::int32_t beginning, std::int32_t length) const {
  const std::int64_t start = RightToLeft() ? std::int64_t{beginning} + length : beginning;
  CheckStart(start, input.size());
  if (length < 0 || static_cast<std::size_t>(length) > input.size()) {
    throw ArgumentOutOfRangeException("LengthNotNegative", "length");
  }
  if (beginning < 0 || std::int64_t{beginning} + length > static_cast<std::int64_t>(input.size())) {
    throw ArgumentOutOfRangeException("Arg_ArgumentOutOfRangeException", "start");
  }
  RegexSearch search(*this, ValidInput(std::move(input)), beginning, beginning + length);
  return Scan(search, static_cast<std::int32_t>(start));
}

std::shared_ptr<MatchCollection> Regex::Matches(std::u16string input, std::int32_t startat) const {
  CheckStart(startat, input.size());
  Length32(input);
  return std::make_shared<MatchCollection>(shared_from_this(), ValidInput(std::move(input)), startat);
}

std::vector<std::shared_ptr<Match>> Regex::Collect(RegexSearch& search, std::int32_t startat,
                                                   std::int32_t limit) const {
  if (RightToLeft()) return search.BackwardAll(startat, limit);
  std::vector<std::shared_ptr<Match>> matches;
  std::optional<std::int32_t> next = startat;
  while (next && (limit < 0 || static_cast<std::int64_t>(matches.size()) < limit)) {
    auto match = search.Forward(*next);
    if (!match) break;
    next = NextStart(*match);
    matches.push_back(std::move(match));
  }
  return matches;
}

template <class Produce>
std::u16string Regex::ReplaceWith(std::u16string input, std::int32_t count, std::int32_t startat,
                                  Produce produce) const {
  if (count < -1) throw ArgumentOutOfRangeException("CountTooSmall", "count");
  CheckStart(startat, input.size());
  if (count == 0) return input;
  const std::int32_t length = Length32(input);
  RegexSearch search(*this, ValidInput(std::move(input)), 0, length);
  auto matches = Collect(search, startat, count);
  // Right-to-left searches find the matches from the end; the text is built left to right.
  if (RightToLeft()) std::reverse(matches.begin(), matches.end());
  const std::u16string& text = *search.Input();
  std::u16string out;
  std::size_t position = 0;
  for (const auto& match : matches) {
    const auto index = static_cast<std::size_t>(match->Index());
    out.append(text, position, index - position);
    out += produce(*match);
    search.CheckClock();
    position = index + static_cast<std::size_t>(match->Length());
  }
  out.append(text, position, std::u16string::npos);
  return out;
}

std::u16string Regex::Replace(std::u16string input, std::u16string_view replacement, std::int32_t count,
                              std::int32_t startat) const {
  return ReplaceWith(std::move(input), count, startat,
                     [&](const Match& match) { return ExpandReplacement(replacement, *this, match); });
}

std::u16string Regex::Replace(std::u16string input, MatchEvaluator& evaluator, std::int32_t count,
                              std::int32_t startat) const {
  return ReplaceWith(std::move(input), count, startat, [&](const Match& match) { return evaluator.Evaluate(match); });
}

std::vector<std::u16string> Regex::Split(std::u16string input, std::int32_t count, std::int32_t startat) const {
  if (count < 0) throw ArgumentOutOfRangeException("CountTooSmall", "count");
  CheckStart(startat, input.size());
  if (count == 1) return {input};
  const std::int32_t length = Length32(input);
  RegexSearch search(*this, ValidInput(std::move(input)), 0, length);
  auto matches = Collect(search, startat, count == 0 ? -1 : count - 1);
  if (RightToLeft()) std::reverse(matches.begin(), matches.end());
  const std::u16string& text = *search.Input();
  std::vector<std::u16string> pieces;
  std::size_t position = 0;
  for (const auto& match : matches) {
    const auto index = static_cast<std::size_t>(match->Index());
    pieces.push_back(text.substr(position, index - position));
    // Captured groups go between the pieces; right to left they come last group first.
    const std::size_t groups = match->SpanCount();
    for (std::size_t k = 1; k < groups; ++k) {
      const std::size_t n = RightToLeft() ? groups - k : k;
      if (const auto& span = match->Span(n)) {
        pieces.push_back(text.substr(static_cast<std::size_t>(span->first), static_cast<std::size_t>(span->second)));
      }
    }
    position = index + static_cast<std::size_t>(match->Length());
  }
  pieces.push_back(text.substr(position));
  return pieces;
}

}  // namespace torvi::types
