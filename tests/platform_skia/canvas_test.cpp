// Drawing through the canvas, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "foundation/errors.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_path_measure.h"

namespace torvi::sk {
namespace {

// Draws small scenes into bitmaps and reads the pixels back, comparing them with positions or
// colours worked out in the test. Nearest sampling and saturated colours allow exact comparison;
// where blending or premultiplied storage rounds, ChannelDiff allows a small error. The helpers
// that count rows and runs treat every colour but white as painted, so their tests start from a
// white bitmap. Path effects, colour filters and shaders are also checked directly, without a
// canvas.
constexpr Color kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;

// A failed allocation is recorded with EXPECT because gtest's ASSERT macros need a function
// returning void. The fill goes through SetPixel, so the same colour works for every storage type
// passed in.
Bitmap MakeBitmap(int w, int h, Color fill, ColorType type = kPlatformColorType, AlphaType alpha = AlphaType::kPremul) {
  Bitmap b;
  EXPECT_TRUE(b.TryAllocPixels({w, h, type, alpha}));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, fill);
  return b;
}

// A small picture whose every pixel differs: tile[y][x].
std::shared_ptr<Bitmap> Tile(const std::vector<std::vector<Color>>& rows) {
  // The first row sets the width, so the list must not be empty and all rows should be equally
  // long. The bitmap is shared because the bitmap shader is given the same pointer.
  auto b = std::make_shared<Bitmap>();
  EXPECT_TRUE(
      b->TryAllocPixels(ImageInfo::MakeN32Premul(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()))));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x) b->SetPixel(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
  return b;
}

// Returns the largest difference of the four bytes, not their sum, so a tolerance applies to each
// channel alone. For 0xFF534060 and 0xFF514063 the result is 3.
int ChannelDiff(Color a, Color b) {
  int worst = 0;
  for (int s = 0; s < 32; s += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
  return worst;
}

TEST(SkCanvas, AliasedClipLeavesOutsidePixelsUntouched) {
  Bitmap bitmap = MakeBitmap(20, 20, kBlue);
  Canvas canvas(bitmap);
  Path triangle;
  triangle.MoveTo(2.3f, 2.7f);
  triangle.LineTo(17.6f, 4.1f);
  triangle.LineTo(6.2f, 16.9f);
  triangle.Close();
  canvas.ClipPath(triangle, false);
  Paint paint;
  paint.SetColor(kRed);
  paint.SetAntiAlias(true);  // anti-aliased paint, aliased clip: edges stay hard
  canvas.DrawRect({0, 0, 20, 20}, paint);
  int red = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const Color c = bitmap.GetPixel(x, y);
      // A partly covered edge pixel would mix red with blue and equal neither constant.
      ASSERT_TRUE(c == kRed || c == kBlue) << x << "," << y << " " << std::hex << c;
      red += c == kRed;
    }
  }
  EXPECT_GT(red, 60);
  EXPECT_LT(red, 110);  // the triangle's area is about 85 pixels
  EXPECT_EQ(bitmap.GetPixel(0, 0), kBlue);
  EXPECT_EQ(bitmap.GetPixel(8, 7), kRed);
}

TEST(SkCanvas, SaveRestoreBringsBackMatrixAndClip) {
  Bitmap bitmap = MakeBitmap(10, 10, kWhite);
  Canvas canvas(bitmap);
  // Save returns the count from before the save, which starts at 1.
  EXPECT_EQ(canvas.Save(), 1);
  canvas.Translate(5, 0);
  canvas.ClipRect({0, 0, 2, 2});
  // The translation puts local x 0..2 at device 5..7. Widening that by one pixel and mapping it
  // back gives the local bounds -1..3 below.
  EXPECT_EQ(canvas.DeviceClipBounds(), (IRect{5, 0, 7, 2}));
  EXPECT_EQ(canvas.LocalClipBounds(), (Rect{-1, -1, 3, 3}));  // one pixel of slack each side
  canvas.Restore();
  canvas.Restore();  // nothing saved: harmless
  EXPECT_TRUE(canvas.TotalMatrix().IsIdentity());
  EXPECT_EQ(canvas.DeviceClipBounds(), (IRect{0, 0, 10, 10}));
  Paint paint;
  // The far corner turns black only if the clip is the whole bitmap again; the default paint is
  // opaque black.
  canvas.DrawRect({0, 0, 10, 10}, paint);
  EXPECT_EQ(bitmap.GetPixel(9, 9), kColorBlack);
}

