// Raster operations combine an image with the pixels already drawn under it, through
// the raster sink that keeps a pixel copy of the drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/drawing/brush.h"
#include "imaging/image/bitmap.h"
#include "metafile/gdi/gdi_codes.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/playback_context.h"
#include "metafile/playback/raster_sink.h"
#include "metafile/target/skia_drawing_target.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using imaging::Bitmap;

// Draws a red rectangle into a playback, runs DrawImageRop over it, then decodes the image element
// this leaves in the result tree and checks its pixels, place and size. LastResult looks at the
// last element in drawing order, so each check must directly follow the operation it is about. The
// first operation creates the raster sink, and later ones read back what earlier ones drew. The
// closing tests address the sink itself: its size limits, reading back through the page transform,
// and reset. Colours are 0xAARRGGBB words.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// A PNG of the given size whose pixel colours come from the function.
std::vector<std::uint8_t> Png(std::int32_t width, std::int32_t height,
                              const std::function<std::uint32_t(std::int32_t, std::int32_t)>& colour) {
  auto bitmap = Bitmap::Blank(width, height, 96, 96, sk::kPlatformColorType);
  std::vector<sk::Color> pixels;
  // Rows form the outer loop, so pixel (x, y) lands at index y * width + x: in a 10 x 10 image,
  // (3, 2) is entry 23.
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) pixels.push_back(colour(x, y));
  }
  // An EXPECT, because the fatal ASSERT macros return without a value and so cannot stand in a
  // function that returns one.
  EXPECT_TRUE(bitmap->Pixels()->WriteUnpremulArgb(pixels));
  MemoryStream out;
  // PNG is lossless, which the exact colour comparisons below depend on.
  imaging::BitmapEncoder::EncodeBitmapToStream(*bitmap->Pixels(), out, imaging::BitmapEncoder::kPng, 100);
  return out.ToArray();
}

// One colour throughout keeps the result independent of how the 10 x 10 source is stretched over
// the destination.
std::vector<std::uint8_t> SolidPng(std::uint32_t colour) {
  return Png(10, 10, [colour](std::int32_t, std::int32_t) { return colour; });
}

// An EMF whose frame is 107 x 114 device pixels under the identity page transform, so
// logical units, device units and raster pixels coincide.
struct RopFixture {
  // Members are initialised in declaration order, and each one here is built from the one before
  // it: the image from the stream, the context from the image, the reference from the target.
  // Reordering them would use a member before it exists.
  MemoryStream stream{testing::BuildEmf({})};
  MetafileImage image{stream};
  SkiaDrawingTarget target{std::make_unique<PlaybackContext>(image, true, nullptr)};
  PlaybackContext& context = target.Context();

  // The drawn content: a red rectangle.
  void DrawRed(RectangleF rect) {
    // The element goes straight to the context with its own brush, so the selected pen and brush
    // play no part and there is no outline.
    auto path = std::make_unique<imaging::PathElement>(imaging::VectorPath::FromRectangle(rect));
    path->brush = std::make_shared<imaging::SolidBrush>(imaging::ArgbColor::Make(kRed));
    context.AddElement(std::move(path));
  }

  // Every element of the result tree, in drawing order.
  std::vector<imaging::DrawingElement*> Elements() {
    // The pointers are borrowed from the tree. Containers are only walked through and not listed,
    // so an empty group adds nothing.
    std::vector<imaging::DrawingElement*> out;
    std::function<void(imaging::ElementContainer&)> walk = [&](imaging::ElementContainer& c) {
      for (const auto& child : c.GetChildren()) {
        if (auto* inner = dynamic_cast<imaging::ElementContainer*>(child.get())) {
          walk(*inner);
        } else {
          out.push_back(child.get());
        }
      }
    };
    walk(*context.TreeBuilder().Root());
    return out;
  }

  // The image element the last raster operation made, decoded.
  std::unique_ptr<Bitmap> LastResult(RectangleF* where = nullptr) {
    const auto elements = Elements();
    // Null when nothing was drawn or when the last element is not an image. If an operation adds
    // nothing after DrawRed, the last element is the red path and the result is null.
    auto* element = elements.empty() ? nullptr : dynamic_cast<imaging::ImageElement*>(elements.back());
    if (!element) return nullptr;
    if (where) *where = element->destination;
    MemoryStream in(*element->imageData, false);
    return std::make_unique<Bitmap>(in, true);
  }
};

