// Text as glyph outlines: symbol-font runs drawn from the font file's outlines, text
// outlines through the layer's typefaces and through the font file, and path
// simplification. FreeType is the oracle.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <cmath>
#include <filesystem>

#include "fonts/metrics/sized_font.h"
#include "fonts/program/sfnt_font_file.h"
#include "fonts/sources/font_source.h"
#include "foundation/text/utf.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_path_ops.h"
#include "rendering/paint/sk_conversions.h"
#include "rendering/surface/drawing_surface.h"
#include "rendering/surface/glyph_outline_renderer.h"
#include "rendering/text/skia_text_font.h"

namespace torvi::rendering {
namespace {

using imaging::ArgbColor;

// Made by data/make_symbol_font.py: a (3,0) cmap over 0xF020.., DejaVu Sans outlines.
std::string SymbolFontPath() {
  return (std::filesystem::path(TORVI_SOURCE_DIR) / "tests/rendering/data/symbol-outlines.ttf").string();
}
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

fonts::FontProgramPtr OpenProgram(const std::string& path) {
  auto source = std::make_shared<const fonts::FontFileSource>(path);
  std::vector<fonts::FontFaceInfo> faces;
  fonts::SfntFontFile::ReadFaceInfos(faces, source, 0);
  EXPECT_EQ(faces.size(), 1u) << path;
  return fonts::SfntFontFile::Open(source, faces.at(0).fullName);
}

std::unique_ptr<imaging::TextRunElement> MakeRun(const fonts::FontProgramPtr& program, float size, std::u16string text,
                                                 PointF origin) {
  return std::make_unique<imaging::TextRunElement>(
      std::make_unique<fonts::SizedFont>(size, 0, program, false, false, false), ArgbColor::Black(), ArgbColor::Empty(),
      origin, std::move(text), 0);
}

struct FreeType {
  FreeType() { EXPECT_EQ(FT_Init_FreeType(&library), 0); }
  ~FreeType() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  FT_Face Open(const std::string& path) {
    EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
    if (face && !face->charmap) {
      EXPECT_EQ(FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL), 0);
    }
    return face;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

// FreeType's unscaled outline as a layer path: scaled to the size, y flipped, at (x, y).
struct PathBuilder {
  sk::Path path;
  double scale, x, y;
  sk::Point P(const FT_Vector* v) const {
    return {static_cast<float>(x + v->x * scale), static_cast<float>(y - v->y * scale)};
  }
  static int Move(const FT_Vector* to, void* user) {
    auto* b = static_cast<PathBuilder*>(user);
    b->path.MoveTo(b->P(to).x, b->P(to).y);
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    auto* b = static_cast<PathBuilder*>(user);
    b->path.LineTo(b->P(to).x, b->P(to).y);
    return 0;
  }
  static int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* b = static_cast<PathBuilder*>(user);
    b->path.QuadTo(b->P(c).x, b->P(c).y, b->P(to).x, b->P(to).y);
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* b = static_cast<PathBuilder*>(user);
    b->path.CubicTo(b->P(c1).x, b->P(c1).y, b->P(c2).x, b->P(c2).y, b->P(to).x, b->P(to).y);
    return 0;
  }
};

void AppendFreeTypeGlyph(FT_Face face, FT_UInt glyph, double size, double x, double y, sk::Path& out, double* advance) {
  ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
  PathBuilder builder{out, size / face->units_per_EM, x, y};
  FT_Outline_Funcs funcs{&PathBuilder::Move, &PathBuilder::Line, &PathBuilder::Conic, &PathBuilder::Cubic, 0, 0};
  ASSERT_EQ(FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder), 0);
  out = builder.path;
  *advance = face->glyph->metrics.horiAdvance * size / face->units_per_EM;
}

std::unique_ptr<sk::Bitmap> WhiteBitmap(int width, int height) {
  auto bitmap = std::make_unique<sk::Bitmap>();
  EXPECT_TRUE(bitmap->TryAllocPixels(sk::ImageInfo::MakeN32Premul(width, height)));
  return bitmap;
}

// A symbol-font run fills exactly FreeType's outlines of its glyphs, placed by their
// advances: the surface's pixels equal those of FreeType's paths drawn directly.
TEST(GlyphOutlineRendererTest, SymbolRunsDrawFreeTypesOutlines) {
  const fonts::FontProgramPtr program = OpenProgram(SymbolFontPath());
  ASSERT_TRUE(program->symbolFont);
  ASSERT_FALSE(program->hasCff);
  const std::u16string text = u"ab eg&@%? sS";
  constexpr float kSize = 48;
  const PointF origin{20, 120};

  auto drawn = WhiteBitmap(480, 200);
  {
    sk::Canvas canvas(*drawn);
    canvas.Clear(0xFFFFFFFF);
    imaging::GroupElement root;
    root.AddChild(MakeRun(program, kSize, text, origin));
    DrawingSurface surface;
    surface.Render(&root, &canvas);
    ASSERT_NE(surface.GlyphOutlines(), nullptr);
  }

  FreeType ft;
  FT_Face face = ft.Open(SymbolFontPath());
  // Each glyph filled on its own, as the surface fills one path per glyph.
  std::vector<sk::Path> expected;
  double x = origin.x;
  for (char16_t c : text) {
    const FT_UInt glyph = FT_Get_Char_Index(face, 0xF000 + c);
    ASSERT_NE(glyph, 0u) << static_cast<int>(c);
    sk::Path one;
    double advance = 0;
    AppendFreeTypeGlyph(face, glyph, kSize, x, origin.y, one, &advance);
    if (c != u' ') expected.push_back(one);
    x += advance;
  }
  auto reference = WhiteBitmap(480, 200);
  {
    sk::Canvas canvas(*reference);
    canvas.Clear(0xFFFFFFFF);
    sk::Paint paint;
    paint.SetAntiAlias(true);
    paint.SetColor(0xFF000000);
    canvas.Scale(1.3333334f, 1.3333334f);  // the surface draws world units at 96 per inch
    for (const sk::Path& glyphPath : expected) canvas.DrawPath(glyphPath, paint);
  }
  // Pixels differ only where cairo's curve flattening (0.1 pixel) splits a curve
  // differently, never by a whole pixel of coverage.
  int worst = 0;
  long inked = 0, differing = 0;
  for (int py = 0; py < drawn->Height(); ++py) {
    for (int px = 0; px < drawn->Width(); ++px) {
      const int a = sk::ColorGetG(drawn->GetPixel(px, py)), b = sk::ColorGetG(reference->GetPixel(px, py));
      worst = std::max(worst, std::abs(a - b));
      differing += std::abs(a - b) > 8;
      inked += b < 128;
    }
  }
  EXPECT_GT(inked, 3000);
  EXPECT_LE(worst, 24);
  EXPECT_LT(differing, inked / 100);

  // The glyph paths themselves: each placed glyph spans FreeType's control box.
  GlyphOutlineRenderer renderer;
  auto run = MakeRun(program, kSize, text, origin);
  auto group = renderer.BuildGroup(*run);
  ASSERT_EQ(group->GetChildren().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto* element = dynamic_cast<const imaging::PathElement*>(group->GetChildren()[i].get());
    ASSERT_NE(element, nullptr);
    auto ours = PathConverter::CreateSkPath(*element->path);
    ours->Transform(sk::Matrix::Translate(element->transform->Dx() + origin.x, origin.y));
    EXPECT_EQ(ours->FillType(), sk::PathFillType::kWinding);
    const sk::Rect a = ours->Bounds(), b = expected[i].Bounds();
    EXPECT_NEAR(a.left, b.left, 1e-3) << i;
    EXPECT_NEAR(a.top, b.top, 1e-3) << i;
    EXPECT_NEAR(a.right, b.right, 1e-3) << i;
    EXPECT_NEAR(a.bottom, b.bottom, 1e-3) << i;
  }
}

TEST(GlyphOutlineRendererTest, SpacesAdvanceWithoutGlyphsAndOutlinesConvertOnce) {
  const fonts::FontProgramPtr program = OpenProgram(SymbolFontPath());
  GlyphOutlineRenderer renderer;
  constexpr float kSize = 30;
  auto run = MakeRun(program, kSize, u"a b", {10, 50});
  auto group = renderer.BuildGroup(*run);
  ASSERT_EQ(group->ChildCount(), 2);
  const auto* second = dynamic_cast<const imaging::PathElement*>(group->GetChildren()[1].get());
  ASSERT_NE(second, nullptr);
  const float expected = program->MeasureText(u"a ", kSize, false, 0, false);
  EXPECT_NEAR(second->transform->Dx(), expected, 1e-3);
  EXPECT_GT(expected, program->MeasureText(u"a", kSize, false, 0, false));
  EXPECT_NEAR(group->transform->Dx(), 10, 1e-6);
  EXPECT_NEAR(group->transform->Dy(), 50, 1e-6);
  const std::size_t converted = renderer.ConvertedCount();
  renderer.BuildGroup(*run);
  EXPECT_EQ(renderer.ConvertedCount(), converted);

  // U+F020, the symbol-font space, draws nothing either.
  auto symbolSpace = MakeRun(program, kSize, u"a\uF020b", {0, 0});
  EXPECT_EQ(renderer.BuildGroup(*symbolSpace)->ChildCount(), 2);
}

TEST(GlyphOutlineRendererTest, ScalingAndTheDefaultGlyph) {
  const fonts::FontProgramPtr program = OpenProgram(SymbolFontPath());
  GlyphOutlineRenderer renderer;
  auto run = MakeRun(program, 10, u"a\u4E00", {0, 0});
  renderer.EnsureOutlines(*run);
  // The run's visual text holds the codes the font maps: U+F061 for a.
  const std::u16string visual = run->GetVisualText();
  ASSERT_EQ(visual.size(), 2u);
  EXPECT_EQ(visual[0], 0xF061);
  auto unscaled = renderer.GetGlyphElement(*program, 20480, visual[0]);
  auto scaled = renderer.GetGlyphElement(*program, 10, visual[0]);
  ASSERT_TRUE(unscaled && scaled);
  const sk::Rect big = PathConverter::CreateSkPath(*unscaled->path)->Bounds();
  const sk::Rect small = PathConverter::CreateSkPath(*scaled->path)->Bounds();
  EXPECT_NEAR(small.left, big.left * 10 / 20480, 1e-4);
  EXPECT_NEAR(small.bottom, big.bottom * 10 / 20480, 1e-4);
  // Outline units at size 20480: FreeType's font units × 10 (2048 per em), y flipped.
  FreeType ft;
  FT_Face face = ft.Open(SymbolFontPath());
  ASSERT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, 0xF061), FT_LOAD_NO_SCALE), 0);
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  EXPECT_FLOAT_EQ(big.left, box.xMin * 10.0f);
  EXPECT_FLOAT_EQ(big.right, box.xMax * 10.0f);
  EXPECT_FLOAT_EQ(big.top, -box.yMax * 10.0f);
  EXPECT_FLOAT_EQ(big.bottom, -box.yMin * 10.0f);
  // A character the font lacks draws the default glyph's outline.
  auto missing = renderer.GetGlyphElement(*program, 20480, visual[1]);
  ASSERT_NE(missing, nullptr);
  ASSERT_EQ(FT_Load_Glyph(face, 0, FT_LOAD_NO_SCALE), 0);
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  ASSERT_GT(face->glyph->outline.n_points, 0);
  EXPECT_FLOAT_EQ(PathConverter::CreateSkPath(*missing->path)->Bounds().right, box.xMax * 10.0f);
  // Not cached: none.
  EXPECT_EQ(renderer.GetGlyphElement(*program, 10, u'z'), nullptr);
}

