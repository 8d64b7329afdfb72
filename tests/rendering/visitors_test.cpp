#include <gtest/gtest.h>

#include <cmath>

#include "../imaging/image/corpus.h"
#include "fake_font.h"
#include "foundation/errors.h"
#include "imaging/drawing/path_bounds.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "imaging/image/image_formats.h"
#include "platform/skia/sk_codec.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/visitors/extent_visitor.h"
#include "rendering/visitors/image_encoding_visitor.h"
#include "rendering/visitors/scale_visitor.h"

namespace torvi::imaging {
namespace {

std::unique_ptr<PathElement> Line(float x0, float y0, float x1, float y1) {
  return std::make_unique<PathElement>(VectorPath::FromPoints(PointF{x0, y0}, PointF{x1, y1}));
}

void Walk(GroupElement& group, ElementVisitor& visitor) {
  visitor.BeginGroup(group);
  group.RenderChildren(visitor);
}

TEST(ScaleVisitorTest, MatricesKeepTheirLinearPartAndScaleTheirTranslation) {
  GroupElement group;
  group.transform = std::make_unique<Matrix2D>(1, 0, 0, 1, 100, 50);
  auto& inner = AsGroup(group.AddChild(std::make_unique<GroupElement>()));
  inner.transform = std::make_unique<Matrix2D>(3, 0, 0, 3, 0, 0);
  ScaleVisitor scaler(0.5f, false);
  group.Accept(scaler);
  EXPECT_TRUE(Matrix2D::Equals(group.transform.get(), std::make_unique<Matrix2D>(1, 0, 0, 1, 50, 25).get()));
  EXPECT_TRUE(Matrix2D::Equals(inner.transform.get(), std::make_unique<Matrix2D>(3, 0, 0, 3, 0, 0).get()));
}

TEST(ScaleVisitorTest, SharedPensBrushesFontsAndSegmentsAreScaledOnce) {
  GroupElement group;
  auto texture = std::make_shared<TextureBrush>(nullptr, kWrapTile);
  texture->GetTransform().Translate(8, 4, Matrix2D::kAppend);
  auto pen = std::make_shared<Pen>(texture, 4);
  auto gradient = std::make_shared<GradientBrush>(RectangleF{10, 20, 30, 40}, ArgbColor::Black(), ArgbColor::White());
  auto shared = std::make_shared<PolylineSegment>(std::vector<PointF>{{10, 10}, {20, 20}});
  for (int i = 0; i < 2; ++i) {
    auto element = std::make_unique<PathElement>();
    auto figure = std::make_shared<PathFigure>();
    figure->AddSegment(shared);
    element->path->AddFigure(figure);
    element->pen = pen;
    element->brush = gradient;
    group.AddChild(std::move(element));
  }
  auto pathGradient = std::make_shared<PathGradientBrush>(VectorPath::FromRectangle(0, 0, 100, 100));
  pathGradient->centerPoint = PointF{50, 50};
  auto& third = AsPath(group.AddChild(Line(0, 0, 2, 2)));
  third.brush = pathGradient;

  ScaleVisitor scaler(0.5f, true);
  group.Accept(scaler);
  EXPECT_FLOAT_EQ(pen->width, 2);
  EXPECT_FLOAT_EQ(texture->GetTransform().Dx(), 4);
  EXPECT_FLOAT_EQ(gradient->Rect().width, 15);
  EXPECT_FLOAT_EQ(gradient->Rect().x, 5);
  EXPECT_FLOAT_EQ(shared->Points().Get(1).x, 10);
  EXPECT_FLOAT_EQ(pathGradient->centerPoint.x, 25);
  EXPECT_FLOAT_EQ(pathGradient->GetPath()->GetFigures()[0]->GetEndPoint(true).x, 0);
  EXPECT_FLOAT_EQ(third.path->GetFigures()[0]->GetEndPoint().x, 1);
}

TEST(ScaleVisitorTest, TextRunsFramesClipsAndImagesScale) {
  GroupElement group;
  group.frame = std::make_unique<GroupFrame>(RectangleF{10, 20, 30, 40});
  group.clip = VectorPath::FromRectangle(0, 0, 100, 100);
  auto font = testing::FakeFont::Make();
  auto* fontPtr = font.get();
  auto& run = dynamic_cast<TextRunElement&>(group.AddChild(std::make_unique<TextRunElement>(
      std::move(font), ArgbColor::Black(), ArgbColor::Black(), PointF{40, 60}, u"abcd", 0)));
  run.positions = {{0, 0}, {8, 0}, {16, 4}, {24, 4}};
  auto& image =
      dynamic_cast<ImageElement&>(group.AddChild(std::make_unique<ImageElement>(nullptr, RectangleF{2, 4, 6, 8})));
  ScaleVisitor scaler(0.25f, true);
  group.Accept(scaler);
  EXPECT_FLOAT_EQ(group.frame->GetRect().height, 10);
  EXPECT_FLOAT_EQ(group.clip->GetFigures()[0]->GetEndPoint(false).y, 25);
  EXPECT_FLOAT_EQ(run.origin.x, 10);
  EXPECT_FLOAT_EQ(run.positions[3].x, 6);
  EXPECT_FLOAT_EQ(run.positions[3].y, 1);
  EXPECT_FLOAT_EQ(run.measured.width, 10);  // 4 x 20 / 2 = 40 measured, times 0.25
  EXPECT_FLOAT_EQ(fontPtr->Size(), 5);
  EXPECT_EQ(fontPtr->scaleCalls, 1);
  EXPECT_FLOAT_EQ(image.destination.width, 1.5f);
  EXPECT_FLOAT_EQ(image.destination.y, 1);
}

TEST(ExtentVisitorTest, TextRunsReportTheirCoordinatesAndFontSize) {
  GroupElement group;
  auto& run = dynamic_cast<TextRunElement&>(group.AddChild(std::make_unique<TextRunElement>(
      testing::FakeFont::Make({.size = 12}), ArgbColor::Black(), ArgbColor::Black(), PointF{5, -300}, u"x", 0)));
  run.measured = SizeF{80, 14};
  ExtentVisitor extent;
  Walk(group, extent);
  EXPECT_FLOAT_EQ(extent.largestCoordinate, 300);
  // A code point placed further out reaches further.
  run.positions = {{0, 0}, {0, -450}};
  ExtentVisitor placed;
  Walk(group, placed);
  EXPECT_FLOAT_EQ(placed.largestCoordinate, 750);
  EXPECT_FLOAT_EQ(extent.largestFontSize, 12);
  EXPECT_EQ(extent.elementCount, 2);
}

TEST(ExtentVisitorTest, APathElementsOwnPathIsNotMeasured) {
  GroupElement group;
  auto& path = AsPath(group.AddChild(Line(0, 0, 1e6f, 0)));
  path.pen = std::make_shared<Pen>();
  path.pen->width = 3;
  path.clip = VectorPath::FromRectangle(0, 0, 20, 10);
  ExtentVisitor extent;
  Walk(group, extent);
  EXPECT_FLOAT_EQ(extent.largestCoordinate, 20);
  EXPECT_FLOAT_EQ(extent.largestClipCoordinate, 20);
  EXPECT_EQ(extent.pathElementCount, 1);
}

TEST(ExtentVisitorTest, ARotatedClippedGroupReportsItsClipAndTransformExtents) {
  // A group turned by 30 degrees about (10, 20), clipped to a 200 x 100 box at (-50, 30).
  GroupElement group;
  group.transform = std::make_unique<Matrix2D>();
  group.transform->RotateAt(30, PointF{10, 20});
  group.clip = VectorPath::FromRectangle(-50, 30, 200, 100);
  auto& inner = AsGroup(group.AddChild(std::make_unique<GroupElement>()));
  inner.frame = std::make_unique<GroupFrame>(RectangleF{-5, -6, 70, 80});
  ExtentVisitor extent;
  Walk(group, extent);
  // Clip corners reach x = 150 and y = 130; the rotation's translation is
  // (10 - 10 cos 30 + 20 sin 30, 20 - 10 sin 30 - 20 cos 30) = (11.34, -2.32); the
  // frame reaches 74.
  const double dx = 10 - 10 * std::cos(M_PI / 6) + 20 * std::sin(M_PI / 6);
  EXPECT_NEAR(group.transform->Dx(), dx, 0.5);
  EXPECT_NEAR(extent.largestClipCoordinate, 150, 0.5);
  EXPECT_NEAR(extent.largestCoordinate, 150, 0.5);
  EXPECT_EQ(extent.elementCount, 2);
  // The page box of the clipped group (its clip carried through its transform) is the
  // rotated box.
  auto onPage = group.clip->Clone();
  onPage->Transform(group.transform.get());
  const RectangleF box = PathBounds::Compute(onPage.get(), 0, false);
  const double c = std::cos(M_PI / 6);
  const double s = std::sin(M_PI / 6);
  EXPECT_NEAR(box.width, 200 * c + 100 * s, 0.5);
  EXPECT_NEAR(box.height, 200 * s + 100 * c, 0.5);
}

// Counts calls and asks for a threshold on every image.
class ThresholdProcessor final : public ImageProcessor {
 public:
  void ProcessPath(PathElement&) override { ++paths; }
  void ProcessText(TextRunElement&) override { ++texts; }
  void ProcessImage(ImageRenderTarget& target) override {
    ++images;
    target.pendingAttributes = std::make_shared<ImageColorAttributes>();
    target.pendingAttributes->threshold = 0.5f;
  }
  int paths = 0;
  int texts = 0;
  int images = 0;
};

TEST(ImageEncodingVisitorTest, ImagesAreProcessedAndStoredBackAsPng) {
  GroupElement group;
  const auto bmp = std::make_shared<const std::vector<std::uint8_t>>(testing::CorpusBytes("bmp24.bmp"));
  auto& image = dynamic_cast<ImageElement&>(group.AddChild(std::make_unique<ImageElement>(bmp, RectangleF{})));
  group.AddChild(Line(0, 0, 1, 1));
  auto processor = std::make_shared<ThresholdProcessor>();
  ImageProcessors processors{processor, processor};
  ImageEncodingVisitor encoder(&processors);
  group.Accept(encoder);
  EXPECT_EQ(processor->images, 2);
  EXPECT_EQ(processor->paths, 2);
  ASSERT_EQ(ImageFormats::DetectImageFormat(*image.imageData), 6);
  auto decoded = sk::DecodeBitmap(*image.imageData);
  ASSERT_TRUE(decoded);
  for (int y = 0; y < decoded->Height(); ++y) {
    for (int x = 0; x < decoded->Width(); ++x) {
      const std::uint32_t c = decoded->GetPixel(x, y);
      ASSERT_TRUE(c == 0xFFFFFFFF || c == 0xFF000000) << std::hex << c;
    }
  }
}

TEST(ImageEncodingVisitorTest, WithoutProcessorsImagesAreStillReencodedAndBadOnesBecomeThePlaceholder) {
  ImageProcessors none;
  ImageEncodingVisitor encoder(&none);
  ImageElement good(std::make_shared<const std::vector<std::uint8_t>>(testing::CorpusBytes("baseline.jpg")), {});
  encoder.VisitImage(good);
  EXPECT_EQ(ImageFormats::DetectImageFormat(*good.imageData), 6);

  class Whole final : public ImageSourceSelector {
   public:
    bool ShowsWholePicture() const override { return true; }
    RectangleF MapRectangle(RectangleF r) const override { return r; }
  };
  ImageElement bad(std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0}),
                   {});
  bad.source = std::make_shared<Whole>();
  encoder.VisitImage(bad);
  EXPECT_EQ(*bad.imageData, ImageFormats::CopyBuiltInBytes());
  EXPECT_EQ(bad.source, nullptr);

  EXPECT_THROW(ImageEncodingVisitor(nullptr), ArgumentNullException);
  ImageElement absent;
  EXPECT_THROW(encoder.VisitImage(absent), ArgumentNullException);
}

TEST(ImageRenderTargetTest, FlushAppliesPendingAttributesOnceAndFailsAfterRelease) {
  MemoryStream stream(testing::CorpusBytes("rgb.png"), false);
  auto bitmap = std::make_shared<Bitmap>(stream, true);
  ImageRenderTarget target(bitmap);
  target.pendingAttributes = std::make_shared<ImageColorAttributes>();
  target.pendingAttributes->threshold = 0;
  target.Flush();
  EXPECT_EQ(target.pendingAttributes, nullptr);
  EXPECT_EQ(bitmap->GetPixel(20, 2), 0xFFFFFFFFu);
  target.Release();
  EXPECT_THROW(target.Flush(), ObjectDisposedException);
  // A target that does not own its bitmap leaves it alone.
  auto kept = std::make_shared<Bitmap>(stream, true);
  { ImageRenderTarget borrowed(kept, false); }
  EXPECT_NE(kept->Pixels(), nullptr);
  EXPECT_THROW(ImageRenderTarget(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace torvi::imaging
