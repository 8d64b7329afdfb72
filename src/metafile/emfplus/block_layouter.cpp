/*
 * Collects lines into a block under a height limit and then shifts the whole block. PlaceLine must
 * have run for all lines before AlignVertically, which relies on the final running height. The
 * limit comes from the maxima, the alignment from the rectangle, and the two may differ.
 */
#include "metafile/emfplus/block_layouter.h"

namespace torvi::metafile {

BlockLayouter::BlockLayouter(SizeF maxima, RectangleF layoutRectangle, const EmfPlusStringFormat& format)
    : format_(format), maxima_(maxima), rectangle_(layoutRectangle) {
  block_.maxWidth = static_cast<double>(maxima.width);
  block_.maxHeight = static_cast<double>(maxima.height);
  block_.left = static_cast<double>(layoutRectangle.x);
  block_.top = static_cast<double>(layoutRectangle.y);
}

bool BlockLayouter::CanAlwaysPlace() const { return !format_.LineLimit() && format_.trimming == 0; }

void BlockLayouter::PlaceLine(const std::shared_ptr<LayoutLine>& line, const LayoutFont& spacing, double leftInset,
                              double rightInset, std::int32_t alignment) {
  if (stopped_) {
    line->placed = false;
    return;
  }
  if (!CanAlwaysPlace() && !block_.lines.empty()) {
    const LayoutMetrics metrics = spacing.GetLineMetrics(line->Metrics());
    // With a limit of 30 and 24 used, a line of spacing 12 is refused, while one of spacing 6
    // still fits exactly.
    if (block_.maxHeight < metrics.lineSpacing + block_.runningHeight) {
      stopped_ = true;
      line->placed = false;
      return;
    }
  }
  block_.AddLine(line, spacing);
  line->placed = true;
  const float right = rectangle_.x + rectangle_.width;
  line->Align(alignment, static_cast<double>(rectangle_.x) + leftInset, static_cast<double>(right) - rightInset);
}

void BlockLayouter::AlignVertically(std::int32_t alignment) {
  const double height = static_cast<double>(rectangle_.height);
  double offset = 0;
  // A block taller than the rectangle gets a negative offset: height 100 with 120 used gives -10
  // when centred, so it overhangs equally above and below.
  if (alignment == 1) offset = (height - block_.runningHeight) * 0.5;
  if (alignment == 2) offset = height - block_.runningHeight;
  block_.MoveTo(static_cast<double>(rectangle_.y) + offset);
}

}  // namespace torvi::metafile
