/*
 * Builds the two parallel lists of a gradient, stop positions and colours, from a caller's lists.
 * The checks run before anything is stored; a missing stop at 0 or 1 is then made by repeating the
 * first or last colour, so both lists keep the same length.
 */
#include "imaging/drawing/gradient_stops.h"

#include <string>

#include "foundation/errors.h"
#include "foundation/text/number_format.h"
#include "foundation/text/utf.h"

namespace torvi::imaging {
namespace {

std::string FormatFloat(float v) { return text::Utf16ToUtf8(text::FormatSingle(v)); }

}  // namespace

GradientStops::GradientStops(const std::vector<float>* positions, const std::vector<Color>* colors) {
  if (positions == nullptr) throw NullReferenceException("The stop positions are missing.");
  if (colors == nullptr) throw NullReferenceException("The stop colours are missing.");
  if (positions->size() != colors->size()) {
    throw ArgumentException("There must be one colour per stop position.");
  }
  // This check also lets front() and back() be read further down without a test for emptiness.
  if (colors->size() < 2) throw ArgumentException("A gradient needs at least two colours.");
  for (float position : *positions) {
    if (position < 0 || position > 1) {
      throw ArgumentException("A stop position must lie in [0, 1]: " + FormatFloat(position));
    }
  }
  // NaN counts as "not exactly 0" and "not exactly 1".
  const bool leading = !(positions->front() == 0);
  const bool trailing = !(positions->back() == 1);
  // Positions 0.2 and 0.6 with red and blue become 0, 0.2, 0.6, 1 with red, red, blue, blue: 2 + 1
  // + 1 = 4 entries.
  const std::size_t total = positions->size() + (leading ? 1 : 0) + (trailing ? 1 : 0);
  positions_.reserve(total);
  colors_.reserve(total);
  if (leading) {
    positions_.push_back(0);
    colors_.push_back(colors->front());
  }
  positions_.insert(positions_.end(), positions->begin(), positions->end());
  colors_.insert(colors_.end(), colors->begin(), colors->end());
  if (trailing) {
    positions_.push_back(1.0f);
    colors_.push_back(colors->back());
  }
}

}  // namespace torvi::imaging
