#pragma once
// The picture frame of a standard WMF, which has no placeable header to state one: the
// whole metafile is played into a bounds-only target.

#include "foundation/values/geometry.h"
#include "metafile/image/metafile_image.h"

namespace torvi::metafile {

// The first window extent at the origin, else the box of everything drawn, rounded
// (halves to even, saturating). A drawing that draws nothing gives (-2^31, -2^31,
// 2^31 - 1, 2^31 - 1); a box of all zeros gives the default size. A box without
// size (zero or negative width or height, or not a number) is an
// InvalidOperationException, and errors of the playback reach the caller.
Rectangle MeasureWmfBounds(const MetafileImage& image);

}  // namespace torvi::metafile
