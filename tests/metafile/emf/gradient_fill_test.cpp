// Gradient fills of EMF GRADIENTFILL records: the builders by mode, the mesh entries
// read from record bytes, the checks on them, and the colours the built group draws
// (rendered through the drawing surface onto a bitmap and read back).

#include "metafile/emf/gradient_fill_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "metafile_builder.h"
#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_canvas.h"
#include "rendering/surface/bitmap_canvas.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::metafile {
namespace {

using imaging::ArgbColor;
using imaging::ColorRef;
using imaging::GroupElement;
using imaging::PathElement;

std::vector<std::uint8_t> MeshBytes(std::initializer_list<std::int32_t> indexes) {
  testing::Bytes bytes;
  for (const std::int32_t index : indexes) bytes.I32(index);
  return bytes.Data();
}

std::unique_ptr<GroupElement> Build(std::int32_t mode, std::uint32_t count, std::initializer_list<std::int32_t> mesh,
                                    const std::vector<PointF>& positions, const std::vector<std::uint32_t>& argb) {
  auto builder = GradientFillBuilder::ForMode(mode);
  const std::vector<std::uint8_t> bytes = MeshBytes(mesh);
  ByteReader reader(bytes);
  builder->ReadMesh(reader, count);
  std::vector<ColorRef> colors;
  for (const std::uint32_t c : argb) colors.push_back(ArgbColor::Make(c));
  return builder->BuildGroup(positions, colors);
}

// The group drawn onto a bitmap of the given size and background, one tree unit per pixel.
std::unique_ptr<sk::Bitmap> Render(GroupElement& group, int width, int height, std::uint32_t background = 0xFFFFFFFF) {
  auto bitmap = std::make_unique<sk::Bitmap>();
  EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(width, height)));
  sk::Canvas(*bitmap).Clear(background);
  rendering::BitmapCanvas canvas(*bitmap);
  rendering::DrawingSurface surface;
  surface.RenderFitted(&group, {static_cast<float>(width), static_cast<float>(height)}, canvas.Canvas(), 0, 0,
                       static_cast<float>(width), static_cast<float>(height));
  return bitmap;
}

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The largest channel difference between a pixel and a colour.
int Diff(std::uint32_t pixel, std::uint32_t expected) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(Channel(pixel, shift) - Channel(expected, shift)));
  }
  return worst;
}

// Weighted sum of colours, rounded per channel.
std::uint32_t Mix(std::initializer_list<std::pair<double, std::uint32_t>> parts) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double v = 0;
    for (const auto& [w, c] : parts) v += w * Channel(c, shift);
    out |= static_cast<std::uint32_t>(std::clamp(static_cast<int>(v + 0.5), 0, 255)) << shift;
  }
  return out;
}

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;

TEST(GradientFill, ForModeGivesTheBuilderOfEachMode) {
  auto horizontal = GradientFillBuilder::ForMode(0);
  auto vertical = GradientFillBuilder::ForMode(1);
  ASSERT_NE(dynamic_cast<RectGradientFillBuilder*>(horizontal.get()), nullptr);
  ASSERT_NE(dynamic_cast<RectGradientFillBuilder*>(vertical.get()), nullptr);
  EXPECT_FALSE(dynamic_cast<RectGradientFillBuilder&>(*horizontal).Vertical());
  EXPECT_TRUE(dynamic_cast<RectGradientFillBuilder&>(*vertical).Vertical());
  EXPECT_NE(dynamic_cast<TriangleGradientFillBuilder*>(GradientFillBuilder::ForMode(2).get()), nullptr);
  for (const std::int32_t mode : {3, -1, 0x7FFFFFFF}) {
    EXPECT_THROW(GradientFillBuilder::ForMode(mode), InvalidOperationException) << mode;
  }
}

