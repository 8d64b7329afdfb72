#pragma once
// A line end drawn from a path of its own (the custom caps of EMF+ pens), in units of
// the line width.

#include <cstdint>
#include <memory>

#include "foundation/object.h"
#include "imaging/drawing/vector_path.h"

namespace torvi::imaging {

class CustomLineCap : public Object {
 public:
  static constexpr std::int32_t kPathCap = 0;
  static constexpr std::int32_t kNoCap = 1;

  std::int32_t kind = kPathCap;
  float widthScale = 1;
  std::shared_ptr<VectorPath> path;  // required for a path cap
  float inset = 0;                   // how far the cap reaches back along the line
  bool fill = false;                 // filled with the pen's brush, else stroked
};

}  // namespace torvi::imaging
