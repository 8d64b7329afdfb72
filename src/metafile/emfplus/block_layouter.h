#pragma once
// Places the lines of one string into its layout rectangle: each line below the
// last, aligned between the margins, until the height is used up (when the format
// limits lines), then the whole block aligned vertically.

#include <cstdint>
#include <memory>

#include "foundation/values/geometry.h"
#include "metafile/emfplus/emfplus_objects.h"
#include "metafile/emfplus/layout_model.h"

namespace torvi::metafile {

class BlockLayouter {
 public:
  BlockLayouter(SizeF maxima, RectangleF layoutRectangle, const EmfPlusStringFormat& format);

  // Places the line, or refuses it and every later one once one did not fit; sets the
  // line's placed flag either way. The first line is always placed.
  void PlaceLine(const std::shared_ptr<LayoutLine>& line, const LayoutFont& spacing, double leftInset,
                 double rightInset, std::int32_t alignment);
  // 0 top, 1 centre, 2 bottom of the rectangle; other values top.
  void AlignVertically(std::int32_t alignment);
  double MaxWidth() const { return static_cast<double>(maxima_.width); }
  // Lines fit whatever the height: no line limit and no trimming.
  bool CanAlwaysPlace() const;
  const LayoutBlock& Block() const { return block_; }
  bool Stopped() const { return stopped_; }

 private:
  EmfPlusStringFormat format_;
  LayoutBlock block_;
  bool stopped_ = false;
  SizeF maxima_;
  RectangleF rectangle_;
};

}  // namespace torvi::metafile
