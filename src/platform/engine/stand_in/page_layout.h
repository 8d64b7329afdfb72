#pragma once
// The page's lines as Tesseract's layout analysis finds them on the whole page, the
// page shared out by them, and the lines read put back onto them. A part of a page
// read on its own loses the order of the page's columns, and a part of a few lines
// can show the analysis a column gap that the whole page does not have (a narrow
// white channel running down those lines): each of those lines is then read as two,
// cut at the same place. So the layout is found once on the whole page, the threads
// read runs of a block's lines, and the words they read are gathered onto the whole
// page's lines, in its reading order, with a word cut at such a gap joined again.

#include <string>
#include <vector>

#include "page_strips.h"

namespace tesseract {
class TessBaseAPI;
}

struct Pix;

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
  bool table = false;     // the block is a table, whose rows are read together
  bool vertical = false;  // its block's lines run top to bottom (Chinese or Japanese set vertically)
  LineBox box;
};

// The text lines that api's whole-page analysis (PSM_AUTO) finds on page, in reading
// order. Image, rule and other non-text regions are left out. api is left cleared.
std::vector<PageLine> FindTextLines(tesseract::TessBaseAPI& api, const Pix* page);

// Consecutive lines of one block, read together.
struct LinePiece {
  bool vertical = false;  // the block's lines run top to bottom
  std::vector<LineBox> lines;
};

// lines cut into at most `wanted` runs of consecutive lines with about equal shares of
// the reading work (which follows the characters a line holds: its length over its
// thickness), each run cut further where a block ends. A table stays in one run, and
// so does a block's run of fewer than kMinLinesPerStrip lines (page_strips.h), which
// the analysis reads worse alone. Runs without lines are left out, so fewer come back
// when the page has fewer lines.
std::vector<std::vector<LinePiece>> ShareLines(const std::vector<PageLine>& lines, int wanted);

// The piece's own image: its lines' pixels, each with a small margin for the ink the
// analysis left outside its box, on a white ground a border larger than their bounds,
// and where that lies on the page (the border may reach past the page's edge).
// Anything else the bounds cover (another block, an image, noise) is left out, as the
// whole page's analysis left it out of the piece.
PageStrip PieceImage(const Pix* page, const LinePiece& piece);

// What recognition read, in the page's pixels: a line, its words, their characters.
struct ReadItem {
  LineBox box;
  double score = 0;  // 0 to 1
  std::string text;  // UTF-8
};
struct ReadWord : ReadItem {
  std::vector<ReadItem> characters;
};
struct ReadLine : ReadItem {
  std::vector<ReadWord> words;
};

// The read lines gathered onto the page's lines: each word goes to the page line its
// box overlaps most, the page lines keep the page's order, and within one the words
// run in reading direction. Two neighbouring words that came from different read
// lines are one word when the gap between them is narrower than half the line's
// narrowest word space (a tenth of its height when it has none). A page line that
// takes one read line whole keeps that line as it was read; one gathered from several
// gets their words' bounds, mean score and texts joined by spaces. Words that overlap
// no page line keep their read lines, after the page's. Without page lines, the read
// lines come back as they are.
std::vector<ReadLine> OntoPageLines(std::vector<ReadLine> read, const std::vector<PageLine>& pageLines);

}  // namespace torvi::engine
