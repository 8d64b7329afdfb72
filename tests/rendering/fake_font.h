/*
 * Holds one metrics record and answers font queries from it, so tests can predict widths and line
 * positions by arithmetic; resizing yields a separate font, while scaling changes this one.
 */
#pragma once
// A font with fixed metrics for the text-run tests: every character is 5 units wide per
// 10 units of size. The font layer's sized fonts provide the same interface for real.

#include <memory>
#include <string>

#include "imaging/drawing/text_run_font.h"

namespace torvi::imaging::testing {

// Descent and strikeout are lengths at the given size, not ratios: setting only size to 40 leaves
// descent at 4.
struct FakeFontMetrics {
  float size = 20;
  std::int32_t style = 0;
  float descent = 4;
  float strikeout = 6;
  bool cjk = false;
  bool italicProgram = false;
};

class FakeFont final : public TextRunFont {
 public:
  explicit FakeFont(FakeFontMetrics metrics) : m_(metrics) {}
  static std::unique_ptr<FakeFont> Make(FakeFontMetrics metrics = {}) { return std::make_unique<FakeFont>(metrics); }

  float Size() const override { return m_.size; }
  std::int32_t Style() const override { return m_.style; }
  // Scales from the current size, which must not be zero: 20 to 10 turns descent 4 into 2 and
  // strikeout 6 into 3. The new font's scaleCalls starts at 0.
  std::unique_ptr<TextRunFont> WithSize(float size) const override {
    FakeFontMetrics copy = m_;
    copy.strikeout = m_.strikeout * size / m_.size;
    copy.descent = m_.descent * size / m_.size;
    copy.size = size;
    return std::make_unique<FakeFont>(copy);
  }
  void ScaleBy(float f) override {
    m_.size *= f;
    m_.descent *= f;
    m_.strikeout *= f;
    ++scaleCalls;
  }
  // Counts UTF-16 units, so a surrogate pair is two characters wide: 20 at size 20.
  float MeasureText(std::u16string_view text) const override { return static_cast<float>(text.size()) * m_.size / 2; }
  float Height() const override { return m_.size * 1.2f; }
  std::u16string MapText(std::u16string_view text) const override { return std::u16string(text); }
  float Descent() const override { return m_.descent; }
  float StrikeoutPosition() const override { return m_.strikeout; }
  bool IsCjk() const override { return m_.cjk; }
  bool IsItalicProgram() const override { return m_.italicProgram; }

  int scaleCalls = 0;

 private:
  FakeFontMetrics m_;
};

}  // namespace torvi::imaging::testing