TEST(SkCanvas, AutoCanvasRestoreUndoesTheScopesSavesHoweverItEnds) {
  Bitmap bitmap = MakeBitmap(10, 10, kWhite);
  Canvas canvas(bitmap);
  canvas.Translate(1, 0);
  try {
    // With true the guard saves at once, taking the count from 1 to 2. The extra Save below makes
    // it 3, and the destructor, run while the exception unwinds, must drop both levels yet keep
    // the translation made before the scope.
    const AutoCanvasRestore restore(&canvas, true);
    EXPECT_EQ(canvas.SaveCount(), 2);
    canvas.Translate(5, 0);
    canvas.ClipRect({0, 0, 2, 2});
    canvas.Save();  // left open
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(canvas.SaveCount(), 1);
  EXPECT_EQ(canvas.TotalMatrix(), Matrix::Translate(1, 0));
  EXPECT_EQ(canvas.DeviceClipBounds(), (IRect{0, 0, 10, 10}));
  {
    // Without a save of its own it unwinds what the scope left open, no further.
    const AutoCanvasRestore unwind(&canvas, false);
    canvas.Save();
    canvas.Save();
  }
  EXPECT_EQ(canvas.SaveCount(), 1);
  EXPECT_EQ(canvas.TotalMatrix(), Matrix::Translate(1, 0));
}

TEST(SkCanvas, NearestScalingOfACheckerboardGivesExactBlocks) {
  auto board = Tile({{kRed, kBlue, kRed}, {kBlue, kRed, kBlue}});
  Bitmap bitmap = MakeBitmap(12, 8, kWhite);
  Canvas canvas(bitmap);
  // Each source pixel covers a 4 x 4 block. Device pixel 3 has its centre at 3.5, which is 0.875
  // in the source and so still column 0; hence the plain division by 4 below.
  canvas.DrawBitmapRect(*board, {0, 0, 3, 2}, {0, 0, 12, 8}, nullptr, {FilterMode::kNearest, MipmapMode::kNone});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(bitmap.GetPixel(x, y), board->GetPixel(x / 4, y / 4)) << x << "," << y;
}

TEST(SkCanvas, FlipDrawsTheMirrorImage) {
  auto source = Tile({{kRed, kGreen, kBlue, kWhite}, {kBlue, kWhite, kRed, kGreen}});
  struct Row {
    const char* name;
    float sx, sy;
  };
  for (const Row& row : {Row{"x", -1, 1}, Row{"y", 1, -1}}) {
    Bitmap bitmap = MakeBitmap(4, 2, kColorBlack);
    Canvas canvas(bitmap);
    canvas.Scale(row.sx, row.sy);
    // The destination (0, 0, 4, 2) moves to (-x - w) in a flipped direction.
    const float x = row.sx < 0 ? -4.0f : 0.0f, y = row.sy < 0 ? -2.0f : 0.0f;
    // With x scaled by -1, the destination -4..0 lands on device 4..0. Source column 0 ends up at
    // the right edge, so device column 0 must show source column 3.
    canvas.DrawBitmapRect(*source, {0, 0, 4, 2}, Rect::FromXYWH(x, y, 4, 2), nullptr,
                          {FilterMode::kNearest, MipmapMode::kNone});
    for (int py = 0; py < 2; ++py)
      for (int px = 0; px < 4; ++px) {
        const int mx = row.sx < 0 ? 3 - px : px, my = row.sy < 0 ? 1 - py : py;
        ASSERT_EQ(bitmap.GetPixel(px, py), source->GetPixel(mx, my)) << row.name << " " << px << "," << py;
      }
  }
}

TEST(SkCanvas, BitmapShaderTilesEachAxisAsAsked) {
  auto tile = Tile({{kRed, kGreen}, {kBlue, kWhite}});
  // Gives the tile column or row expected at device position i. Mirroring a tile of two runs 0, 1,
  // 1, 0 and repeats every four pixels, so i = 5 gives 1. Clamping holds the edge pixel: i = 0
  // gives 0 and i = 7 gives 1.
  auto index = [](int i, TileMode mode) {
    switch (mode) {
      case TileMode::kRepeat: return i % 2;
      case TileMode::kMirror: return (i % 4 == 1 || i % 4 == 2) ? 1 : 0;
      default: return std::clamp(i - 2, 0, 1);  // clamp, with the tile placed at (2, 2)
    }
  };
  struct Row {
    TileMode x, y;
  };
  for (const Row& row : {Row{TileMode::kMirror, TileMode::kRepeat}, Row{TileMode::kRepeat, TileMode::kMirror},
                         Row{TileMode::kMirror, TileMode::kMirror}, Row{TileMode::kClamp, TileMode::kRepeat}}) {
    Bitmap bitmap = MakeBitmap(8, 8, kColorBlack);
    Canvas canvas(bitmap);
    // Clamping is seen only around a tile placed inside the area.
    const bool clampX = row.x == TileMode::kClamp;
    // The shift matches the 2 subtracted in the clamp case of index. It moves x alone, so a row
    // that clamps y would need a shift there too.
    const Matrix local = clampX ? Matrix::Translate(2, 0) : Matrix();
    Paint paint;
    paint.SetShader(Shader::MakeBitmap(tile, row.x, row.y, {FilterMode::kNearest, MipmapMode::kNone}, &local));
    canvas.DrawRect({0, 0, 8, 8}, paint);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int tx = index(x, row.x), ty = index(y, row.y);
        ASSERT_EQ(bitmap.GetPixel(x, y), tile->GetPixel(tx, ty))
            << static_cast<int>(row.x) << static_cast<int>(row.y) << " at " << x << "," << y;
      }
  }
}

