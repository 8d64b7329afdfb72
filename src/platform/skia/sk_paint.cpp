/*
 * Checks the blend mode before storing it, so a throwing call leaves the paint unchanged.
 */
#include "platform/skia/sk_paint.h"

#include "foundation/errors.h"

namespace torvi::sk {

void Paint::SetBlendMode(BlendMode mode) {
  if (mode != BlendMode::kSrcOver) throw NotSupportedException("Only source-over blending is supported by paints.");
  blendMode_ = mode;
}

}  // namespace torvi::sk
