// Glyph outlines against FreeType's unscaled ones, and the glyf subsetter on real fonts
// and on glyphs built byte by byte.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "font_corpus.h"
#include "fonts/glyf/glyf_table.h"
#include "foundation/errors.h"
#include "parsed_face.h"

#include FT_OUTLINE_H

namespace fonttest {
namespace {

using Bytes = torvi::testing::BigEndianBytes;

using namespace torvi::fonts;

struct ExpectedPoint {
  double x, y;  // font units
  bool onCurve, endsContour;
};

// FreeType's unscaled outline, without the one-point contours after the first contour
// that a GlyphOutline does not store (they draw nothing).
std::vector<ExpectedPoint> FreeTypeOutline(FT_Face face, unsigned glyph) {
  // FT_LOAD_NO_SCALE leaves the points in font units, so the caller can compare them after
  // multiplying by the shape's own scale.
  EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0) << glyph;
  const FT_Outline& outline = face->glyph->outline;
  std::vector<ExpectedPoint> points;
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    const int last = outline.contours[c];
    // A contour of one point has last == first, and it is dropped only when a kept contour comes
    // before it. With contours ending at points 0, 4 and 5, point 0 is kept because nothing is
    // stored yet, 1 to 4 are kept, and 5 is dropped.
    const bool dropped = last == first && !points.empty() && points.back().endsContour;
    for (int k = first; k <= last && !dropped; ++k)
      points.push_back({static_cast<double>(outline.points[k].x), static_cast<double>(outline.points[k].y),
                        (FT_CURVE_TAG(outline.tags[k]) == FT_CURVE_TAG_ON), k == last});
    // This runs for a dropped contour too, or the next one would start at the wrong point.
    first = last + 1;
  }
  return points;
}

struct OutlineCase {
  std::string path;
  int faceIndex;
};
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.path << " #" << c.faceIndex; }

class GlyphOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

// Exact where an em is 2048 units (a unit is then exactly 10 outline units), within one
// outline unit otherwise; composites included.
TEST_P(GlyphOutlineTest, EveryGlyphEqualsFreeTypesUnscaledOutline) {
  const auto bytes = ReadFileBytes(GetParam().path);
  const auto positions = FacePositions(bytes);
  // The same face index picks the directory position here and the face in FreeType below, so both
  // sides read the same member of a collection.
  ParsedFace parsed(bytes, positions[static_cast<std::size_t>(GetParam().faceIndex)]);
  FacePtr face = OpenFreeTypeFace(bytes, GetParam().faceIndex);
  // The comparison adds 0.5 to this, so the limits are 0.5 and 1.5 outline units.
  const double tolerance = parsed.head.unitsPerEm == 2048 ? 0.0 : 1.0;
  GlyfTable glyf(parsed.directory.Reader(), parsed.head.indexToLocFormat == 0);
  glyf.ReadLoca(*parsed.directory.GetRecord(u"loca"));
  const auto& glyfRecord = *parsed.directory.GetRecord(u"glyf");
  int mismatched = 0, composites = 0;
  for (unsigned glyph = 0; glyph < parsed.maxp.numGlyphs; ++glyph) {
    // The points are compared from index 0, so each glyph gets a shape of its own.
    GlyphShape shape{GlyphOutline::ForUnitsPerEm(parsed.head.unitsPerEm)};
    glyf.ReadGlyphOutline(static_cast<std::int32_t>(glyph), glyfRecord, shape, &parsed.hmtx);
    const auto expected = FreeTypeOutline(face.get(), glyph);
    // Equal counts are settled first, which keeps the index k valid in both lists. The loop then
    // stops at the first point that differs.
    bool same = shape.outline.points.size() == expected.size();
    for (std::size_t k = 0; same && k < expected.size(); ++k) {
      const auto& ours = shape.outline.points[k];
      const double scale = shape.outline.scale * 20.0;
      same = ours.onCurve == expected[k].onCurve && ours.endsContour == expected[k].endsContour &&
             std::abs(ours.x - expected[k].x * scale) <= tolerance + 0.5 &&
             std::abs(ours.y - expected[k].y * scale) <= tolerance + 0.5;
    }
    // FreeType normally flattens a composite into an outline; FT_LOAD_NO_RECURSE keeps its
    // composite format visible. This load replaces the glyph in the face's slot, so it has to
    // follow the copy made by FreeTypeOutline.
    if (FT_Load_Glyph(face.get(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_COMPOSITE)
      ++composites;
    // Every differing glyph is counted, but only the first five are reported one by one.
    if (!same && ++mismatched <= 5) ADD_FAILURE() << "glyph " << glyph << " differs from FreeType's outline";
  }
  EXPECT_EQ(mismatched, 0);
  EXPECT_GT(composites, 0) << "the font should exercise composite glyphs";
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphOutlineTest,
                         ::testing::Values(OutlineCase{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
                                           OutlineCase{
                                               "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0},
                                           OutlineCase{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
                                           OutlineCase{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1}),
                         [](const auto& paramInfo) {
                           // The face index is part of the name because two faces of one
                           // collection share a path, and test names must be unique.
                           return ParamName(paramInfo.param.path) + "_" + std::to_string(paramInfo.param.faceIndex);
                         });

}  // namespace
}  // namespace fonttest