sk::Rect BoundsOf(const imaging::VectorPath& path) { return PathConverter::CreateSkPath(path)->Bounds(); }

// Both routes give the glyphs' outlines at the size: the layer's simplified outlines
// span FreeType's exact box, the font file's span its control box.
TEST(TextOutlineTest, LayerAndFontFileOutlinesMatchFreeType) {
  const fonts::FontProgramPtr program = OpenProgram(kDejaVu);
  constexpr float kSize = 100;
  const fonts::SizedFont font(kSize, 0, program, false, false, false);
  const auto outlines = SkiaTextFont::GetOutlines(font, u"gog\U0001D400");
  ASSERT_EQ(outlines.size(), 3u);
  FreeType ft;
  FT_Face face = ft.Open(kDejaVu);
  const double scale = kSize / face->units_per_EM;
  std::vector<std::int32_t> glyphs;
  for (std::int32_t c : {u'g', u'o'}) {
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    glyphs.push_back(static_cast<std::int32_t>(glyph));
    ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
    FT_BBox exact;
    FT_Outline_Get_BBox(&face->glyph->outline, &exact);
    const sk::Rect ours = BoundsOf(*outlines.at(c));
    EXPECT_NEAR(ours.left, exact.xMin * scale, 0.02) << c;
    EXPECT_NEAR(ours.right, exact.xMax * scale, 0.02) << c;
    EXPECT_NEAR(ours.top, -exact.yMax * scale, 0.02) << c;
    EXPECT_NEAR(ours.bottom, -exact.yMin * scale, 0.02) << c;
  }
  // 'o' keeps its counter: two contours.
  EXPECT_EQ(outlines.at(u'o')->FigureCount(), 2);

  TextOutlineBuilder builder(font, glyphs);
  const auto fromFile = builder.FromFontFile();
  ASSERT_EQ(fromFile.size(), 2u);
  for (std::int32_t glyph : glyphs) {
    ASSERT_EQ(FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE), 0);
    FT_BBox control;
    FT_Outline_Get_CBox(&face->glyph->outline, &control);
    const sk::Rect ours = BoundsOf(*fromFile.at(glyph));
    EXPECT_NEAR(ours.left, control.xMin * scale, 1e-3) << glyph;
    EXPECT_NEAR(ours.top, -control.yMax * scale, 1e-3) << glyph;
    EXPECT_NEAR(ours.bottom, -control.yMin * scale, 1e-3) << glyph;
  }
  EXPECT_EQ(builder.GlyphsToText(), u"go");
  // The layer route keyed by glyph gives the same glyphs.
  const auto byGlyph = builder.KeyByGlyph(SkiaTextFont::GetOutlines(font, builder.GlyphsToText()));
  ASSERT_EQ(byGlyph.size(), 2u);
  EXPECT_EQ(byGlyph.count(glyphs[0]) + byGlyph.count(glyphs[1]), 2u);
  EXPECT_EQ(builder.Resolve().size(), 2u);
}