TEST(RasterOperationTest, XorRectangleChangesExactlyTheCoveredPixels) {
  RopFixture f;
  const RectangleF red{20, 20, 40, 30};
  f.DrawRed(red);
  // Plain drawing does not create a raster sink; the first raster operation does.
  EXPECT_EQ(f.context.GetRasterSink(), nullptr);
  const RectangleF destination{10, 10, 60, 50};
  f.target.DrawImageRop({0, 0, 10, 10}, destination, SolidPng(kGreen), kSrcInvert);
  ASSERT_NE(f.context.GetRasterSink(), nullptr);
  EXPECT_EQ(f.context.SinkCount(), 2);

  RectangleF where{};
  auto result = f.LastResult(&where);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(where.x, 10);
  EXPECT_EQ(where.y, 10);
  EXPECT_EQ(where.width, 60);
  EXPECT_EQ(where.height, 50);
  ASSERT_EQ(result->Width(), 60);
  ASSERT_EQ(result->Height(), 50);
  const auto inRed = [&](std::int32_t x, std::int32_t y) {
    // Turns a result pixel into logical units by adding the destination's corner. Pixel (10, 10)
    // is logical (20, 20), the first red one; (50, 40) is (60, 50), already outside because the
    // far edges are exclusive.
    const float lx = destination.x + x, ly = destination.y + y;
    return lx >= red.x && lx < red.x + red.width && ly >= red.y && ly < red.y + red.height;
  };
  std::int32_t wrong = 0;
  for (std::int32_t y = 0; y < 50; ++y) {
    for (std::int32_t x = 0; x < 60; ++x) {
      // Green XOR red is yellow; over nothing (white) it is magenta.
      const std::uint32_t expected = inRed(x, y) ? 0xFFFFFF00 : 0xFFFF00FF;
      // The counter moves only on a mismatch: the first five are reported one by one, and the rest
      // only add to the total checked below.
      if (result->GetPixel(x, y) != expected && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << result->GetPixel(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);

  // The same XOR again reads back the first result, now rasterised: the red comes
  // back, and the rest turns white.
  f.target.DrawImageRop({0, 0, 10, 10}, destination, SolidPng(kGreen), kSrcInvert);
  auto again = f.LastResult();
  ASSERT_NE(again, nullptr);
  // Pixel (25, 25) is logical (35, 35), inside the red: yellow XOR green is red. Pixel (2, 2) lies
  // outside, where magenta XOR green gives opaque white, not the transparency that was there at
  // first.
  EXPECT_EQ(again->GetPixel(25, 25), kRed);
  EXPECT_EQ(again->GetPixel(2, 2), 0xFFFFFFFF);
  EXPECT_EQ(f.context.SinkCount(), 2);  // one raster sink for the whole playback
}

TEST(RasterOperationTest, EachCombinableOperationOverDrawnAndEmptyPixels) {
  struct Case {
    const char* name;
    std::int32_t rop;
    std::uint32_t source;
    std::uint32_t overRed;
    std::uint32_t overNothing;  // 0: the destination stays transparent
  };
  // An undrawn pixel enters the operation as white, so SRCAND with green leaves green there.
  // MERGEPAINT ORs in the inverted source: green inverts to magenta, and magenta OR red is
  // magenta. White under AND and black under XOR change no destination, and there an undrawn pixel
  // has to stay transparent.
  const Case cases[] = {
      {"SRCAND white keeps the destination", kSrcAnd, 0xFFFFFFFF, kRed, 0},
      {"SRCAND black gives black", kSrcAnd, 0xFF000000, 0xFF000000, 0xFF000000},
      {"SRCAND green", kSrcAnd, kGreen, 0xFF000000, kGreen},
      {"SRCERASE green", kSrcErase, kGreen, kRed, 0xFF000000},
      {"SRCPAINT green", kSrcPaint, kGreen, 0xFFFFFF00, 0xFFFFFFFF},
      {"MERGEPAINT green", kMergePaint, kGreen, 0xFFFF00FF, 0xFFFFFFFF},
      {"SRCINVERT black keeps the destination", kSrcInvert, 0xFF000000, kRed, 0},
  };
  for (const Case& c : cases) {
    RopFixture f;
    // Red fills only the left half of the 20 x 20 destination, so (5, 10) samples drawn pixels and
    // (15, 10) undrawn ones.
    f.DrawRed({0, 0, 10, 20});
    f.target.DrawImageRop({0, 0, 10, 10}, {0, 0, 20, 20}, SolidPng(c.source), c.rop);
    auto result = f.LastResult();
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_EQ(result->GetPixel(5, 10), c.overRed) << c.name << std::hex << " got " << result->GetPixel(5, 10);
    const std::uint32_t empty = result->GetPixel(15, 10);
    if (c.overNothing == 0) {
      EXPECT_EQ(empty >> 24, 0u) << c.name;
    } else {
      EXPECT_EQ(empty, c.overNothing) << c.name << std::hex << " got " << empty;
    }
  }
}

TEST(RasterOperationTest, OtherOperationsDrawNothingButRasteriseTheDrawing) {
  RopFixture f;
  f.DrawRed({0, 0, 10, 10});
  const std::size_t before = f.Elements().size();
  f.target.DrawImageRop({0, 0, 10, 10}, {0, 0, 20, 20}, SolidPng(kGreen), kSrcCopy);
  EXPECT_EQ(f.Elements().size(), before);
  RasterSink* sink = f.context.GetRasterSink();
  ASSERT_NE(sink, nullptr);
  // The red rectangle drawn before the sink existed is in its raster.
  EXPECT_EQ(sink->Raster()->GetPixel(5, 5), kRed);
  // This point is past the red but inside the destination of the copy, so it also shows that no
  // green reached the raster.
  EXPECT_EQ(sink->Raster()->GetPixel(15, 5) >> 24, 0u);
  // A destination without a finite area draws nothing either.
  f.target.DrawImageRop({0, 0, 10, 10}, {0, 0, std::numeric_limits<float>::infinity(), 5}, SolidPng(kGreen), kSrcAnd);
  // Finite, but 0.4 of a unit comes to no whole pixel. SRCAND is an operation that can draw, so
  // here it is the size that stops it.
  f.target.DrawImageRop({0, 0, 10, 10}, {0, 0, 0.4f, 5}, SolidPng(kGreen), kSrcAnd);
  EXPECT_EQ(f.Elements().size(), before);
}

TEST(RasterOperationTest, WorkSizeIsAtMostAThousandSquare) {
  struct Case {
    SizeF destination;
    std::int32_t width, height;
  };
  // The sides need not shrink together: 2400 x 600 goes to a quarter on both, while 1200 x 40
  // halves only its width and 3000 x 3 keeps its height of 3. A negative width counts by its
  // magnitude, and 80.5 comes to 80.
  const Case cases[] = {{{2400, 600}, 600, 150}, {{1200, 40}, 600, 40}, {{1000, 1000}, 1000, 1000},
                        {{-80.5f, 30}, 80, 30},  {{3000, 3}, 750, 3},   {{1e30f, 1e30f}, 909, 909}};
  for (const Case& c : cases) {
    RopFixture f;
    f.target.DrawImageRop({0, 0, 10, 10}, {0, 0, c.destination.width, c.destination.height}, SolidPng(kGreen),
                          kSrcInvert);
    auto result = f.LastResult();
    ASSERT_NE(result, nullptr) << c.destination.width;
    EXPECT_LE(result->Width(), 1000);
    EXPECT_LE(result->Height(), 1000);
    // The huge destination is held only to the limit of 1000, not to an exact size.
    if (c.destination.width < 1e29f) {
      EXPECT_EQ(result->Width(), c.width) << c.destination.width;
      EXPECT_EQ(result->Height(), c.height) << c.destination.width;
    }
  }
}

TEST(RasterOperationTest, OppositeWidthSignsMirrorTheSource) {
  // Green on the left half, blue on the right.
  const auto halves = Png(10, 10, [](std::int32_t x, std::int32_t) { return x < 5 ? kGreen : kBlue; });
  for (bool mirrored : {false, true}) {
    RopFixture f;
    // The mirrored source starts at the right edge and runs back by 10, so it covers the same
    // pixels but meets the blue half first.
    const RectangleF source = mirrored ? RectangleF{10, 0, -10, 10} : RectangleF{0, 0, 10, 10};
    f.target.DrawImageRop(source, {0, 0, 10, 10}, halves, kSrcInvert);
    auto result = f.LastResult();
    ASSERT_NE(result, nullptr);
    // Over nothing, XOR inverts: green shows magenta, blue yellow.
    EXPECT_EQ(result->GetPixel(1, 5), mirrored ? 0xFFFFFF00 : 0xFFFF00FF) << mirrored;
    EXPECT_EQ(result->GetPixel(8, 5), mirrored ? 0xFFFF00FF : 0xFFFFFF00) << mirrored;
  }
}

TEST(RasterSinkTest, PixelSizeIsCappedAndHostileFramesAreRefused) {
  struct Case {
    SizeF frame;
    std::int32_t width, height;
  };
  // Halves round to even: 2.5 gives 2 and 3.5 gives 4. Oversized frames are halved until they fit:
  // 10000 x 10000 passes through 5000 x 5000, still too many pixels, to 2500 x 2500, while 5000 x
  // 4194 stays as it is. A width of 0 in the table means that the width is not compared.
  const Case cases[] = {{{107, 114}, 107, 114},       {{2.5f, 3.5f}, 2, 4},       {{32767, 640}, 16383, 320},
                        {{10000, 10000}, 2500, 2500}, {{5000, 4194}, 5000, 4194}, {{1e30f, 1}, 0, 1}};
  for (const Case& c : cases) {
    const RasterSize size = RasterSink::LimitPixelSize({0, 0, c.frame.width, c.frame.height});
    EXPECT_LE(size.width, RasterSink::kMaxSide) << c.frame.width;
    EXPECT_LE(size.height, RasterSink::kMaxSide) << c.frame.width;
    // Widened before multiplying, since a 32-bit product could wrap and slip under the limit.
    EXPECT_LE(static_cast<std::int64_t>(size.width) * size.height, RasterSink::kMaxPixels) << c.frame.width;
    if (c.width != 0) {
      EXPECT_EQ(size.width, c.width) << c.frame.width;
    }
    EXPECT_EQ(size.height, c.height) << c.frame.width;
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Besides NaN, infinity, zero and negative sides, 0.4 is refused because it rounds to no pixels.
  for (SizeF bad : {SizeF{nan, 10}, SizeF{10, inf}, SizeF{0, 10}, SizeF{10, -5}, SizeF{0.4f, 10}}) {
    EXPECT_THROW(RasterSink::LimitPixelSize({0, 0, bad.width, bad.height}), ArgumentException) << bad.width;
  }
}

TEST(RasterSinkTest, ReadBackFollowsThePageTransformAndChecksItsSize) {
  RopFixture f;
  f.DrawRed({0, 0, 10, 10});
  RasterSink& sink = f.context.EnsureRasterSink();
  EXPECT_EQ(&sink, &f.context.EnsureRasterSink());
  // Logical units twice the device size: logical (0, 0, 5, 5) covers the red square.
  PageTransform& page = f.context.GetDeviceContext().GetPageTransform();
  // The mode comes first: in GDI the extents count only in the scalable mapping modes.
  page.SetMapMode(kMapAnisotropic);
  page.SetWindowExt({1, 1});
  page.SetViewportExt({2, 2});
  auto red = sink.ReadBack({0, 0, 5, 5}, {4, 4});
  for (std::int32_t y = 0; y < 4; ++y) {
    for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(red->GetPixel(x, y), kRed) << x << "," << y;
  }
  // Logical x from 5 to 10 is device x from 10 to 20, just right of the red square.
  EXPECT_EQ(sink.ReadBack({5, 0, 5, 5}, {4, 4})->GetPixel(1, 1) >> 24, 0u);
  EXPECT_THROW(sink.ReadBack({0, 0, 5, 5}, {0, 4}), ArgumentOutOfRangeException);
  EXPECT_THROW(sink.ReadBack({0, 0, 5, 5}, {4, RasterSink::kMaxSide + 1}), ArgumentOutOfRangeException);
  // A reset forgets the pixels.
  sink.Reset();
  // The same rectangle read as red before the reset, and the sink reference is still usable after
  // it.
  EXPECT_EQ(sink.ReadBack({0, 0, 5, 5}, {4, 4})->GetPixel(1, 1) >> 24, 0u);
}

}  // namespace
}  // namespace torvi::metafile
