#include "page_layout.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/pageiterator.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "tesseract_pool.h"

namespace torvi::engine {
namespace {

// The share of a page line's thickness below which a gap between two of its words
// joins them when the line shows no word space of its own to compare with.
constexpr int kJoinGapDivisor = 10;
// The least margin kept around a line's box, in pixels, and the share of the line's
// thickness it grows to: a dot or an accent the analysis did not count as part of the
// line stays with it, while the neighbouring lines stay out.
constexpr int kMinLineMargin = 3;
constexpr int kLineMarginDivisor = 8;
// White an image of some lines keeps around them, in pixels: the analysis reads text
// that touches the image's edge worse than text with a margin, as on the page.
constexpr int kLinesBorder = 10;

std::int64_t Overlap(const LineBox& a, const LineBox& b) {
  const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

LineBox Union(const LineBox& a, const LineBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

LineBox Grown(const LineBox& box, const Pix* page) {
  const int thickness = std::min(box.right - box.left, box.bottom - box.top);
  const int margin = std::max(kMinLineMargin, thickness / kLineMarginDivisor);
  return {std::max(0, box.left - margin), std::max(0, box.top - margin),
          std::min(static_cast<int>(pixGetWidth(page)), box.right + margin),
          std::min(static_cast<int>(pixGetHeight(page)), box.bottom + margin)};
}

// A word's place in the read lines.
struct WordAt {
  std::size_t line = 0;
  std::size_t word = 0;
};

// One line of the given words, in their order: their bounds, their mean score and
// their texts joined by spaces.
ReadLine LineOf(std::vector<ReadWord> words) {
  ReadLine line;
  if (words.empty()) return line;
  line.box = words.front().box;
  double scores = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    line.box = Union(line.box, words[i].box);
    scores += words[i].score;
    line.text += (i == 0 ? "" : " ") + words[i].text;
  }
  line.score = scores / static_cast<double>(words.size());
  line.words = std::move(words);
  return line;
}

// Appends b's text, characters and bounds to a; the score is the characters' mean.
void Join(ReadWord& a, ReadWord&& b) {
  const double countA = static_cast<double>(std::max<std::size_t>(1, a.characters.size()));
  const double countB = static_cast<double>(std::max<std::size_t>(1, b.characters.size()));
  a.score = (a.score * countA + b.score * countB) / (countA + countB);
  a.box = Union(a.box, b.box);
  a.text += b.text;
  for (ReadItem& character : b.characters) a.characters.push_back(std::move(character));
}

// The page line's words gathered from the read lines, in reading direction, with the
// words that a column cut apart joined again.
ReadLine Gathered(std::vector<ReadLine>& read, std::vector<WordAt> placed, const PageLine& pageLine) {
  const auto start = [&](const LineBox& box) { return pageLine.vertical ? box.top : box.left; };
  const auto end = [&](const LineBox& box) { return pageLine.vertical ? box.bottom : box.right; };
  const auto box = [&](const WordAt& at) -> const LineBox& { return read[at.line].words[at.word].box; };
  std::stable_sort(placed.begin(), placed.end(),
                   [&](const WordAt& a, const WordAt& b) { return start(box(a)) < start(box(b)); });

  // The line's own word space: the narrowest gap between two words read together.
  int narrowest = std::numeric_limits<int>::max();
  for (std::size_t i = 1; i < placed.size(); ++i) {
    const int gap = start(box(placed[i])) - end(box(placed[i - 1]));
    if (placed[i].line == placed[i - 1].line && gap > 0) narrowest = std::min(narrowest, gap);
  }
  const int thickness =
      pageLine.vertical ? pageLine.box.right - pageLine.box.left : pageLine.box.bottom - pageLine.box.top;
  const int joinBelow = narrowest != std::numeric_limits<int>::max() ? narrowest / 2 : thickness / kJoinGapDivisor;

  std::vector<ReadWord> words;
  std::size_t lastLine = 0;
  for (const WordAt& at : placed) {
    ReadWord& word = read[at.line].words[at.word];
    if (!words.empty() && at.line != lastLine && start(word.box) - end(words.back().box) < joinBelow) {
      Join(words.back(), std::move(word));
    } else {
      words.push_back(std::move(word));
    }
    lastLine = at.line;
  }
  return LineOf(std::move(words));
}

}  // namespace

std::vector<PageLine> FindTextLines(tesseract::TessBaseAPI& api, const Pix* page) {
  ClearAfterCall clear{api};
  api.SetPageSegMode(tesseract::PSM_AUTO);
  api.SetImage(const_cast<Pix*>(page));
  std::unique_ptr<tesseract::PageIterator> it(api.AnalyseLayout());
  std::vector<PageLine> lines;
  if (!it) return lines;
  int block = -1;
  it->Begin();
  do {
    if (it->IsAtBeginningOf(tesseract::RIL_BLOCK)) ++block;
    if (!PTIsTextType(it->BlockType()) || it->Empty(tesseract::RIL_TEXTLINE)) continue;
    PageLine line;
    line.block = block;
    line.table = it->BlockType() == tesseract::PT_TABLE;
    line.vertical = it->BlockType() == tesseract::PT_VERTICAL_TEXT;
    if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &line.box.left, &line.box.top, &line.box.right, &line.box.bottom))
      continue;
    if (line.box.right > line.box.left && line.box.bottom > line.box.top) lines.push_back(line);
  } while (it->Next(tesseract::RIL_TEXTLINE));
  return lines;
}

