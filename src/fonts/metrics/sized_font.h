#pragma once
// A font program at a size with the requested style: the font text runs, text layout
// and the drawing surface carry. Its metrics are converted to the size once; the line
// metrics are made on first use.

#include <array>
#include <cstdint>
#include <memory>

#include "fonts/metrics/font_line_metrics.h"
#include "fonts/program/font_program.h"

namespace torvi::fonts {

class SizedFont {
 public:
  // A null font is an ArgumentNullException.
  SizedFont(float size, std::int32_t style, FontProgramPtr font, bool vertical, bool adjustCjk, bool thirdFlag);

  // The line metrics, made once: vertical or horizontal as the font is. Letter spacing
  // is used when bold is asked of a face that is not bold by itself.
  FontLineMetrics& GetNativeFont();
  // Scales the size and every size-dependent metric in place (the ratios stay).
  void ScaleBy(float factor);
  float DesignToSize(std::int32_t designUnits) const;

  const FontProgram& Font() const { return *font_; }
  const FontProgramPtr& FontPtr() const { return font_; }
  std::int32_t Style() const { return style_; }
  float Size() const { return size_; }
  float ExternalLeading() const { return externalLeading_; }
  float StrikeoutPosition() const { return strikeoutPosition_; }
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
  std::unique_ptr<FontLineMetrics> lineMetrics_;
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
