#pragma once
// The page's layout as Tesseract's analysis finds it on the whole page, and the page
// shared out by it: a part of a page read on its own can show the analysis a column
// gap that the whole page does not have (a narrow white channel running down a few
// lines), and it loses the order of columns. So the layout is found once on the whole
// page, and the threads then read runs of its lines, each run's lines kept within
// their block and read as one block, where no column is looked for.

#include <vector>

#include "page_image.h"
#include "page_strips.h"

namespace tesseract {
class TessBaseAPI;
}

namespace torvi::engine {

struct LineBox {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
};

// One text line of the page, in the page's reading order.
struct PageLine {
  int block = 0;          // the analysis' text block it belongs to, numbered in reading order
  bool vertical = false;  // the block's lines run top to bottom (Chinese or Japanese set vertically)
  LineBox box;
};

// The text lines that api's whole-page analysis (PSM_AUTO) finds on page, in reading
// order. Image, rule and other non-text regions are left out. api is left cleared.
std::vector<PageLine> FindTextLines(tesseract::TessBaseAPI& api, const Pix* page);

// Consecutive lines of one block, read together.
struct LinePiece {
  bool vertical = false;
  std::vector<LineBox> lines;
};

// lines cut into at most `wanted` runs of consecutive lines with about equal shares of
// the reading work (which follows the characters a line holds: its length over its
// height), each run cut further where a block ends. Runs without lines are left out,
// so fewer come back when the page has fewer lines.
std::vector<std::vector<LinePiece>> ShareLines(const std::vector<PageLine>& lines, int wanted);

// The piece's own image: its lines' pixels, each with a small margin for the ink the
// analysis left outside its box, on a white ground of the size of their bounds, and
// where that lies on the page. Anything else the bounds cover (another block, an
// image, noise) is left out, as the whole page's analysis left it out of the piece.
PageStrip PieceImage(const Pix* page, const LinePiece& piece);

}  // namespace torvi::engine
