/*
 * Converts between code points and UTF-16 units, walks text one code point at a time and tests
 * units against script ranges. The conversions check their arguments before computing anything.
 * Count and TrimAtNul copy their text into an enumerator and step it with MoveNext, which reads
 * through ReadAtPosition and joins surrogate pairs with FromSurrogates. In the enumerator,
 * position_ is the next unit to read and start_ is where the latest read began, while a value read
 * by Peek waits in pushedBack_ for the next MoveNext.
 */
#include "foundation/text/code_points.h"

#include "foundation/arg_checks.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"

namespace torvi {

namespace {
// Surrogate values pass this check, so a lone surrogate read from a text can be handed back to
// ToString.
void CheckCodePoint(std::int32_t codePoint) { ArgChecks::ThrowIfOutOfRange(codePoint, 0, 0x10FFFF, "codePoint"); }
}  // namespace

std::u16string CodePoints::ToString(std::int32_t codePoint) {
  CheckCodePoint(codePoint);
  // Below U+10000 the unit is the code point, a surrogate's too.
  if (codePoint < 0x10000) return std::u16string(1, static_cast<char16_t>(codePoint));
  std::u16string pair;
  text::AppendUtf16(pair, static_cast<char32_t>(codePoint));
  return pair;
}

std::int32_t CodePoints::Utf16Length(std::int32_t codePoint) {
  CheckCodePoint(codePoint);
  return codePoint < 0x10000 ? 1 : 2;
}

// Each half must lie in its own range, so swapped halves fail. Example: 0xD83D and 0xDE00 give
// 0x1F600.
std::int32_t CodePoints::FromSurrogates(std::int32_t high, std::int32_t low) {
  ArgChecks::ThrowIfOutOfRange(high, 0xD800, 0xDBFF, "high");
  ArgChecks::ThrowIfOutOfRange(low, 0xDC00, 0xDFFF, "low");
  return static_cast<std::int32_t>(text::CombineSurrogates(static_cast<char32_t>(high), static_cast<char32_t>(low)));
}

bool CodePoints::IsSurrogatePairAt(std::u16string_view text, std::int32_t index) {
  // For an empty text the upper bound is -1, so no index is accepted.
  ArgChecks::ThrowIfOutOfRange(index, 0, static_cast<std::int64_t>(text.size()) - 1, "index");
  const auto i = static_cast<std::size_t>(index);
  return text::IsHighSurrogate(text[i]) && i + 1 < text.size() && text::IsLowSurrogate(text[i + 1]);
}

// An index on the second half of a pair gives that low surrogate's own value; the method does not
// step back to the pair's start. The range check for both returns is the one inside
// IsSurrogatePairAt.
std::int32_t CodePoints::ConvertAt(std::u16string_view text, std::int32_t index) {
  if (IsSurrogatePairAt(text, index)) {
    const auto i = static_cast<std::size_t>(index);
    return FromSurrogates(text[i], text[i + 1]);
  }
  return text[static_cast<std::size_t>(index)];
}

std::int32_t CodePoints::Count(std::u16string_view text) {
  CodePointEnumerator walk{std::u16string(text)};
  std::int32_t count = 0;
  while (walk.MoveNext()) ++count;
  return count;
}

std::u16string CodePoints::TrimAtNul(std::u16string_view text) {
  CodePointEnumerator walk{std::u16string(text)};
  std::u16string out;
  // MoveNext has to run first, because get_Current throws while the position is 0. The NUL ends
  // the loop before it is appended.
  while (walk.MoveNext() && walk.get_Current() != 0) {
    const std::int32_t cp = walk.get_Current();
    // Lone surrogates are kept as they are, not replaced.
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      out += ToString(cp);
    }
  }
  return out;
}

bool UnicodeRanges::IsHebrew(std::int32_t unit) {
  const auto c = static_cast<std::uint16_t>(unit);
  return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F);
}

bool UnicodeRanges::IsArabic(std::int32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

bool UnicodeRanges::IsCjk(std::int32_t unit) {
  const auto c = static_cast<std::uint16_t>(unit);
  return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

void CodePointEnumerator::SetText(std::u16string text) {
  text_ = std::move(text);
  position_ = 0;
  start_ = 0;
}

// The caller must have checked that position_ lies inside the text. The index is saved in i before
// position_ advances, by 2 for a pair and by 1 otherwise.
std::int32_t CodePointEnumerator::ReadAtPosition() {
  const auto i = static_cast<std::size_t>(position_);
  if (i + 1 < text_.size() && text::IsHighSurrogate(text_[i]) && text::IsLowSurrogate(text_[i + 1])) {
    position_ += 2;
    return CodePoints::FromSurrogates(text_[i], text_[i + 1]);
  }
  position_ += 1;
  return text_[i];
}

bool CodePointEnumerator::MoveNext() {
  if (pushedBack_ > 0) {
    // Peek has already moved start_ and position_ for this value, so only current_ has to catch up
    // here.
    current_ = pushedBack_;
    pushedBack_ = -1;
    return true;
  }
  // Set before the end test, so after the last code point Start() gives the text's length, while
  // current_ keeps its last value.
  start_ = position_;
  if (static_cast<std::size_t>(position_) >= text_.size()) return false;
  current_ = ReadAtPosition();
  return true;
}

// After a Peek, Start() and Position() describe the value read ahead, while get_Current still
// gives the earlier one.
std::int32_t CodePointEnumerator::Peek() {
  start_ = position_;
  pushedBack_ = static_cast<std::size_t>(position_) >= text_.size() ? -1 : ReadAtPosition();
  return pushedBack_;
}

void CodePointEnumerator::Reset() {
  position_ = 0;
  start_ = 0;
}

std::int32_t CodePointEnumerator::CurrentOrThrow() const {
  // Position 0 stands for "not started", so this also throws after Reset, and for an empty text
  // even once MoveNext has returned false.
  if (position_ == 0) throw InvalidOperationException("Enumeration has not started. Call MoveNext.");
  return current_;
}

}  // namespace torvi
