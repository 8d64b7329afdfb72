/*
 * Checks that brushes become Skia paints with the right colours, tiling and sampling, and that
 * unusable brushes are refused. The drawing tests build a brush, get a paint from
 * BrushPaintFactory, draw it with Fill and compare single pixels, through ChannelDiff, with
 * colours worked out in the test itself. Path gradients are also tested below the factory:
 * PathGradientRenderer looks a colour up by its relative distance from the centre, and
 * SurroundGradientRenderer shades a fan of triangles between the centre and the outline into a
 * tile.
 */
#include "rendering/paint/brush_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/errors.h"
#include "imaging/image/hatch_pattern_cache.h"
#include "platform/skia/sk_canvas.h"
#include "rendering/paint/path_gradient.h"
#include "rendering/paint/sk_conversions.h"

namespace torvi::rendering {
namespace {

using imaging::ArgbColor;

// Draws the paint over a white bitmap. The matrix acts on the shader too, which is how a test
// enlarges a pattern.
sk::Bitmap Fill(const sk::Paint& paint, int width, int height, const sk::Matrix& matrix = sk::Matrix()) {
  sk::Bitmap bitmap;
  EXPECT_TRUE(bitmap.TryAllocPixels(sk::ImageInfo::MakeN32Premul(width, height)));
  sk::Canvas canvas(bitmap);
  canvas.Clear(0xFFFFFFFF);
  canvas.SetMatrix(matrix);
  const auto inverse = matrix.Invert();
  // The rectangle is mapped back through the inverse so that, once the canvas matrix is applied,
  // it covers exactly the whole bitmap. The matrix therefore has to be invertible.
  canvas.DrawRect(inverse->MapRect(sk::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}), paint);
  return bitmap;
}

// Returns the largest difference in any one of the four channels, alpha included, not their sum:
// 0xFF0D0D0D against 0xFF100D0C gives 3. A limit in a test is thus a limit per channel.
int ChannelDiff(sk::Color a, sk::Color b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

struct Stop {
  double position;
  sk::Color color;
};

// The colour a linear gradient gives at t along its line, computed from the stop list.
sk::Color Analytic(const std::vector<Stop>& stops, double t, bool mirror) {
  // Mirroring has a period of 2 and is even around 0, repeating has a period of 1. For t = -0.69
  // mirroring gives 0.69 and repeating 0.31, so the two modes differ clearly to the left of the
  // rectangle.
  if (mirror) {
    const double m = std::fmod(std::fabs(t), 2.0);
    t = m > 1 ? 2 - m : m;
  } else {
    t -= std::floor(t);
  }
  if (t <= stops.front().position) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].position) {
      // The divisor cannot be zero: t is above the position of stop i - 1, or an earlier return
      // would have been taken, and at most that of stop i. Two stops at one position therefore
      // make a step.
      const double f = (t - stops[i - 1].position) / (stops[i].position - stops[i - 1].position);
      auto mix = [&](int shift) {
        const double a = (stops[i - 1].color >> shift) & 0xFF;
        const double b = (stops[i].color >> shift) & 0xFF;
        return static_cast<sk::Color>(std::lround(a + (b - a) * f)) << shift;
      };
      return mix(24) | mix(16) | mix(8) | mix(0);
    }
  }
  return stops.back().color;
}

// One row of the table below: setUp changes a plain red to blue brush over rect, and stops is the
// list that brush should then amount to.
struct GradientCase {
  const char* name;
  std::function<void(imaging::GradientBrush&)> setUp;
  RectangleF rect;
  std::vector<Stop> stops;  // expected, by hand
  bool mirror;
  bool vertical;  // brush rotated by 90 degrees
};