TEST(GradientFill, MeshEntriesAreReadInOrderAndAShortMeshIsAnEndOfStream) {
  RectGradientFillBuilder rects(false);
  const auto bytes = MeshBytes({0, 1, 2, 3});
  ByteReader reader(bytes);
  rects.ReadMesh(reader, 2);
  EXPECT_EQ(rects.UpperLeft(), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(rects.LowerRight(), (std::vector<std::int32_t>{1, 3}));

  struct Case {
    std::int32_t mode;
    std::uint32_t count;
    std::size_t bytes;
  } cases[] = {{0, 2, 12}, {2, 1, 8}, {2, 0xFFFFFFFFu, 24}, {1, 0x80000000u, 16}};
  for (const Case& c : cases) {
    auto builder = GradientFillBuilder::ForMode(c.mode);
    const std::vector<std::uint8_t> data(c.bytes, 0);
    ByteReader short_reader(data);
    EXPECT_THROW(builder->ReadMesh(short_reader, c.count), EndOfStreamException) << c.mode << " " << c.count;
  }
}

TEST(GradientFill, VertexIndexesOutsideTheVerticesEndTheRecord) {
  const std::vector<PointF> positions{{0, 0}, {10, 10}, {0, 10}};
  const std::vector<std::uint32_t> colors{kRed, kBlue, kGreen};
  struct Case {
    std::int32_t mode;
    std::initializer_list<std::int32_t> mesh;
  } cases[] = {
      {0, {0, 3}}, {1, {-1, 1}}, {0, {0, 1, 0x7FFFFFFF, 1}}, {2, {0, 1, 3}}, {2, {-2147483647 - 1, 1, 2}},
  };
  for (const Case& c : cases) {
    const std::uint32_t count = static_cast<std::uint32_t>(c.mesh.size()) / (c.mode == 2 ? 3 : 2);
    EXPECT_THROW(Build(c.mode, count, c.mesh, positions, colors), IndexOutOfRangeException);
  }
  // Fewer colours than positions: the colour array bounds the index too.
  EXPECT_THROW(Build(0, 1, {0, 2}, positions, {kRed, kBlue}), IndexOutOfRangeException);
}

TEST(GradientFill, RectanglesBecomeOnePathElementEachInRecordOrder) {
  const std::vector<PointF> positions{{0, 0}, {10, 20}, {30, 0}, {40, 5}};
  auto group = Build(0, 2, {0, 1, 2, 3}, positions, {kRed, kBlue, kGreen, kRed});
  ASSERT_EQ(group->ChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto& element = AsPath(*group->GetChildren()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(element.pen, nullptr);
    ASSERT_NE(element.brush, nullptr);
    auto& brush = static_cast<imaging::GradientBrush&>(*element.brush);
    EXPECT_EQ(brush.Kind(), imaging::kLinearGradientBrush);
    const RectangleF rect = brush.Rect();
    EXPECT_EQ(rect.x, positions[2 * i].x);
    EXPECT_EQ(rect.width, positions[2 * i + 1].x - positions[2 * i].x);
    ASSERT_NE(element.transform, nullptr);
    EXPECT_TRUE(element.transform->IsIdentity());
  }
  // A rectangle without height has no gradient to draw: it is left out.
  EXPECT_EQ(Build(0, 1, {0, 2}, positions, {kRed, kBlue, kGreen, kRed})->ChildCount(), 0);
}

TEST(GradientFill, VerticalTransformTurnsTheRectangleOntoItself) {
  RectGradientFillBuilder vertical(true);
  const RectangleF rect{10, 20, 100, 40};
  const auto m = vertical.GradientTransform(rect);
  struct Case {
    PointF from, to;
  } cases[] = {{{10, 20}, {110, 20}}, {{110, 20}, {110, 60}}, {{110, 60}, {10, 60}}, {{10, 60}, {10, 20}}};
  for (const Case& c : cases) {
    const PointF p = m->TransformPoint(c.from);
    EXPECT_NEAR(p.x, c.to.x, 1e-3);
    EXPECT_NEAR(p.y, c.to.y, 1e-3);
  }
}

TEST(GradientFill, RectanglesShadeBetweenTheirVertexColours) {
  // 256 pixels along the gradient: a pixel centre at an edge is within half a step of
  // the vertex colour.
  struct Case {
    std::int32_t mode;
    std::vector<PointF> positions;  // upper-left vertex first
    int width, height;
    bool reversed;  // the start colour lies at the right or bottom edge
  } cases[] = {
      {0, {{0, 0}, {256, 40}}, 256, 40, false},
      {1, {{0, 0}, {40, 256}}, 40, 256, false},
      {0, {{256, 40}, {0, 0}}, 256, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.reversed ? " reversed" : ""));
    auto group = Build(c.mode, 1, {0, 1}, c.positions, {kRed, kBlue});
    auto bitmap = Render(*group, c.width, c.height);
    const bool vertical = c.mode == 1;
    const int length = vertical ? c.height : c.width;
    auto pixel = [&](int along, int across) {
      return vertical ? bitmap->GetPixel(across, along) : bitmap->GetPixel(along, across);
    };
    const int across = vertical ? c.width : c.height;
    const std::uint32_t start = c.reversed ? kBlue : kRed;
    const std::uint32_t end = c.reversed ? kRed : kBlue;
    for (const int side : {0, across - 1}) {
      EXPECT_LE(Diff(pixel(0, side), start), 1) << side;
      EXPECT_LE(Diff(pixel(length - 1, side), end), 1) << side;
    }
    for (const int along : {length / 4, length / 2, 3 * length / 4}) {
      const double t = (along + 0.5) / length;
      EXPECT_LE(Diff(pixel(along, across / 2), Mix({{1 - t, start}, {t, end}})), 2) << along;
    }
  }
}

// A rectangle with no width or no height covers nothing: it draws nothing and the
// rectangles beside it still draw, in either direction of the gradient.
TEST(GradientFill, RectanglesWithoutAreaDrawNothingAndSpoilNothing) {
  for (const std::int32_t mode : {0, 1}) {
    for (const PointF empty : {PointF{10, 30}, PointF{30, 10}, PointF{10, 10}}) {
      SCOPED_TRACE(std::to_string(mode) + " to " + std::to_string(empty.x) + ", " + std::to_string(empty.y));
      auto group = Build(mode, 2, {0, 1, 2, 3}, {{10, 10}, empty, {40, 0}, {80, 40}}, {kRed, kBlue, kRed, kBlue});
      std::unique_ptr<sk::Bitmap> bitmap;
      ASSERT_NO_THROW(bitmap = Render(*group, 100, 50));
      EXPECT_EQ(bitmap->GetPixel(10, 20), 0xFFFFFFFFu);
      EXPECT_NE(bitmap->GetPixel(60, 20), 0xFFFFFFFFu);
    }
  }
}

TEST(GradientFill, TrianglesShadeBetweenTheirVertexColours) {
  // A right triangle of 100 pixels a side, drawn three times with another vertex (and
  // so another entry slot's colour) at the right-angled corner: the only corner whose
  // pixel lies wholly inside the triangle. The other pixels probed are wholly inside.
  const PointF corners[3] = {{0, 0}, {100, 0}, {0, 100}};
  const std::uint32_t colors[3] = {kRed, kGreen, kBlue};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    std::vector<PointF> positions(3);
    for (int i = 0; i < 3; ++i) positions[static_cast<std::size_t>(i)] = corners[(i - k + 3) % 3];
    auto group = Build(2, 1, {0, 1, 2}, positions, {kRed, kGreen, kBlue});
    ASSERT_EQ(group->ChildCount(), 1);
    auto& element = AsPath(*group->GetChildren().front());
    EXPECT_EQ(element.pen, nullptr);
    ASSERT_NE(element.brush, nullptr);
    auto& brush = static_cast<imaging::PathGradientBrush&>(*element.brush);
    EXPECT_EQ(brush.wrapMode, imaging::kWrapClamp);
    EXPECT_EQ(brush.centerColor->Value(), kRed);
    EXPECT_EQ(*brush.surroundColors, (std::vector<std::uint32_t>{kRed, kGreen, kBlue}));

    auto bitmap = Render(*group, 100, 100);
    // The colour at corner j is that of the vertex placed there.
    auto at = [&](int j) { return colors[(j + k) % 3]; };
    struct Probe {
      int x, y;
    } probes[] = {{0, 0}, {50, 0}, {0, 50}, {49, 49}, {33, 33}};  // the corner, the edges' mid-points, the centroid
    for (const Probe& p : probes) {
      const double u = (p.x + 0.5) / 100, w = (p.y + 0.5) / 100;
      EXPECT_LE(Diff(bitmap->GetPixel(p.x, p.y), Mix({{1 - u - w, at(0)}, {u, at(1)}, {w, at(2)}})), 2)
          << p.x << "," << p.y;
    }
  }
}

