/*
 * Measures the frame of a WMF by playing it through a WmfPlayer and turning the resulting float
 * box into an integer rectangle. The checks depend on their order: infinite sizes come first, then
 * values that are not numbers, then rounding, and the zero and sign tests see the rounded values.
 */
#include "metafile/wmf/wmf_bounds.h"

#include <cmath>
#include <limits>

#include "foundation/errors.h"
#include "metafile/gdi/default_font_source.h"
#include "metafile/player/metafile_player.h"
#include "metafile/wmf/wmf_player.h"

namespace torvi::metafile {

namespace {

std::int32_t RoundToInt(float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));  // halves to even
  if (rounded <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

Rectangle MeasureWmfBounds(const MetafileImage& image) {
  // One font for every request: only sizes matter here.
  RenderOptions options(DefaultFontSource::Instance());
  WmfPlayer player(options, image);
  const RectangleF box = player.MeasureBounds();
  if (std::isinf(box.width) || std::isinf(box.height)) {
    // Nothing was drawn.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    return {kMin, kMin, kMax, kMax};
  }
  if (std::isnan(box.x) || std::isnan(box.y) || std::isnan(box.width) || std::isnan(box.height)) {
    throw InvalidOperationException("The measured bounds of the WMF are not numbers.");
  }
  const Rectangle bounds{RoundToInt(box.x), RoundToInt(box.y), RoundToInt(box.width), RoundToInt(box.height)};
  // Tested after rounding: a box 0.3 wide and high at the origin gets the default size, while the
  // same box at (5, 5) throws below.
  if (bounds.x == 0 && bounds.y == 0 && bounds.width == 0 && bounds.height == 0) {
    return {0, 0, MetafileImage::kDefaultMetafileSize.width, MetafileImage::kDefaultMetafileSize.height};
  }
  if (bounds.width <= 0 || bounds.height <= 0) {
    throw InvalidOperationException("The measured bounds of the WMF have no size.");
  }
  return bounds;
}

}  // namespace torvi::metafile
