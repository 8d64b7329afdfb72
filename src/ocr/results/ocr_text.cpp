/*
 * Turns an engine answer into ordered text blocks once, in the constructor, and joins their texts
 * on demand into a string that is kept. The raw answer is read only during construction and may go
 * away afterwards.
 */
#include "ocr/results/ocr_text.h"

#include "ocr/layout/text_line_layout.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

namespace {
constexpr Rectangle kNoTextBox{0, 0, 20, 20};
}  // namespace

OcrText::OcrText(const RawOcrResult* raw) {
  if (raw && raw->regions && !raw->regions->empty()) {
    IOCRTextBlock::BlockList blocks;
    blocks.reserve(raw->regions->size());
    for (const RawRegion& region : *raw->regions) blocks.push_back(OcrTextBlock::FromRegion(region));
    blocks_ = TextLineLayout::OrderBlocks(blocks);
  } else {
    blocks_ = IOCRTextBlock::BlockList{std::make_shared<OcrTextBlock>(u"", kNoTextBox, 0.0f, 0)};
  }
}

std::u16string OcrText::ToString() {
  if (!cachedText_.empty() || !blocks_) return cachedText_;
  const std::u16string separator(contract::kBlockSeparator.begin(), contract::kBlockSeparator.end());
  for (const auto& block : *blocks_) {
    // Texts "", "a", "", "b" give "a", two separators, then "b": an empty text after the first
    // non-empty one still adds its separator.
    if (cachedText_.empty()) {
      cachedText_ = block->GetText();
    } else {
      cachedText_ += separator;
      cachedText_ += block->GetText();
    }
  }
  return cachedText_;
}

}  // namespace torvi::ocr
