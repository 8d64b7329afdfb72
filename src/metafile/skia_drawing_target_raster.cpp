// Raster operations of the element drawing target: images combined with the pixels
// already drawn.
#include "foundation/errors.h"
#include "metafile/skia_drawing_target.h"

namespace torvi::metafile {

void SkiaDrawingTarget::DrawImageRop(RectangleF, RectangleF, ImageBytes, std::int32_t) {
  throw NotImplementedException("Raster operations are not built yet.");
}

}  // namespace torvi::metafile
