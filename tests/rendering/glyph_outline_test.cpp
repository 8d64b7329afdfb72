#include "rendering/elements/glyph_outline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {
namespace {

GlyphOutlinePoint On(std::int32_t x, std::int32_t y, bool ends = false) { return {x, y, true, ends, false}; }
GlyphOutlinePoint Off(std::int32_t x, std::int32_t y, bool ends = false) { return {x, y, false, ends, false}; }
GlyphOutlinePoint Cubic(std::int32_t x, std::int32_t y) { return {x, y, false, false, true}; }

GlyphShape Shape(std::vector<GlyphOutlinePoint> points) { return GlyphShape{GlyphOutline{std::move(points)}}; }

// The figure as FreeType's decomposition would call it: "M x y", "L x y", "C ...".
std::string Describe(const PathFigure& figure) {
  auto text = [](PointF p) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%g %g", p.x, p.y);
    return std::string(buffer);
  };
  std::string out;
  for (const auto& segment : figure.GetSegments()) {
    if (auto* line = dynamic_cast<const PolylineSegment*>(segment.get())) {
      for (const PointF& p : line->Points().Items()) out += (out.empty() ? "M" : " L") + text(p);
    } else {
      const auto p = dynamic_cast<const BezierSegment&>(*segment).Points();
      out += " C " + text(p[1]) + " " + text(p[2]) + " " + text(p[3]);
    }
  }
  return out + (figure.IsClosed() ? " Z" : "");
}

std::vector<std::string> Describe(const GlyphShape& shape, bool flipY = false) {
  auto element = ShapeToPathElement(shape, flipY);
  EXPECT_EQ(element->pen, nullptr);
  EXPECT_EQ(element->brush, nullptr);
  std::vector<std::string> figures;
  for (const auto& figure : element->path->GetFigures()) figures.push_back(Describe(*figure));
  return figures;
}

TEST(ShapeToPathElementTest, OnCurvePointsMakeOneClosedFigureOfLines) {
  const auto shape = Shape({On(0, 0), On(100, 0), On(100, 100, true)});
  EXPECT_EQ(Describe(shape), std::vector<std::string>{"M0 0 L100 0 L100 100 L0 0 Z"});
  EXPECT_EQ(Describe(shape, true), std::vector<std::string>{"M0 -0 L100 -0 L100 -100 L0 -0 Z"});
}

TEST(ShapeToPathElementTest, QuadraticPiecesAreRaisedToCubicsAndImpliedPointsInserted) {
  // Controls (10,0), (20,10) between (0,0) and (30,0) meet at the implied point (15,5).
  const auto figures = Describe(Shape({On(0, 0), Off(10, 0), Off(20, 10), On(30, 0, true)}));
  ASSERT_EQ(figures.size(), 1u);
  // Quadratic (p0, c, p1) as a cubic: controls p0 + 2/3 (c - p0) and p1 + 2/3 (c - p1).
  EXPECT_EQ(figures[0], "M0 0 C 6.66667 0 11.6667 1.66667 15 5 C 18.3333 8.33333 23.3333 6.66667 30 0 L0 0 Z");
}

TEST(ShapeToPathElementTest, ImpliedPointsRoundHalvesToEven) {
  // (1 + 4) / 2: 1 + round(1.5) = 3; (0 + 5) / 2: round(2.5) = 2.
  const auto a = Describe(Shape({On(0, 0), Off(1, 0), Off(4, 0), On(6, 0, true)}))[0];
  EXPECT_NE(a.find(" 3 0 C"), std::string::npos) << a;
  const auto b = Describe(Shape({On(0, 0), Off(0, 0), Off(5, 0), On(6, 0, true)}))[0];
  EXPECT_NE(b.find(" 2 0 C"), std::string::npos) << b;
}

TEST(ShapeToPathElementTest, ContoursStartingOffTheCurveStartAtAnOnCurvePoint) {
  // A control first and an on-curve point last: the walk starts at the last point.
  EXPECT_EQ(Describe(Shape({Off(0, 10), On(10, 10), On(10, 0, true)}))[0],
            "M10 0 C 3.33333 6.66667 3.33333 10 10 10 L10 0 Z");
  // Only controls: the walk starts at the point implied between the last and the first,
  // and every piece is a curve.
  const auto circle = Describe(Shape({Off(0, 0), Off(100, 0), Off(100, 100), Off(0, 100, true)}))[0];
  EXPECT_EQ(circle.substr(0, 7), "M0 50 C");
  EXPECT_EQ(circle.find(" L"), std::string::npos) << circle;
  EXPECT_EQ(circle.substr(circle.size() - 7), " 0 50 Z");
}

TEST(ShapeToPathElementTest, ControlsBeforeTheContourEndCloseWithACurve) {
  EXPECT_EQ(Describe(Shape({On(0, 0), On(10, 0), Off(10, 10, true)}))[0],
            "M0 0 L10 0 C 10 6.66667 6.66667 6.66667 0 0 Z");
}

TEST(ShapeToPathElementTest, CubicControlsMakeCubicsAsTheyStand) {
  EXPECT_EQ(Describe(Shape({On(0, 0), Cubic(0, 10), Cubic(10, 20), On(20, 20), Cubic(20, 10), Cubic(10, 0)}))[0],
            "M0 0 C 0 10 10 20 20 20 C 20 10 10 0 0 0 Z");
}

TEST(ShapeToPathElementTest, EveryContourIsAFigureAndNoPointsGiveAnEmptyPath) {
  const auto figures = Describe(Shape({On(0, 0), On(5, 0), On(5, 5, true), On(10, 10), On(20, 10), On(20, 20, true)}));
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[1], "M10 10 L20 10 L20 20 L10 10 Z");
  EXPECT_TRUE(Describe(Shape({})).empty());
  // The last point ends its contour even without the flag.
  EXPECT_EQ(Describe(Shape({On(1, 1), On(2, 1), On(2, 2)})).size(), 1u);
}

}  // namespace
}  // namespace torvi::imaging