// Any change from white counts, so a faintly covered row weighs as much as a solid one.
int RowsPainted(const Bitmap& b, int column) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y) n += b.GetPixel(column, y) != kWhite;
  return n;
}

TEST(SkCanvas, HairlineIsOnePixelWideUnderScale) {
  Bitmap bitmap = MakeBitmap(40, 40, kWhite);
  Canvas canvas(bitmap);
  canvas.Scale(4, 4);
  Paint paint;
  paint.SetStyle(PaintStyle::kStroke);
  paint.SetStrokeWidth(0);
  Path line;
  line.MoveTo(1, 2.625f);  // device y 10.5: the middle of row 10
  line.LineTo(9, 2.625f);
  canvas.DrawPath(line, paint);
  EXPECT_EQ(RowsPainted(bitmap, 20), 1);
  EXPECT_NE(bitmap.GetPixel(20, 10), kWhite);
  // Width 1 under the same scale is four pixels.
  paint.SetStrokeWidth(1);
  Path lower;
  lower.MoveTo(1, 6.625f);
  lower.LineTo(9, 6.625f);
  // At device y 26.5 a four-pixel stroke spans 24.5 to 28.5, with both edges on pixel centres.
  // Four rows, not five, means that just one of the two edge rows is painted. The 1 in the sum is
  // the hairline drawn earlier in the same column.
  canvas.DrawPath(lower, paint);
  EXPECT_EQ(RowsPainted(bitmap, 20), 1 + 4);
}

