#pragma once
// Checked gradient colour stops, normalised to start at position 0 and end at 1 as the
// gradient shaders expect.

#include <vector>

#include "foundation/values/color.h"

namespace torvi::imaging {

class GradientStops {
 public:
  // Throws NullReferenceException for absent lists, ArgumentException for lists of
  // different lengths, fewer than two colours or a position outside [0, 1]. NaN
  // positions pass; the order of the positions is neither checked nor changed.
  GradientStops(const std::vector<float>* positions, const std::vector<Color>* colors);

  const std::vector<float>& Positions() const { return positions_; }
  const std::vector<Color>& Colors() const { return colors_; }

 private:
  std::vector<float> positions_;
  std::vector<Color> colors_;
};

}  // namespace torvi::imaging
