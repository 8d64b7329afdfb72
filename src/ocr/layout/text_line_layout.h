#pragma once
// Groups blocks into visual lines by their vertical overlap, orders them, and lays their
// texts out as plain-text lines in which blocks that stand under each other start at
// about the same column.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/results/ocr_text_block.h"

namespace torvi::ocr {

// One block during a layout.
struct LayoutItem {
  const IOCRTextBlock* block = nullptr;  // borrowed
  std::size_t index = 0;                 // position in the blocks given
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  std::int64_t tolerance = 0;   // how far a block below may reach up and still share the line
  std::int32_t lineNumber = 0;  // 1-based; 0 until assigned
  bool placed = false;
};

// An output line, or one line of a column while the column is built.
struct LayoutLine {
  std::u16string text;
  std::int64_t startX = 0;  // pixel span of the last block placed on it
  std::int64_t endX = 0;
  std::int64_t width = 0;  // display width of the text before that block was appended
};

class TextLineLayout {
 public:
  // Blocks by visual line from top to bottom, by x within a line; equal keys keep their
  // order.
  static IOCRTextBlock::BlockList OrderBlocks(const IOCRTextBlock::BlockList& blocks);
  // The visual lines' texts.
  static std::vector<std::u16string> BuildLines(const IOCRTextBlock::BlockList& blocks);

  // Columns a text takes in a monospaced rendering: units above U+00FF count two.
  static std::int64_t DisplayWidth(std::u16string_view text);

  // Padding never grows a line beyond this many columns, so boxes crafted to multiply
  // each other's offsets can't make the layout allocate without bound.
  static constexpr std::int64_t kMaxLineWidth = 1 << 16;

 private:
  static std::vector<LayoutItem> BuildItems(const IOCRTextBlock::BlockList& blocks);
  static void PlaceItem(std::vector<LayoutLine>& column, LayoutItem& item, std::u16string& remainder);
  static const LayoutLine* FindAnchor(const std::vector<LayoutLine>& column, const LayoutItem& item);
  static void AlignTo(LayoutLine& own, const LayoutLine& anchor, const LayoutItem& item);
  static void PadTo(LayoutLine& line, std::int64_t target);
};

}  // namespace torvi::ocr