// Lengths of the painted and unpainted runs along row y.
std::vector<int> Runs(const Bitmap& b, int y) {
  std::vector<int> runs;
  bool on = b.GetPixel(0, y) != kWhite;
  int length = 0;
  for (int x = 0; x < b.Width(); ++x) {
    const bool now = b.GetPixel(x, y) != kWhite;
    if (now != on) {
      runs.push_back(length);
      length = 0;
      on = now;
    }
    ++length;
  }
  // The last run has no colour change to end it, so it is added here. A row of one colour thus
  // gives a single run of the full width.
  runs.push_back(length);
  return runs;
}

TEST(SkPathEffect, DashRunsFollowTheirIntervals) {
  struct Row {
    const char* name;
    std::vector<float> intervals;
    float phase;
    bool dashed;
  };
  // The refused rows show what a dash needs: an even count of at least two, no negative entry and
  // a sum above zero. Otherwise MakeDash returns null, and a paint with a null effect draws the
  // whole line, giving one run of 100.
  const std::vector<Row> rows = {
      {"even", {10, 5}, 0, true},
      {"four", {12, 4, 3, 4}, 0, true},
      {"odd count draws solid", {10, 5, 3}, 0, false},
      {"one entry draws solid", {10}, 0, false},
      {"negative draws solid", {10, -5}, 0, false},
      {"zero sum draws solid", {0, 0}, 0, false},
  };
  for (const Row& row : rows) {
    auto dash = PathEffect::MakeDash(row.intervals, row.phase);
    EXPECT_EQ(dash != nullptr, row.dashed) << row.name;
    Bitmap bitmap = MakeBitmap(100, 5, kWhite);
    Canvas canvas(bitmap);
    Paint paint;
    paint.SetStyle(PaintStyle::kStroke);
    paint.SetStrokeWidth(1);
    paint.SetPathEffect(dash);
    Path line;
    line.MoveTo(0, 2.5f);
    line.LineTo(100, 2.5f);
    canvas.DrawPath(line, paint);
    const auto runs = Runs(bitmap, 2);
    if (!row.dashed) {
      EXPECT_EQ(runs, std::vector<int>{100}) << row.name;
      continue;
    }
    // Every whole run but the last is within a pixel of its interval.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
      // Phase 0 starts the line with a dash, so run i matches interval i modulo the count. For
      // {12, 4, 3, 4}, run 4 is compared with 12 again. The final run is left out because the end
      // of the line may cut it.
      EXPECT_NEAR(runs[i], row.intervals[i % row.intervals.size()], 1.0) << row.name << " run " << i;
    }
  }
}

TEST(SkPathEffect, PhaseShiftsAndSumDrawsBoth) {
  auto dash = PathEffect::MakeDash(std::vector<float>{10, 10}, 5);
  Path line;
  line.MoveTo(0, 0);
  line.LineTo(40, 0);
  Path out;
  ASSERT_TRUE(dash->FilterPath(line, out, 1));
  // On 0..5 (the rest of the first dash), 15..25, 35..40.
  EXPECT_EQ(out.GetPoint(0), (Point{0, 0}));
  // Each dash is a contour of two points, so point 2 begins the second dash.
  EXPECT_EQ(out.GetPoint(1), (Point{5, 0}));
  EXPECT_EQ(out.GetPoint(2), (Point{15, 0}));
  EXPECT_EQ(out.Points().back(), (Point{40, 0}));
  // Phase 15 begins halfway through the gap: 5 units stay empty, then 5..15 and 25..35 are drawn.
  auto other = PathEffect::MakeDash(std::vector<float>{10, 10}, 15);
  Path both;
  ASSERT_TRUE(PathEffect::MakeSum(dash, other)->FilterPath(line, both, 1));
  // The second pattern fills the first one's gaps: 20 + 20 along the line.
  PathMeasure measure(both);
  // A PathMeasure starts on its first contour, so the length is added before moving on; a plain
  // while loop would miss that contour.
  double total = 0;
  do total += measure.Length();
  while (measure.NextContour());
  EXPECT_FLOAT_EQ(total, 40);
  // With nothing to add, the sum is the other effect itself, not a wrapper.
  EXPECT_EQ(PathEffect::MakeSum(nullptr, dash), dash);
}

