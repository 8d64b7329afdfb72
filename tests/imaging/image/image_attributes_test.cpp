/*
 * Checks the colour adjustments made to a bitmap before it is drawn: remapping, the 5 x 5 matrix,
 * threshold and opacity, first one at a time and then chained. Each step takes ownership of its
 * input and returns a bitmap, which is the very same object when there is nothing to change. Tests
 * therefore read the pixels or save the raw pointer before moving a bitmap in. Pixels are stored
 * premultiplied but compared unpremultiplied, which is why results with lowered alpha get a small
 * tolerance.
 */
#include "imaging/image/image_attributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "corpus.h"
#include "foundation/errors.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_decoder.h"
#include "platform/skia/sk_codec.h"

namespace torvi::imaging {
namespace {

using sk::ColorGetA;
using sk::ColorGetB;
using sk::ColorGetG;
using sk::ColorGetR;
using sk::ColorSetArgb;

BitmapPtr Photo() {
  auto bitmap = sk::DecodeBitmap(testing::CorpusBytes("photo.png"));
  EXPECT_TRUE(bitmap && bitmap->HasPixels());
  return bitmap;
}

// 256 x 1, grey levels 0..255, opaque.
BitmapPtr GreyRamp() {
  auto bitmap = AllocateBitmap(256, 1, sk::kPlatformColorType, sk::AlphaType::kPremul);
  for (int x = 0; x < 256; ++x) bitmap->SetPixel(x, 0, ColorSetArgb(255, x, x, x));
  return bitmap;
}

// One row with one pixel per listed colour, in list order, so index i of the result belongs to the
// i-th input.
BitmapPtr Pixels(std::initializer_list<std::uint32_t> colours) {
  auto bitmap =
      AllocateBitmap(static_cast<std::int32_t>(colours.size()), 1, sk::kPlatformColorType, sk::AlphaType::kPremul);
  int x = 0;
  for (std::uint32_t c : colours) bitmap->SetPixel(x++, 0, c);
  return bitmap;
}

// Index order is R, G, B, A, the order of the matrix rows and columns, so index 3 is alpha.
int Channel(std::uint32_t c, int i) {
  const unsigned v[4] = {ColorGetR(c), ColorGetG(c), ColorGetB(c), ColorGetA(c)};
  return static_cast<int>(v[i]);
}

// Expected output of the 5 x 5 matrix on one unpremultiplied pixel: row i multiplies
// input channel i (R, G, B, A, 1), results clamped to 0..255.
std::uint32_t ApplyMatrix(const ColorMatrix5x5& m, std::uint32_t c) {
  double in[5];
  for (int i = 0; i < 4; ++i) in[i] = Channel(c, i) / 255.0;
  // The constant fifth input makes row 4 an offset: with 0.2 in m[4][0], a red level of 100
  // becomes (100 / 255 + 0.2) * 255 = 151.
  in[4] = 1;
  int out[4];
  for (int j = 0; j < 4; ++j) {
    double sum = 0;
    for (int i = 0; i < 5; ++i) sum += in[i] * m.m[i][j];
    // Clamped before rounding, so sums below 0 or above 1 end at 0 or 255 and do not wrap round in
    // the packed colour.
    out[j] = static_cast<int>(std::lround(std::clamp(sum, 0.0, 1.0) * 255));
  }
  return ColorSetArgb(out[3], out[0], out[1], out[2]);
}

ColorMatrix5x5 Identity() { return *ColorMatrix5x5::Identity(); }

// A case edits a copy of the identity, so it sets only the cells that differ from it.
struct MatrixCase {
  const char* name;
  std::function<void(ColorMatrix5x5&)> edit;
  int colourTolerance;  // premultiplied storage loses colour precision where alpha drops
};

TEST(ImageAttributesTest, ColourMatricesGiveTheExpectedPixelsOnAPhotoAndARamp) {
  const MatrixCase cases[] = {
      {"half alpha", [](ColorMatrix5x5& m) { m.m[3][3] = 0.5f; }, 2},
      {"red offset 0.2", [](ColorMatrix5x5& m) { m.m[4][0] = 0.2f; }, 1},
      {"luminance grey",
       [](ColorMatrix5x5& m) {
         // Each output channel gets the same weighted sum, which makes the result grey. The
         // weights add up to 1, so white stays white.
         for (int j = 0; j < 3; ++j) {
           m.m[0][j] = 0.299f;
           m.m[1][j] = 0.587f;
           m.m[2][j] = 0.114f;
         }
       },
       1},
      {"swap red and blue",
       [](ColorMatrix5x5& m) {
         m.m[0][0] = m.m[2][2] = 0;
         m.m[0][2] = m.m[2][0] = 1;
       },
       1},
      {"negative",
       [](ColorMatrix5x5& m) {
         // Gives 1 - input for each colour channel, so level 100 becomes 155; alpha keeps its
         // identity row.
         for (int i = 0; i < 3; ++i) {
           m.m[i][i] = -1;
           m.m[4][i] = 1;
         }
       },
       1},
  };
  for (const auto& c : cases) {
    for (const bool photo : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (photo ? " / photo" : " / ramp"));
      ColorMatrix5x5 m = Identity();
      c.edit(m);
      BitmapPtr input = photo ? Photo() : GreyRamp();
      // Read now, because input is moved into the call below.
      const std::vector<std::uint32_t> before = input->ReadUnpremulArgb();
      BitmapPtr output = ImageAttributes::ApplyColorMatrix(&m, std::move(input));
      const std::vector<std::uint32_t> after = output->ReadUnpremulArgb();
      ASSERT_EQ(after.size(), before.size());
      int worst = 0;
      for (std::size_t i = 0; i < before.size(); ++i) {
        const std::uint32_t expected = ApplyMatrix(m, before[i]);
        EXPECT_LE(std::abs(Channel(after[i], 3) - Channel(expected, 3)), 1) << i;
        // Only the largest colour error is kept and checked once after the loop, whereas alpha is
        // checked for each pixel.
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(Channel(after[i], k) - Channel(expected, k)));
      }
      EXPECT_LE(worst, c.colourTolerance);
    }
  }
}

