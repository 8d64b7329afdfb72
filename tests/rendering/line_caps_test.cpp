/*
 * Checks the shapes that LineCapRenderer adds at the ends of a stroked line and the shortening by
 * which CapShortener makes the stroke stop under them. Lines come from Stroked and cap settings
 * from Ends, and results are read back as vertices or bounding boxes. Both classes work from the
 * same PenDashInfo, but Draw reads the element and appends to the caller's list, while Apply takes
 * the element over and returns it cut. A test that needs both on one element therefore draws
 * first. Sizes follow the line width in the PenDashInfo, not the width of the element's pen.
 */
#include "rendering/caps/line_caps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/errors.h"
#include "imaging/drawing/path_bounds.h"

namespace torvi::imaging {
namespace {

// Builds one figure, open unless told otherwise, with a solid pen of width 1. The pen's brush
// matters as well as its width, because filled caps are expected to reuse it.
std::unique_ptr<PathElement> Stroked(std::vector<PointF> points, bool closed = false) {
  auto element = std::make_unique<PathElement>();
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(std::make_shared<PolylineSegment>(std::move(points)));
  figure->SetClosed(closed);
  element->path->AddFigure(figure);
  element->pen = std::make_shared<Pen>(std::make_shared<SolidBrush>(ArgbColor::Make(0xFF336699)), 1);
  return element;
}

// Kind 0 means no cap at that end. Width and length are table indices, not distances: for ovals
// and triangles the tests expect index 0 to scale by 0.65, 1 by 1 and 2 by 1.68, while open arrows
// have factors of their own.
PenDashInfo Ends(std::int32_t startKind, std::int32_t endKind, std::int32_t width = 1, std::int32_t length = 1,
                 float lineWidth = 1) {
  PenDashInfo info;
  info.startPart.kind = startKind;
  info.endPart.kind = endKind;
  info.startPart.widthSize = info.endPart.widthSize = width;
  info.startPart.lengthSize = info.endPart.lengthSize = length;
  info.lineWidth = lineWidth;
  return info;
}

// Joins the points of all segments, so a joint shared by two polylines would appear twice. The
// reference cast throws std::bad_cast on a curve, so this suits polyline figures alone, and the
// figure index has to exist.
std::vector<PointF> Vertices(const PathElement& element, std::size_t figure = 0) {
  std::vector<PointF> out;
  for (const auto& segment : element.path->GetFigures()[figure]->GetSegments()) {
    for (const PointF& p : dynamic_cast<const PolylineSegment&>(*segment).Points().Items()) out.push_back(p);
  }
  return out;
}

bool Has(const std::vector<PointF>& points, PointF p, float tolerance = 0.01f) {
  for (const PointF& q : points) {
    if (std::fabs(q.x - p.x) <= tolerance && std::fabs(q.y - p.y) <= tolerance) return true;
  }
  return false;
}

TEST(LineCapRendererTest, AnglesTurnClockwiseFromUp) {
  EXPECT_DOUBLE_EQ(LineCapRenderer::Angle(PointF{0, -1}), 0);
  EXPECT_DOUBLE_EQ(LineCapRenderer::Angle(PointF{1, 0}), 90);
  EXPECT_DOUBLE_EQ(LineCapRenderer::Angle(PointF{0, 1}), 180);
  // Left comes out as 270 rather than -90.
  EXPECT_DOUBLE_EQ(LineCapRenderer::Angle(PointF{-1, 0}), 270);
}

TEST(LineCapRendererTest, EndVerticesSkipEdgesShorterThanSevenTenths) {
  PolylineSegment polyline(std::vector<PointF>{{0, 0}, {10, 0}, {10.3f, 0}, {10.5f, 0}});
  EXPECT_EQ(LineCapRenderer::FindEndVertex(polyline, true), 0);
  // Searching from the end, the edges of 0.2 and 0.3 are too short, so the search walks back to
  // vertex 1 at (10, 0), whose edge to vertex 0 is 10 long.
  EXPECT_EQ(LineCapRenderer::FindEndVertex(polyline, false), 1);
  // With no edge of 0.7 the end vertex is still returned as long as the points differ; two
  // coinciding points have no direction and give -1.
  PolylineSegment tiny(std::vector<PointF>{{0, 0}, {0.2f, 0}});
  EXPECT_EQ(LineCapRenderer::FindEndVertex(tiny, false), 1);
  PolylineSegment point(std::vector<PointF>{{1, 1}, {1, 1}});
  EXPECT_EQ(LineCapRenderer::FindEndVertex(point, true), -1);
}

TEST(LineCapRendererTest, NoLineEndsMeanNoCapsAndNoCut) {
  auto element = Stroked({{0, 0}, {100, 0}});
  const PenDashInfo none = Ends(0, 0);
  EXPECT_FALSE(LineCapRenderer::NeedsCaps(none));
  ElementList caps;
  LineCapRenderer::Draw(caps, *element, &none);
  EXPECT_TRUE(caps.empty());
  auto cut = CapShortener::Apply(std::move(element), &none);
  EXPECT_FLOAT_EQ(Vertices(*cut).back().x, 100);
  PenDashInfo moded = none;
  // A mode of 2 asks for caps by itself, even with both kinds at 0.
  moded.mode = 2;
  EXPECT_TRUE(LineCapRenderer::NeedsCaps(moded));
}

TEST(LineCapRendererTest, AnEndTriangleSitsOnTheLineEndAndTheLineIsCutBack) {
  auto element = Stroked({{0, 0}, {100, 0}});
  const PenDashInfo ends = Ends(0, kEndTriangle);
  ElementList caps;
  LineCapRenderer::Draw(caps, *element, &ends);
  ASSERT_EQ(caps.size(), 1u);
  auto& triangle = AsPath(*caps[0]);
  EXPECT_EQ(triangle.pen, nullptr);
  // The cap shares the pen's brush object, not an equal copy. This has to be compared before the
  // element is moved into Apply below.
  EXPECT_EQ(triangle.brush.get(), element->pen->GetBrush().get());
  EXPECT_TRUE(triangle.path->GetFigures()[0]->IsClosed());
  const auto points = Vertices(triangle);
  EXPECT_TRUE(Has(points, {100, 0}));
  // The size unit is max(line width 1, 2) = 2, so the triangle is 3 x 1 x 2 = 6 long and 6 wide:
  // its base lies at x = 94, 3 to each side.
  EXPECT_TRUE(Has(points, {94, -3}));
  EXPECT_TRUE(Has(points, {94, 3}));

  auto cut = CapShortener::Apply(std::move(element), &ends);
  const auto line = Vertices(*cut);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_FLOAT_EQ(line[0].x, 0);
  // The cut is 1.5 x line width 1. There the triangle is already 0.75 wide to each side, more than
  // the stroke's 0.5, so it hides the blunt end of the line.
  EXPECT_FLOAT_EQ(line[1].x, 98.5f);
  EXPECT_EQ(cut->brush, nullptr);
}

TEST(LineCapRendererTest, AnOvalIsCentredOnTheEndAndSizedByBothSizeIndices) {
  // Line along +y: "across" is x, "along" is y. Width size 2 (1.68), length size 0 (0.65).
  auto element = Stroked({{50, 0}, {50, 100}});
  const PenDashInfo ends = Ends(0, kEndOval, 2, 0, 3);
  ElementList caps;
  LineCapRenderer::Draw(caps, *element, &ends);
  ASSERT_EQ(caps.size(), 1u);
  const RectangleF box = PathBounds::Compute(AsPath(*caps[0]).path.get(), 0, false);
  const float f = 3;  // max(line width, 2)
  EXPECT_NEAR(box.width, 3 * 1.68f * f, 0.05);
  EXPECT_NEAR(box.height, 3 * 0.65f * f, 0.05);
  EXPECT_NEAR(box.x + box.width / 2, 50, 0.01);
  EXPECT_NEAR(box.y + box.height / 2, 100, 0.01);
  // The line may run to the middle of the oval, which covers its end, so nothing is cut.
  EXPECT_EQ(CapShortener::CutLength(ends, false), 0);
}

TEST(LineCapRendererTest, ClosedFiguresGetNoCaps) {
  auto element = Stroked({{0, 0}, {100, 0}, {100, 100}}, true);
  const PenDashInfo ends = Ends(kEndTriangle, kEndTriangle);
  ElementList caps;
  LineCapRenderer::Draw(caps, *element, &ends);
  EXPECT_TRUE(caps.empty());
  // Apply has to agree with Draw here: cutting a closed figure would open a gap that no cap
  // covers.
  auto cut = CapShortener::Apply(std::move(element), &ends);
  EXPECT_EQ(Vertices(*cut).size(), 3u);
  EXPECT_TRUE(cut->path->GetFigures()[0]->IsClosed());
}

TEST(LineCapRendererTest, StrokedCustomCapsComeBeforeFilledShapes) {
  auto element = Stroked({{0, 0}, {100, 0}});
  PenDashInfo ends = Ends(kEndDiamond, kEndCustom);
  auto cap = std::make_shared<CustomLineCap>();
  cap->path = VectorPath::FromPoints(PointF{-1, 1}, PointF{1, 1});
  cap->widthScale = 2;
  cap->inset = 1.5f;
  ends.endPart.customCap = cap;
  ElementList caps;
  LineCapRenderer::Draw(caps, *element, &ends);
  ASSERT_EQ(caps.size(), 2u);
  auto& stroked = AsPath(*caps[0]);
  ASSERT_NE(stroked.pen, nullptr);
  // Line width 1 x width scale 2.
  EXPECT_FLOAT_EQ(stroked.pen->width, 2);
  EXPECT_EQ(stroked.brush, nullptr);
  // Scaled by line width x width scale, turned by 90 - 180 degrees, moved to the end:
  // (x, y) becomes (100 + 2y, -2x).
  const auto custom = Vertices(stroked);
  EXPECT_TRUE(Has(custom, {102, -2}, 0.01f) && Has(custom, {102, 2}, 0.01f));
  auto& filled = AsPath(*caps[1]);
  EXPECT_EQ(filled.pen, nullptr);
  // The diamond belongs to the start at (0, 0) and reaches 1.5 x the size unit 2 = 3 to the side.
  EXPECT_TRUE(Has(Vertices(filled), {0, -1.5f * 2}));
  // The cut is the inset 1.5 x line width 1; the width scale does not enter, or it would be 3.
  EXPECT_FLOAT_EQ(CapShortener::CutLength(ends, false), 1.5f);
}

TEST(LineCapRendererTest, UnknownKindsAndBrokenCustomCapsFail) {
  auto element = Stroked({{0, 0}, {100, 0}});
  ElementList caps;
  const PenDashInfo seven = Ends(0, 7);
  EXPECT_THROW(LineCapRenderer::Draw(caps, *element, &seven), InvalidOperationException);
  PenDashInfo custom = Ends(0, kEndCustom);
  custom.endPart.customCap = std::make_shared<CustomLineCap>();
  EXPECT_THROW(LineCapRenderer::Draw(caps, *element, &custom), NullReferenceException);
  // The path is still missing, yet the bad kind is what gets reported, so the kind is checked
  // before the path.
  custom.endPart.customCap->kind = 5;
  EXPECT_THROW(LineCapRenderer::Draw(caps, *element, &custom), ArgumentOutOfRangeException);
  // This kind ends the work before a path is needed, so the missing one does no harm.
  custom.endPart.customCap->kind = CustomLineCap::kNoCap;
  EXPECT_NO_THROW(LineCapRenderer::Draw(caps, *element, &custom));
  // The calls that threw left nothing behind in the list either.
  EXPECT_TRUE(caps.empty());
}

TEST(LineCapRendererTest, OpenArrowsAreSymmetricAboutTheLineAndCutByTheirTable) {
  auto element = Stroked({{0, 0}, {100, 0}});
  const PenDashInfo ends = Ends(0, kEndOpenArrow, 1, 1, 2);
  ElementList caps;
  LineCapRenderer::Draw(caps, *element, &ends);
  ASSERT_EQ(caps.size(), 1u);
  const RectangleF box = PathBounds::Compute(AsPath(*caps[0]).path.get(), 0, false);
  EXPECT_NEAR(box.y + box.height / 2, 0, 0.05);
  // W = 2, (a, b) = (0.97, 1.0), c = 7: arm circles of diameter 2 centred 7.866 back from
  // the tip and 0.97 x (0.577 x 7 - 0.5) = 3.433 to each side; the tip stays at the end.
  EXPECT_NEAR(box.x, 100 - 7.866 - 1, 0.01);
  EXPECT_NEAR(box.x + box.width, 100, 0.01);
  EXPECT_NEAR(box.height, 2 * (3.4328 + 1), 0.01);
  // Width size 0, length size 2: 1.63 x 1.5 x width; width size 1, length size 2: 1.5 x 1.3 x width.
  EXPECT_FLOAT_EQ(CapShortener::CutLength(Ends(0, kEndOpenArrow, 0, 2, 2), false), 1.63f * 1.5f * 2);
  // Both indices count for an open arrow: at length size 2 the cut is 4.89 for width size 0 but
  // 3.9 for width size 1.
  EXPECT_FLOAT_EQ(CapShortener::CutLength(Ends(0, kEndOpenArrow, 1, 2, 2), false), 1.5f * 1.3f * 2);
  EXPECT_FLOAT_EQ(CapShortener::CutLength(Ends(0, kEndStealth, 1, 2, 2), false), 1.5f * 1.68f * 2);
}

TEST(CapShortenerTest, OnlyTheTwoEndsOfAnOpenFigureAreCut) {
  // Two polylines and a curve in one open figure: the joints between them stay joined.
  auto element = std::make_unique<PathElement>();
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{{0, 0}, {50, 0}}));
  figure->AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{{50, 0}, {50, 50}}));
  figure->AddSegment(std::make_shared<BezierSegment>(PointF{50, 50}, PointF{50, 80}, PointF{80, 80}, PointF{80, 50}));
  element->path->AddFigure(figure);
  element->pen = std::make_shared<Pen>();
  const PenDashInfo ends = Ends(kEndTriangle, kEndTriangle);
  auto cut = CapShortener::Apply(std::move(element), &ends);
  const auto& segments = cut->path->GetFigures()[0]->GetSegments();
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_FLOAT_EQ(segments[0]->GetStartPoint().x, 1.5f);
  EXPECT_FLOAT_EQ(segments[0]->GetEndPoint().x, 50);
  EXPECT_FLOAT_EQ(segments[1]->GetStartPoint().y, 0);
  EXPECT_FLOAT_EQ(segments[1]->GetEndPoint().y, 50);
  EXPECT_FLOAT_EQ(segments[2]->GetStartPoint().y, 50);
  // The curve's end moves 1.5 towards its second control point.
  EXPECT_FLOAT_EQ(segments[2]->GetEndPoint().y, 51.5f);
  EXPECT_FLOAT_EQ(segments[2]->GetEndPoint().x, 80);
}

