#pragma once
// A canvas on a bitmap with the settings image drawing needs: the resolution it was
// last scaled for, sampling and anti-aliasing, and a typeface cache for its text.

#include <memory>

#include "foundation/object.h"
#include "imaging/image/bitmap.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_shader.h"
#include "rendering/text/typeface_cache.h"

namespace torvi::rendering {

struct CanvasSettings {
  std::int32_t reserved = 1;
  sk::FilterMode filterMode = sk::FilterMode::kLinear;
  sk::MipmapMode mipmapMode = sk::MipmapMode::kLinear;
  bool textAntiAlias = true;
  bool imageAntiAlias = true;
  float cubicB = 1.0f / 3;
  float cubicC = 1.0f / 3;

  // Linear filtering with linear mipmap blending.
  static sk::SamplingOptions DefaultSampling() { return {sk::FilterMode::kLinear, sk::MipmapMode::kLinear}; }
  sk::SamplingOptions Sampling() const { return {filterMode, mipmapMode}; }
};

class BitmapCanvas : public Object {
 public:
  // The bitmap must outlive the canvas.
  explicit BitmapCanvas(sk::Bitmap& bitmap);
  ~BitmapCanvas() override { Release(); }
  BitmapCanvas(const BitmapCanvas&) = delete;
  BitmapCanvas& operator=(const BitmapCanvas&) = delete;

  sk::Canvas* Canvas() { return canvas_.get(); }
  TypefaceCache* Typefaces() { return typefaces_.get(); }
  CanvasSettings& Settings() { return settings_; }
  // The image whose bitmap is drawn on, borrowed; its resolution drives SyncResolution.
  imaging::Image* targetImage = nullptr;
  float ResolutionX() const { return resolutionX_; }
  float ResolutionY() const { return resolutionY_; }

  // The source part of the image's pixels into the destination (x, y, width, height).
  void DrawImage(const imaging::Image& image, Rectangle destination, Rectangle source);
  // Scales the canvas once for a target resolution other than 96 dpi: the scale is set
  // from the resolution, not multiplied onto an earlier one.
  void SyncResolution();
  void Release();
  void Dispose() { Release(); }

 private:
  std::unique_ptr<sk::Canvas> canvas_;
  std::unique_ptr<TypefaceCache> typefaces_;
  CanvasSettings settings_;
  float resolutionX_ = 96;
  float resolutionY_ = 96;
};

}  // namespace torvi::rendering
