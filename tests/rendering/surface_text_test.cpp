/*
 * Draws text runs through the drawing surface onto small bitmaps and judges the result by its ink,
 * meaning the extent and number of dark pixels. `FaceFont` supplies both the run metrics and the
 * face description the surface asks for, so a test can make the requested style differ from the
 * face's own. Each drawing test fills a white 300 by 200 bitmap, renders at the bitmap's own size
 * and passes it to `InkOf`, comparing with another drawing, with stored reference numbers or with
 * a computed value. The closing tests check style requests and typeface loading without a surface.
 * The expectations depend on the named fonts being installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "fonts/metrics/sized_font.h"
#include "fonts/program/sfnt_font_file.h"
#include "fonts/sources/font_source.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::rendering {
namespace {

using imaging::ArgbColor;

// A run font over a real face: metrics from the layer's font, face data for the surface.
class FaceFont final : public imaging::TextRunFont, public TextRunFace {
 public:
  // `faceStyle` says what the face itself is and `style` what the run asks for. When `style` has a
  // bit that `faceStyle` lacks, the surface has to imitate it, and the bold and italic tests rely
  // on that gap.
  FaceFont(std::string family, std::string fullName, std::int32_t faceStyle, float size, std::int32_t style)
      : family_(std::move(family)), full_(std::move(fullName)), faceStyle_(faceStyle), size_(size), style_(style) {
    // The bold bit alone affects the lookup; the slant passed is 0 whatever the face style, so the
    // italic bit does not select another typeface.
    font_ = sk::Font(sk::Typeface::MakeFromName(family_, sk::FontStyle{(faceStyle & 1) ? 700 : 400, 5, 0}), size);
  }
  float Size() const override { return size_; }
  std::int32_t Style() const override { return style_; }
  // Goes through the constructor, so the typeface is looked up again by name and the copy shares
  // no state with this font.
  std::unique_ptr<imaging::TextRunFont> WithSize(float size) const override {
    return std::make_unique<FaceFont>(family_, full_, faceStyle_, size, style_);
  }
  // `size_` and `font_` have to change together, or measured widths would no longer match the
  // reported size.
  void ScaleBy(float f) override {
    size_ *= f;
    font_.SetSize(size_);
  }
  float MeasureText(std::u16string_view text) const override { return font_.MeasureText(text); }
  float Height() const override { return size_ * 1.164f; }
  std::u16string MapText(std::u16string_view text) const override { return std::u16string(text); }
  float Descent() const override { return font_.Metrics().descent; }
  float StrikeoutPosition() const override { return size_ * 0.26f; }
  bool IsCjk() const override { return false; }
  bool IsItalicProgram() const override { return (faceStyle_ & 2) != 0; }

  std::string FullName() const override { return full_; }
  std::string FamilyName() const override { return family_; }
  std::int32_t FaceStyle() const override { return faceStyle_; }

 private:
  std::string family_;
  std::string full_;
  std::int32_t faceStyle_;
  float size_;
  std::int32_t style_;
  sk::Font font_;
};

// The bounds start inverted so that the first dark pixel sets all four. With no ink they stay
// inverted and `Width()` is negative, so check `count` before trusting the box.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  long count = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// Scans the rows from `fromY` up to but not including `toY`; a negative `toY` means the full
// height.
Ink InkOf(const sk::Bitmap& bitmap, int fromY = 0, int toY = -1) {
  Ink ink;
  if (toY < 0) toY = bitmap.Height();
  for (int y = fromY; y < toY; ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // The drawings are black on white, so one channel is enough to measure darkness. Antialiased
      // edge pixels lighter than mid grey are not counted, which is one reason for the pixel
      // tolerances in the tests.
      if (sk::ColorGetG(bitmap.GetPixel(x, y)) < 128) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
    }
  }
  return ink;
}

std::unique_ptr<sk::Bitmap> Draw(std::unique_ptr<FaceFont> font, std::u16string text, PointF origin = {50, 100}) {
  auto bitmap = std::make_unique<sk::Bitmap>();
  // `ASSERT_TRUE` returns without a value and so cannot be used in a function that returns one;
  // hence `EXPECT_TRUE` here and in the drawing lambdas.
  EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(300, 200)));
  BitmapCanvas canvas(*bitmap);
  canvas.Canvas()->Clear(0xFFFFFFFF);
  imaging::GroupElement root;
  root.AddChild(std::make_unique<imaging::TextRunElement>(std::move(font), ArgbColor::Black(), ArgbColor::Empty(),
                                                          origin, std::move(text), 0));
  DrawingSurface surface;
  // The page size and the target rectangle are both 300 by 200, so one unit of the run is one
  // pixel and `origin` can be read as a pixel position.
  surface.RenderFitted(&root, {300, 200}, canvas.Canvas(), 0, 0, 300, 200);
  return bitmap;
}

// The file holds left, top, width and height in that order. If it cannot be opened the array stays
// all zeros, and the comparisons then fail.
std::array<int, 4> ReferenceInk(const char* name) {
  std::ifstream in(std::filesystem::path(TORVI_SOURCE_DIR) / "tests/rendering/data" / name);
  std::array<int, 4> v{};
  in >> v[0] >> v[1] >> v[2] >> v[3];
  return v;
}

// A tracked run puts the spacing after every code point: three letters spread by two
// spacings, each letter keeping its own ink.
TEST(SurfaceTextTest, CharacterSpacingSpreadsTheRunsLetters) {
  const auto draw = [](float spacing) {
    auto bitmap = std::make_unique<sk::Bitmap>();
    EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(300, 200)));
    BitmapCanvas canvas(*bitmap);
    canvas.Canvas()->Clear(0xFFFFFFFF);
    imaging::GroupElement root;
    auto run = std::make_unique<imaging::TextRunElement>(
        std::make_unique<FaceFont>("DejaVu Sans", "DejaVu Sans", 0, 40, 0), ArgbColor::Black(), ArgbColor::Empty(),
        PointF{50, 100}, u"H\U0001D400H", 0);
    run->characterSpacing = spacing;
    root.AddChild(std::move(run));
    DrawingSurface surface;
    surface.RenderFitted(&root, {300, 200}, canvas.Canvas(), 0, 0, 300, 200);
    return InkOf(*bitmap);
  };
  const Ink plain = draw(0);
  const Ink tracked = draw(20);
  EXPECT_NEAR(tracked.left, plain.left, 1);
  // Two gaps of 20 lie between the three letters, which gives 40. The spacing after the last
  // letter adds no ink and so does not widen the box.
  EXPECT_NEAR(tracked.Width(), plain.Width() + 40, 2);
  // The ink may differ by a twentieth at most, which shows that the letters were moved and not
  // stretched.
  EXPECT_NEAR(tracked.count, plain.count, plain.count / 20);
}

// Text under a canvas scale outside (0.1, 3] is outlined at its device size and drawn
// on a canvas scaled back. Under every sign of the two axes its ink must lie where the
// same text drawn at the device size under a plain (+-1) flip lies: the run anchored at
// device (150, 100).
TEST(SurfaceTextTest, TextUnderLargeAndSmallScalesLandsWhereItsOriginMaps) {
  const auto draw = [](float sx, float sy, float size, PointF origin) {
    auto bitmap = std::make_unique<sk::Bitmap>();
    EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(300, 200)));
    BitmapCanvas canvas(*bitmap);
    canvas.Canvas()->Clear(0xFFFFFFFF);
    imaging::GroupElement root;
    auto group = std::make_unique<imaging::GroupElement>();
    group->transform = std::make_unique<imaging::Matrix2D>(sx, 0.0f, 0.0f, sy, 0.0f, 0.0f);
    group->AddChild(
        std::make_unique<imaging::TextRunElement>(std::make_unique<FaceFont>("DejaVu Sans", "DejaVu Sans", 0, size, 0),
                                                  ArgbColor::Black(), ArgbColor::Empty(), origin, u"Hg", 0));
    root.AddChild(std::move(group));
    DrawingSurface surface;
    surface.RenderFitted(&root, {300, 200}, canvas.Canvas(), 0, 0, 300, 200);
    return InkOf(*bitmap);
  };
  constexpr float kDeviceSize = 40;
  // Both factors of a pair have the same magnitude, so dividing the font size by `fabs(sx)` is
  // right for the two axes.
  for (const auto& [sx, sy] :
       {std::pair{10.0f, 10.0f}, {10.0f, -10.0f}, {-10.0f, 10.0f}, {-10.0f, -10.0f}, {0.05f, -0.05f}}) {
    SCOPED_TRACE(std::to_string(sx) + ", " + std::to_string(sy));
    const float signX = sx < 0 ? -1.0f : 1.0f, signY = sy < 0 ? -1.0f : 1.0f;
    // Undoes the scale in advance. For 10 the run has size 4 at (15, 10); for 0.05 and -0.05 it
    // has size 800 at (3000, -2000). Each maps to size 40 at device (150, 100).
    const Ink scaled = draw(sx, sy, kDeviceSize / std::fabs(sx), {150 / sx, 100 / sy});
    // The flip stays in the comparison drawing, because a mirrored glyph covers other pixels than
    // an upright one; only the magnitude of the scale is taken out.
    const Ink direct = draw(signX, signY, kDeviceSize, {150 * signX, 100 * signY});
    // Stops two blank bitmaps from agreeing with each other.
    ASSERT_GT(direct.count, 100);
    EXPECT_NEAR(scaled.left, direct.left, 2);
    EXPECT_NEAR(scaled.right, direct.right, 2);
    EXPECT_NEAR(scaled.top, direct.top, 2);
    EXPECT_NEAR(scaled.bottom, direct.bottom, 2);
    EXPECT_NEAR(scaled.count, direct.count, direct.count / 10);
  }
}

TEST(SurfaceTextTest, InkBoxMatchesFreeTypesRendering) {
  struct Case {
    const char* reference;
    std::int32_t faceStyle;
    const char* fullName;
  };
  for (const Case& c :
       {Case{"ink_DejaVuSans.txt", 0, "DejaVu Sans"}, Case{"ink_DejaVuSans-Bold.txt", 1, "DejaVu Sans Bold"}}) {
    SCOPED_TRACE(c.reference);
    const auto bitmap =
        Draw(std::make_unique<FaceFont>("DejaVu Sans", c.fullName, c.faceStyle, 40, c.faceStyle), u"Hg");
    const Ink ink = InkOf(*bitmap);
    const auto want = ReferenceInk(c.reference);
    EXPECT_NEAR(ink.left, want[0], 2);
    EXPECT_NEAR(ink.top, want[1], 2);
    EXPECT_NEAR(ink.Width(), want[2], 2);
    EXPECT_NEAR(ink.Height(), want[3], 2);
  }
}

TEST(SurfaceTextTest, BoldOnARegularFaceEmboldens) {
  const Ink regular =
      InkOf(*Draw(std::make_unique<FaceFont>("WenQuanYi Micro Hei", "WenQuanYi Micro Hei", 0, 40, 0), u"Hello"));
  const Ink bold =
      InkOf(*Draw(std::make_unique<FaceFont>("WenQuanYi Micro Hei", "WenQuanYi Micro Hei", 0, 40, 1), u"Hello"));
  ASSERT_GT(regular.count, 500);
  // Asks for more than 15 percent extra ink; with 1000 dark pixels in the regular run the bold one
  // needs at least 1151.
  EXPECT_GT(bold.count, regular.count * 115 / 100);
  EXPECT_GE(bold.Width(), regular.Width());
}

TEST(SurfaceTextTest, ItalicOnAnUprightFaceLeansByTheRunShear) {
  const auto upright = Draw(std::make_unique<FaceFont>("DejaVu Sans", "DejaVu Sans", 0, 40, 0), u"H");
  const auto leaning = Draw(std::make_unique<FaceFont>("DejaVu Sans", "DejaVu Sans", 0, 40, 2), u"H");
  const Ink whole = InkOf(*upright);
  // The left edge of the H on its top and bottom rows.
  const Ink topRow = InkOf(*leaning, whole.top + 1, whole.top + 2);
  const Ink bottomRow = InkOf(*leaning, whole.bottom - 1, whole.bottom);
  const double lean = topRow.left - bottomRow.left;
  // The sampled rows are `whole.top + 1` and `whole.bottom - 1`, and their distance times the
  // shear is the sideways shift between them. The minus sign is there because y grows downwards
  // while the top of the letter leans to the right.
  const double expected = -imaging::TextRunElement::kItalicShear * (whole.bottom - 1 - (whole.top + 1));
  EXPECT_NEAR(lean, expected, 1.5);
  // Control on the upright drawing: its stem starts at the same column in both rows, so the lean
  // measured above comes from the shear and not from the letter's shape.
  EXPECT_NEAR(InkOf(*upright, whole.top + 1, whole.top + 2).left, InkOf(*upright, whole.bottom - 1, whole.bottom).left,
              0.5);
}

TEST(SurfaceTextTest, MissingCharactersFallBackToAFaceThatHasThem) {
  // WenQuanYi Micro Hei (regular only) has no Hebrew; the platform finds a face that does.
  const Ink ink =
      InkOf(*Draw(std::make_unique<FaceFont>("WenQuanYi Micro Hei", "WenQuanYi Micro Hei", 0, 40, 0), u"\u05D0\u05D1"));
  // A low bound that merely shows something was drawn; the shapes depend on which fallback face
  // the platform offers.
  EXPECT_GT(ink.count, 100);
}

TEST(SurfaceTextTest, APlacedRunDrawsAsOneRunACodePointWould) {
  // One run placing its code points, against a run per code point at each place: the
  // same pixels, leant alike (each about its own origin), with a character the face lacks
  // drawn from the fallback face in both.
  const std::u16string text = u"Hg\u4E2D!";
  const std::vector<PointF> places = {{0, 0}, {37, 4}, {60, -6}, {95, 10}};
  for (const std::int32_t style : {0, 2}) {
    SCOPED_TRACE(style);
    std::int32_t lookups = 0;
    auto draw = [&](bool placed) {
      auto bitmap = std::make_unique<sk::Bitmap>();
      EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(300, 200)));
      BitmapCanvas canvas(*bitmap);
      canvas.Canvas()->Clear(0xFFFFFFFF);
      imaging::GroupElement root;
      auto font = [&] { return std::make_unique<FaceFont>("DejaVu Sans", "DejaVu Sans", 0, 30, style); };
      if (placed) {
        auto run = std::make_unique<imaging::TextRunElement>(font(), ArgbColor::Black(), ArgbColor::Empty(),
                                                             PointF{50, 100}, text, 0);
        // The positions are relative to the run's origin: with the origin at (50, 100) the place
        // (37, 4) puts the second character at (87, 104).
        run->positions = places;
        root.AddChild(std::move(run));
      } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
          auto run = std::make_unique<imaging::TextRunElement>(font(), ArgbColor::Black(), ArgbColor::Empty(),
                                                               PointF{0, 0}, text.substr(i, 1), 0);
          // The single runs start at (0, 0) and are moved by their transform, so an italic lean is
          // taken about each character's own origin, as it must be in the placed run.
          run->transform = std::make_unique<imaging::Matrix2D>(1, 0, 0, 1, 50 + places[i].x, 100 + places[i].y);
          root.AddChild(std::move(run));
        }
      }
      DrawingSurface surface;
      surface.RenderFitted(&root, {300, 200}, canvas.Canvas(), 0, 0, 300, 200);
      lookups = surface.FallbackLookups();
      return bitmap;
    };
    const auto placed = draw(true);
    // One lookup for the one character the face lacks. It has to be read here, because the next
    // `draw` builds a new surface and overwrites the value.
    EXPECT_EQ(lookups, 1);
    const auto single = draw(false);
    int differ = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 300; ++x) differ += placed->GetPixel(x, y) != single->GetPixel(x, y);
    }
    // The comparison is exact, with no tolerance, so even a difference in antialiasing fails it.
    // The ink count after it rules out two empty bitmaps.
    EXPECT_EQ(differ, 0);
    EXPECT_GT(InkOf(*placed).count, 400);
  }
}

TEST(SurfaceTextTest, FallbackFacesAreFoundOncePerBlock) {
  // One run a character, as driver strings come: 200 CJK ideographs DejaVu Sans lacks
  // and 100 lone surrogates no face has. The platform is asked once for the ideographs'
  // block and a few times for the surrogates', not once a run, and the ideographs still
  // draw from the face found.
  auto bitmap = std::make_unique<sk::Bitmap>();
  ASSERT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(300, 200)));
  BitmapCanvas canvas(*bitmap);
  canvas.Canvas()->Clear(0xFFFFFFFF);
  imaging::GroupElement root;
  for (int i = 0; i < 300; ++i) {
    // The ideographs run from U+4E00 to U+5371, all in one block. The surrogates run from 0xD8C8
    // to 0xD92B, high halves with no partner after them.
    const char16_t unit = i < 200 ? static_cast<char16_t>(0x4E00 + i * 7) : static_cast<char16_t>(0xD800 + i);
    // Lays the runs out 20 to a row, so the 200 ideographs take the first ten rows, with baselines
    // from 20 to 128.
    const PointF origin{static_cast<float>(10 + (i % 20) * 14), static_cast<float>(20 + (i / 20) * 12)};
    root.AddChild(std::make_unique<imaging::TextRunElement>(
        std::make_unique<FaceFont>("DejaVu Sans", "DejaVu Sans", 0, 10, 0), ArgbColor::Black(), ArgbColor::Empty(),
        origin, std::u16string(1, unit), 0));
  }
  DrawingSurface surface;
  surface.RenderFitted(&root, {300, 200}, canvas.Canvas(), 0, 0, 300, 200);
  // At least one lookup for each kind of character. The upper bound allows one for the ideographs
  // and four for the surrogates, far below the 300 that asking once per run would cost.
  EXPECT_GE(surface.FallbackLookups(), 2);
  EXPECT_LE(surface.FallbackLookups(), 1 + 4);
  // Counts the rows above y = 140, the area of the ideographs, and expects more than ten dark
  // pixels for each of them on average.
  EXPECT_GT(InkOf(*bitmap, 0, 20 + 10 * 12).count, 200 * 10);
}

TEST(SurfaceTextTest, SizedFontsDrawWithTheirOwnFace) {
  auto program = fonts::SfntFontFile::Open(
      std::make_shared<fonts::FontFileSource>("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), u"DejaVu Sans");
  ASSERT_NE(program, nullptr);
  auto bitmap = std::make_unique<sk::Bitmap>();
  ASSERT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(300, 200)));
  BitmapCanvas canvas(*bitmap);
  canvas.Canvas()->Clear(0xFFFFFFFF);
  imaging::GroupElement root;
  root.AddChild(
      std::make_unique<imaging::TextRunElement>(std::make_unique<fonts::SizedFont>(40, 0, program, false, false, false),
                                                ArgbColor::Black(), ArgbColor::Empty(), PointF{50, 100}, u"Hg", 0));
  DrawingSurface surface;
  surface.RenderFitted(&root, {300, 200}, canvas.Canvas(), 0, 0, 300, 200);
  const Ink ink = InkOf(*bitmap);
  // Same text, size and origin as in the reference test above, so a font opened from its file has
  // to give the same box as one found by name.
  const auto want = ReferenceInk("ink_DejaVuSans.txt");
  EXPECT_NEAR(ink.left, want[0], 2);
  EXPECT_NEAR(ink.top, want[1], 2);
  EXPECT_NEAR(ink.Width(), want[2], 2);
  EXPECT_NEAR(ink.Height(), want[3], 2);
}

TEST(FontStyleRequestTest, FullNamesAndRequestsGiveTheLayerStyle) {
  struct Case {
    const char* fullName;
    std::int32_t requested, faceStyle;
    bool boldWeight;
    const char* family;
    std::int32_t weight, width, slant;
  };
  // Rows that differ in one input show the rules. A bold request on a regular face gives weight
  // 400, but 700 once `boldWeight` is set. Style words such as Narrow, Bold, Italic or Light leave
  // the family name, while Roman and MT stay in it.
  const Case cases[] = {
      {"Arial Narrow", 0, 0, false, "Arial", 400, 3, 0},
      {"Times Roman", 0, 0, false, "Times Roman", 400, 5, 0},
      {"Gill Sans MT", 0, 0, false, "Gill Sans MT", 400, 3, 0},  // a three-letter word: condensed
      {"DejaVu Sans", 1, 0, false, "DejaVu Sans", 400, 5, 0},    // bold left to embolden
      {"DejaVu Sans Bold", 1, 1, false, "DejaVu Sans", 700, 5, 0},
      {"Book Demi", 1, 0, true, "Book", 700, 5, 0},              // a bold weight keeps the request
      {"DejaVu Serif", 2, 0, false, "DejaVu Serif", 400, 5, 0},  // no italic face: upright
      {"DejaVu Serif Italic", 2, 2, false, "DejaVu Serif", 400, 5, 1},
      {"Helvetica Light", 0, 0, false, "Helvetica", 300, 3, 0},  // nine letters count as condensed too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullName);
    const FontStyleRequest r = FontStyleRequest::From(c.fullName, c.requested, c.faceStyle, c.boldWeight);
    EXPECT_EQ(r.family, c.family);
    EXPECT_EQ(r.weight, c.weight);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.slant, c.slant);
  }
}

TEST(TypefaceTest, OutlinesComeFromFilesAndBytesAlike) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  auto fromFile = sk::Typeface::MakeFromFile(path);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->FamilyName(), "DejaVu Sans");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto fromBytes = sk::Typeface::MakeFromData(std::move(bytes));
  ASSERT_NE(fromBytes, nullptr);
  sk::Path a, b;
  sk::Font(fromFile, 30).GetTextPath(u"Ag", 5, 40, a);
  sk::Font(fromBytes, 30).GetTextPath(u"Ag", 5, 40, b);
  // Loading from a file and from memory must give identical path data, not just similar outlines.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.SegmentMasks() & sk::kQuadSegment, 0u);  // quadratics raised to cubics
  EXPECT_LT(a.Bounds().top, 40 - 20);                  // y points down: ink above the baseline
  // Three UTF-16 units give two glyphs: the surrogate pair counts as one character, whether or not
  // the face can draw it.
  EXPECT_EQ(sk::Font(fromFile, 30).TextToGlyphs(u"A\U0001F600").size(), 2u);
  // Unreadable data and a missing file are reported by a null typeface, not by an exception, so
  // callers have to test the result.
  EXPECT_EQ(sk::Typeface::MakeFromData({1, 2, 3}), nullptr);
  EXPECT_EQ(sk::Typeface::MakeFromFile("/nonexistent.ttf"), nullptr);
}

}  // namespace
}  // namespace torvi::rendering
