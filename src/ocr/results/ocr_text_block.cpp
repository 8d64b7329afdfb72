/*
 * Converts one region of the engine's answer into a tree of blocks, with level 0 for the region, 1
 * for its sub-regions and 2 for their leaves. FromRegion builds the tree from the leaves up, since
 * a block takes its children when constructed. Each block gets its decoded text, a parsed box and
 * its score. A missing text or points member anywhere in the tree throws, so no partial tree is
 * returned.
 */
#include "ocr/results/ocr_text_block.h"

#include <algorithm>
#include <array>
#include <limits>

#include "foundation/errors.h"
#include "foundation/values/saturate.h"
#include "ocr/support/invariant_number.h"
#include "ocr/support/ocr_support.h"

namespace torvi::ocr {

namespace {

// The returned reference points into the raw answer and lasts no longer than it.
const std::u16string& Required(const std::optional<std::u16string>& member, const char* name) {
  if (!member) throw ArgumentNullException("A region of the engine's answer has no " + std::string(name) + ".", name);
  return *member;
}

// children: none when the region has no group.
template <class Raw>
std::shared_ptr<OcrTextBlock> MakeBlock(const Raw& raw, std::int32_t level, const IOCRTextBlock::BlockList* children) {
  std::u16string text = OcrSupport::DecodeBase64Text(Required(raw.text, "text"));
  const Rectangle box = OcrTextBlock::ParseBox(Required(raw.points, "points"));
  const auto confidence = static_cast<float>(raw.score);
  // No group and a group without entries stay apart: the second still passes a list, an empty one.
  if (!children) return std::make_shared<OcrTextBlock>(std::move(text), box, confidence, level);
  return std::make_shared<OcrTextBlock>(std::move(text), box, confidence, level, *children);
}

}  // namespace

std::shared_ptr<OcrTextBlock> OcrTextBlock::FromRegion(const RawRegion& region) {
  if (!region.group) return MakeBlock(region, 0, nullptr);
  BlockList lines;
  for (const RawSubRegion& subRegion : region.group->subRegions) {
    BlockList words;
    for (const RawLeafRegion& leaf : subRegion.leaves) words.push_back(MakeBlock(leaf, 2, nullptr));
    lines.push_back(MakeBlock(subRegion, 1, &words));
  }
  return MakeBlock(region, 0, &lines);
}

Rectangle OcrTextBlock::ParseBox(std::u16string_view points) {
  std::vector<std::u16string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = points.find(u',', start);
    parts.push_back(
        points.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start));
    if (comma == std::u16string_view::npos) break;
    start = comma + 1;
  }

  std::int64_t x = 0, y = 0, width = 0, height = 0;
  // "[10,20],[110,22],[108,60],[8,58]" splits into eight parts and gives x 8, y 20, width 102 and
  // height 40. A count other than eight or four leaves the box all zero.
  if (parts.size() == 8) {
    // Corners as "[x,y]" groups: the x part loses its opening brackets, the y part its
    // closing ones. A rotated quadrilateral gives the box around all four corners.
    std::array<std::int64_t, 4> xs{}, ys{};
    for (std::size_t corner = 0; corner < 4; ++corner) {
      std::u16string_view xText = parts[2 * corner];
      std::u16string_view yText = parts[2 * corner + 1];
      while (xText.starts_with(u'[')) xText.remove_prefix(1);
      while (yText.ends_with(u']')) yText.remove_suffix(1);
      xs[corner] = ParseInvariantInt32(xText);
      ys[corner] = ParseInvariantInt32(yText);
    }
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    x = *minX;
    y = *minY;
    width = *maxX - *minX;
    height = *maxY - *minY;
  } else if (parts.size() == 4) {
    x = ParseInvariantInt32(parts[0]);
    y = ParseInvariantInt32(parts[1]);
    width = ParseInvariantInt32(parts[2]);
    height = ParseInvariantInt32(parts[3]);
  }
  // The difference of two 32-bit values may need 64 bits, so narrowing waits until here.
  // "-5,3,20,-10" gives (0, 3, 20, 10): a negative position becomes 0 without changing the size,
  // and a negative size loses its sign.
  return Rectangle{
      ClampTo<std::int32_t>(std::max<std::int64_t>(x, 0)), ClampTo<std::int32_t>(std::max<std::int64_t>(y, 0)),
      ClampTo<std::int32_t>(width < 0 ? -width : width), ClampTo<std::int32_t>(height < 0 ? -height : height)};
}

}  // namespace torvi::ocr
