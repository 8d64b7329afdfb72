#pragma once
// A font program at a size with the requested style: the font text runs, text layout
// and the drawing surface carry. Its metrics are converted to the size once; the line
// metrics are made on first use.

#include <array>
#include <cstdint>
#include <memory>

#include "fonts/metrics/font_line_metrics.h"
#include "fonts/program/font_program.h"
#include "imaging/drawing/text_run_font.h"

namespace torvi::fonts {

// Owned by the one text element that carries it; not shared between threads.
class SizedFont final : public imaging::TextRunFont {
 public:
  // A null font is an ArgumentNullException.
  SizedFont(float size, std::int32_t style, FontProgramPtr font, bool vertical, bool adjustCjk, bool thirdFlag);

  // The line metrics, made once: vertical or horizontal as the font is. Letter spacing
  // is used when bold is asked of a face that is not bold by itself.
  FontLineMetrics& GetNativeFont() const;
  // Scales the size and every size-dependent metric in place (the ratios stay).
  void ScaleBy(float factor) override;
  float DesignToSize(std::int32_t designUnits) const;

  // What a text run asks of its font.
  float Size() const override { return size_; }
  std::int32_t Style() const override { return style_; }
  std::unique_ptr<imaging::TextRunFont> WithSize(float size) const override;
  // The advances of the text at the size, without kerning.
  float MeasureText(std::u16string_view text) const override;
  float Height() const override { return GetNativeFont().Height(); }
  std::u16string MapText(std::u16string_view text) const override { return font_->ToFontCharacters(text); }
  float Descent() const override { return GetNativeFont().Descent(); }
  float StrikeoutPosition() const override { return strikeoutPosition_; }
  bool IsCjk() const override { return font_->cjk; }
  bool IsItalicProgram() const override { return (font_->style & kStyleItalic) != 0; }

  const FontProgram& Font() const { return *font_; }
  const FontProgramPtr& FontPtr() const { return font_; }
  float ExternalLeading() const { return externalLeading_; }
  float StrikeoutSize() const { return strikeoutSize_; }
  float WidthRatio() const { return widthRatio_; }
  float SpaceRatio() const { return spaceRatio_; }
  bool Vertical() const { return vertical_; }
  bool AdjustCjk() const { return adjustCjk_; }
  bool ThirdFlag() const { return thirdFlag_; }
  bool Scaled() const { return scaled_; }
  const std::array<std::int32_t, 4>& CachedValues() const { return cached_; }
  const std::array<float, 2>& FurtherMetrics() const { return further_; }

 private:
  FontProgramPtr font_;
  mutable std::unique_ptr<FontLineMetrics> lineMetrics_;  // made on first use
  std::int32_t style_;
  float size_;
  std::array<std::int32_t, 4> cached_{-1, -1, -1, -1};  // -1: not computed
  float externalLeading_ = 0;
  float strikeoutPosition_ = 0;
  float strikeoutSize_ = 0;
  std::array<float, 2> further_{0, 0};
  float widthRatio_ = 0;
  float spaceRatio_ = 0;
  bool vertical_;
  bool adjustCjk_;
  bool thirdFlag_;
  bool scaled_ = false;
};

}  // namespace torvi::fonts
