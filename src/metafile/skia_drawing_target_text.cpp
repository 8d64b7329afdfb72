// Metafile text output of the element drawing target.
#include "foundation/errors.h"
#include "metafile/skia_drawing_target.h"

namespace torvi::metafile {

void SkiaDrawingTarget::DrawText(PointF, const std::u16string&, const PointList*, std::int32_t, float, float,
                                 const imaging::VectorPath*) {
  throw NotImplementedException("Metafile text output is not built yet.");
}

}  // namespace torvi::metafile
