#include "page_layout.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/pageiterator.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace torvi::engine {
namespace {

// The least margin kept around a line's box, in pixels, and the share of the line's
// thickness it grows to: a dot or an accent the analysis did not count as part of the
// line stays with it, while the neighbouring lines stay out.
constexpr int kMinLineMargin = 3;
constexpr int kLineMarginDivisor = 8;
// What a line costs to read beyond its characters, in characters.
constexpr double kLineOverhead = 2.0;

// Frees the analysis when the lines are read, whatever happens.
struct ClearApi {
  tesseract::TessBaseAPI& api;
  ~ClearApi() { api.Clear(); }
};

// About how many characters the line holds: its length over its thickness.
double LineCost(const PageLine& line) {
  const double width = std::max(1, line.box.right - line.box.left);
  const double height = std::max(1, line.box.bottom - line.box.top);
  return (line.vertical ? height / width : width / height) + kLineOverhead;
}

LineBox Grown(const LineBox& box, const Pix* page) {
  const int thickness = std::min(box.right - box.left, box.bottom - box.top);
  const int margin = std::max(kMinLineMargin, thickness / kLineMarginDivisor);
  return {std::max(0, box.left - margin), std::max(0, box.top - margin),
          std::min(static_cast<int>(pixGetWidth(page)), box.right + margin),
          std::min(static_cast<int>(pixGetHeight(page)), box.bottom + margin)};
}

}  // namespace

std::vector<PageLine> FindTextLines(tesseract::TessBaseAPI& api, const Pix* page) {
  ClearApi clear{api};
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
    line.vertical = it->BlockType() == tesseract::PT_VERTICAL_TEXT;
    if (!it->BoundingBox(tesseract::RIL_TEXTLINE, &line.box.left, &line.box.top, &line.box.right, &line.box.bottom))
      continue;
    if (line.box.right <= line.box.left || line.box.bottom <= line.box.top) continue;
    lines.push_back(line);
  } while (it->Next(tesseract::RIL_TEXTLINE));
  return lines;
}

std::vector<std::vector<LinePiece>> ShareLines(const std::vector<PageLine>& lines, int wanted) {
  wanted = std::max(1, wanted);
  double total = 0;
  for (const PageLine& line : lines) total += LineCost(line);
  std::vector<std::vector<LinePiece>> shares(static_cast<std::size_t>(wanted));
  double before = 0;
  int previousBlock = -1;
  for (const PageLine& line : lines) {
    // A line goes to the share its middle falls in, so shares stay in page order.
    const double cost = LineCost(line);
    const auto share = std::min(wanted - 1, static_cast<int>((before + cost / 2) / total * wanted));
    before += cost;
    std::vector<LinePiece>& pieces = shares[static_cast<std::size_t>(share)];
    if (pieces.empty() || line.block != previousBlock) pieces.push_back({line.vertical, {}});
    pieces.back().lines.push_back(line.box);
    previousBlock = line.block;
  }
  std::erase_if(shares, [](const std::vector<LinePiece>& pieces) { return pieces.empty(); });
  return shares;
}

PageStrip PieceImage(const Pix* page, const LinePiece& piece) {
  if (piece.lines.empty()) throw std::invalid_argument("a piece of the page holds no line");
  std::vector<LineBox> grown;
  LineBox bounds = Grown(piece.lines.front(), page);
  for (const LineBox& line : piece.lines) {
    const LineBox box = Grown(line, page);
    grown.push_back(box);
    bounds = {std::min(bounds.left, box.left), std::min(bounds.top, box.top), std::max(bounds.right, box.right),
              std::max(bounds.bottom, box.bottom)};
  }
  Pix* source = const_cast<Pix*>(page);
  PixPtr pixels(pixCreate(bounds.right - bounds.left, bounds.bottom - bounds.top, pixGetDepth(source)));
  if (!pixels) throw std::runtime_error("page piece can't be made");
  // The piece reads as the page does: the same colours (a colour-mapped page keeps its
  // map) and the same resolution.
  pixCopyColormap(pixels.get(), source);
  pixCopyResolution(pixels.get(), source);
  pixSetBlackOrWhite(pixels.get(), L_SET_WHITE);
  for (const LineBox& box : grown) {
    pixRasterop(pixels.get(), box.left - bounds.left, box.top - bounds.top, box.right - box.left, box.bottom - box.top,
                PIX_SRC, source, box.left, box.top);
  }
  return {std::move(pixels), bounds.left, bounds.top};
}

}  // namespace torvi::engine
