#pragma once
// The WMF mapping: the fixed mapping modes are measured in points (1/72 inch) against
// the picture size, the viewport is fixed by the picture (WMF records can't move or
// size it), and a device scale turns the header's resolution into 96-dpi units. Starts
// anisotropic with window and viewport both on the picture.

#include "metafile/playback/page_transform.h"

namespace torvi::metafile {

class WmfPageTransform final : public PageTransform {
 public:
  // Points per logical unit of the fixed modes.
  static constexpr float kTwips = 72.0f / 1440.0f;
  static constexpr float kHiEnglish = 72.0f * 0.001f;
  static constexpr float kLoEnglish = 72.0f * 0.01f;
  static constexpr float kHiMetric = 72.0f / 2540.0f;
  static constexpr float kLoMetric = 72.0f / 254.0f;

  WmfPageTransform(PointF pictureOrigin, SizeF pictureExtent, PointF deviceScale, SizeF pictureSize);

  void ApplyTwips() override { ApplyUnits(kTwips); }
  void ApplyHiEnglish() override { ApplyUnits(kHiEnglish); }
  void ApplyLoEnglish() override { ApplyUnits(kLoEnglish); }
  void ApplyHiMetric() override { ApplyUnits(kHiMetric); }
  void ApplyLoMetric() override { ApplyUnits(kLoMetric); }
  void ApplyText() override;
  void ApplyIsotropic() override { ApplyLoMetric(); }
  void SetWindowExt(SizeF extent) override;
  // WMF playback keeps the viewport: these change nothing and tell nobody.
  void SetViewportExt(SizeF) override {}
  void SetViewportOrg(PointF) override {}
  void ScaleViewportExt(const ExtentScale& scale) override;

  // Sets the window extent to e, corrected so that its aspect equals the viewport's.
  void IsotropicWindowAdjust(SizeF e);

  PointF DeviceScale() const { return scale_; }

 private:
  void ApplyUnits(float pointsPerUnit);
  void ScaleViewportByDevice();

  PointF scale_;
  SizeF picture_;
};

}  // namespace torvi::metafile
