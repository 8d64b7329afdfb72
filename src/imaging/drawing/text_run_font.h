#pragma once
// What a text run needs of its font: a font program at a size with requested style
// bits. It sits below fonts so that the font layer's sized fonts can implement it; the
// element tree above only talks to this.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/object.h"

namespace torvi::imaging {

enum FontStyleBits : std::int32_t {
  kFontBold = 1,
  kFontItalic = 2,
  kFontUnderline = 4,
  kFontStrikeout = 8,
};

class TextRunFont : public Object {
 public:
  // The em size in the caller's units.
  virtual float Size() const = 0;
  // The requested style bits.
  virtual std::int32_t Style() const = 0;
  // The same font program and style bits at another size.
  virtual std::unique_ptr<TextRunFont> WithSize(float size) const = 0;
  // Multiplies the size and the metrics taken from it by f, in place.
  virtual void ScaleBy(float f) = 0;

  // The advance width of the text at the size.
  virtual float MeasureText(std::u16string_view text) const = 0;
  // The line height of the font at the size.
  virtual float Height() const = 0;
  // The text as the font program maps its characters.
  virtual std::u16string MapText(std::u16string_view text) const = 0;
  // The line-metric descent, scaled to the size.
  virtual float Descent() const = 0;
  // The strikeout position above the baseline, scaled to the size.
  virtual float StrikeoutPosition() const = 0;
  // Whether the font program is a CJK font, and whether it is itself italic.
  virtual bool IsCjk() const = 0;
  virtual bool IsItalicProgram() const = 0;
};

}  // namespace torvi::imaging