TEST(SkColorFilter, MatrixAndDstInGiveTheExpectedValues) {
  // Each group of five gives one output channel in the order red, green, blue, alpha; its fifth
  // number is an offset on a 0 to 1 scale. So 0.2 adds 51, turning 0x20 into 0x53, while 0xF0
  // passes 255 and clamps. Halving alpha 255 gives 127.5, which rounds to 0x80.
  std::array<float, 20> halfAlpha{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.5f, 0};
  std::array<float, 20> addRed{1, 0, 0, 0, 0.2f, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  struct Row {
    const char* name;
    std::shared_ptr<ColorFilter> filter;
    Color in;
    Color expected;
  };
  const std::vector<Row> rows = {
      {"alpha halved", ColorFilter::MakeMatrix(halfAlpha), 0xFF204060, 0x80204060},
      {"red translated by 0.2", ColorFilter::MakeMatrix(addRed), 0xFF204060, 0xFF534060},
      {"red clamps", ColorFilter::MakeMatrix(addRed), 0xFFF04060, 0xFFFF4060},
      {"dst-in keeps colour", ColorFilter::MakeBlend(0x7F123456, BlendMode::kDstIn), 0xFF204060, 0x7F204060},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.filter->FilterColor(row.in), row.expected) << row.name;
    // The same through a draw: a bitmap drawn with the filter onto transparent.
    auto source = Tile({{row.in}});
    // Over a transparent target, the default blend leaves just the filtered source.
    Bitmap target = MakeBitmap(1, 1, 0, kPlatformColorType, AlphaType::kPremul);
    Canvas canvas(target);
    Paint paint;
    paint.SetColorFilter(row.filter);
    canvas.DrawBitmap(*source, 0, 0, &paint);
    // FilterColor is compared exactly, but the drawn pixel is stored premultiplied and divided
    // back on reading, so rounding may shift a channel slightly.
    EXPECT_LE(ChannelDiff(target.GetPixel(0, 0), row.expected), 2)
        << row.name << std::hex << " " << target.GetPixel(0, 0);
  }
  // The factory answers null for this mode instead of throwing, so a caller must allow for null.
  EXPECT_EQ(ColorFilter::MakeBlend(kRed, BlendMode::kSrcOver), nullptr);
}

// Mixes each byte on its own, without premultiplying. Red and blue are both opaque, so alpha stays
// 255; at t = 0.5 their red and blue channels are 127.5 and round to 128.
Color Lerp(Color a, Color b, double t) {
  Color out = 0;
  for (int s = 0; s < 32; s += 8) {
    const double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
    out |= static_cast<Color>(std::lround(v)) << s;
  }
  return out;
}

TEST(SkShader, LinearGradientMatchesItsAnalyticColour) {
  const std::vector<Color> colors = {kRed, kBlue};
  struct Row {
    const char* name;
    TileMode mode;
  };
  for (const Row& row :
       {Row{"clamp", TileMode::kClamp}, Row{"repeat", TileMode::kRepeat}, Row{"mirror", TileMode::kMirror}}) {
    Bitmap bitmap = MakeBitmap(100, 4, kWhite);
    Canvas canvas(bitmap);
    Paint paint;
    paint.SetShader(Shader::MakeLinearGradient({20, 0}, {60, 0}, colors, {}, row.mode));
    canvas.DrawRect({0, 0, 100, 4}, paint);
    for (int x : {0, 5, 20, 33, 40, 59, 70, 85, 99}) {
      // Worked for x = 85: 65.5 / 40 is 1.6375, which clamps to 1, repeats as 0.6375 and mirrors
      // to 0.3625. For x = 5, t is -0.3625, giving 0, 0.6375 and 0.3625, so both sides of the
      // gradient are covered.
      double t = (x + 0.5 - 20) / 40;  // pixel centres
      if (row.mode == TileMode::kClamp) t = std::clamp(t, 0.0, 1.0);
      if (row.mode == TileMode::kRepeat) t -= std::floor(t);
      if (row.mode == TileMode::kMirror) {
        t = std::fmod(std::fabs(t), 2.0);
        if (t > 1) t = 2 - t;
      }
      EXPECT_LE(ChannelDiff(bitmap.GetPixel(x, 1), Lerp(kRed, kBlue, t)), 2) << row.name << " x " << x;
    }
  }
  EXPECT_EQ(Shader::MakeLinearGradient({0, 0}, {1, 0}, {}, {}, TileMode::kClamp), nullptr);
}

