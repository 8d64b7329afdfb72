#pragma once
// A pen turned into a stroke paint: colour or shader from its brush, width, join,
// miter limit, caps and dashes.

#include <memory>
#include <vector>

#include "imaging/drawing/pen.h"
#include "platform/skia/sk_paint.h"
#include "platform/skia/sk_path_effect.h"

namespace torvi::rendering {

class PenEffects {
 public:
  explicit PenEffects(const imaging::Pen& pen);

  // Line cap numbers of a pen to layer caps; a value outside the table raises
  // KeyNotFoundException.
  static sk::StrokeCap LineCapOf(std::int32_t lineCap);
  static sk::StrokeCap DashCapOf(std::int32_t dashCap);
  static sk::StrokeJoin JoinOf(std::int32_t lineJoin);
  // The dash intervals in drawing units: dashes shortened and gaps lengthened by one
  // pen width for caps that reach past the dash ends, no dash left at zero length.
  static std::vector<float> ScaleDashPattern(std::vector<float> pattern, float penWidth, sk::StrokeCap dashCap);

  bool IsDashed() const { return dashed_; }
  const std::vector<float>& Intervals() const { return intervals_; }
  void Apply(sk::Paint& paint) const;

 private:
  const imaging::Pen& pen_;
  std::vector<std::shared_ptr<sk::PathEffect>> effects_;
  std::vector<float> intervals_;
  bool dashed_ = false;
};

class StrokePaint {
 public:
  // No pen raises ArgumentException. The paint shares its brush's shader and bitmap.
  static sk::Paint FromPen(const imaging::Pen* pen, float scale);
};

}  // namespace torvi::rendering
