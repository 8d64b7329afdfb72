#pragma once
// The public view of a result as plain-text visual lines.

#include <memory>
#include <string>

#include "foundation/object.h"
#include "ocr/results/ocr_text.h"

namespace torvi::ocr {

class VisualTextAligner final : public Object {
 public:
  // Takes the text's blocks as they are now.
  explicit VisualTextAligner(const IOCRText& text);

  std::optional<IOCRTextBlock::BlockList> GetBlocks() const { return blocks_; }
  // The visual lines joined by "\n"; computed once.
  std::u16string ToString();

 private:
  std::optional<IOCRTextBlock::BlockList> blocks_;
  std::u16string cachedText_;
};

}  // namespace torvi::ocr
