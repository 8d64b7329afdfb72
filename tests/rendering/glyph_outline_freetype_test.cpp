// Glyph outlines of a real font turned into paths, against FreeType's own decomposition
// of the same outlines.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fonts/program/sfnt_font_file.h"
#include "rendering/elements/drawing_element.h"
#include "rendering/elements/glyph_outline.h"

namespace torvi::imaging {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Point(double x, double y) {
  char text[64];
  // Adding zero turns a negative zero into zero.
  std::snprintf(text, sizeof text, "%.0f %.0f", std::round(x) + 0.0, std::round(y) + 0.0);
  return text;
}

// FreeType's decomposition as "M", "L", "Q" commands; one string per contour.
struct Recorder {
  std::vector<std::string> contours;
  static int Move(const FT_Vector* to, void* user) {
    std::string text(1, 'M');
    text += Point(static_cast<double>(to->x), static_cast<double>(to->y));
    static_cast<Recorder*>(user)->contours.push_back(std::move(text));
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    auto& text = static_cast<Recorder*>(user)->contours.back();
    text += " L";
    text += Point(static_cast<double>(to->x), static_cast<double>(to->y));
    return 0;
  }
  static int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto& text = static_cast<Recorder*>(user)->contours.back();
    text += " Q";
    text += Point(static_cast<double>(c->x), static_cast<double>(c->y));
    text += ' ';
    text += Point(static_cast<double>(to->x), static_cast<double>(to->y));
    return 0;
  }
  static int Cubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 1; }
};

// Ours in the same words: a cubic raised from a quadratic gives back its control as
// (3 c1 - p0) / 2, which must also agree with c2.
std::vector<std::string> Describe(const PathElement& element) {
  std::vector<std::string> contours;
  for (const auto& figure : element.path->GetFigures()) {
    std::string text;
    for (const auto& segment : figure->GetSegments()) {
      if (auto* line = dynamic_cast<const PolylineSegment*>(segment.get())) {
        for (const PointF& p : line->Points().Items()) {
          text += text.empty() ? "M" : " L";
          text += Point(p.x, p.y);
        }
      } else {
        const auto p = dynamic_cast<const BezierSegment&>(*segment).Points();
        const double cx = (3.0 * p[1].x - p[0].x) / 2, cy = (3.0 * p[1].y - p[0].y) / 2;
        const double cx2 = (3.0 * p[2].x - p[3].x) / 2, cy2 = (3.0 * p[2].y - p[3].y) / 2;
        if (std::abs(cx - cx2) > 0.05 || std::abs(cy - cy2) > 0.05) text += " (not a quadratic)";
        text += " Q";
        text += Point(std::round(cx), std::round(cy));
        text += ' ';
        text += Point(p[3].x, p[3].y);
      }
    }
    contours.push_back(text);
  }
  return contours;
}

TEST(ShapeToPathElementFreeType, DejaVuSansGlyphsDecomposeAsFreeTypeDecomposesThem) {
  std::ifstream in(kFontPath, std::ios::binary);
  ASSERT_TRUE(in) << kFontPath;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
  ASSERT_EQ(face->units_per_EM, 2048);  // one font unit is exactly ten outline units

  // 200 glyphs with outlines, spread over the font so composites are among them.
  std::vector<std::int32_t> glyphs;
  const int step = static_cast<int>(face->num_glyphs / 260);
  for (int glyph = 1; glyph < face->num_glyphs && glyphs.size() < 200; glyph += step) {
    ASSERT_EQ(FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE), 0);
    if (face->glyph->outline.n_points > 0) glyphs.push_back(glyph);
  }
  ASSERT_EQ(glyphs.size(), 200u);

  const fonts::FontProgramPtr program =
      fonts::SfntFontFile::Open(std::make_shared<const fonts::FontFileSource>(kFontPath), u"DejaVu Sans");
  const auto shapes = fonts::SfntFontFile::ReadGlyphShapes(program.get(), glyphs);
  FT_Outline_Funcs funcs{&Recorder::Move, &Recorder::Line, &Recorder::Conic, &Recorder::Cubic, 0, 0};
  int differing = 0;
  for (std::int32_t glyph : glyphs) {
    ASSERT_EQ(FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE), 0);
    // In outline units before decomposing, so implied midpoints are exact on both sides.
    FT_Outline& outline = face->glyph->outline;
    for (int k = 0; k < outline.n_points; ++k) {
      outline.points[k].x *= 10;
      outline.points[k].y *= 10;
    }
    Recorder expected;
    ASSERT_EQ(FT_Outline_Decompose(&outline, &funcs, &expected), 0);
    // A one-point contour after another contour is an anchor that draws nothing; the
    // outline reader does not keep it.
    for (int c = outline.n_contours - 1; c >= 1; --c)
      if (outline.contours[c] == outline.contours[c - 1] + 1) expected.contours.erase(expected.contours.begin() + c);
    auto element = ShapeToPathElement(shapes.at(glyph), false);
    if (Describe(*element) != expected.contours && ++differing <= 3) {
      ADD_FAILURE() << "glyph " << glyph << ": ours " << ::testing::PrintToString(Describe(*element)) << "\nFreeType "
                    << ::testing::PrintToString(expected.contours);
    }
  }
  EXPECT_EQ(differing, 0);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

}  // namespace
}  // namespace torvi::imaging
