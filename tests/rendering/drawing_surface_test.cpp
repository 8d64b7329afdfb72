/*
 * Renders small element trees through DrawingSurface onto in-memory bitmaps and judges the outcome
 * by reading pixels back. One scene is compared with a stored reference image, and further tests
 * cover image stretching, the placeholder for undecodable images, fitting and resolution scaling.
 * Bitmaps start out opaque white, so a pixel that is still 0xFFFFFFFF counts as untouched. Several
 * tests also require the canvas matrix, the save count and the surface's matrix stack to return to
 * their starting state, even when an element throws.
 */
#include "rendering/surface/drawing_surface.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "platform/skia/sk_codec.h"
#include "rendering/paint/brush_paint.h"

namespace torvi::rendering {
namespace {

using imaging::ArgbColor;

std::filesystem::path DataDir() { return std::filesystem::path(TORVI_SOURCE_DIR) / "tests/rendering/data"; }

std::unique_ptr<sk::Bitmap> WhiteBitmap(int w, int h) {
  auto bitmap = std::make_unique<sk::Bitmap>();
  // EXPECT is used here because the ASSERT macros return without a value and so cannot stand in a
  // function that returns something.
  EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(w, h)));
  sk::Canvas(*bitmap).Clear(0xFFFFFFFF);
  return bitmap;
}