LineBox BoundsOf(const std::vector<LineBox>& lines) {
  if (lines.empty()) return {};
  LineBox bounds = lines.front();
  for (const LineBox& line : lines) bounds = Union(bounds, line);
  return bounds;
}

PageStrip LinesImage(const Pix* page, const std::vector<LineBox>& lines) {
  if (lines.empty()) throw std::invalid_argument("an image of no lines of the page");
  std::vector<LineBox> grown;
  LineBox bounds = Grown(lines.front(), page);
  for (const LineBox& line : lines) {
    grown.push_back(Grown(line, page));
    bounds = Union(bounds, grown.back());
  }
  Pix* source = const_cast<Pix*>(page);
  PixPtr pixels(pixCreate(bounds.right - bounds.left + 2 * kLinesBorder, bounds.bottom - bounds.top + 2 * kLinesBorder,
                          pixGetDepth(source)));
  if (!pixels) throw std::runtime_error("image of page lines can't be made");
  // The lines read as on the page: the same colours (a colour-mapped page keeps its map)
  // and the same resolution.
  pixCopyColormap(pixels.get(), source);
  pixCopyResolution(pixels.get(), source);
  pixSetBlackOrWhite(pixels.get(), L_SET_WHITE);
  for (const LineBox& box : grown) {
    pixRasterop(pixels.get(), box.left - bounds.left + kLinesBorder, box.top - bounds.top + kLinesBorder,
                box.right - box.left, box.bottom - box.top, PIX_SRC, source, box.left, box.top);
  }
  return {std::move(pixels), bounds.left - kLinesBorder, bounds.top - kLinesBorder};
}

std::vector<ReadLine> OntoPageLines(std::vector<ReadLine> read, const std::vector<PageLine>& pageLines) {
  if (pageLines.empty()) return read;
  std::vector<std::vector<WordAt>> onPage(pageLines.size());
  std::vector<std::vector<WordAt>> offPage(read.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    for (std::size_t j = 0; j < read[i].words.size(); ++j) {
      std::int64_t most = 0;
      std::size_t best = 0;
      for (std::size_t k = 0; k < pageLines.size(); ++k) {
        const std::int64_t overlap = Overlap(read[i].words[j].box, pageLines[k].box);
        if (overlap > most) most = overlap, best = k;
      }
      (most > 0 ? onPage[best] : offPage[i]).push_back({i, j});
    }
  }

  std::vector<ReadLine> lines;
  const auto wholeLine = [&](const std::vector<WordAt>& placed) {
    const std::size_t line = placed.front().line;
    return placed.size() == read[line].words.size() &&
           std::all_of(placed.begin(), placed.end(), [&](const WordAt& at) { return at.line == line; });
  };
  for (std::size_t k = 0; k < pageLines.size(); ++k) {
    if (onPage[k].empty()) continue;
    if (wholeLine(onPage[k])) {
      lines.push_back(std::move(read[onPage[k].front().line]));
    } else {
      lines.push_back(Gathered(read, std::move(onPage[k]), pageLines[k]));
    }
  }
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (offPage[i].empty()) continue;
    if (wholeLine(offPage[i])) {
      lines.push_back(std::move(read[i]));
    } else {
      std::vector<ReadWord> words;
      for (const WordAt& at : offPage[i]) words.push_back(std::move(read[i].words[at.word]));
      lines.push_back(LineOf(std::move(words)));
    }
  }
  return lines;
}

void ForgetWordsWithin(std::vector<ReadLine>& lines, const LineBox& area) {
  const auto within = [&](const ReadWord& word) {
    const int x = (word.box.left + word.box.right) / 2;
    const int y = (word.box.top + word.box.bottom) / 2;
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
  };
  std::vector<ReadLine> kept;
  for (ReadLine& line : lines) {
    const std::size_t before = line.words.size();
    std::erase_if(line.words, within);
    if (line.words.size() == before) {
      kept.push_back(std::move(line));
    } else if (!line.words.empty()) {
      kept.push_back(LineOf(std::move(line.words)));
    }
  }
  lines = std::move(kept);
}

}  // namespace torvi::engine