TEST(CapShortenerTest, ACutLongerThanTheLastEdgeDropsTheVerticesItPasses) {
  auto element = Stroked({{0, 0}, {100, 0}, {101, 0}, {102, 0}});
  // The temporary PenDashInfo lives until the end of this statement, so the raw pointer holds for
  // the whole call but no longer.
  auto cut =
      CapShortener::Apply(std::move(element), std::make_unique<PenDashInfo>(Ends(0, kEndTriangle, 1, 2, 2)).get());
  // Cut 1.5 x 1.68 x 2 = 5.04 from the end vertex (102, 0).
  const auto line = Vertices(*cut);
  // The cut ends at x = 96.96, behind the vertices at 100, 101 and 102. All three go, and a new
  // end is placed on the first edge.
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(line.back().x, 102 - 5.04, 1e-3);
  EXPECT_EQ(CapShortener::Apply(nullptr, nullptr), nullptr);
  auto same = Stroked({{0, 0}, {1, 1}});
  // Kept for comparing addresses, since same is empty after the move. Without a border, Wrap hands
  // back the very element it was given.
  auto* raw = same.get();
  EXPECT_EQ(BorderDecorator::Wrap(std::move(same), nullptr).get(), raw);
}

}  // namespace
}  // namespace torvi::imaging
