#pragma once
// A font's line metrics at a size, and the advance of a character at a size, for
// horizontal or vertical text.

#include <cstdint>
#include <string>

#include "fonts/program/font_program.h"

namespace torvi::fonts {

class FontLineMetrics {
 public:
  virtual ~FontLineMetrics() = default;

  // The advance of the code at size, plus the family's letter spacing when it has one.
  float GetWidth(std::int32_t code, float size) const;
  // The design advance of the code's glyph (the default glyph when none) at size.
  virtual float Width(std::int32_t code, float size) const = 0;

  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float Height() const { return height_; }
  float LineSpacing() const { return lineSpacing_; }
  void SetAscent(float value) { ascent_ = value; }
  void SetDescent(float value) { descent_ = value; }
  void SetHeight(float value) { height_ = value; }
  void SetLineSpacing(float value) { lineSpacing_ = value; }
  bool HasLetterSpacing() const { return hasLetterSpacing_; }
  float LetterSpacing() const { return letterSpacing_; }
  const FontProgram& Font() const { return *font_; }

  // The letter-spacing factor of a family (compared with case), or 0.
  static double LetterSpacingOf(const std::u16string& family);

 protected:
  // useLetterSpacing: apply the family's letter spacing; adjustCjk: give CJK fonts
  // room above and below the em box.
  FontLineMetrics(FontProgramPtr font, float size, bool useLetterSpacing, bool adjustCjk);

  const GlyphRecord& GlyphOf(std::int32_t code) const;
  float ToSize(std::int32_t designUnits, float size) const;

 private:
  void SetScaled(std::int32_t ascent, std::int32_t descent, std::int32_t lineSpacing, float size);
  void SetAdjusted(std::int32_t ascent, std::int32_t descent, float size);

  FontProgramPtr font_;
  float letterSpacing_ = 0;
  float ascent_ = 0;
  float descent_ = 0;
  float lineSpacing_ = 0;
  float height_ = 0;
  bool hasLetterSpacing_ = false;
};

class HorizontalFontMetrics final : public FontLineMetrics {
 public:
  HorizontalFontMetrics(FontProgramPtr font, float size, bool useLetterSpacing, bool adjustCjk)
      : FontLineMetrics(std::move(font), size, useLetterSpacing, adjustCjk) {}
  float Width(std::int32_t code, float size) const override { return ToSize(GlyphOf(code).advanceWidth, size); }
};

class VerticalFontMetrics final : public FontLineMetrics {
 public:
  VerticalFontMetrics(FontProgramPtr font, float size, bool useLetterSpacing, bool adjustCjk)
      : FontLineMetrics(std::move(font), size, useLetterSpacing, adjustCjk) {}
  float Width(std::int32_t code, float size) const override { return ToSize(GlyphOf(code).verticalAdvance, size); }
};

}  // namespace torvi::fonts
