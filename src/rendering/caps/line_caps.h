#pragma once
// Line ends that stroke caps cannot draw (arrowheads, diamonds, ovals, custom caps):
// CapShortener cuts a stroked path back at its open ends, LineCapRenderer builds the
// cap shapes as separate path elements. The metafile players wrap a stroked element
// and its caps into one group (BorderDecorator::Wrap, then the caps).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/drawing/custom_line_cap.h"
#include "imaging/drawing/pen.h"
#include "imaging/drawing/vector_path.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {

enum LineEndKind : std::int32_t {
  kEndNone = 0,
  kEndTriangle = 1,
  kEndStealth = 2,
  kEndDiamond = 3,
  kEndOval = 4,
  kEndOpenArrow = 5,
  kEndCustom = 6,
};

struct CapTables {
  // Size multipliers by size index (small, medium, large).
  static constexpr std::array<float, 3> kSize{0.65f, 1.0f, 1.68f};
  struct ArmCentre {
    float a;
    float b;
  };
  // Open-arrow arm centres, offsets and stem lengths, by [width size][length size].
  static const std::array<std::array<ArmCentre, 3>, 3> kArms;
  static const std::array<std::array<ArmCentre, 3>, 3> kShortenerArms;
  static const std::array<std::array<float, 3>, 3> kOffsets;
  static const std::array<std::array<float, 3>, 3> kStems;
  // Size indices outside 0..2 are clamped.
  static std::size_t Index(std::int32_t size);
};

using ElementList = std::vector<std::unique_ptr<DrawingElement>>;

class LineCapRenderer {
 public:
  // Appends the cap elements of the element's open figures: stroked custom caps first,
  // then one filled element per shape, each flattened.
  static void Draw(ElementList& output, const PathElement& element, const PenDashInfo* settings);
  static bool NeedsCaps(const PenDashInfo& settings);
  // The direction of v in degrees, clockwise from -y (y grows downwards).
  static double Angle(PointF v);
  // The vertex at the start (or end) of the polyline whose distance to its inward
  // neighbour is at least 0.7, else the near vertex of the last edge when that edge has
  // a length; -1 when there is none.
  static std::int32_t FindEndVertex(const PolylineSegment& polyline, bool atStart);
};

class CapShortener {
 public:
  // Without settings, the element itself. Otherwise a new element with the element's
  // pen and a copy of its path whose open figures are cut back at their two ends by
  // the length each end's cap covers; closed figures and the inner joints of a figure
  // are left as they are.
  static std::unique_ptr<PathElement> Apply(std::unique_ptr<PathElement> element, const PenDashInfo* settings);
  static float CutLength(const PenDashInfo& settings, bool atStart);
  // The point distance away from a towards b; a when the two coincide.
  static PointF PointTowards(PointF a, PointF b, double distance);
};

struct BorderDecorator {
  // The stroked element prepared for its caps (CapShortener::Apply).
  static std::unique_ptr<DrawingElement> Wrap(std::unique_ptr<PathElement> element, const PenDashInfo* settings);
};

}  // namespace torvi::imaging