TEST(SkShader, GradientStopsAreNormalised) {
  const std::vector<Color> colors = {kRed, kGreen, kBlue};
  const std::vector<float> positions = {0.2f, 0.1f, 0.8f};  // out of order: pinned up
  auto shader = Shader::MakeLinearGradient({0, 0}, {1, 0}, colors, positions, TileMode::kClamp);
  // The stop at 0.1 is raised to its predecessor's 0.2, since positions may not decrease; red and
  // green then meet in a hard edge. Stops at 0 and 1 are added with the first and last colours,
  // making five from three.
  EXPECT_EQ(shader->Positions(), (std::vector<float>{0, 0.2f, 0.2f, 0.8f, 1}));
  EXPECT_EQ(shader->Colors(), (std::vector<Color>{kRed, kRed, kGreen, kBlue, kBlue}));
  // Equal end points give no direction to measure along, so under clamping the shader becomes a
  // plain colour, the last one.
  auto solid = Shader::MakeLinearGradient({5, 5}, {5, 5}, colors, {}, TileMode::kClamp);
  EXPECT_EQ(solid->GetKind(), Shader::Kind::kColor);
  EXPECT_EQ(solid->Colors()[0], kBlue);
}

TEST(SkCanvas, InverseEvenOddFillsOutside) {
  // The same hole is used as a drawn path and as a clip under a full rectangle; both must paint
  // the same pixels.
  for (bool asClip : {false, true}) {
    Bitmap bitmap = MakeBitmap(10, 10, kWhite);
    Canvas canvas(bitmap);
    Path hole;
    hole.AddRect({2, 2, 8, 8});
    hole.SetFillType(PathFillType::kInverseEvenOdd);
    Paint paint;
    if (asClip) {
      canvas.ClipPath(hole);
      canvas.DrawRect({0, 0, 10, 10}, paint);
    } else {
      canvas.DrawPath(hole, paint);
    }
    EXPECT_EQ(bitmap.GetPixel(0, 0), kColorBlack) << asClip;
    EXPECT_EQ(bitmap.GetPixel(9, 5), kColorBlack) << asClip;
    EXPECT_EQ(bitmap.GetPixel(5, 5), kWhite) << asClip;
  }
}

// An inverse-winding clip keeps everything outside the path's nonzero-winding inside:
// where two contours overlap (winding 2) is inside too, so it stays unpainted.
TEST(SkCanvas, InverseWindingClipLeavesTheWholeHoleUnpainted) {
  Bitmap bitmap = MakeBitmap(12, 12, kWhite);
  Canvas canvas(bitmap);
  Path hole;
  hole.AddRect({2, 2, 7, 7});
  hole.AddRect({4, 4, 9, 9});
  hole.SetFillType(PathFillType::kInverseWinding);
  canvas.ClipPath(hole, false);
  Paint paint;
  paint.SetColor(kRed);
  canvas.DrawRect({0, 0, 12, 12}, paint);
  // The points lie in the first square alone, in the overlap twice, and in the second square
  // alone. An even-odd rule would paint the overlap.
  for (auto [x, y] : {std::pair{3, 3}, std::pair{5, 5}, std::pair{6, 6}, std::pair{8, 8}}) {
    EXPECT_EQ(bitmap.GetPixel(x, y), kWhite) << x << "," << y;
  }
  // The last two points lie inside the box around both squares but in neither square, so a clip
  // reduced to its bounds would leave them white.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{11, 11}, std::pair{8, 2}, std::pair{2, 8}}) {
    EXPECT_EQ(bitmap.GetPixel(x, y), kRed) << x << "," << y;
  }
}