// Returns the largest difference in a single colour channel, not a sum. The shifts 0, 8 and 16
// leave the alpha byte out: 0xFF102030 against 0x00102438 gives 8. The casts to int come before
// the subtraction because unsigned values would wrap below zero.
int Diff(sk::Color a, sk::Color b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

std::unique_ptr<imaging::PathElement> Rect(float x, float y, float w, float h, std::uint32_t fill) {
  auto element = std::make_unique<imaging::PathElement>(imaging::VectorPath::FromRectangle(x, y, w, h));
  element->brush = std::make_shared<imaging::SolidBrush>(ArgbColor::Make(fill));
  return element;
}

// Returns encoded PNG bytes and not pixels, since an ImageElement is given its picture in encoded
// form.
std::shared_ptr<const std::vector<std::uint8_t>> GreenPng(int w, int h) {
  sk::Bitmap source;
  EXPECT_TRUE(source.TryAllocPixels(sk::ImageInfo::MakeN32Premul(w, h)));
  sk::Canvas(source).Clear(0xFF00C000);
  return std::make_shared<const std::vector<std::uint8_t>>(EncodePng(source));
}

// The scene of make_references.sh, in tree units that RenderFitted maps 1:1 to pixels.
std::unique_ptr<imaging::GroupElement> Scene(bool withBrokenImage) {
  auto root = std::make_unique<imaging::GroupElement>();
  auto clipped = std::make_unique<imaging::GroupElement>();
  // Cuts the blue band, which runs over the full width from the top edge, down to x 20 to 380 and
  // y 20 to 100. That gives the test for untouched pixels outside the clip something to catch.
  clipped->clip = imaging::VectorPath::FromRectangle(20, 20, 360, 260);
  clipped->AddChild(Rect(0, 0, 400, 100, 0xFF2050C0));
  auto square = Rect(100, 120, 100, 100, 0xFFE02020);
  // The 6 wide pen is centred on the outline, so the left edge inks about x 97 to 103. The sample
  // at (100, 170) therefore hits black although the red fill starts there too.
  square->pen = std::make_shared<imaging::Pen>(std::make_shared<imaging::SolidBrush>(ArgbColor::Black()), 6);
  clipped->AddChild(std::move(square));
  auto dashed = std::make_unique<imaging::PathElement>(imaging::VectorPath::FromPoints({40, 250}, {360, 250}));
  dashed->pen = std::make_shared<imaging::Pen>(std::make_shared<imaging::SolidBrush>(ArgbColor::Make(0xFF006000)), 4);
  dashed->pen->SetDashStyle(1);
  clipped->AddChild(std::move(dashed));
  // The 20 × 10 picture is drawn at twice its size, covering x 250 to 289 and y 120 to 139.
  clipped->AddChild(std::make_unique<imaging::ImageElement>(GreenPng(20, 10), RectangleF{250, 120, 40, 20}));
  if (withBrokenImage) {
    auto junk = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    clipped->AddChild(std::make_unique<imaging::ImageElement>(junk, RectangleF{300, 180, 30, 30}));
  }
  root->AddChild(std::move(clipped));
  return root;
}

// Checks the matrix stack after every path and image element.
class BalanceCheckingSurface final : public DrawingSurface {
 public:
  void VisitPath(imaging::PathElement& element) override {
    const std::size_t before = MatrixDepth();
    DrawingSurface::VisitPath(element);
    if (MatrixDepth() != before) ++unbalanced;
    ++visited;
  }
  void VisitImage(imaging::ImageElement& element) override {
    const std::size_t before = MatrixDepth();
    DrawingSurface::VisitImage(element);
    if (MatrixDepth() != before) ++unbalanced;
    ++visited;
  }
  // Counts elements that left the matrix stack deeper or shallower than they found it. The count
  // of visited elements goes with it, because zero unbalanced elements would also be the result of
  // a walk that drew nothing.
  int unbalanced = 0;
  int visited = 0;
};

TEST(DrawingSurfaceTest, SceneMatchesTheReferenceRendering) {
  auto bitmap = WhiteBitmap(400, 300);
  BitmapCanvas canvas(*bitmap);
  BalanceCheckingSurface surface;
  auto scene = Scene(true);
  // The fit ratio is 1 here, and the returned value is that ratio times 0.75.
  EXPECT_FLOAT_EQ(surface.RenderFitted(scene.get(), {400, 300}, canvas.Canvas(), 0, 0, 400, 300), 0.75f);
  EXPECT_EQ(surface.unbalanced, 0);
  // The band, the square, the dashed line and the two images make five. Groups are not counted, as
  // the two overrides handle paths and images.
  EXPECT_EQ(surface.visited, 5);
  EXPECT_TRUE(canvas.Canvas()->TotalMatrix().IsIdentity());

  auto reference = sk::DecodeBitmap(ReadAllBytes(DataDir() / "scene_reference.png"));
  ASSERT_NE(reference, nullptr);
  // Nothing outside the clip.
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      // The clip lies on whole pixels, so the pixels around it can be compared exactly, with no
      // allowance for anti-aliasing.
      if (x >= 20 && x < 380 && y >= 20 && y < 280) continue;
      ASSERT_EQ(bitmap->GetPixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
  }
  // Pixel by pixel against the reference, away from the placeholder cell; edges may
  // differ by anti-aliasing, so a few strong differences are allowed.
  int strong = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      // Skips the broken image's cell, x 300 to 329 and y 180 to 209, with a small margin around
      // it.
      if (x >= 299 && x <= 331 && y >= 179 && y <= 211) continue;
      if (Diff(bitmap->GetPixel(x, y), reference->GetPixel(x, y)) > 64) ++strong;
    }
  }
  EXPECT_LT(strong, 400) << "of 120000 pixels";
  // Stroke over fill: the square's edge is black, its inside red.
  EXPECT_LE(Diff(bitmap->GetPixel(100, 170), 0xFF000000), 8);
  EXPECT_LE(Diff(bitmap->GetPixel(150, 170), 0xFFE02020), 8);
  // The image lands on its destination within a pixel.
  int left = 400, right = -1, top = 300, bottom = -1;
  // Searches a window somewhat larger than the expected destination, so an image that is shifted
  // or too large shows up in the bounds. The bounds start inverted: if no green pixel is found,
  // left stays 400 and the checks fail.
  for (int y = 105; y < 160; ++y) {
    for (int x = 230; x < 300; ++x) {
      if (Diff(bitmap->GetPixel(x, y), 0xFF00C000) <= 40) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_NEAR(left, 250, 1);
  EXPECT_NEAR(right, 289, 1);
  EXPECT_NEAR(top, 120, 1);
  EXPECT_NEAR(bottom, 139, 1);
  // Dashes of 3 and gaps of 1 pen width: runs of 12 inked and 4 blank pixels.
  std::vector<int> runs;
  bool inked = false;
  int run = 0;
  for (int x = 40; x < 360; ++x) {
    const bool now = Diff(bitmap->GetPixel(x, 250), 0xFFFFFFFF) > 128;
    // Runs are stored with a sign, positive for ink and negative for blank. The test for run > 0
    // keeps an empty run from being stored at the first pixel. The run still open at x = 360 is
    // never stored, so its length is not judged.
    if (now != inked && run > 0) {
      runs.push_back(inked ? run : -run);
      run = 0;
    }
    inked = now;
    ++run;
  }
  // Without this, an undrawn line would give no runs and the loop below would pass without
  // checking anything.
  ASSERT_GE(runs.size(), 10u);
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_NEAR(std::abs(runs[i]), runs[i] > 0 ? 12 : 4, 1) << i;
  // The undecodable image shows the placeholder.
  int placeholder = 0;
  for (int y = 180; y < 210; ++y) {
    for (int x = 300; x < 330; ++x) placeholder += bitmap->GetPixel(x, y) != 0xFFFFFFFF;
  }
  // The cell has 900 pixels. Asking for more than 100 proves that something was drawn without
  // fixing how the placeholder looks.
  EXPECT_GT(placeholder, 100);
}

// A bitmap fills its destination on both axes by their own ratios: a 40 x 10 picture,
// red on its top half and blue below, stretched onto 80 x 60 pixels. Sampled away from
// the stripes' border.
TEST(DrawingSurfaceTest, ImagesStretchEachAxisByItsOwnRatio) {
  sk::Bitmap source;
  ASSERT_TRUE(source.TryAllocPixels(sk::ImageInfo::MakeN32Premul(40, 10)));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x) source.SetPixel(x, y, y < 5 ? 0xFFFF0000 : 0xFF0000FF);
  }
  imaging::GroupElement root;
  // The ratios are 80 / 40 = 2 across and 60 / 10 = 6 down, so the colour border at source row 5
  // lands on y = 20 + 5 × 6 = 50. With a common ratio of 2 the picture would be 20 pixels high and
  // the samples at y 45 to 78 would be white.
  root.AddChild(std::make_unique<imaging::ImageElement>(
      std::make_shared<const std::vector<std::uint8_t>>(EncodePng(source)), RectangleF{10, 20, 80, 60}));
  auto bitmap = WhiteBitmap(100, 100);
  BitmapCanvas canvas(*bitmap);
  DrawingSurface surface;
  surface.RenderFitted(&root, {100, 100}, canvas.Canvas(), 0, 0, 100, 100);
  for (const int x : {12, 50, 88}) {
    EXPECT_EQ(bitmap->GetPixel(x, 22), 0xFFFF0000u) << x;
    EXPECT_EQ(bitmap->GetPixel(x, 45), 0xFFFF0000u) << x;
    EXPECT_EQ(bitmap->GetPixel(x, 55), 0xFF0000FFu) << x;
    EXPECT_EQ(bitmap->GetPixel(x, 78), 0xFF0000FFu) << x;
    EXPECT_EQ(bitmap->GetPixel(x, 85), 0xFFFFFFFFu) << x;
  }
  EXPECT_EQ(bitmap->GetPixel(5, 50), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap->GetPixel(95, 50), 0xFFFFFFFFu);
}

