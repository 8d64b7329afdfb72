#include "export_types/regex.h"

#include <algorithm>
#include <chrono>
#include <string>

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

// The clock of a finite time-out, read by PCRE2's automatic callouts.
struct Deadline {
  Clock::time_point at;
  std::uint32_t calls = 0;
  bool Passed() const { return Clock::now() >= at; }
};

int CheckClock(pcre2_callout_block_16*, void* data) {
  auto* deadline = static_cast<Deadline*>(data);
  // Reading the clock every callout would cost more than the match steps themselves.
  if ((++deadline->calls & 0x3FF) == 0 && deadline->Passed()) return PCRE2_ERROR_CALLOUT;
  return 0;
}

struct MatchDataDeleter {
  void operator()(pcre2_match_data_16* data) const { pcre2_match_data_free_16(data); }
};
struct MatchContextDeleter {
  void operator()(pcre2_match_context_16* context) const { pcre2_match_context_free_16(context); }
};

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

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
  return regex_->Scan(input_, beginning_, end_, *next);
}

std::shared_ptr<IEnumerator> MatchCollection::GetEnumerator() {
  return std::make_shared<LazyMatchEnumerator>(shared_from_this());
}

std::shared_ptr<Match> MatchCollection::At(std::int32_t index) {
  if (index < 0) return nullptr;
  while (!done_ && found_.size() <= static_cast<std::size_t>(index)) {
    auto match = regex_->Scan(input_, 0, static_cast<std::int32_t>(input_->size()), next_);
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

  std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  if ((options & kEcmaScript) == 0) flags |= PCRE2_UCP;  // ECMAScript classes are ASCII
  if (options & kIgnoreCase) flags |= PCRE2_CASELESS;
  if (options & kMultiline) flags |= PCRE2_MULTILINE;
  if (options & kExplicitCapture) flags |= PCRE2_NO_AUTO_CAPTURE;
  if (options & kSingleline) flags |= PCRE2_DOTALL;
  if (options & kIgnorePatternWhitespace) flags |= PCRE2_EXTENDED;
  if (matchTimeout != kInfiniteMatchTimeout) flags |= PCRE2_AUTO_CALLOUT;  // the clock check

  int error = 0;
  PCRE2_SIZE offset = 0;
  regex->code_ = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(regex->pattern_.data()), regex->pattern_.size(), flags,
                                  &error, &offset, nullptr);
  if (regex->code_ == nullptr) {
    throw RegexParseException("MakeException, " + text::Utf16ToUtf8(regex->pattern_) + ", " + std::to_string(offset) +
                              ", " + ParseErrorName(error));
  }
  std::uint32_t captures = 0;
  pcre2_pattern_info_16(regex->code_, PCRE2_INFO_CAPTURECOUNT, &captures);
  for (std::uint32_t n = 0; n <= captures; ++n) regex->names_.push_back(Decimal(n));
  std::uint32_t nameCount = 0;
  std::uint32_t entrySize = 0;
  PCRE2_SPTR16 table = nullptr;
  pcre2_pattern_info_16(regex->code_, PCRE2_INFO_NAMECOUNT, &nameCount);
  pcre2_pattern_info_16(regex->code_, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info_16(regex->code_, PCRE2_INFO_NAMETABLE, &table);
  for (std::uint32_t i = 0; i < nameCount; ++i) {
    const PCRE2_SPTR16 entry = table + static_cast<std::size_t>(i) * entrySize;
    const std::uint32_t number = entry[0];
    if (number < regex->names_.size()) regex->names_[number] = reinterpret_cast<const char16_t*>(entry + 1);
  }
  return regex;
}

Regex::~Regex() { pcre2_code_free_16(code_); }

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

std::shared_ptr<Match> Regex::Scan(const std::shared_ptr<const std::u16string>& input, std::int32_t beginning,
                                   std::int32_t end, std::int32_t startat) const {
  std::unique_ptr<pcre2_match_data_16, MatchDataDeleter> data(pcre2_match_data_create_from_pattern_16(code_, nullptr));
  std::unique_ptr<pcre2_match_context_16, MatchContextDeleter> context(pcre2_match_context_create_16(nullptr));
  if (!data || !context) throw OutOfMemoryException("Insufficient memory for a match.");
  Deadline deadline;
  const bool timed = timeout_ != kInfiniteMatchTimeout;
  if (timed) {
    deadline.at = Clock::now() + std::chrono::microseconds(timeout_.ticks / 10);
    pcre2_set_callout_16(context.get(), CheckClock, &deadline);
  }
  const auto* subject = reinterpret_cast<PCRE2_SPTR16>(input->data() + beginning);
  auto run = [&](std::int32_t length, std::int32_t offset, std::uint32_t flags) {
    const int rc = pcre2_match_16(code_, subject, static_cast<PCRE2_SIZE>(length), static_cast<PCRE2_SIZE>(offset),
                                  flags, data.get(), context.get());
    if (rc == PCRE2_ERROR_NOMATCH || rc == PCRE2_ERROR_PARTIAL) return false;
    // PCRE2's match, depth and heap limits end a runaway match as the clock does.
    if (rc == PCRE2_ERROR_CALLOUT || rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
        rc == PCRE2_ERROR_HEAPLIMIT) {
      TimedOut();
    }
    if (rc < 0) throw InvalidOperationException("RegexMatchFailed, " + std::to_string(rc));
    return true;
  };
  bool found = false;
  if (!RightToLeft()) {
    found = run(end - beginning, startat - beginning, 0);
  } else {
    // Right to left: the match that ends nearest startat, going left; for that end the
    // leftmost start that PCRE2 finds.
    for (std::int32_t stop = startat; stop >= beginning && !found; --stop) {
      if (timed && deadline.Passed()) TimedOut();
      found = run(stop - beginning, 0, PCRE2_ENDANCHORED);
    }
  }
  auto self = shared_from_this();
  if (!found) return Match::Empty(self, input);
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data.get());
  std::vector<GroupSpan> spans(names_.size());
  for (std::size_t n = 0; n < spans.size(); ++n) {
    if (ovector[2 * n] == PCRE2_UNSET) continue;
    const auto from = static_cast<std::int32_t>(ovector[2 * n]);
    const auto to = static_cast<std::int32_t>(ovector[2 * n + 1]);
    spans[n] = std::make_pair(beginning + from, std::max(0, to - from));
  }
  return std::make_shared<Match>(self, input, beginning, end, std::move(spans));
}

