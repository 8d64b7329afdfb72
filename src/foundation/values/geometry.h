#pragma once
// The integer and float geometry values: points, sizes and rectangles. The OCR results
// use Rectangle for block boxes; the geometry exports give all six their operations.

#include <cstdint>

namespace torvi {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct PointF {
  float x = 0;
  float y = 0;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct SizeF {
  float width = 0;
  float height = 0;
};

struct Rectangle {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct RectangleF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

}  // namespace torvi