TEST(DrawingSurfaceTest, PlaceholderOnlyWithItsFlag) {
  auto bitmap = WhiteBitmap(400, 300);
  BitmapCanvas canvas(*bitmap);
  DrawingSurface surface;
  surface.imageFallback = false;
  auto scene = Scene(true);
  surface.RenderFitted(scene.get(), {400, 300}, canvas.Canvas(), 0, 0, 400, 300);
  for (int y = 180; y < 210; ++y) {
    for (int x = 300; x < 330; ++x) ASSERT_EQ(bitmap->GetPixel(x, y), 0xFFFFFFFFu);
  }
}

TEST(DrawingSurfaceTest, AThrowingElementLeavesTheStateBalanced) {
  class OddBrush final : public imaging::Brush {
   public:
    // A brush of kind 9 is one the surface cannot turn into a paint, which makes drawing the path
    // throw in the middle of the walk.
    OddBrush() : Brush(9) {}
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<OddBrush>(*this); }
  };
  auto bitmap = WhiteBitmap(50, 50);
  BitmapCanvas canvas(*bitmap);
  DrawingSurface surface;
  auto root = std::make_unique<imaging::GroupElement>();
  auto inner = std::make_unique<imaging::GroupElement>();
  // The group's transform and clip and the path's own transform are in effect when the brush
  // fails, so there are several nested states to unwind.
  inner->transform = std::make_unique<imaging::Matrix2D>(2, 0, 0, 2, 5, 5);
  inner->clip = imaging::VectorPath::FromRectangle(0, 0, 10, 10);
  auto bad = Rect(0, 0, 5, 5, 0);
  bad->brush = std::make_shared<OddBrush>();
  bad->transform = std::make_unique<imaging::Matrix2D>(1, 0, 0, 1, 3, 3);
  inner->AddChild(std::move(bad));
  // Taken before the move. The group object stays where it is when its owning pointer changes
  // hands, so the reference can be used after the failed render.
  auto& innerRef = *inner;
  root->AddChild(std::move(inner));
  const int saves = canvas.Canvas()->SaveCount();
  EXPECT_THROW(surface.Render(root.get(), canvas.Canvas()), ArgumentException);
  EXPECT_EQ(surface.MatrixDepth(), 0u);
  EXPECT_EQ(canvas.Canvas()->SaveCount(), saves);
  EXPECT_TRUE(canvas.Canvas()->TotalMatrix().IsIdentity());
  // The parent links must also be as they were before the failed render.
  EXPECT_EQ(root->parent, nullptr);
  EXPECT_EQ(innerRef.parent, root.get());
  EXPECT_THROW(surface.Render(nullptr, canvas.Canvas()), NullReferenceException);
  EXPECT_THROW(surface.RenderTo(root.get(), nullptr), ArgumentNullException);
  // A target of zero width is refused and does not produce a scale of zero.
  EXPECT_THROW(surface.RenderFitted(root.get(), {1, 1}, canvas.Canvas(), 0, 0, 0, 5), ArgumentException);
}

