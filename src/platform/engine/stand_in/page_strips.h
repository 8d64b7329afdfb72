#pragma once
// A page cut into strips along blank pixel lines, so that parts of it can be read on
// several threads at once: no character is cut, and the strips carry about equal
// shares of the ink, which is what recognition time follows.

#include <vector>

#include "page_image.h"

namespace torvi::engine {

struct PageStrip {
  PixPtr pixels;  // the strip's own copy of its part of the page
  int left = 0;   // where it lies on the page, in the page's pixels
  int top = 0;
};

enum class CutDirection {
  kRows,     // horizontal strips, cut at blank rows: the lines of an upright page
  kColumns,  // vertical strips, cut at blank columns: the lines of a page on its side
};

// Up to `wanted` strips of page, cut at the middle of blank runs between inked lines
// and balanced by ink, the first strip taking firstWeight (0 to 1) times the ink of
// each other one, so that its thread has room for other work. Fewer when the page has
// fewer gaps; one strip, the whole page, when it has none or wanted is 1.
std::vector<PageStrip> CutIntoStrips(const Pix* page, int wanted, CutDirection direction, double firstWeight = 1.0);

}  // namespace torvi::engine
