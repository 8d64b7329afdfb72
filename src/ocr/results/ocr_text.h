#pragma once
// The result of one scan: its blocks in reading order and their joined text.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/object.h"
#include "ocr/results/ocr_text_block.h"
#include "ocr/results/raw_ocr_result.h"

namespace torvi::ocr {

class IOCRText : public Object {
 public:
  // A new list each call.
  virtual std::optional<IOCRTextBlock::BlockList> GetBlocks() const = 0;
  virtual std::u16string ToString() = 0;
};

class OcrText final : public IOCRText {
 public:
  // Blocks of the answer's regions, ordered by visual line and by x within a line. No
  // answer, or one without regions, gives the one empty block (0, 0, 20, 20) that
  // stands for "no text found".
  explicit OcrText(const RawOcrResult* raw);

  std::optional<IOCRTextBlock::BlockList> GetBlocks() const override { return blocks_; }
  // The block texts joined by the contract's separator; empty texts at the start add
  // no separator.
  std::u16string ToString() override;

 private:
  std::u16string cachedText_;
  std::optional<IOCRTextBlock::BlockList> blocks_;
};

}  // namespace torvi::ocr