TEST(GradientFill, TrianglePixelsTakeTheGradientAtTheirCentres) {
  // Every pixel wholly inside the triangle shows the vertex colours mixed by the
  // barycentric weights of its centre, as a corner-shaded tile would not: a corner is
  // half a pixel off the centre on both axes.
  auto group = Build(2, 1, {0, 1, 2}, {{0, 0}, {100, 0}, {0, 100}}, {kRed, kGreen, kBlue});
  auto bitmap = Render(*group, 100, 100);
  int worst = 0;
  double total = 0;
  int count = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x + y + 2 <= 100; ++x) {
      const double u = (x + 0.5) / 100, w = (y + 0.5) / 100;
      const int diff = Diff(bitmap->GetPixel(x, y), Mix({{1 - u - w, kRed}, {u, kGreen}, {w, kBlue}}));
      worst = std::max(worst, diff);
      total += diff;
      ++count;
    }
  }
  EXPECT_LE(worst, 2);
  EXPECT_LE(total / count, 1.0);
}

TEST(GradientFill, TriangleEdgesShowNoFringeOfTheFirstColour) {
  // Over black, the pixels the edge opposite the first vertex crosses show the gradient
  // there (green and blue, no red) scaled by how much of them the triangle covers. A
  // tile whose pixels outside the triangle held the first colour (red) let it through
  // the shader's filtering.
  auto group = Build(2, 1, {0, 1, 2}, {{0, 0}, {100, 0}, {50, 100}}, {kRed, kGreen, kBlue});
  auto bitmap = Render(*group, 100, 100, 0xFF000000);
  int worst = 0;
  for (int y = 0; y < 100; ++y) {
    const int edge = static_cast<int>(100 - (y + 0.5) / 2);
    for (int x = edge - 1; x <= std::min(99, edge + 1); ++x)
      worst = std::max(worst, Channel(bitmap->GetPixel(x, y), 16));
  }
  EXPECT_LE(worst, 4);
}

TEST(GradientFill, TriangleOnALineDrawsNothing) {
  // Level, upright and slanted lines, and three vertices in one point.
  const std::vector<PointF> lines[] = {{{0, 50}, {50, 50}, {100, 50}},
                                       {{50, 0}, {50, 100}, {50, 30}},
                                       {{0, 0}, {50, 50}, {100, 100}},
                                       {{7, 7}, {7, 7}, {7, 7}}};
  for (const auto& positions : lines) {
    auto group = Build(2, 1, {0, 1, 2}, positions, {kRed, kGreen, kBlue});
    ASSERT_EQ(group->ChildCount(), 1);
    EXPECT_EQ(AsPath(*group->GetChildren().front()).brush, nullptr);
    auto bitmap = Render(*group, 100, 100);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) ASSERT_EQ(bitmap->GetPixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace torvi::metafile
