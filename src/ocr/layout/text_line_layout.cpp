/*
 * Rebuilds the look of a page in plain text. Blocks are first sorted into numbered visual lines,
 * then placed column by column: the leftmost block still unplaced starts a column, and passes over
 * the lines add blocks that have an anchor, a wider neighbouring line to align with. Each finished
 * column is padded to one width and appended to the output lines.
 */
#include "ocr/layout/text_line_layout.h"

#include <algorithm>

namespace torvi::ocr {

namespace {

// Between the columns of one output line.
constexpr std::u16string_view kColumnSeparator = u" ";
// A block's text up to its first line break goes on its line; the rest is kept and
// ends the layout.
constexpr std::u16string_view kRemainderMarker = u"\n";
// What PadTo appends to a line already as wide as asked, so texts never run together.
constexpr std::u16string_view kMinimumGap = u" ";

bool IsTrailingBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

}  // namespace

std::int64_t TextLineLayout::DisplayWidth(std::u16string_view text) {
  std::int64_t width = 0;
  for (char16_t unit : text) width += unit > 0xFF ? 2 : 1;
  return width;
}

std::vector<LayoutItem> TextLineLayout::BuildItems(const IOCRTextBlock::BlockList& blocks) {
  std::vector<LayoutItem> items;
  items.reserve(blocks.size());
  for (const auto& block : blocks) {
    const Rectangle box = block->GetBox();
    LayoutItem& item = items.emplace_back();
    item.block = block.get();
    // Taken before the sorts, so it still finds the block in the caller's list afterwards.
    item.index = items.size() - 1;
    item.x = box.x;
    item.y = box.y;
    item.right = std::int64_t{box.x} + box.width;
    item.bottom = std::int64_t{box.y} + box.height;
    // Half the height wins below 20 pixels, height minus 10 above: 12 gives 6, 30 gives 20.
    item.tolerance = std::max<std::int64_t>(box.height / 2, std::int64_t{box.height} - 10);
  }
  std::stable_sort(items.begin(), items.end(), [](const LayoutItem& a, const LayoutItem& b) { return a.y < b.y; });

  std::int32_t line = 1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].lineNumber != 0) continue;
    items[i].lineNumber = line;
    // Items are sorted by y, so once one starts below this item's bottom all later ones do.
    for (std::size_t j = i + 1; j < items.size() && items[j].y < items[i].bottom; ++j) {
      // With y 0 and height 30, a block at y 10 overlaps by 20 and joins; one at y 11 starts its
      // own line. A later line may take over a block joined earlier, but the block that opened a
      // line keeps it, so the numbers have no gaps.
      if (items[i].bottom - items[j].y >= items[i].tolerance) items[j].lineNumber = line;
    }
    ++line;
  }
  std::stable_sort(items.begin(), items.end(), [](const LayoutItem& a, const LayoutItem& b) {
    return a.lineNumber != b.lineNumber ? a.lineNumber < b.lineNumber : a.x < b.x;
  });
  return items;
}

IOCRTextBlock::BlockList TextLineLayout::OrderBlocks(const IOCRTextBlock::BlockList& blocks) {
  std::vector<LayoutItem> items = BuildItems(blocks);
  IOCRTextBlock::BlockList ordered;
  ordered.reserve(items.size());
  for (const LayoutItem& item : items) ordered.push_back(blocks[item.index]);
  return ordered;
}

// Appends at least one space in every case: width 3 padded to 8 gains five, width 8 padded to 8
// gains one.
void TextLineLayout::PadTo(LayoutLine& line, std::int64_t target) {
  target = std::min(target, kMaxLineWidth);
  const std::int64_t width = DisplayWidth(line.text);
  if (width < target) {
    line.text.append(static_cast<std::size_t>(target - width), u' ');
  } else {
    line.text += kMinimumGap;
  }
}

void TextLineLayout::PlaceItem(std::vector<LayoutLine>& column, LayoutItem& item, std::u16string& remainder) {
  if (item.placed) return;
  LayoutLine& line = column[static_cast<std::size_t>(item.lineNumber - 1)];
  const std::u16string text = item.block->GetText();
  // Measured before the text is appended, so it is the column where this block starts. It stays 0
  // for the first block on a line.
  if (!line.text.empty()) line.width = DisplayWidth(line.text);
  const std::size_t marker = text.find(kRemainderMarker);
  if (marker == std::u16string::npos || marker == 0) {
    line.text += text;
  } else {
    line.text.append(text, 0, marker);
    remainder = text.substr(marker);
  }
  line.startX = item.x;
  line.endX = item.right;
  item.placed = true;
}