TEST(SkCanvas, DrawsIntoEveryColourType) {
  struct Row {
    ColorType type;
    AlphaType alpha;
    Color expected;
  };
  for (const Row& row : {Row{ColorType::kRgba8888, AlphaType::kPremul, 0xFF00FF00},
                         Row{ColorType::kBgra8888, AlphaType::kUnpremul, 0xFF00FF00},
                         Row{ColorType::kRgb565, AlphaType::kOpaque, 0xFF00FF00},
                         Row{ColorType::kBgra8888, AlphaType::kOpaque, 0xFF00FF00}}) {
    Bitmap bitmap = MakeBitmap(6, 6, kWhite, row.type, row.alpha);
    {
      // The inner scope destroys the canvas before the pixels are read. Green and white have only
      // 0 or 255 in each channel, so they survive 565 unchanged.
      Canvas canvas(bitmap);
      Paint paint;
      paint.SetColor(kGreen);
      canvas.DrawRect({0, 0, 3, 6}, paint);
    }
    EXPECT_EQ(bitmap.GetPixel(1, 1), row.expected) << static_cast<int>(row.type);
    EXPECT_EQ(bitmap.GetPixel(4, 1), kWhite) << static_cast<int>(row.type);
  }
}

TEST(SkCanvas, ShaderAlphaAndClearFollowTheClip) {
  Bitmap bitmap = MakeBitmap(4, 1, kColorBlack);
  Canvas canvas(bitmap);
  canvas.ClipRect({0, 0, 2, 1});
  canvas.Clear(kWhite);
  EXPECT_EQ(bitmap.GetPixel(0, 0), kWhite);
  EXPECT_EQ(bitmap.GetPixel(3, 0), kColorBlack);
  Paint paint;
  paint.SetShader(Shader::MakeLinearGradient({0, 0}, {4, 0}, std::vector<Color>{kBlue, kBlue}, {}, TileMode::kClamp));
  // The shader supplies the colour and the paint only its alpha, so the black here does not show.
  // Blue at 128/255 over white leaves red and green at 127, which is 0x7F.
  paint.SetColor(0x80000000);  // half alpha scales the shader
  canvas.DrawRect({0, 0, 4, 1}, paint);
  EXPECT_LE(ChannelDiff(bitmap.GetPixel(1, 0), 0xFF7F7FFF), 1) << std::hex << bitmap.GetPixel(1, 0);
  EXPECT_EQ(bitmap.GetPixel(2, 0), kColorBlack);
}

TEST(SkCanvas, UndrawableInputDrawsNothing) {
  Bitmap bitmap = MakeBitmap(4, 4, kWhite);
  Canvas canvas(bitmap);
  Paint paint;
  Path bad;
  bad.MoveTo(0, 0);
  // One point that is not a number discards the whole path, not just the segments touching it.
  bad.LineTo(NAN, 3);
  bad.LineTo(3, 3);
  canvas.DrawPath(bad, paint);
  // A zero x scale flattens everything to a line and has no inverse, so the draw must do nothing
  // rather than fail.
  canvas.SetMatrix(Matrix::Scale(0, 1));
  canvas.DrawRect({0, 0, 4, 4}, paint);
  EXPECT_EQ(bitmap.GetPixel(1, 1), kWhite);
  Bitmap empty;
  // A canvas may be built on a bitmap without pixels; its clip is empty and drawing does nothing.
  Canvas none(empty);
  none.DrawRect({0, 0, 4, 4}, paint);
  EXPECT_EQ(none.DeviceClipBounds(), (IRect{}));
  // An unsupported blend mode is rejected when it is set, before any draw.
  EXPECT_THROW(paint.SetBlendMode(BlendMode::kSrc), NotSupportedException);
}

}  // namespace
}  // namespace torvi::sk
