#pragma once
// Code points over UTF-16 text: conversions, a walking enumerator with one value of
// look-ahead, and the script range tests that detect right-to-left and CJK text.
// An unpaired surrogate counts as a code point of its own value.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvi {

class CodePoints {
 public:
  // One unit, or the surrogate pair for U+10000 and above; outside 0..0x10FFFF fails.
  static std::u16string ToString(std::int32_t codePoint);
  static std::int32_t Utf16Length(std::int32_t codePoint);
  static std::int32_t FromSurrogates(std::int32_t high, std::int32_t low);
  // Whether a high and a low surrogate start at index; index must lie in the text.
  static bool IsSurrogatePairAt(std::u16string_view text, std::int32_t index);
  static std::int32_t ConvertAt(std::u16string_view text, std::int32_t index);
  static std::int32_t Count(std::u16string_view text);
  // The text up to, not including, its first U+0000.
  static std::u16string TrimAtNul(std::u16string_view text);
};

class UnicodeRanges {
 public:
  // Tested on the low 16 bits of the argument, so U+10590 counts as Hebrew.
  static bool IsHebrew(std::int32_t unit);
  static bool IsArabic(std::int32_t codePoint);
  static bool IsCjk(std::int32_t unit);
};

class CodePointEnumerator {
 public:
  CodePointEnumerator() = default;
  explicit CodePointEnumerator(std::u16string text) { SetText(std::move(text)); }

  void SetText(std::u16string text);
  // A pushed-back value above 0 is returned first; U+0000 is never pushed back.
  bool MoveNext();
  // Reads the next code point ahead into the push-back slot and returns it (-1 at the
  // end); the next MoveNext returns it.
  std::int32_t Peek();
  // Back to the start of the text; the current value and the push-back slot stay.
  void Reset();
  CodePointEnumerator& GetEnumerator() { return *this; }
  void Dispose() {}

  // Fails before the first MoveNext.
  std::int32_t get_Current() const { return CurrentOrThrow(); }
  std::int32_t CurrentOrThrow() const;
  // The UTF-16 index where the current code point starts.
  std::int32_t Start() const { return start_; }
  std::int32_t Position() const { return position_; }

 private:
  std::int32_t ReadAtPosition();

  std::u16string text_;
  std::int32_t position_ = 0;
  std::int32_t start_ = 0;
  std::int32_t current_ = 0;
  std::int32_t pushedBack_ = -1;
};

}  // namespace torvi