// Passes over lines that end 5 or more pixels left of the item and lines no wider than its own,
// which includes empty ones. Of the rest the one starting furthest left wins; null means the item
// must wait.
const LayoutLine* TextLineLayout::FindAnchor(const std::vector<LayoutLine>& column, const LayoutItem& item) {
  const LayoutLine& own = column[static_cast<std::size_t>(item.lineNumber - 1)];
  const std::int64_t ownWidth = DisplayWidth(own.text);
  const LayoutLine* anchor = nullptr;
  for (const LayoutLine& line : column) {
    if (&line == &own || item.x - line.endX >= 5 || DisplayWidth(line.text) <= ownWidth) continue;
    if (!anchor || line.startX < anchor->startX) anchor = &line;
  }
  return anchor;
}

void TextLineLayout::AlignTo(LayoutLine& own, const LayoutLine& anchor, const LayoutItem& item) {
  if (anchor.width != 0) PadTo(own, anchor.width);
  if (item.x - anchor.startX > 4) {
    const std::int64_t span = anchor.endX - anchor.startX;
    // The item's share of the anchor block's pixel span, in the anchor text's columns.
    const std::int64_t offset = span == 0 ? 0 : DisplayWidth(anchor.text) * (item.x - anchor.startX) / span;
    PadTo(own, offset);
  }
}

std::vector<std::u16string> TextLineLayout::BuildLines(const IOCRTextBlock::BlockList& blocks) {
  std::vector<LayoutItem> items = BuildItems(blocks);
  // Items are sorted by line number, so the last one holds the count.
  const std::int32_t lineCount = items.empty() ? 0 : items.back().lineNumber;
  std::vector<LayoutLine> out(static_cast<std::size_t>(lineCount));
  // Each layout starts without a remainder: nothing of an earlier layout leaks in.
  std::u16string remainder;

  // The items of each line in item order, and how many of them are placed, so a pass
  // finds a line's first unplaced item without scanning every item.
  std::vector<std::vector<LayoutItem*>> itemsByLine(out.size());
  // Keeps pointers into items, which must not be resized or reordered from here on.
  for (LayoutItem& item : items) itemsByLine[static_cast<std::size_t>(item.lineNumber - 1)].push_back(&item);
  auto firstUnplaced = [&](std::size_t k) -> LayoutItem* {
    for (LayoutItem* item : itemsByLine[k]) {
      if (!item->placed) return item;
    }
    return nullptr;
  };

  std::size_t unplaced = items.size();
  // Ends because each round places at least its seed, even when no other item finds an anchor.
  while (unplaced > 0) {
    LayoutItem* seed = nullptr;
    for (LayoutItem& item : items) {
      if (!item.placed && (!seed || item.x < seed->x)) seed = &item;
    }
    std::vector<LayoutLine> column(out.size());
    PlaceItem(column, *seed, remainder);
    --unplaced;

    // Repeated because each placed block widens a line, which can then anchor items that had none
    // before.
    for (bool placedInPass = true; placedInPass;) {
      placedInPass = false;
      for (std::size_t k = 0; k < column.size(); ++k) {
        LayoutItem* item = firstUnplaced(k);
        if (!item) continue;
        const LayoutLine* anchor = FindAnchor(column, *item);
        if (!anchor) continue;
        AlignTo(column[k], *anchor, *item);
        PlaceItem(column, *item, remainder);
        --unplaced;
        placedInPass = true;
      }
    }

    std::int64_t columnWidth = 0;
    for (const LayoutLine& line : column) columnWidth = std::max(columnWidth, DisplayWidth(line.text));
    for (std::size_t k = 0; k < column.size(); ++k) {
      // Pads empty lines too, so the next column starts at the same place on all lines.
      PadTo(column[k], columnWidth + 1);
      // True only for the first column, since padding leaves at least one space on every line.
      if (out[k].text.empty()) {
        out[k].text = std::move(column[k].text);
      } else {
        out[k].text += kColumnSeparator;
        out[k].text += column[k].text;
      }
    }
  }

  std::vector<std::u16string> texts;
  texts.reserve(out.size());
  for (LayoutLine& line : out) texts.push_back(std::move(line.text));
  if (!texts.empty()) {
    std::u16string& last = texts.back();
    while (!last.empty() && IsTrailingBlank(last.back())) last.pop_back();
    last += remainder;
  }
  return texts;
}

}  // namespace torvi::ocr