std::optional<std::int32_t> Regex::NextStart(const Match& match) const {
  const std::u16string& input = match.Input();
  const std::int32_t index = match.Index();
  const std::int32_t length = match.Length();
  if (!RightToLeft()) {
    const std::int32_t next = index + length;
    if (length > 0) return next;
    // After an empty match the search moves on by one character.
    if (next >= match.end_) return std::nullopt;
    const bool pair = IsHigh(input[static_cast<std::size_t>(next)]) && next + 1 < match.end_ &&
                      IsLow(input[static_cast<std::size_t>(next) + 1]);
    return next + (pair ? 2 : 1);
  }
  if (length > 0) return index;
  if (index <= match.beginning_) return std::nullopt;
  const bool pair = IsLow(input[static_cast<std::size_t>(index) - 1]) && index - 1 > match.beginning_ &&
                    IsHigh(input[static_cast<std::size_t>(index) - 2]);
  return index - (pair ? 2 : 1);
}

bool Regex::IsMatch(std::u16string input, std::int32_t startat) const {
  return MatchFrom(std::move(input), startat)->Success();
}

std::shared_ptr<Match> Regex::MatchFrom(std::u16string input, std::int32_t startat) const {
  CheckStart(startat, input.size());
  auto shared = std::make_shared<const std::u16string>(std::move(input));
  return Scan(shared, 0, Length32(*shared), startat);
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
  auto shared = std::make_shared<const std::u16string>(std::move(input));
  return Scan(shared, beginning, beginning + length, static_cast<std::int32_t>(start));
}

std::shared_ptr<MatchCollection> Regex::Matches(std::u16string input, std::int32_t startat) const {
  CheckStart(startat, input.size());
  return std::make_shared<MatchCollection>(shared_from_this(), std::make_shared<const std::u16string>(std::move(input)),
                                           startat);
}

std::vector<std::shared_ptr<Match>> Regex::Collect(const std::shared_ptr<const std::u16string>& input,
                                                   std::int32_t startat, std::int32_t limit) const {
  std::vector<std::shared_ptr<Match>> matches;
  const std::int32_t end = Length32(*input);
  std::optional<std::int32_t> next = startat;
  while (next && (limit < 0 || static_cast<std::int64_t>(matches.size()) < limit)) {
    auto match = Scan(input, 0, end, *next);
    if (!match->Success()) break;
    next = NextStart(*match);
    matches.push_back(std::move(match));
  }
  // Right-to-left searches find the matches from the end; the pieces go left to right.
  if (RightToLeft()) std::reverse(matches.begin(), matches.end());
  return matches;
}

template <class Produce>
std::u16string Regex::ReplaceWith(std::u16string input, std::int32_t count, std::int32_t startat,
                                  Produce produce) const {
  if (count < -1) throw ArgumentOutOfRangeException("CountTooSmall", "count");
  CheckStart(startat, input.size());
  if (count == 0) return input;
  auto shared = std::make_shared<const std::u16string>(std::move(input));
  const auto matches = Collect(shared, startat, count);
  std::u16string out;
  std::size_t position = 0;
  for (const auto& match : matches) {
    const auto index = static_cast<std::size_t>(match->Index());
    out.append(*shared, position, index - position);
    out += produce(*match);
    position = index + static_cast<std::size_t>(match->Length());
  }
  out.append(*shared, position, std::u16string::npos);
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
  auto shared = std::make_shared<const std::u16string>(std::move(input));
  const auto matches = Collect(shared, startat, count == 0 ? -1 : count - 1);
  std::vector<std::u16string> pieces;
  std::size_t position = 0;
  for (const auto& match : matches) {
    const auto index = static_cast<std::size_t>(match->Index());
    pieces.push_back(shared->substr(position, index - position));
    // Captured groups go between the pieces; right to left they come last group first.
    const std::size_t groups = match->SpanCount();
    for (std::size_t k = 1; k < groups; ++k) {
      const std::size_t n = RightToLeft() ? groups - k : k;
      if (const auto& span = match->Span(n)) {
        pieces.push_back(shared->substr(static_cast<std::size_t>(span->first), static_cast<std::size_t>(span->second)));
      }
    }
    position = index + static_cast<std::size_t>(match->Length());
  }
  pieces.push_back(shared->substr(position));
  return pieces;
}

}  // namespace torvi::types