TEST(ImageAttributesTest, DefaultAttributesHandBackTheSameBitmap) {
  ImageColorAttributes attributes;
  BitmapPtr input = Photo();
  // Saved for the identity check, since input is moved from in the next line.
  sk::Bitmap* raw = input.get();
  BitmapPtr output = ImageAttributes::Apply(std::move(input), attributes);
  EXPECT_EQ(output.get(), raw);
  // Both members are set after the call, and an empty table and an identity matrix stand for no
  // change.
  ASSERT_TRUE(attributes.remapTable);
  EXPECT_TRUE(attributes.remapTable->empty());
  ASSERT_TRUE(attributes.colorMatrix);
  EXPECT_TRUE(attributes.colorMatrix->IsIdentity());
}

TEST(ImageAttributesTest, RemapChangesOnlyExactColoursAndTheFirstPairWins) {
  const std::uint32_t red = 0xFFFF0000;
  const std::uint32_t halfRed = 0x80FF0000;
  // Differs from red in alpha alone. No pair lists it, so it has to come through unchanged.
  const std::vector<std::uint32_t> pairs{red, 0xFF0000FF, red, 0xFF00FF00, 0xFF00FF00, 0xFFFFFFFF};
  // The list is flat, with each old colour followed by its new one. Red is listed twice, first to
  // blue and then to green, and has to come out blue.
  BitmapPtr out = ImageAttributes::RemapColors(pairs, Pixels({red, halfRed, 0xFF00FF00, 0xFF123456}));
  const auto px = out->ReadUnpremulArgb();
  EXPECT_EQ(px[0], 0xFF0000FFu);
  EXPECT_EQ(ColorGetA(px[1]), 0x80u);
  EXPECT_EQ(ColorGetR(px[1]), 0xFFu);
  // A recoloured pixel is not looked up again.
  EXPECT_EQ(px[2], 0xFFFFFFFFu);
  EXPECT_EQ(px[3], 0xFF123456u);
}

TEST(ImageAttributesTest, RemapOnThePhotoRecoloursEveryPixelOfThatColour) {
  BitmapPtr photo = Photo();
  const std::vector<std::uint32_t> before = photo->ReadUnpremulArgb();
  // Taken from the picture itself, so at least one pixel is sure to match.
  const std::uint32_t target = before[before.size() / 2];
  const std::vector<std::uint32_t> pairs{target, 0xFF00FF00};
  const auto after = ImageAttributes::RemapColors(pairs, std::move(photo))->ReadUnpremulArgb();
  for (std::size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(after[i], before[i] == target ? 0xFF00FF00u : before[i]) << i;
  }
}

TEST(ImageAttributesTest, AnOddRemapListFailsOnlyWhenItsLastColourIsMet) {
  // Old colours sit at indexes 0 and 2, and the one at index 2 has no partner.
  const std::vector<std::uint32_t> odd{0xFF000001, 0xFF000002, 0xFF0000FF};
  // The match at index 0 ends the search with its partner at index 1, so the incomplete pair is
  // not reached. A pixel equal to the last colour needs index 3, which is past the end.
  EXPECT_NO_THROW(ImageAttributes::RemapColors(odd, Pixels({0xFF000001})));
  EXPECT_THROW(ImageAttributes::RemapColors(odd, Pixels({0xFF0000FF})), IndexOutOfRangeException);
}

