#pragma once
// The page's lines as Tesseract's layout analysis finds them on the whole page, and
// the lines read in strips put back onto them. A strip read on its own loses the order
// of the page's columns, and a strip of a few lines can show the analysis a column gap
// that the whole page does not have (a narrow white channel running down those
// lines): each of those lines is then read as two, cut at the same place. So the words
// read in the strips are gathered onto the whole page's lines, in its reading order,
// with a word cut at such a gap joined again.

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

// An image of some of the page's lines alone: their pixels, each line with a small
// margin for the ink the analysis left outside its box, on a white ground a border
// larger than their bounds, and where that lies on the page (the border may reach past
// the page's edge). Anything else the bounds cover is left out, as the whole page's
// analysis left it out of those lines.
PageStrip LinesImage(const Pix* page, const std::vector<LineBox>& lines);

// The bounds of the lines.
LineBox BoundsOf(const std::vector<LineBox>& lines);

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

// Drops the words whose middle lies in area, and the lines left without words; a line
// that keeps only some of its words gets their bounds, mean score and joined texts.
void ForgetWordsWithin(std::vector<ReadLine>& lines, const LineBox& area);

}  // namespace torvi::engine