TEST(DrawingSurfaceTest, FittingUsesTheSmallerRatio) {
  auto bitmap = WhiteBitmap(200, 200);
  BitmapCanvas canvas(*bitmap);
  DrawingSurface surface;
  auto root = std::make_unique<imaging::GroupElement>();
  root->AddChild(Rect(0, 0, 100, 50, 0xFF000000));
  // The ratios are 200 / 100 = 2 and 200 / 50 = 4. The smaller one keeps the whole drawing inside
  // the target, and 2 × 0.75 gives 1.5.
  EXPECT_FLOAT_EQ(surface.RenderFitted(root.get(), {100, 50}, canvas.Canvas(), 0, 0, 200, 200), 1.5f);
  // 100 × 50 tree units at 2 × 0.75 × 4/3 fill 200 × 100 pixels.
  EXPECT_EQ(bitmap->GetPixel(199, 99), 0xFF000000u);
  // Just below the 100 filled rows. With the larger ratio this pixel would be black.
  EXPECT_EQ(bitmap->GetPixel(100, 101), 0xFFFFFFFFu);
}

TEST(BitmapCanvasTest, ResolutionScalesOnceAndIsNotCompounded) {
  auto bitmap = WhiteBitmap(10, 10);
  BitmapCanvas canvas(*bitmap);
  EXPECT_EQ(canvas.ResolutionX(), 96);
  canvas.SyncResolution();  // no target
  EXPECT_TRUE(canvas.Canvas()->TotalMatrix().IsIdentity());
  auto at96 = imaging::Bitmap::Blank(4, 4, 96, 96, sk::kPlatformColorType);
  // The canvas is given a plain pointer, so the local variables keep owning the images while the
  // canvas uses them.
  canvas.targetImage = at96.get();
  canvas.SyncResolution();
  EXPECT_TRUE(canvas.Canvas()->TotalMatrix().IsIdentity());
  auto wide = imaging::Bitmap::Blank(4, 4, 192, 96, sk::kPlatformColorType);
  canvas.targetImage = wide.get();
  canvas.SyncResolution();
  // The second call must change nothing. Multiplying 192 / 96 = 2 onto the current matrix again
  // would give a scale of 4.
  canvas.SyncResolution();
  EXPECT_EQ(canvas.Canvas()->TotalMatrix(), sk::Matrix::Scale(2, 1));
  auto tall = imaging::Bitmap::Blank(4, 4, 96, 288, sk::kPlatformColorType);
  canvas.targetImage = tall.get();
  canvas.SyncResolution();
  // Changing the target replaces the earlier scale: 288 / 96 = 3 down and 1 across, not the 2 left
  // from the image before.
  EXPECT_EQ(canvas.Canvas()->TotalMatrix(), sk::Matrix::Scale(1, 3));
  canvas.Release();
  // Releasing twice is allowed, and the canvas pointer is null afterwards.
  canvas.Release();
  EXPECT_EQ(canvas.Canvas(), nullptr);
}

}  // namespace
}  // namespace torvi::rendering
