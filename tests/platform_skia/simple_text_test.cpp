// Simple text on the canvas: glyph masks composited from the cache against the same
// text's outline path filled directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_typeface.h"

namespace torvi::sk {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::u16string_view kText = u"Quick brown foxes jump, 0123456789 &@%!";

struct Drawn {
  std::unique_ptr<Bitmap> bitmap = std::make_unique<Bitmap>();
  std::unique_ptr<Canvas> canvas;
  explicit Drawn(ColorType type = ColorType::kBgra8888) {
    EXPECT_TRUE(bitmap->TryAllocPixels(ImageInfo{420, 120, type, AlphaType::kPremul}));
    canvas = std::make_unique<Canvas>(*bitmap);
    canvas->Clear(0xFFFFFFFF);
  }
};

Paint TextPaint(PaintStyle style = PaintStyle::kFill) {
  Paint paint;
  paint.SetAntiAlias(true);
  paint.SetColor(0xFF102030);
  paint.SetStyle(style);
  return paint;
}

struct Difference {
  int worst = 0;   // the largest difference of a channel
  double ink = 0;  // coverage of the reference: the sum of 255 - green
  double otherInk = 0;
  double dx = 0, dy = 0;  // how far the ink's centre moved, in pixels
};

Difference Compare(const Bitmap& a, const Bitmap& b) {
  Difference d;
  double ax = 0, ay = 0, bx = 0, by = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      int off = 0;
      for (int shift = 0; shift < 32; shift += 8)
        off = std::max(off, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
      d.worst = std::max(d.worst, off);
      const double inkA = 255 - ColorGetG(p), inkB = 255 - ColorGetG(q);
      d.otherInk += inkA, d.ink += inkB;
      ax += x * inkA, ay += y * inkA, bx += x * inkB, by += y * inkB;
    }
  }
  if (d.ink > 0 && d.otherInk > 0) {
    d.dx = ax / d.otherInk - bx / d.ink;
    d.dy = ay / d.otherInk - by / d.ink;
  }
  return d;
}

Drawn ByPath(const Font& font, float x, float y, const Matrix& m, const Paint& paint) {
  Drawn d;
  d.canvas->SetMatrix(m);
  Path path;
  EXPECT_TRUE(font.GetTextPath(kText, x, y, path));
  d.canvas->DrawPath(path, paint);
  return d;
}

// The cached masks sit within a quarter pixel of the glyphs' true positions, so the
// text differs from its filled outline only at glyph edges, by part of a pixel, at
// device sizes from small print to headings, at fractional positions and scales.
TEST(SimpleTextTest, GlyphMasksMatchTheFilledOutline) {
  auto typeface = Typeface::MakeFromFile(kDejaVu);
  ASSERT_NE(typeface, nullptr);
  struct Case {
    float size, x, y;
    Matrix m;
  };
  for (const Case& c : {Case{9, 3.3f, 20.6f, Matrix()}, Case{24, 10.125f, 60.4f, Matrix()},
                        Case{13.5f, 2.7f, 30.2f, Matrix::Scale(2.5f, 2.5f)},
                        Case{40, 7.9f, 90.55f, Matrix::MakeAll(1, 0, 0.37f, 0, 1.1f, 0.61f, 0, 0, 1)}}) {
    Font font(typeface, c.size);
    const Paint paint = TextPaint();
    Drawn masks;
    masks.canvas->SetMatrix(c.m);
    masks.canvas->DrawSimpleText(kText, c.x, c.y, font, paint);
    // Drawn twice: the second draw comes from the cache and lands on the same pixels.
    Drawn again;
    again.canvas->SetMatrix(c.m);
    again.canvas->DrawSimpleText(kText, c.x, c.y, font, paint);
    EXPECT_EQ(Compare(*masks.bitmap, *again.bitmap).worst, 0) << c.size;

    const Drawn path = ByPath(font, c.x, c.y, c.m, paint);
    const Difference d = Compare(*masks.bitmap, *path.bitmap);
    EXPECT_GT(d.ink, 255 * 100) << c.size;
    // An eighth of a pixel each way at most: an edge pixel's coverage moves by a
    // quarter of its range or so, never a whole pixel.
    EXPECT_LE(d.worst, 80) << c.size;
    EXPECT_NEAR(d.otherInk, d.ink, d.ink * 0.01) << c.size;
    EXPECT_LT(std::fabs(d.dx), 0.125) << c.size;
    EXPECT_LT(std::fabs(d.dy), 0.125) << c.size;
  }
}

// What the masks cannot do is drawn as the outline path, pixel for pixel: strokes,
// rotation, a shader-free paint without anti-aliasing, huge glyphs.
TEST(SimpleTextTest, OtherPaintsAndMatricesFillTheOutline) {
  auto typeface = Typeface::MakeFromFile(kDejaVu);
  ASSERT_NE(typeface, nullptr);
  Paint aliased = TextPaint();
  aliased.SetAntiAlias(false);
  Paint stroked = TextPaint(PaintStyle::kStroke);
  stroked.SetStrokeWidth(1.5f);
  Matrix rotated = Matrix::MakeAll(0.96f, -0.28f, 20, 0.28f, 0.96f, 0, 0, 0, 1);
  struct Case {
    const char* name;
    float size;
    Matrix m;
    Paint paint;
  };
  for (const Case& c : {Case{"stroke", 20, Matrix(), stroked}, Case{"rotation", 20, rotated, TextPaint()},
                        Case{"aliased", 20, Matrix(), aliased}, Case{"huge", 300, Matrix(), TextPaint()}}) {
    Font font(typeface, c.size);
    Drawn text;
    text.canvas->SetMatrix(c.m);
    text.canvas->DrawSimpleText(kText, 5.3f, 70.2f, font, c.paint);
    const Drawn path = ByPath(font, 5.3f, 70.2f, c.m, c.paint);
    EXPECT_EQ(Compare(*text.bitmap, *path.bitmap).worst, 0) << c.name;
  }
}

// The clip holds for masks as for paths, and bitmaps outside cairo's layout get the
// text too.
TEST(SimpleTextTest, MasksKeepToTheClipAndReachOtherColourTypes) {
  auto typeface = Typeface::MakeFromFile(kDejaVu);
  ASSERT_NE(typeface, nullptr);
  Font font(typeface, 30);
  Drawn clipped;
  clipped.canvas->ClipRect({0, 0, 100, 120});
  clipped.canvas->DrawSimpleText(kText, 5, 60, font, TextPaint());
  long inside = 0, outside = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 420; ++x) {
      const bool ink = clipped.bitmap->GetPixel(x, y) != 0xFFFFFFFF;
      if (x >= 100) {
        outside += ink;
      } else {
        inside += ink;
      }
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);

  Drawn native;
  native.canvas->DrawSimpleText(kText, 5, 60, font, TextPaint());
  Drawn rgba(ColorType::kRgba8888);
  rgba.canvas->DrawSimpleText(kText, 5, 60, font, TextPaint());
  EXPECT_EQ(Compare(*native.bitmap, *rgba.bitmap).worst, 0);
}

}  // namespace
}  // namespace torvi::sk
