/*
 * Builds a stroke paint in two stages: the brush supplies colour or shader, then the pen's width,
 * join, miter limit, caps and dashes are set on top. PenEffects works out the dash intervals when
 * constructed and writes cap and path effect when applied. It holds the pen by reference, so the
 * pen must outlive it.
 */
#include "rendering/paint/stroke_paint.h"

#include <algorithm>

#include "foundation/errors.h"
#include "rendering/paint/brush_paint.h"

namespace torvi::rendering {

// The layer has three caps, so several pen caps share one: triangle, arrow, diamond and custom
// caps end flat, while square and round anchors keep just their basic shape.
sk::StrokeCap PenEffects::LineCapOf(std::int32_t lineCap) {
  switch (lineCap) {
    case imaging::kLineCapFlat:
    case imaging::kLineCapTriangle:
    case imaging::kLineCapNoAnchor:
    case imaging::kLineCapDiamondAnchor:
    case imaging::kLineCapArrowAnchor:
    case imaging::kLineCapAnchorMask:
    case imaging::kLineCapCustom: return sk::StrokeCap::kButt;
    case imaging::kLineCapSquare:
    case imaging::kLineCapSquareAnchor: return sk::StrokeCap::kSquare;
    case imaging::kLineCapRound:
    case imaging::kLineCapRoundAnchor: return sk::StrokeCap::kRound;
    default: throw KeyNotFoundException("The given line cap was not present in the table.");
  }
}

sk::StrokeCap PenEffects::DashCapOf(std::int32_t dashCap) {
  switch (dashCap) {
    case imaging::kDashCapFlat:
    case imaging::kDashCapTriangle: return sk::StrokeCap::kButt;
    case imaging::kDashCapRound: return sk::StrokeCap::kRound;
    default: throw KeyNotFoundException("The given dash cap was not present in the table.");
  }
}

sk::StrokeJoin PenEffects::JoinOf(std::int32_t lineJoin) {
  if (lineJoin == imaging::kJoinMiter) return sk::StrokeJoin::kMiter;
  if (lineJoin == imaging::kJoinBevel) return sk::StrokeJoin::kBevel;
  return sk::StrokeJoin::kRound;
}

std::vector<float> PenEffects::ScaleDashPattern(std::vector<float> pattern, float penWidth, sk::StrokeCap dashCap) {
  // Pattern entries count in pen widths, and a pen thinner than 1 counts as 1. For {1, 2} at width
  // 3, a butt cap gives {3, 6}; a round cap gives {0.03, 9}, since the dash drops to 0, is lifted
  // to 0.01 and is then scaled.
  const float w = std::max(1.0f, penWidth);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    float v = pattern[i];
    if (dashCap != sk::StrokeCap::kButt) v += (i % 2 == 0) ? -1.0f : 1.0f;
    if (i % 2 == 0 && v == 0) v = 0.01f;
    pattern[i] = v * w;
  }
  return pattern;
}

PenEffects::PenEffects(const imaging::Pen& pen) : pen_(pen) {
  const auto& source = pen.GetDashPattern();
  std::vector<float> pattern = source ? *source : std::vector<float>{};
  // A dash needs a following gap, so fewer than two entries leave the stroke solid.
  if (pattern.size() < 2) return;
  dashed_ = true;
  intervals_ = ScaleDashPattern(std::move(pattern), pen.width, DashCapOf(pen.dashCap));
  // Uses the same width factor as the intervals, which keeps the offset in step with the pattern.
  const float phase = pen.dashOffset * std::max(1.0f, pen.width);
  effects_.push_back(sk::PathEffect::MakeDash(intervals_, phase));
}

void PenEffects::Apply(sk::Paint& paint) const {
  paint.SetStrokeCap(LineCapOf(pen_.startCap));
  // A paint has one cap for line ends and dashes alike, so for dashed pens this must come second
  // to replace the line cap.
  if (dashed_) paint.SetStrokeCap(DashCapOf(pen_.dashCap));
  std::shared_ptr<sk::PathEffect> combined;
  for (const auto& effect : effects_) combined = combined ? sk::PathEffect::MakeSum(combined, effect) : effect;
  paint.SetPathEffect(std::move(combined));
}

sk::Paint StrokePaint::FromPen(const imaging::Pen* pen, float scale) {
  if (pen == nullptr) throw ArgumentException("A pen is required to make a stroke paint.", "pen");
  sk::Paint paint;
  const imaging::Brush* brush = pen->GetBrush().get();
  if (brush != nullptr && brush->Kind() >= imaging::kSolidBrush && brush->Kind() <= imaging::kPathGradientBrush) {
    // The paint is copied out; its shader keeps the shader's bitmap alive.
    paint = BrushPaintFactory::GetPaint(brush)->GetPaint();
  }
  // The stroke settings follow the brush because its paint replaces the whole object and would
  // wipe them.
  float width = pen->width * scale;
  // Skia draws width 0 as a hairline one pixel wide. Width 2 at scale 0.25 gives 0.5 and so
  // becomes a hairline; NaN ends up here too.
  if (!(width >= 1.0f)) width = 0;
  paint.SetStrokeWidth(width);
  paint.SetStrokeJoin(PenEffects::JoinOf(pen->lineJoin));
  paint.SetStrokeMiter(pen->miterLimit);
  paint.SetStyle(sk::PaintStyle::kStroke);
  PenEffects(*pen).Apply(paint);
  return paint;
}

}  // namespace torvi::rendering
