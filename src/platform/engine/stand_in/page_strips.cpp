#include "page_strips.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace torvi::engine {
namespace {

void DestroyBox(BOX* box) { boxDestroy(&box); }

// Grey levels below this are ink; the pages are printed text on a light ground.
constexpr int kInkBelow = 128;
// Inked lines each strip gets at least: the engine's layout analysis reads a strip of
// one or two lines worse than the same lines on the whole page (a line's first words
// may be taken for a block of their own), so a short page stays whole.
constexpr std::size_t kMinLinesPerStrip = 4;

// Ink pixels in each row (or column) of page.
std::vector<std::uint64_t> InkProfile(const Pix* page, CutDirection direction) {
  PixPtr grey(pixConvertTo8(const_cast<Pix*>(page), 0));
  if (!grey) throw std::runtime_error("page can't be converted to grey");
  const int width = static_cast<int>(pixGetWidth(grey.get()));
  const int height = static_cast<int>(pixGetHeight(grey.get()));
  const int wordsPerLine = static_cast<int>(pixGetWpl(grey.get()));
  const l_uint32* data = pixGetData(grey.get());
  // A colour-mapped page holds indexes: read them through the map.
  PIXCMAP* map = pixGetColormap(grey.get());
  std::vector<int> level(256);
  for (int i = 0; i < 256; ++i) {
    l_int32 r = i, g = i, b = i;
    if (map && pixcmapGetColor(map, i, &r, &g, &b) != 0) r = g = b = 255;
    level[static_cast<std::size_t>(i)] = (r + g + b) / 3;
  }
  std::vector<std::uint64_t> ink(static_cast<std::size_t>(direction == CutDirection::kRows ? height : width));
  for (int y = 0; y < height; ++y) {
    const l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wordsPerLine;
    for (int x = 0; x < width; ++x) {
      if (level[GET_DATA_BYTE(line, x)] < kInkBelow)
        ++ink[static_cast<std::size_t>(direction == CutDirection::kRows ? y : x)];
    }
  }
  return ink;
}

}  // namespace

std::vector<PageStrip> CutIntoStrips(const Pix* page, int wanted, CutDirection direction, double firstWeight) {
  const int width = static_cast<int>(pixGetWidth(page));
  const int height = static_cast<int>(pixGetHeight(page));
  auto whole = [&] {
    std::vector<PageStrip> one;
    one.push_back({PixPtr(pixClone(const_cast<Pix*>(page))), 0, 0});
    return one;
  };
  if (wanted <= 1) return whole();

  const std::vector<std::uint64_t> ink = InkProfile(page, direction);
  const int length = static_cast<int>(ink.size());
  // Candidate cuts: the middle line of each blank run with ink on both sides, and the
  // ink before it.
  std::vector<int> cuts;
  std::vector<std::uint64_t> inkBefore;
  std::uint64_t total = 0;
  int runStart = -1;
  for (int i = 0; i < length; ++i) {
    const std::uint64_t here = ink[static_cast<std::size_t>(i)];
    if (here == 0) {
      if (runStart < 0) runStart = i;
      continue;
    }
    if (runStart > 0 && total > 0) {
      cuts.push_back((runStart + i) / 2);
      inkBefore.push_back(total);
    }
    runStart = -1;
    total += here;
  }
  // Each gap ends one inked line; the last line has none after it.
  wanted = std::min<int>(wanted, static_cast<int>((cuts.size() + 1) / kMinLinesPerStrip));
  if (cuts.empty() || total == 0 || wanted <= 1) return whole();

  // For each share boundary the candidate whose ink before it comes closest.
  firstWeight = std::clamp(firstWeight, 0.0, 1.0);
  const double weights = firstWeight + wanted - 1;
  std::vector<int> chosen;
  std::size_t next = 0;
  for (int share = 1; share < wanted && next < cuts.size(); ++share) {
    const auto target = static_cast<std::uint64_t>(static_cast<double>(total) * (firstWeight + share - 1) / weights);
    std::size_t best = next;
    for (std::size_t i = next; i < cuts.size(); ++i) {
      const auto distance = [&](std::size_t k) {
        return inkBefore[k] > target ? inkBefore[k] - target : target - inkBefore[k];
      };
      if (distance(i) < distance(best)) best = i;
      if (inkBefore[i] > target) break;
    }
    chosen.push_back(cuts[best]);
    next = best + 1;
  }

  std::vector<PageStrip> strips;
  int start = 0;
  chosen.push_back(length);
  for (int end : chosen) {
    const bool rows = direction == CutDirection::kRows;
    const CPtr<BOX, DestroyBox> box(rows ? boxCreate(0, start, width, end - start)
                                         : boxCreate(start, 0, end - start, height));
    PixPtr part(pixClipRectangle(const_cast<Pix*>(page), box.get(), nullptr));
    if (!part) throw std::runtime_error("page strip can't be made");
    strips.push_back({std::move(part), rows ? 0 : start, rows ? start : 0});
    start = end;
  }
  return strips;
}

}  // namespace torvi::engine
