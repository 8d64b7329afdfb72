/*
 * Joins the visual lines of a text's blocks with newlines and keeps the string, so later calls
 * return it unchanged; absent or empty blocks give empty text.
 */
#include "ocr/layout/visual_text_aligner.h"

#include "ocr/layout/text_line_layout.h"

namespace torvi::ocr {

VisualTextAligner::VisualTextAligner(const IOCRText& text) : blocks_(text.GetBlocks()) {}

std::u16string VisualTextAligner::ToString() {
  if (!cachedText_.empty() || !blocks_ || blocks_->empty()) return cachedText_;
  const std::vector<std::u16string> lines = TextLineLayout::BuildLines(*blocks_);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cachedText_ += u'\n';
    cachedText_ += lines[i];
  }
  return cachedText_;
}

}  // namespace torvi::ocr