// CFF faces have no outlines the font file's glyph reader knows: the layer's are used.
TEST(TextOutlineTest, CffFacesResolveThroughTheLayer) {
  const fonts::FontProgramPtr program = OpenProgram("/usr/share/fonts/opentype/freefont/FreeSans.otf");
  ASSERT_TRUE(program->hasCff);
  const fonts::SizedFont font(20, 0, program, false, false, false);
  const std::int32_t glyph = program->charMap.GetGlyph(u'A')->glyphId;
  TextOutlineBuilder builder(font, {glyph});
  const auto outlines = builder.Resolve();
  ASSERT_EQ(outlines.count(glyph), 1u);
  EXPECT_GT(outlines.at(glyph)->FigureCount(), 0);
}

TEST(TextOutlineTest, CollectGlyphIdsKeepsTheFirstOfEachIdInOrder) {
  const std::vector<std::vector<std::int32_t>> runs = {{5, 3, 5}, {3, 9}, {}, {1, 0, 9}};
  EXPECT_EQ(TextOutlineBuilder::CollectGlyphIds(runs), (std::vector<std::int32_t>{5, 3, 9, 1, 0}));
  EXPECT_TRUE(TextOutlineBuilder::CollectGlyphIds({}).empty());
}

// Words are classified by their characters: a five-letter Greek word (ten bytes in
// UTF-8) is an ordinary family word, a three-letter Cyrillic one (six bytes) makes the
// request condensed, as a three-letter Latin word does.
TEST(FontStyleRequestTest, WordsAreMeasuredAsCharacters) {
  const struct {
    std::u16string fullName;
    const char* family;
    std::int32_t width, weight;
  } cases[] = {
      {u"\u03A9\u03BC\u03AD\u03B3\u03B1 Sans", "\u03A9\u03BC\u03AD\u03B3\u03B1 Sans", 5, 400},
      {u"Noto \u0428\u0430\u0433", "Noto \u0428\u0430\u0433", 3, 400},
      {u"\u00C9cole BOLD", "\u00C9cole", 5, 700},
  };
  for (const auto& c : cases) {
    const FontStyleRequest r = FontStyleRequest::From(std::u16string_view(c.fullName), 0, 0, false);
    EXPECT_EQ(r.family, c.family) << c.family;
    EXPECT_EQ(r.width, c.width) << c.family;
    EXPECT_EQ(r.weight, c.weight) << c.family;
    // The UTF-8 form of the name asks for the same.
    EXPECT_EQ(FontStyleRequest::From(text::Utf16ToUtf8(c.fullName), 0, 0, false).width, c.width) << c.family;
  }
}