// Clamp is expected to repeat the gradient just as tiling does, so its row has mirror set to
// false. Both wrap rows start their rectangle at x = 40 so that samples fall on either side of it.
TEST(LinearGradientPaintTest, ColoursAlongTheLineMatchTheStops) {
  const sk::Color red = 0xFFFF0000;
  const sk::Color blue = 0xFF0000FF;
  const sk::Color green = 0xFF00FF00;
  const std::vector<GradientCase> cases = {
      {"two colours", [](auto&) {}, {0, 0, 160, 10}, {{0, red}, {1, blue}}, false, false},
      {"blend of three factors",
       [](auto& b) {
         // A factor is the share of the second colour. Half of 255 is 127.5, expected as 0x7F in
         // the middle stop.
         b.blendFactors = imaging::FloatList{0, 0.5f, 1};
         b.blendPositions = imaging::FloatList{0, 0.5f, 1};
       },
       {0, 0, 160, 10},
       {{0, red}, {0.5, 0xFF7F007F}, {1, blue}},
       false,
       false},
      {"blend positions inside",
       [](auto& b) {
         // Positions that do not reach 0 and 1 get an extra stop at each end, so the colour stays
         // flat up to 0.2 and from 0.8 on.
         b.blendPositions = imaging::FloatList{0.2f, 0.8f};
       },
       {0, 0, 160, 10},
       {{0, red}, {0.2, red}, {0.8, blue}, {1, blue}},
       false,
       false},
      {"interpolation colours",
       [](auto& b) {
         b.interpolationColors = std::vector<imaging::ColorStop>{{0, 0xFFFF0000}, {0.25f, 0xFF00FF00}, {1, 0xFF0000FF}};
       },
       {0, 0, 160, 10},
       {{0, red}, {0.25, green}, {1, blue}},
       false,
       false},
      {"clamp wrap repeats",
       [](auto& b) { b.SetWrapMode(imaging::kWrapClamp); },
       {40, 0, 50, 10},
       {{0, red}, {1, blue}},
       false,
       false},
      {"flip wrap mirrors",
       [](auto& b) { b.SetWrapMode(imaging::kWrapTileFlipX); },
       {40, 0, 50, 10},
       {{0, red}, {1, blue}},
       true,
       false},
      {"rotated a quarter turn",
       [](auto& b) {
         // The quarter turn sends the gradient's line down the y axis. The turned rectangle then
         // covers x from -10 to 0, but the colour depends on y alone, so column 2 of the narrow
         // bitmap can still be sampled.
         imaging::Matrix2D m;
         m.Rotate(90, imaging::Matrix2D::kPrepend);
         b.SetTransform(m);
       },
       {0, 0, 160, 10},
       {{0, red}, {1, blue}},
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    imaging::GradientBrush brush(c.rect, ArgbColor::Make(red), ArgbColor::Make(blue));
    c.setUp(brush);
    auto paint = BrushPaintFactory::CreatePaint(brush);
    const int w = c.vertical ? 4 : 160;
    const int h = c.vertical ? 160 : 4;
    const sk::Bitmap bitmap = Fill(paint->GetPaint(), w, h);
    for (int i = 0; i < 16; ++i) {
      // Samples are taken at pixel centres: i = 3 reads pixel 35 and computes the colour at 35.5.
      // With the rectangle at 40 and 50 wide that is t = -0.09.
      const double at = 5 + 10 * i + 0.5;
      const sk::Color expected = Analytic(c.stops, (at - c.rect.x) / c.rect.width, c.mirror);
      const sk::Color got = c.vertical ? bitmap.GetPixel(2, 5 + 10 * i) : bitmap.GetPixel(5 + 10 * i, 2);
      EXPECT_LE(ChannelDiff(got, expected), 2) << "at " << at << std::hex << " got " << got << " want " << expected;
    }
  }
}

TEST(LinearGradientPaintTest, StopListsFollowTheBrush) {
  imaging::GradientBrush plain({0, 0, 10, 10}, ArgbColor::Make(0x80FF0000), ArgbColor::Make(0x400000FF));
  LinearGradientPaint two(plain);
  EXPECT_EQ(two.Positions(), (std::vector<float>{0, 1}));
  EXPECT_EQ(two.Colors(), (std::vector<sk::Color>{0x80FF0000, 0x400000FF}));
  // The line runs through the middle of the rectangle's height, from its left edge to its right.
  EXPECT_EQ(two.StartPoint(), (sk::Point{0, 5}));
  EXPECT_EQ(two.EndPoint(), (sk::Point{10, 5}));

  imaging::GradientBrush blended = plain;
  blended.blendFactors = imaging::FloatList{0, 0.5f, 1};
  blended.blendPositions = imaging::FloatList{0, 0.5f, 1};
  // A blended stop is opaque although the two colours have alphas 0x80 and 0x40. The plain
  // two-stop list above keeps those alphas.
  EXPECT_EQ(LinearGradientPaint(blended).Colors()[1], 0xFF7F007Fu);

  imaging::GradientBrush inner = plain;
  inner.blendPositions = imaging::FloatList{0.2f, 0.8f};
  LinearGradientPaint four(inner);
  EXPECT_EQ(four.Positions(), (std::vector<float>{0, 0.2f, 0.8f, 1}));
  // The added outer stops repeat the colours of the inner ones, which gives the flat parts at both
  // ends.
  EXPECT_EQ(four.Colors()[0], four.Colors()[1]);
  EXPECT_EQ(four.Colors()[2], four.Colors()[3]);
}

TEST(LinearGradientPaintTest, BadGradientsAreRefused) {
  imaging::GradientBrush flat({5, 0, 1, 10}, ArgbColor::Black(), ArgbColor::White());
  // Without width the start and end points coincide and the gradient has no direction.
  flat.SetRect({5, 0, 0, 10});
  EXPECT_THROW(LinearGradientPaint{flat}, ArgumentException);
  imaging::GradientBrush empty({0, 0, 10, 10}, ArgbColor::Black(), ArgbColor::White());
  empty.blendPositions = imaging::FloatList{};
  EXPECT_THROW(LinearGradientPaint{empty}, IndexOutOfRangeException);
  imaging::GradientBrush shortFactors = empty;
  // Three positions need three factors; the third has none to read.
  shortFactors.blendPositions = imaging::FloatList{0, 0.5f, 1};
  shortFactors.blendFactors = imaging::FloatList{0, 1};
  EXPECT_THROW(LinearGradientPaint{shortFactors}, IndexOutOfRangeException);
}

TEST(BrushPaintTest, SolidPaintsCarryTheColourAntiAliasedFill) {
  imaging::SolidBrush brush(ArgbColor::Make(0x80123456));
  auto paint = BrushPaintFactory::GetPaint(&brush);
  EXPECT_EQ(paint->GetPaint().GetColor(), 0x80123456u);
  EXPECT_TRUE(paint->GetPaint().IsAntiAlias());
  EXPECT_EQ(paint->GetPaint().Style(), sk::PaintStyle::kFill);
  EXPECT_EQ(paint->GetShader(), nullptr);
  // No brush means no paint, without an exception.
  EXPECT_EQ(BrushPaintFactory::GetPaint(nullptr), nullptr);
  paint->Dispose();
  // A second Dispose has to be harmless.
  paint->Dispose();
}

TEST(BrushPaintTest, EveryHatchStylePaintsItsTileEverySixUnits) {
  const sk::Color fg = 0xFF102030;
  const sk::Color bg = 0xFFE0D0C0;
  // Drawn at 4/3 the tile is 8 device pixels again, so each pixel is one tile bit.
  const sk::Matrix enlarge = sk::Matrix::Scale(4.0f / 3, 4.0f / 3);
  for (std::int32_t style = 0; style < imaging::HatchPatternCache::kStyleCount; ++style) {
    SCOPED_TRACE(style);
    imaging::HatchBrush brush(style, ArgbColor::Make(fg), ArgbColor::Make(bg));
    auto paint = BrushPaintFactory::CreatePaint(brush);
    ASSERT_NE(paint->GetBitmap(), nullptr);
    EXPECT_EQ(paint->GetShader()->TileX(), sk::TileMode::kRepeat);
    // The 24 pixels hold three tiles each way, so the repeat is checked as well as the tile.
    const sk::Bitmap bitmap = Fill(paint->GetPaint(), 24, 24, enlarge);
    const auto& pattern = imaging::HatchPatternCache::PatternOf(style);
    int wrong = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        // Pattern bytes are stored bottom row first, with the leftmost pixel in the highest bit.
        // Pixel (9, 2) is column 1 of row 2, so it reads bit 0x40 of byte 5.
        const bool set = (pattern[static_cast<std::size_t>(7 - y % 8)] & (0x80 >> (x % 8))) != 0;
        if (ChannelDiff(bitmap.GetPixel(x, y), set ? fg : bg) > 2) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  imaging::HatchBrush bad(53, ArgbColor::Black(), ArgbColor::White());
  // The style is refused when the paint is created, not when the brush is built.
  EXPECT_THROW(BrushPaintFactory::CreatePaint(bad), ArgumentException);
}

TEST(BrushPaintTest, HatchesAreSampledNearestAtTheirOwnTileScale) {
  // Drawn one unit a pixel, the 8-pixel tile spans 6 pixels: each pixel takes the one
  // tile bit under its centre, in full contrast, never a filtered mix of two. A centre
  // on the border of two tile pixels may take either.
  const sk::Color fg = 0xFF000000;
  const sk::Color bg = 0xFFFFFFFF;
  for (std::int32_t style = 0; style < imaging::HatchPatternCache::kStyleCount; ++style) {
    SCOPED_TRACE(style);
    imaging::HatchBrush brush(style, ArgbColor::Make(fg), ArgbColor::Make(bg));
    auto paint = BrushPaintFactory::CreatePaint(brush);
    EXPECT_EQ(paint->GetShader()->Sampling().filter, sk::FilterMode::kNearest);
    EXPECT_EQ(paint->GetShader()->Sampling().mipmap, sk::MipmapMode::kNone);
    const sk::Bitmap bitmap = Fill(paint->GetPaint(), 24, 24);
    const auto& pattern = imaging::HatchPatternCache::PatternOf(style);
    // The tile pixels whose bit a device pixel may show: one, or two on a border.
    auto under = [](int device) {
      // One device pixel spans 4/3 tile pixels. Device pixel 0 has its centre at 0.67 and shows
      // tile pixel 0, pixel 1 has it at exactly 2 and may show 1 or 2, pixel 2 at 3.33 shows 3.
      // Dividing by 0.75 is exact when the result is whole, so comparing with == is reliable, and
      // the smallest border is 2, so below - 1 stays positive.
      const double at = (device + 0.5) / 0.75;
      const int below = static_cast<int>(at);
      return std::pair<int, int>{at == below ? below - 1 : below, below};
    };
    auto bit = [&](int column, int row) {
      return (pattern[static_cast<std::size_t>(7 - row % 8)] & (0x80 >> (column % 8))) != 0;
    };
    int wrong = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const sk::Color pixel = bitmap.GetPixel(x, y);
        bool matches = false;
        // A pixel on a border both ways has four candidate bits, and matching one is enough.
        // Elsewhere both members of a pair are equal and the test is strict.
        for (int column : {under(x).first, under(x).second}) {
          for (int row : {under(y).first, under(y).second}) {
            matches = matches || ChannelDiff(pixel, bit(column, row) ? fg : bg) <= 2;
          }
        }
        if (!matches) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A closed outline through the points.
std::shared_ptr<imaging::VectorPath> Outline(std::vector<PointF> points) {
  auto path = std::make_shared<imaging::VectorPath>();
  auto figure = std::make_shared<imaging::PathFigure>();
  figure->AddSegment(std::make_shared<imaging::PolylineSegment>(std::move(points)));
  figure->SetClosed(true);
  path->AddFigure(figure);
  return path;
}

// The brush has no colours yet; each test adds the kind it needs, and the placeholder test relies
// on there being none.
imaging::PathGradientBrush SquareGradient() {
  imaging::PathGradientBrush brush(
      std::shared_ptr<imaging::VectorPath>(imaging::VectorPath::FromRectangle(0, 0, 100, 100)));
  brush.centerPoint = {50, 50};
  return brush;
}

TEST(PathGradientTest, StopsRunFromTheOutlineToTheCentre) {
  auto brush = SquareGradient();
  // Position 0 is the outline and position 1 the centre, the reverse of the ratio used for the
  // expected colours.
  brush.interpolationColors = std::vector<imaging::ColorStop>{{0, 0xFFFF0000}, {1, 0xFF0000FF}};
  auto paint = BrushPaintFactory::CreatePaint(brush);
  const sk::Bitmap bitmap = Fill(paint->GetPaint(), 100, 100);
  // Expected colour at ratio r (distance from the centre over distance to the outline):
  // red weight r, blue weight 1 - r.
  auto at = [](double r) {
    return sk::ColorSetArgb(255, static_cast<unsigned>(255 * r), 0, static_cast<unsigned>(255 * (1 - r)));
  };
  struct Probe {
    int x, y;
    double ratio;
  };
  // Ratios use a pixel's whole coordinates, not its centre: 1 is 49 from the centre and 98 is 48.
  // At a corner both distances grow by the same factor along the diagonal, so the ratio is that of
  // an edge middle. Pixel (51, 50) is expected to show the full centre colour too.
  const Probe probes[] = {
      {50, 50, 0},        {51, 50, 0},                                                   // centre
      {1, 1, 49.0 / 50},  {98, 1, 49.0 / 50}, {1, 98, 49.0 / 50},  {98, 98, 48.0 / 50},  // corners
      {50, 1, 49.0 / 50}, {1, 50, 49.0 / 50}, {98, 50, 48.0 / 50}, {50, 98, 48.0 / 50},  // edge middles
      {75, 50, 0.5},      {50, 25, 0.5},
  };
  for (const Probe& p : probes) {
    EXPECT_LE(ChannelDiff(bitmap.GetPixel(p.x, p.y), at(p.ratio)), 3)
        << p.x << "," << p.y << std::hex << " " << bitmap.GetPixel(p.x, p.y);
  }
}

TEST(PathGradientTest, RepeatedStopPositionsStepWithoutDividingByZero) {
  auto brush = SquareGradient();
  brush.interpolationColors =
      std::vector<imaging::ColorStop>{{0, 0xFFFF0000}, {0.5f, 0xFFFF0000}, {0.5f, 0xFF00FF00}, {1, 0xFF00FF00}};
  // The renderer takes only the outline from the brush here; its colours come from the two lists
  // handed over below.
  PathGradientRenderer renderer(PathConverter::CreateSkPath(*brush.GetPath()));
  std::vector<float> positions{0, 0.5f, 0.5f, 1};
  std::vector<Color> colors{Color::FromArgb(0xFFFF0000), Color::FromArgb(0xFFFF0000), Color::FromArgb(0xFF00FF00),
                            Color::FromArgb(0xFF00FF00)};
  renderer.SetInterpolationColors(imaging::GradientStops(&positions, &colors));
  // The step is 1/32, exact in binary, so r lands precisely on the doubled stop at 0.5. Close to
  // it any opaque colour passes, elsewhere just the two stop colours do.
  for (double r = 0; r <= 1.0; r += 0.03125) {
    const sk::Color c = renderer.ColorAt(r);
    EXPECT_EQ(c >> 24, 0xFFu);
    EXPECT_TRUE(c == 0xFFFF0000 || c == 0xFF00FF00 || (r > 0.45 && r < 0.55)) << r << std::hex << " " << c;
  }
  // ColorAt counts from the centre while stops count from the outline, so 0.25 looks up position
  // 0.75, which is green.
  EXPECT_EQ(renderer.ColorAt(0.25), 0xFF00FF00u);
  EXPECT_EQ(renderer.ColorAt(0.75), 0xFFFF0000u);
}

TEST(PathGradientTest, OneSurroundColourShadesFromTheCentre) {
  auto brush = SquareGradient();
  brush.centerColor = ArgbColor::Make(0xFFFFFFFF);
  brush.surroundColors = std::vector<std::uint32_t>{0xFF000000};
  auto paint = BrushPaintFactory::CreatePaint(brush);
  const sk::Bitmap bitmap = Fill(paint->GetPaint(), 100, 100);
  // Grey at a pixel's centre: the centre's weight, 1 - (distance to the centre over the
  // distance from the centre to the outline along the same ray).
  EXPECT_LE(ChannelDiff(bitmap.GetPixel(50, 50), 0xFFFFFFFF), 8);
  // The pixel's centre is at y = 2.5, so the weight is 0.05 and 255 x 0.05 = 12.75, rounded to
  // 0x0D. The corner pixel below has the same ratio along its diagonal.
  EXPECT_LE(ChannelDiff(bitmap.GetPixel(50, 2), 0xFF0D0D0D), 3);  // 2.5 / 50
  EXPECT_LE(ChannelDiff(bitmap.GetPixel(2, 2), 0xFF0D0D0D), 3);
  // The centre at x = 75.5 is 25.5 away, leaving a weight of 0.49, and 255 x 0.49 is about 125, or
  // 0x7D.
  EXPECT_LE(ChannelDiff(bitmap.GetPixel(75, 50), 0xFF7D7D7D), 3);  // 24.5 / 50
}

TEST(PathGradientTest, TrianglesAreShadedInEitherOrientation) {
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise);
    imaging::PathGradientBrush brush(Outline(clockwise ? std::vector<PointF>{{0, 0}, {100, 0}, {50, 100}}
                                                       : std::vector<PointF>{{0, 0}, {50, 100}, {100, 0}}));
    brush.centerPoint = {50, 40};
    brush.centerColor = ArgbColor::Make(0xFF00FF00);
    brush.surroundColors = std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    auto tile = SurroundGradientRenderer::Render(brush, {0, 0, 100, 100});
    EXPECT_LE(ChannelDiff(tile->GetPixel(50, 40), 0xFF00FF00), 10);
    // Straight up from the centre the outline is 40 away, so about three quarters of the green
    // should remain, near 194. A triangle dropped because of its winding would fail this in one of
    // the two orders.
    EXPECT_GT(sk::ColorGetG(tile->GetPixel(50, 30)), 100u);
  }
}

TEST(PathGradientTest, DegenerateTrianglesAndFarCentresStayCheap) {
  // Six points give six edges counting the closing one, two of them without length, so at most
  // four triangles are left. Two surround colours for six points have to be accepted as well.
  imaging::PathGradientBrush brush(Outline({{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}));
  brush.centerPoint = {-1.0e9f, 3.0e9f};
  brush.centerColor = ArgbColor::Make(0xFF0000FF);
  brush.surroundColors = std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00};
  // However far the centre, each triangle shades only the tile's pixels it holds; the
  // edges of no length make no triangle.
  SurroundGradientRenderer::Work work;
  SurroundGradientRenderer::Shade(brush, {0, 0, 100, 100}, &work);
  EXPECT_LE(work.triangles, 4);
  // With the centre billions of units away, walking a triangle's full extent would take
  // practically forever. The bound holds if the work is clipped to the tile of 100 x 100 first.
  EXPECT_LE(work.pixelsShaded, work.triangles * 100 * 100);
  auto tile = SurroundGradientRenderer::Render(brush, {0, 0, 100, 100});
  EXPECT_TRUE(tile->HasPixels());
}

TEST(PathGradientTest, SurroundTilesAreShadedStraightIntoTheirPixels) {
  // A fan of twelve triangles shades each pixel about once, and the tile holds exactly the
  // shaded colours: no fill per pixel.
  std::vector<PointF> outline;
  std::vector<std::uint32_t> surround;
  for (int i = 0; i < 12; ++i) {
    const double angle = i * 3.14159265358979 / 6;
    outline.push_back({static_cast<float>(50 + 50 * std::cos(angle)), static_cast<float>(50 + 50 * std::sin(angle))});
    // Neighbouring points alternate between two colours, so each triangle has a different colour
    // at either outer corner.
    surround.push_back(i % 2 ? 0xFF2040C0u : 0xFFC04020u);
  }
  imaging::PathGradientBrush brush(Outline(std::move(outline)));
  brush.centerPoint = {50, 50};
  brush.centerColor = ArgbColor::Make(0xFFFFFFFF);
  brush.surroundColors = surround;
  SurroundGradientRenderer::Work work;
  const std::vector<sk::Color> colors = SurroundGradientRenderer::Shade(brush, {0, 0, 100, 100}, &work);
  EXPECT_EQ(work.triangles, 12);
  // The tile has 10000 pixels, and each of the 12 shared edges may add up to 100 more, so the
  // limit is 11200.
  EXPECT_LE(work.pixelsShaded, 100 * 100 + 12 * 100);  // shared edges count twice
  ASSERT_EQ(colors.size(), 100u * 100u);
  auto tile = SurroundGradientRenderer::Render(brush, {0, 0, 100, 100});
  int differ = 0;
  for (int y = 0; y < 100; ++y) {
    // The colours are opaque, so storing them should not round them and equality can be exact.
    // Shade returns rows from the top, with pixel (x, y) at y * 100 + x.
    for (int x = 0; x < 100; ++x) differ += tile->GetPixel(x, y) != colors[static_cast<std::size_t>(y * 100 + x)];
  }
  EXPECT_EQ(differ, 0);
  // The centre pixel is the centre colour; the corner, outside the outline, continues the
  // outline's colour there (a mix of both surround colours) rather than showing the
  // first surround colour.
  EXPECT_LE(ChannelDiff(colors[50 * 100 + 50], 0xFFFFFFFF), 8);
  // The corner lies at 225 degrees, midway between the points at 210 and 240, which have different
  // colours. An even mix is about 0xFF704070, some 80 away from the first surround colour in red
  // and blue.
  EXPECT_GT(ChannelDiff(colors[0], 0xFFC04020), 48);
}

TEST(PathGradientTest, NoColoursGiveTheMirroredPlaceholder) {
  auto brush = SquareGradient();
  auto paint = BrushPaintFactory::CreatePaint(brush);
  ASSERT_NE(paint->GetShader(), nullptr);
  // Neither kind of colour is set, yet the paint still gets a shader with a bitmap behind it
  // instead of failing.
  EXPECT_EQ(paint->GetShader()->TileX(), sk::TileMode::kMirror);
  EXPECT_EQ(paint->GetShader()->TileY(), sk::TileMode::kMirror);
  ASSERT_NE(paint->GetBitmap(), nullptr);
  EXPECT_GT(paint->GetBitmap()->Width(), 0);
}

TEST(PathGradientTest, WrapModesPickTheShaderTiles) {
  auto brush = SquareGradient();
  brush.wrapMode = imaging::kWrapTileFlipY;
  brush.interpolationColors = std::vector<imaging::ColorStop>{{0, 0xFFFF0000}, {1, 0xFF0000FF}};
  auto stops = BrushPaintFactory::CreatePaint(brush);
  // Gradients made from stops mirror both ways even when the brush flips in y alone; surround
  // gradients, below, follow the wrap mode on each axis.
  EXPECT_EQ(stops->GetShader()->TileX(), sk::TileMode::kMirror);
  EXPECT_EQ(stops->GetShader()->TileY(), sk::TileMode::kMirror);
  // The stops are removed first so that the brush carries surround colours alone.
  brush.interpolationColors.reset();
  brush.surroundColors = std::vector<std::uint32_t>{0xFFFF0000};
  auto surround = BrushPaintFactory::CreatePaint(brush);
  EXPECT_EQ(surround->GetShader()->TileX(), sk::TileMode::kRepeat);
  EXPECT_EQ(surround->GetShader()->TileY(), sk::TileMode::kMirror);
}

TEST(BrushPaintTest, TexturesTileByTheirWrapMode) {
  sk::Bitmap source;
  ASSERT_TRUE(source.TryAllocPixels(sk::ImageInfo::MakeN32Premul(2, 1)));
  source.SetPixel(0, 0, 0xFFFF0000);
  source.SetPixel(1, 0, 0xFF0000FF);
  // The brush takes encoded image bytes rather than a bitmap, so the two pixels go through PNG,
  // which is lossless.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(EncodePng(source));
  ASSERT_FALSE(bytes->empty());
  imaging::TextureBrush brush(bytes, imaging::kWrapTileFlipX);
  auto paint = BrushPaintFactory::CreatePaint(brush);
  EXPECT_EQ(paint->GetShader()->TileX(), sk::TileMode::kMirror);
  EXPECT_EQ(paint->GetShader()->TileY(), sk::TileMode::kRepeat);
  const sk::Bitmap drawn = Fill(paint->GetPaint(), 4, 2);
  // Flipping in x mirrors every second copy: red, blue, then blue, red. Row 1 is already the next
  // copy downwards, as the image is one pixel high.
  const sk::Color want[4] = {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000};
  for (int x = 0; x < 4; ++x) EXPECT_LE(ChannelDiff(drawn.GetPixel(x, 1), want[x]), 2) << x;
  // Enlarged three times, each texture pixel covers three whole pixels, unfiltered.
  brush.SetTransform(imaging::Matrix2D(3, 0, 0, 3, 0, 0));
  // The changed transform calls for a new paint. Pixels 0 to 2 should be red, 3 to 8 blue and 9 to
  // 11 red, with no mixed colour at the borders.
  auto enlarged = BrushPaintFactory::CreatePaint(brush);
  const sk::Bitmap wide = Fill(enlarged->GetPaint(), 12, 3);
  for (int x = 0; x < 12; ++x) EXPECT_LE(ChannelDiff(wide.GetPixel(x, 1), want[x / 3]), 2) << x;
}

TEST(BrushPaintTest, UnknownKindsAndMismatchedClassesAreRefused) {
  class OddBrush final : public imaging::Brush {
   public:
    explicit OddBrush(std::int32_t kind) : Brush(kind) {}
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<OddBrush>(*this); }
  };
  EXPECT_THROW(BrushPaintFactory::CreatePaint(OddBrush(7)), ArgumentException);
  // The factory chooses by the kind number and then casts to the class that belongs to it. A brush
  // that claims to be solid but is of another class passes the first step and fails at the cast.
  EXPECT_THROW(BrushPaintFactory::CreatePaint(OddBrush(imaging::kSolidBrush)), InvalidCastException);
}

}  // namespace
}  // namespace torvi::rendering
