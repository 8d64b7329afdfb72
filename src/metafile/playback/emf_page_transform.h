#pragma once
// The EMF mapping: the fixed mapping modes are measured against the reference device
// of the EMF header, in pixels, millimetres and micrometres. Starts in the text mode
// (one logical unit is one device pixel).

#include "metafile/playback/page_transform.h"

namespace torvi::metafile {

class EmfPageTransform final : public PageTransform {
 public:
  // Millimetres per logical unit of the fixed modes.
  static constexpr float kTwips = 0.017638888f;
  static constexpr float kHiEnglish = 0.0254f;
  static constexpr float kLoEnglish = 0.254f;
  static constexpr float kHiMetric = 0.01f;
  static constexpr float kLoMetric = 0.1f;

  EmfPageTransform(Size devicePixels, Size deviceMillimeters, Size deviceMicrometers);

  void ApplyTwips() override { ApplyUnits(kTwips); }
  void ApplyHiEnglish() override { ApplyUnits(kHiEnglish); }
  void ApplyLoEnglish() override { ApplyUnits(kLoEnglish); }
  void ApplyHiMetric() override { ApplyUnits(kHiMetric); }
  void ApplyLoMetric() override { ApplyUnits(kLoMetric); }
  void ApplyText() override;
  void ApplyIsotropic() override;
  void SetWindowExt(SizeF extent) override;
  void SetViewportExt(SizeF extent) override;

  // Shrinks one viewport extent so that |x| / |y| equals the factor; a factor that is
  // zero or not finite (a degenerate header or extent) leaves the viewport as it is.
  void IsotropicAdjust(double factor);

 private:
  void ApplyUnits(float millimetersPerUnit);

  Size pixels_;
  Size millimeters_;
  Size micrometers_;
};

}  // namespace torvi::metafile
