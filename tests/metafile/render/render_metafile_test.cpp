// Drawing metafiles onto bitmaps through the image code: the pixel size a picture gets,
// what the image code asks of the renderer, and the raster picture of the fallback.

#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_decoder.h"
#include "imaging/image/metafile_services.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/raster_fallback_player.h"
#include "metafile/render/metafile_header_services.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using imaging::ImageDecoder;
using testing::BuildEmf;
using testing::FieldsOfDeviceBounds;

// Red at full alpha is the same value premultiplied or not, so the tests can compare GetPixel with
// it exactly.
constexpr std::uint32_t kRed = 0xFFFF0000;

// Reads headers as the library does, and "plays" every picture as a red canvas.
class RedServices final : public imaging::MetafileServices {
 public:
  class Drawing final : public imaging::MetafileDrawing {
   public:
    void Draw(sk::Canvas& canvas) override { canvas.Clear(kRed); }
  };
  // Reports back into the services object through a plain reference, so a test can still read the
  // request once the renderer is gone. The services must outlive it; the fixture's services_ holds
  // them for the whole test.
  class Renderer final : public imaging::MetafileRenderer {
   public:
    explicit Renderer(RedServices& owner) : owner_(owner) {}
    std::unique_ptr<imaging::GroupElement> Render(const imaging::RenderSettings&) override { return nullptr; }
    // The request is stored before draws is looked at, so a refused render leaves its settings and
    // size behind too. Null means no drawing, which the tests expect Bitmap to turn into an
    // ArgumentException.
    std::unique_ptr<imaging::MetafileDrawing> RenderFitted(const imaging::RenderSettings& settings, std::int32_t width,
                                                           std::int32_t height) override {
      owner_.settings = settings;
      owner_.width = width;
      owner_.height = height;
      if (!owner_.draws) return nullptr;
      return std::make_unique<Drawing>();
    }
    std::string Failure() const override { return owner_.failure; }

   private:
    RedServices& owner_;
  };

  // Only the playback is faked: the header comes from the real MetafileImage, so the sizes under
  // test derive from the bounds in the file's bytes. The values go by position and must keep this
  // order.
  imaging::MetafileHeader ReadHeader(Stream& stream) override {
    const MetafileImage image(stream);
    return {static_cast<std::int32_t>(image.Kind()),
            image.Bounds().x,
            image.Bounds().y,
            image.Bounds().width,
            image.Bounds().height,
            image.DpiX(),
            image.DpiY()};
  }
  std::unique_ptr<imaging::MetafileRenderer> CreateRenderer(std::shared_ptr<Stream>, const imaging::MetafileHeader&,
                                                            const imaging::MetafileRenderContext& context) override {
    mode = context.mode;
    return std::make_unique<Renderer>(*this);
  }

  // A test sets draws and failure; the members after them record the last request. The -1 in mode
  // cannot pass for the expected 1 if no renderer was created.
  bool draws = true;
  std::string failure;
  imaging::RenderSettings settings;
  std::int32_t mode = -1;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Each test gets a new fixture and so new services, and a draws set to false does not reach the
// next test. TearDown puts the real services back, or later tests in the same program would draw
// red canvases.
class RenderMetafileTest : public ::testing::Test {
 protected:
  void SetUp() override { imaging::MetafileServices::Register(services_); }
  void TearDown() override { RegisterMetafileServices(); }

