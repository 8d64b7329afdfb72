#pragma once
// One recognised block: a region of the answer, or one of its lines or words.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "ocr/results/raw_ocr_result.h"

namespace torvi::ocr {

class IOCRTextBlock : public Object {
 public:
  using BlockList = std::vector<std::shared_ptr<IOCRTextBlock>>;

  virtual std::u16string GetText() const = 0;
  virtual Rectangle GetBox() const = 0;
  virtual float GetConfidence() const = 0;
  // 0 for a region, 1 for its lines, 2 for their words.
  virtual std::int32_t GetLevel() const = 0;
  virtual bool GetIsTruncated() const = 0;
  // The blocks one level down; none for a region the engine gave no group.
  virtual std::optional<BlockList> GetTextBlock() const = 0;
};

class OcrTextBlock final : public IOCRTextBlock {
 public:
  // Without child blocks, and with them (possibly none).
  OcrTextBlock(std::u16string text, Rectangle box, float confidence, std::int32_t level)
      : text_(std::move(text)), confidence_(confidence), level_(level), box_(box) {}
  OcrTextBlock(std::u16string text, Rectangle box, float confidence, std::int32_t level, BlockList children)
      : OcrTextBlock(std::move(text), box, confidence, level) {
    children_.emplace(std::move(children));
  }

  // A region with its lines and their words. A missing or invalid Base64 text, or a
  // points text that is not a box, throws.
  static std::shared_ptr<OcrTextBlock> FromRegion(const RawRegion& region);

  // "[[x1,y1],[x2,y2],[x3,y3],[x4,y4]]" (outer brackets optional) gives the bounding box
  // of the four corners; "x,y,width,height" that box. Any other count of numbers gives
  // an empty box. Negative x or y become 0, negative sizes their absolute value, and
  // sums beyond 32 bits are clamped. A part that is not an integer throws
  // FormatException or OverflowException.
  static Rectangle ParseBox(std::u16string_view points);

  std::u16string GetText() const override { return text_; }
  Rectangle GetBox() const override { return box_; }
  float GetConfidence() const override { return confidence_; }
  std::int32_t GetLevel() const override { return level_; }
  bool GetIsTruncated() const override { return false; }
  std::optional<BlockList> GetTextBlock() const override { return children_; }

 private:
  std::optional<BlockList> children_;
  std::u16string text_;
  float confidence_;
  std::int32_t level_;
  Rectangle box_;
};

}  // namespace torvi::ocr
