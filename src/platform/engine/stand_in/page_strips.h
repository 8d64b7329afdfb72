#pragma once
// A page cut into strips along blank pixel lines, so that it can be read and its
// direction judged on several threads at once: no character is cut, and the strips
// carry about equal shares of the ink, which is what the work follows.

#include <cstddef>
#include <vector>

#include "page_image.h"

namespace torvi::engine {

struct PageStrip {
  PixPtr pixels;  // the strip's own copy of its part of the page
  int left = 0;   // where it lies on the page, in the page's pixels
  int top = 0;
};

// Inked lines each strip gets at least: the engine's layout analysis reads a strip of
// one or two lines worse than the same lines on the whole page, and the orientation
// detector finds too few shapes in it to score, so a short page stays whole.
constexpr std::size_t kMinLinesPerStrip = 4;

enum class CutDirection {
  kRows,     // horizontal strips, cut at blank rows: the lines of an upright page
  kColumns,  // vertical strips, cut at blank columns: the lines of a page on its side
};

// How many inked lines (runs of rows, or of columns, with ink between blank ones) the
// page has; 0 for a blank page.
std::size_t InkedLines(const Pix* page, CutDirection direction);

// Up to `wanted` strips of page, cut at the middle of blank runs between inked lines
// and balanced by ink, the first strip taking firstWeight (0 to 1) times the ink of
// each other one, so that its thread has room for other work. Fewer when the page has
// fewer gaps; one strip, the whole page, when it has none or wanted is 1.
std::vector<PageStrip> CutIntoStrips(const Pix* page, int wanted, CutDirection direction, double firstWeight = 1.0);

}  // namespace torvi::engine