// Signed areas of a line-only path's contours, summed (holes run the other way).
double NetArea(const sk::Path& path, int* contours) {
  double area = 0;
  *contours = 0;
  std::vector<sk::Point> ring;
  auto flush = [&] {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const sk::Point& p = ring[i];
      const sk::Point& q = ring[(i + 1) % ring.size()];
      area += (static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y) / 2;
    }
    if (!ring.empty()) ++*contours;
    ring.clear();
  };
  sk::PathIterator walk(path, false);
  sk::Point p[4];
  for (sk::PathVerb v = walk.Next(p); v != sk::PathVerb::kDone; v = walk.Next(p)) {
    if (v == sk::PathVerb::kMove) {
      flush();
      ring.push_back(p[0]);
    }
    if (v == sk::PathVerb::kLine) ring.push_back(p[1]);
  }
  flush();
  return std::fabs(area);
}

TEST(PathSimplifyTest, OverlapsMergeAndHolesStay) {
  struct Case {
    const char* name;
    sk::Rect second;
    sk::PathDirection direction;
    sk::PathFillType fill;
    int contours;
    double area;
  };
  constexpr auto kCw = sk::PathDirection::kClockwise, kCcw = sk::PathDirection::kCounterClockwise;
  constexpr auto kWinding = sk::PathFillType::kWinding, kEvenOdd = sk::PathFillType::kEvenOdd;
  // The second square beside a 10 × 10 square at the origin.
  for (const Case& c : {Case{"overlapping squares merge", {5, 0, 15, 10}, kCw, kWinding, 1, 150},
                        Case{"inner square, same direction", {3, 3, 7, 7}, kCw, kWinding, 1, 100},
                        Case{"inner square, opposite direction: a hole", {3, 3, 7, 7}, kCcw, kWinding, 2, 84},
                        Case{"inner square, even-odd: a hole", {3, 3, 7, 7}, kCw, kEvenOdd, 2, 84}}) {
    sk::Path path;
    path.SetFillType(c.fill);
    path.AddRect({0, 0, 10, 10});
    path.AddRect(c.second, c.direction);
    sk::Path out;
    ASSERT_TRUE(sk::Simplify(path, out)) << c.name;
    EXPECT_EQ(out.FillType(), kWinding);
    int contours = 0;
    EXPECT_NEAR(NetArea(out, &contours), c.area, 1e-3) << c.name;
    EXPECT_EQ(contours, c.contours) << c.name;
  }
  // A circle flattens within the tolerance of 0.01: the chords lose at most that
  // much times the perimeter.
  sk::Path circle;
  circle.MoveTo(10, 0);
  circle.ConicTo(10, 10, 0, 10, std::sqrt(0.5f));
  circle.ConicTo(-10, 10, -10, 0, std::sqrt(0.5f));
  circle.ConicTo(-10, -10, 0, -10, std::sqrt(0.5f));
  circle.ConicTo(10, -10, 10, 0, std::sqrt(0.5f));
  circle.Close();
  sk::Path flat;
  ASSERT_TRUE(sk::Simplify(circle, flat));
  int contours = 0;
  const double area = NetArea(flat, &contours);
  EXPECT_LT(area, M_PI * 100);
  EXPECT_GT(area, M_PI * 100 - 0.01 * 2 * M_PI * 10);
  EXPECT_EQ(contours, 1);

  sk::Path bad;
  bad.MoveTo(0, 0);
  bad.LineTo(std::nanf(""), 1);
  sk::Path out;
  EXPECT_FALSE(sk::Simplify(bad, out));
  EXPECT_TRUE(out.IsEmpty());
}