  std::shared_ptr<RedServices> services_ = std::make_shared<RedServices>();
};

// An EMF whose bounds are (0, 0, width, height) device pixels, at 4 pixels per mm.
std::vector<std::uint8_t> EmfOfSize(std::int32_t width, std::int32_t height) {
  return BuildEmf(FieldsOfDeviceBounds(0, 0, width, height));
}

TEST(MetafileSizeTest, EitherSideIsCappedKeepingTheShape) {
  struct Row {
    std::int32_t width, height;
    std::int32_t expectedWidth, expectedHeight;
    bool scaledDown;
  };
  // The longer side sets the scale: 4000 x 1000 shrinks by 2048/4000 to 2048 x 512. For 1 x 100000
  // the width would come to about 0.02, so it is held at 1. The last row would overflow if its
  // sides were multiplied in 32 bits.
  const Row rows[] = {
      {4000, 1000, 2048, 512, true},
      {2048, 100, 2048, 100, false},
      {640, 480, 640, 480, false},
      {3000, 3000, 2048, 2048, true},
      // A tall frame is capped too, not drawn 100000 pixels high.
      {1, 100000, 1, 2048, true},
      {1000, 4000, 512, 2048, true},
      {100000, 1, 2048, 1, true},
      {2147483647, 2147483647, 2048, 2048, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    const imaging::MetafilePixelSize size = ImageDecoder::MetafileSize(row.width, row.height);
    EXPECT_EQ(size.width, row.expectedWidth);
    EXPECT_EQ(size.height, row.expectedHeight);
    EXPECT_EQ(size.scaledDown, row.scaledDown);
  }
  // A zero or negative side throws instead of being clamped. The last value is the smallest 32-bit
  // integer, written as a subtraction because 2147483648 does not fit an int; negating it would
  // overflow.
  for (const auto& [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {10, -2147483647 - 1}}) {
    EXPECT_THROW(ImageDecoder::MetafileSize(w, h), ArgumentException) << w << " x " << h;
  }
}

TEST_F(RenderMetafileTest, ABitmapOfAMetafileIsItsDrawingAtItsBoundsSize) {
  struct Row {
    std::int32_t width, height;
    std::int32_t pixelsWide, pixelsHigh;
    bool renderFlag;
  };
  // The flag changes from row to row, so a value left in the shared services by the row before
  // cannot satisfy the secondFlag check.
  const Row rows[] = {{400, 300, 400, 300, true}, {4000, 1000, 2048, 512, false}, {1, 100000, 1, 2048, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    MemoryStream stream(EmfOfSize(row.width, row.height), false);
    imaging::Bitmap bitmap(stream, row.renderFlag);
    ASSERT_TRUE(bitmap.Pixels());
    EXPECT_EQ(bitmap.Pixels()->Width(), row.pixelsWide);
    EXPECT_EQ(bitmap.Pixels()->Height(), row.pixelsHigh);
    // For the one-pixel-wide row, 1 / 2 gives x = 0 and 2048 / 2 gives y = 1024, still inside the
    // bitmap.
    EXPECT_EQ(bitmap.GetPixel(row.pixelsWide / 2, row.pixelsHigh / 2), kRed);
    // The file's 4 pixels per mm would be 101.6 dpi; the bitmap reports 96 regardless.
    EXPECT_EQ(bitmap.DpiX(), 96);
    EXPECT_EQ(bitmap.FormatCode(), 2);
    // Vector playback only, the EMF inside a WMF preferred, raster operations as asked.
    EXPECT_EQ(services_->mode, 1);
    EXPECT_EQ(services_->settings.mode, 1);
    EXPECT_TRUE(services_->settings.firstFlag);
    EXPECT_EQ(services_->settings.secondFlag, row.renderFlag);
    EXPECT_EQ(services_->width, row.pixelsWide);
    EXPECT_EQ(services_->height, row.pixelsHigh);
  }
}

TEST_F(RenderMetafileTest, AMetafileThatGivesNoDrawingIsAClearError) {
  services_->draws = false;
  MemoryStream stream(EmfOfSize(50, 50), false);
  try {
    imaging::Bitmap bitmap(stream, true);
    ADD_FAILURE() << "a picture without a drawing was accepted";
  } catch (const ArgumentException& error) {
    EXPECT_NE(std::string(error.what()).find("Emf"), std::string::npos) << error.what();
  }
  // The error names what the renderer says went wrong, and where.
  services_->failure = "EMR_ELLIPSE (type 42) at offset 132: std::bad_alloc";
  // The first attempt has read from this stream, so it is rewound for the second to find the
  // header again.
  stream.SetPosition(0);
  try {
    imaging::Bitmap bitmap(stream, true);
    ADD_FAILURE() << "a picture without a drawing was accepted";
  } catch (const ArgumentException& error) {
    EXPECT_NE(std::string(error.what()).find("Emf (EMR_ELLIPSE (type 42) at offset 132: std::bad_alloc)"),
              std::string::npos)
        << error.what();
  }
}

TEST_F(RenderMetafileTest, TheRasterFallbackPlacesTheDecodedPictureOverTheBounds) {
  MemoryStream stream(BuildEmf(FieldsOfDeviceBounds(10, 20, 201, 101)), false);
  const MetafileImage image(stream);
  const Rectangle bounds = image.Bounds();
  ASSERT_EQ(bounds.x, 10);
  ASSERT_EQ(bounds.width, 201);

  RenderOptions options(nullptr);
  RasterFallbackPlayer player(options, image);
  std::unique_ptr<imaging::GroupElement> group = player.Run(false, false);
  ASSERT_TRUE(group);
  EXPECT_FALSE(options.HadError);
  ASSERT_EQ(group->ChildCount(), 1);
  const auto* picture = dynamic_cast<const imaging::ImageElement*>(group->GetChildren()[0].get());
  ASSERT_NE(picture, nullptr);
  // The picture sits at the origin, and the group's transform carries the offset of the bounds:
  // (201, 101) lands on (201 + 10, 101 + 20) = (211, 121).
  EXPECT_EQ(picture->destination.x, 0);
  EXPECT_EQ(picture->destination.width, 201);
  EXPECT_EQ(picture->destination.height, 101);
  MemoryStream png(*picture->imageData, false);
  imaging::Bitmap decoded(png, true);
  // Red alone would not tell a raster from the metafile's own bytes, which would also be played
  // red here. The format code does: a bitmap made from a metafile reports 2.
  EXPECT_EQ(decoded.FormatCode(), 6);
  EXPECT_EQ(decoded.GetPixel(100, 50), kRed);
  ASSERT_TRUE(group->transform);
  const PointF corner = group->transform->TransformPoint({201, 101});
  EXPECT_NEAR(corner.x, 211, 1e-3);
  EXPECT_NEAR(corner.y, 121, 1e-3);

  // A picture the image code cannot draw gives no fallback either.
  services_->draws = false;
  // New options, so that the error flag can only come from this second run.
  RenderOptions failing(nullptr);
  RasterFallbackPlayer again(failing, image);
  EXPECT_EQ(again.Run(false, false), nullptr);
  EXPECT_TRUE(failing.HadError);
}

}  // namespace
}  // namespace torvi::metafile