TEST(ImageAttributesTest, ThresholdMakesBlackAndWhiteKeepingAlpha) {
  struct Case {
    float threshold;
    std::uint32_t in;
    std::uint32_t out;
  };
  // The largest colour channel decides: (100, 200, 50) turns white at 0.5 because 200 is above
  // 127.5, though its other channels are below. Reaching the threshold is enough, as level 0 at
  // threshold 0 and level 255 at threshold 1 show, while 254 at threshold 1 turns black.
  const Case cases[] = {
      {0.5f, ColorSetArgb(255, 100, 200, 50), 0xFFFFFFFF}, {0.5f, ColorSetArgb(255, 100, 100, 100), 0xFF000000},
      {0.0f, ColorSetArgb(255, 0, 0, 0), 0xFFFFFFFF},      {1.0f, ColorSetArgb(255, 254, 254, 254), 0xFF000000},
      {1.0f, ColorSetArgb(255, 0, 255, 0), 0xFFFFFFFF},    {0.5f, ColorSetArgb(0x80, 200, 0, 0), 0x80FFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    const auto px = ImageAttributes::ApplyThreshold(c.threshold, Pixels({c.in}))->ReadUnpremulArgb();
    EXPECT_EQ(px[0], c.out);
  }
  // On the ramp, 0.5 x 255 = 127.5 splits the levels between 127 and 128.
  const auto ramp = ImageAttributes::ApplyThreshold(0.5f, GreyRamp())->ReadUnpremulArgb();
  for (int x = 0; x < 256; ++x) ASSERT_EQ(ramp[static_cast<std::size_t>(x)], x >= 128 ? 0xFFFFFFFFu : 0xFF000000u);
  // Outside 0..1 the step is off.
  BitmapPtr input = GreyRamp();
  sk::Bitmap* raw = input.get();
  EXPECT_EQ(ImageAttributes::ApplyThreshold(-1, std::move(input)).get(), raw);
}

TEST(ImageAttributesTest, OpacityMultipliesAlphaByItsWholeLevel) {
  const auto px = ImageAttributes::ApplyOpacity(0.5f, Photo())->ReadUnpremulArgb();
  // 0.5 x 255 = 127.5 is cut to the whole level 127.
  for (std::uint32_t c : px) ASSERT_NEAR(static_cast<int>(ColorGetA(c)), 127, 1);
  // Full opacity and values outside 0..1 hand back the input object. So does NaN, for which every
  // ordered comparison with a bound is false.
  for (const float unchanged : {1.0f, 1.5f, -0.1f, NAN}) {
    BitmapPtr input = GreyRamp();
    sk::Bitmap* raw = input.get();
    EXPECT_EQ(ImageAttributes::ApplyOpacity(unchanged, std::move(input)).get(), raw);
  }
}

TEST(ImageAttributesTest, ApplyRunsRemapThenMatrixThenThreshold) {
  ImageColorAttributes attributes;
  attributes.remapTable = std::make_shared<const ColorRemapTable>(ColorRemapTable{{0xFF808080, 0xFF000000}});
  auto m = ColorMatrix5x5::Identity();
  // The offset is a fraction of full scale: 0.6 x 255 = 153.
  m->m[4][0] = 0.6f;  // red + 153
  attributes.colorMatrix = m;
  attributes.threshold = 0.5f;
  const auto px = ImageAttributes::Apply(Pixels({0xFF808080, 0xFF101010}), attributes)->ReadUnpremulArgb();
  // Grey 128 -> black by the remap -> red 153 by the matrix -> white by the threshold.
  EXPECT_EQ(px[0], 0xFFFFFFFFu);
  // 16 -> red 169 -> white as well; a threshold before the matrix would give black.
  EXPECT_EQ(px[1], 0xFFFFFFFFu);
}

TEST(BitmapFromTextureBrushTest, CutsTheSourceRectangleThenRemapsAndFades) {
  const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(testing::CorpusBytes("rgb.png"));
  TextureBrush brush(bytes, kWrapTile);
  brush.SetSourceRect(RectangleF{16, 4, 16, 8});  // the green band
  auto plain = Bitmap::FromTextureBrush(brush);
  ASSERT_EQ(plain->Width(), 16);
  ASSERT_EQ(plain->Height(), 8);
  // Pixel (15, 0) of the cut is (31, 4) in the source picture, the last column of the rectangle.
  const std::uint32_t green = plain->GetPixel(15, 0);
  EXPECT_EQ(ColorGetG(green), 0xA0u);

  // The key is the decoded pixel, not a written constant, because remapping needs an exact match.
  // It must also run before the fade: once alpha has dropped to 127, the pixel would no longer
  // equal the key.
  brush.SetRemapTable(std::make_shared<const ColorRemapTable>(ColorRemapTable{{green, 0xFF0000FF}}));
  brush.SetOpacity(0.5f);
  auto adjusted = Bitmap::FromTextureBrush(brush);
  const std::uint32_t c = adjusted->GetPixel(15, 0);
  EXPECT_NEAR(static_cast<int>(ColorGetA(c)), 127, 1);
  // Blue and green may be off by 2, since unpremultiplying at half alpha loses precision.
  EXPECT_NEAR(static_cast<int>(ColorGetB(c)), 255, 2);
  EXPECT_NEAR(static_cast<int>(ColorGetG(c)), 0, 2);

  SolidBrush solid(ArgbColor::Black());
  // A solid brush has no picture to cut from, and the brush below holds bytes that do not decode
  // as one; both are reported as a bad argument.
  EXPECT_THROW(Bitmap::FromTextureBrush(solid), ArgumentException);
  TextureBrush junk(std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'}),
                    kWrapTile);
  EXPECT_THROW(Bitmap::FromTextureBrush(junk), ArgumentException);
}

}  // namespace
}  // namespace torvi::imaging