// A zig-zag of teeth 10 units tall, closed below them, over a bar 2 units tall:
// every edge of a tooth crosses both long edges of the bar, 4 crossings per tooth.
sk::Path TeethOverBar(int teeth, sk::PathFillType fill) {
  sk::Path path;
  path.SetFillType(fill);
  path.MoveTo(0, 0);
  for (int i = 0; i < teeth; ++i) {
    path.LineTo(2.0f * static_cast<float>(i) + 1, 10);
    path.LineTo(2.0f * static_cast<float>(i) + 2, 0);
  }
  path.LineTo(2.0f * static_cast<float>(teeth), -2);
  path.LineTo(0, -2);
  path.Close();
  path.AddRect({-1, 4, 2.0f * static_cast<float>(teeth) + 1, 6});
  return path;
}

TEST(PathSimplifyTest, PathsPastTheBoundsFillByTheNonZeroRuleUnsimplified) {
  struct Case {
    const char* name;
    sk::Path path;
    bool simplified;
  };
  constexpr auto kEvenOdd = sk::PathFillType::kEvenOdd;
  const int atBound = static_cast<int>(sk::kMaxSimplifyCrossings / 4);
  sk::Path manyPoints;
  manyPoints.MoveTo(0, 0);
  for (std::size_t i = 0; i <= sk::kMaxSimplifyPoints; ++i)
    manyPoints.LineTo(static_cast<float>(i % 2), static_cast<float>(i));
  manyPoints.Close();
  // Squares that only touch and overlap along their edges, never crossing: each pair
  // of the stack meets along two edges and at four corners.
  sk::Path stacked;
  for (int i = 0; i < 400; ++i) stacked.AddRect({static_cast<float>(i), 0, static_cast<float>(i) + 1000, 1000});
  std::vector<Case> cases = {
      {"crossings at the bound", TeethOverBar(atBound, kEvenOdd), true},
      {"one tooth more", TeethOverBar(atBound + 1, kEvenOdd), false},
      {"a million crossings", TeethOverBar(250000, kEvenOdd), false},
      {"more points than the bound", manyPoints, false},
      {"stacked squares", stacked, false},
      {"a few stacked squares",
       [] {
         sk::Path few;
         for (int i = 0; i < 3; ++i) few.AddRect({static_cast<float>(i), 0, static_cast<float>(i) + 1000, 1000});
         return few;
       }(),
       true},
  };
  for (const Case& c : cases) {
    sk::Path out;
    ASSERT_TRUE(sk::Simplify(c.path, out)) << c.name;
    EXPECT_EQ(out.FillType(), sk::PathFillType::kWinding) << c.name;
    sk::Path asItStands = c.path;
    asItStands.SetFillType(sk::PathFillType::kWinding);
    EXPECT_EQ(!(out == asItStands), c.simplified) << c.name;
  }
}

}  // namespace
}  // namespace torvi::rendering
