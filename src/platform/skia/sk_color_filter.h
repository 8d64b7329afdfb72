#pragma once
// Colour filters, applied to each source colour before it is blended: the 4x5 colour
// matrix and the blend of a fixed colour in destination-in mode.

#include <array>
#include <memory>

#include "foundation/object.h"
#include "platform/skia/sk_image_info.h"

namespace torvi::sk {

// Numbered as the callers store them; only the modes named in comments are drawn.
enum class BlendMode : std::int32_t {
  kClear = 0,
  kSrc = 1,
  kDst = 2,
  kSrcOver = 3,  // paints
  kDstOver = 4,
  kSrcIn = 5,
  kDstIn = 6,  // colour filters
};

class ColorFilter : public Object {
 public:
  // Rows R, G, B, A of five values each: four factors on the unpremultiplied input
  // channels in 0..1 and a translation in 0..1. Results are clamped to 0..1.
  static std::shared_ptr<ColorFilter> MakeMatrix(const std::array<float, 20>& rowMajor);
  // The colour blended onto each source colour. kDstIn keeps the source colour and
  // multiplies its alpha by the colour's alpha; other modes give null.
  static std::shared_ptr<ColorFilter> MakeBlend(Color color, BlendMode mode);

  // One unpremultiplied colour through the filter.
  Color FilterColor(Color color) const;

 private:
  ColorFilter() = default;

  bool isMatrix_ = false;
  std::array<float, 20> matrix_{};
  Color blendColor_ = 0;
};

}  // namespace torvi::sk
