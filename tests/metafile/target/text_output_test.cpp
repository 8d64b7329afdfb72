// Metafile text output on a real font (DejaVu Sans at 20 units, found through the
// installed fonts): where the alignment, the current-position mode, the escapement and
// the advances put each run, the background box, decorations, fallback fonts, and what
// a record with too few advances does.
//
// The DejaVu Sans figures below are the font's own, read with fontTools:
// units per em 2048, hhea/OS/2 win ascent 1901 and descent 483, advances A 1401,
// B 1405, C 1430.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fonts/metrics/sized_font.h"
#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/playback_context.h"
#include "metafile/target/skia_drawing_target.h"
#include "metafile_builder.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::metafile {
namespace {

using imaging::GroupElement;
using imaging::Matrix2D;
using imaging::PathElement;
using imaging::TextRunElement;

constexpr float kEm = 20;
constexpr float kScale = kEm / 2048;
constexpr float kAscent = 1901 * kScale;
constexpr float kDescent = 483 * kScale;
constexpr float kHeight = kAscent + kDescent;
constexpr float kAdvanceA = 1401 * kScale;
constexpr float kAdvanceB = 1405 * kScale;
constexpr float kAdvanceC = 1430 * kScale;
constexpr float kTolerance = 1e-3f;

// Keeps every group the playback hands on.
class CapturingSink final : public ElementSink {
 public:
  explicit CapturingSink(std::vector<std::unique_ptr<GroupElement>>& groups) : groups_(&groups) {}
  void Reset() override { groups_->clear(); }
  void AddElement(std::unique_ptr<imaging::DrawingElement>) override {}
  void AddGroup(std::unique_ptr<GroupElement> group) override {
    if (group) groups_->push_back(std::move(group));
  }

 private:
  std::vector<std::unique_ptr<GroupElement>>* groups_;
};

// The installed fonts, with some families answered as others (or, mapped to an empty
// name, not at all).
class MappingResolver final : public FontResolver {
 public:
  explicit MappingResolver(std::map<std::u16string, std::u16string> map) : map_(std::move(map)) {}
  ResolvedFontRef FindFont(const std::u16string& family, std::int32_t style) override {
    auto found = map_.find(family);
    if (found == map_.end()) return installed_.FindFont(family, style);
    if (found->second.empty()) return nullptr;
    return installed_.FindFont(found->second, style);
  }

 private:
  std::map<std::u16string, std::u16string> map_;
  InstalledFontResolver installed_;
};

struct TextFixture {
  explicit TextFixture(std::shared_ptr<FontResolver> fonts = nullptr)
      : stream(testing::BuildEmf({})),
        image(stream),
        target(std::make_unique<PlaybackContext>(image, true, std::move(fonts))),
        dc(target.Context().GetDeviceContext()) {
    target.Context().AddSink(std::make_unique<CapturingSink>(groups));
    SelectFont(u"DejaVu Sans");
  }

  FontObject& SelectFont(const std::u16string& face) {
    auto font = std::make_shared<FontObject>(dc.FontSource());
    font->faceName = face;
    font->height = -static_cast<std::int32_t>(kEm);
    dc.SelectedFont = font;
    dc.ClearFontCache();
    return *font;
  }

  // Draws and returns the text-space group of what the sinks got.
  GroupElement& Draw(PointF reference, const std::u16string& text, const PointList* advances = nullptr,
                     std::int32_t graphicsMode = 2, float xScale = 0, float yScale = 0,
                     const imaging::VectorPath* clip = nullptr) {
    const std::size_t before = groups.size();
    target.DrawText(reference, text, advances, graphicsMode, xScale, yScale, clip);
    EXPECT_EQ(groups.size(), before + 1);
    GroupElement& outer = *groups.back();
    EXPECT_EQ(outer.ChildCount(), 1);
    return AsGroup(*outer.GetChildren().front());
  }

  void SetWorld(const Matrix2D& world) {
    dc.GetPageTransform().ModifyWorldTransform(std::make_shared<Matrix2D>(world), 4);
  }

  MemoryStream stream;
  MetafileImage image;
  SkiaDrawingTarget target;
  DeviceContext& dc;
  std::vector<std::unique_ptr<GroupElement>> groups;
};

std::vector<TextRunElement*> RunsOf(GroupElement& group) {
  std::vector<TextRunElement*> runs;
  for (const auto& child : group.GetChildren()) {
    if (auto* run = dynamic_cast<TextRunElement*>(child.get())) runs.push_back(run);
  }
  return runs;
}

PathElement* BackgroundOf(GroupElement& group) {
  if (group.ChildCount() == 0) return nullptr;
  return dynamic_cast<PathElement*>(group.GetChildren().front().get());
}

// A point of a run's glyph space in device space.
PointF DevicePoint(const GroupElement& group, const TextRunElement& run, PointF glyphPoint = {0, 0}) {
  const PointF text = run.transform ? run.transform->TransformPoint(glyphPoint) : glyphPoint;
  return group.transform ? group.transform->TransformPoint(text) : text;
}

std::u16string FamilyOf(const TextRunElement& run) {
  auto* font = dynamic_cast<fonts::SizedFont*>(run.GetFont());
  return font ? font->Font().familyName : u"";
}

// A code point as the runs place it: its text, its run, and its glyph-space origin.
struct Placed {
  TextRunElement* run;
  std::u16string text;
  PointF glyphPoint;
};

// Every code point of the runs in order; a run with positions places each of its code
// points, a run without stands for one.
std::vector<Placed> PlacedCodePoints(GroupElement& group) {
  std::vector<Placed> placed;
  for (TextRunElement* run : RunsOf(group)) {
    const std::u16string& text = run->GetMappedText();
    std::size_t codePoint = 0;
    for (std::size_t i = 0; i < text.size(); ++codePoint) {
      const std::size_t length = CodePoints::IsSurrogatePairAt(text, static_cast<std::int32_t>(i)) ? 2 : 1;
      EXPECT_TRUE(codePoint < run->positions.size() || (run->positions.empty() && codePoint == 0));
      const PointF at = codePoint < run->positions.size() ? run->positions[codePoint] : PointF{0, 0};
      placed.push_back({run, text.substr(i, length), at});
      i += length;
    }
  }
  return placed;
}

// Where a placed code point's glyph point (its origin when none is given) lies on the
// device.
PointF DevicePoint(const GroupElement& group, const Placed& placed, PointF glyphPoint = {0, 0}) {
  return DevicePoint(group, *placed.run, {placed.glyphPoint.x + glyphPoint.x, placed.glyphPoint.y + glyphPoint.y});
}

#define EXPECT_POINT(actual, ex, ey)            \
  do {                                          \
    const PointF p_ = (actual);                 \
    EXPECT_NEAR(p_.x, (ex), kTolerance) << "x"; \
    EXPECT_NEAR(p_.y, (ey), kTolerance) << "y"; \
  } while (false)

TEST(TextOutput, MeasuredCodePointsStandAtTheFontsAdvancesInOneRun) {
  TextFixture f;
  ASSERT_TRUE(f.dc.GetPageTransform().GetTransform()->IsIdentity());
  GroupElement& group = f.Draw({100, 50}, u"AB");
  const auto runs = RunsOf(group);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]->GetMappedText(), u"AB");
  EXPECT_EQ(FamilyOf(*runs[0]), u"DejaVu Sans");
  EXPECT_FLOAT_EQ(runs[0]->GetFont()->Size(), kEm);
  EXPECT_EQ(runs[0]->FillColor()->Value(), 0xFF000000u);
  EXPECT_EQ(runs[0]->OutlineColor()->Value(), 0u);
  // The run reaches as far as its advances.
  EXPECT_NEAR(runs[0]->measured.width, kAdvanceA + kAdvanceB, kTolerance);
  const auto placed = PlacedCodePoints(group);
  ASSERT_EQ(placed.size(), 2u);
  // Top alignment: the baseline lies one ascent below the reference point.
  EXPECT_POINT(DevicePoint(group, placed[0]), 100, 50 + kAscent);
  EXPECT_POINT(DevicePoint(group, placed[1]), 100 + kAdvanceA, 50 + kAscent);
}

TEST(TextOutput, AGlyphSpaceThatCannotBeMappedBackKeepsARunPerCodePoint) {
  // Compatible mode squeezes glyphs by |yScale / xScale|, here to nothing: the places of
  // the code points cannot be given in glyph space, so each stands at its pen position.
  TextFixture f;
  GroupElement& group = f.Draw({0, 0}, u"AB", nullptr, 1, 1e30f, 1e-30f);
  const auto runs = RunsOf(group);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0]->positions.empty());
  EXPECT_TRUE(runs[1]->positions.empty());
  EXPECT_POINT(DevicePoint(group, *runs[1]), kAdvanceA, kAscent);
}

TEST(TextOutput, AlignmentFlagsPlaceTheBlockAroundTheReferencePoint) {
  const float width = kAdvanceA + kAdvanceB;
  struct Case {
    std::int32_t align;
    float dx, dy;
  } cases[] = {
      {0x00, 0, kAscent}, {0x02, -width, kAscent},      {0x06, -width / 2, kAscent},
      {0x04, 0, kAscent}, {0x08, 0, -kDescent},         {0x18, 0, 0},
      {0x10, 0, 0},       {0x06 | 0x18, -width / 2, 0}, {0x02 | 0x08, -width, -kDescent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    TextFixture f;
    f.dc.TextAlign = c.align;
    GroupElement& group = f.Draw({200, 100}, u"AB");
    const auto placed = PlacedCodePoints(group);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_POINT(DevicePoint(group, placed[0]), 200 + c.dx, 100 + c.dy);
    EXPECT_POINT(DevicePoint(group, placed[1]), 200 + c.dx + kAdvanceA, 100 + c.dy);
    // The record's position is not the current position, which stays.
    EXPECT_POINT(f.dc.CurrentPosition, 0, 0);
  }
}

TEST(TextOutput, UpdateModeDrawsAtTheCurrentPositionAndMovesItOn) {
  TextFixture f;
  f.dc.TextAlign = 1 | 0x18;
  f.dc.CurrentPosition = {30, 40};
  GroupElement& first = f.Draw({500, 500}, u"AB");
  EXPECT_POINT(DevicePoint(first, *RunsOf(first)[0]), 30, 40);
  EXPECT_POINT(f.dc.CurrentPosition, 30 + kAdvanceA + kAdvanceB, 40);

  GroupElement& second = f.Draw({500, 500}, u"C");
  EXPECT_POINT(DevicePoint(second, *RunsOf(second)[0]), 30 + kAdvanceA + kAdvanceB, 40);
  EXPECT_POINT(f.dc.CurrentPosition, 30 + kAdvanceA + kAdvanceB + kAdvanceC, 40);

  // Given advances move it by their sum, vertical parts included.
  const PointList advances(std::vector<PointF>{{10, 2}, {20, 3}});
  f.Draw({500, 500}, u"AB", &advances);
  EXPECT_POINT(f.dc.CurrentPosition, 60 + kAdvanceA + kAdvanceB + kAdvanceC, 45);
}

TEST(TextOutput, EscapementTurnsTheTextAboutItsReferencePointOnTheDevice) {
  // A page transform of scale 2 and an offset: the turn is about the reference point's
  // device position (210, 120), and device distances are twice the logical ones.
  for (const std::int32_t align : {0x18, 0x00}) {
    SCOPED_TRACE(align);
    TextFixture f;
    f.SetWorld(Matrix2D(2, 0, 0, 2, 10, 20));
    f.SelectFont(u"DejaVu Sans").escapement = 900;
    f.dc.TextAlign = align;
    GroupElement& group = f.Draw({100, 50}, u"AB");
    const auto placed = PlacedCodePoints(group);
    ASSERT_EQ(placed.size(), 2u);
    // The alignment's drop to the baseline turns with the text: down becomes right.
    const float drop = align == 0 ? 2 * kAscent : 0;
    EXPECT_POINT(DevicePoint(group, placed[0]), 210 + drop, 120);
    // 90 degrees counterclockwise on the page: the writing direction points up.
    EXPECT_POINT(DevicePoint(group, placed[1]), 210 + drop, 120 - 2 * kAdvanceA);
    const PointF origin = DevicePoint(group, placed[1]);
    const PointF along = DevicePoint(group, placed[1], {1, 0});
    EXPECT_NEAR(along.x - origin.x, 0, kTolerance);
    EXPECT_NEAR(along.y - origin.y, -2, kTolerance);
  }
}

TEST(TextOutput, GivenAdvancesPlaceTheRunsAndSizeTheBlock) {
  TextFixture f;
  const PointList advances(std::vector<PointF>{{10, 0}, {20, 5}, {7, 0}});
  GroupElement& group = f.Draw({0, 0}, u"ABC", &advances);
  ASSERT_EQ(RunsOf(group).size(), 1u);
  const auto placed = PlacedCodePoints(group);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_POINT(DevicePoint(group, placed[0]), 0, kAscent);
  EXPECT_POINT(DevicePoint(group, placed[1]), 10, kAscent);
  EXPECT_POINT(DevicePoint(group, placed[2]), 30, kAscent + 5);
  // The box: from one ascent above the baseline, the summed width, the height plus
  // the summed rise.
  PathElement* box = BackgroundOf(group);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->brush, nullptr);
  EXPECT_EQ(static_cast<imaging::SolidBrush&>(*box->brush).GetColor()->Value(), 0xFFFFFFFFu);
  EXPECT_EQ(box->pen, nullptr);
  const auto& corners =
      static_cast<imaging::PolylineSegment&>(*box->path->GetFigures().front()->GetSegments().front()).Points();
  EXPECT_POINT(corners[0], 0, -kAscent);
  EXPECT_POINT(corners[2], 37, -kAscent + kHeight + 5);
}

TEST(TextOutput, TooFewAdvancesEndTheRecordWithoutDrawingIt) {
  struct Case {
    const char16_t* text;
    std::vector<PointF> advances;
    std::string kind;
  } cases[] = {
      {u"ABC", {{10, 0}, {10, 0}}, "torvi.ArgumentOutOfRangeException"},
      {u"AB", {}, "torvi.ArgumentOutOfRangeException"},
      // Right-to-left text needs one at least.
      {u"\u05E9\u05DC\u05D5\u05DD", {}, "torvi.IndexOutOfRangeException"},
  };
  for (const Case& c : cases) {
    TextFixture f;
    const PointList advances(c.advances);
    std::string kind;
    try {
      f.target.DrawText({0, 0}, c.text, &advances, 2, 1, 1, nullptr);
    } catch (const Exception& e) {
      kind = e.KindName();
    }
    EXPECT_EQ(kind, c.kind);
    EXPECT_TRUE(f.groups.empty());
  }
}

TEST(TextOutput, RightToLeftTextGoesOutAsOneRun) {
  TextFixture f;
  const std::u16string text = u"AB \u05E9\u05DC\u05D5\u05DD";
  const PointList one(std::vector<PointF>{{5, 0}});
  GroupElement& group = f.Draw({10, 10}, text, &one);
  const auto runs = RunsOf(group);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]->GetMappedText(), text);
  EXPECT_POINT(DevicePoint(group, *runs[0]), 10, 10 + kAscent);
}

TEST(TextOutput, BackgroundBoxFollowsTheBackgroundMode) {
  struct Case {
    const char16_t* text;
    std::int32_t mode;
    bool box;
    std::size_t runs;
  } cases[] = {
      {u"AB", 2, true, 1},
      {u"AB", 1, false, 1},
      {u"   ", 2, true, 0},  // blank text: no runs, but the box
      {u"   ", 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TextFixture f;
    f.dc.BackgroundMode = c.mode;
    f.dc.BackgroundColor = imaging::ArgbColor::Make(0xFF336699);
    GroupElement& group = f.Draw({0, 0}, c.text);
    EXPECT_EQ(RunsOf(group).size(), c.runs);
    PathElement* box = BackgroundOf(group);
    EXPECT_EQ(box != nullptr, c.box);
    if (box) {
      EXPECT_EQ(static_cast<imaging::SolidBrush&>(*box->brush).GetColor()->Value(), 0xFF336699u);
    }
  }
}

TEST(TextOutput, ControlCharactersAndSurrogatePairsAreOneCodePointEach) {
  TextFixture f;
  f.dc.BackgroundMode = 1;
  GroupElement& group = f.Draw({0, 0}, u"A\u0001B\u0085\U0001F600");
  const auto placed = PlacedCodePoints(group);
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[1].text, u" ");
  EXPECT_EQ(placed[3].text, u" ");
  EXPECT_EQ(placed[4].text, u"\U0001F600");
  // The replacement is measured as a space.
  EXPECT_POINT(DevicePoint(group, placed[2]), kAdvanceA + 651 * kScale, kAscent);
}

TEST(TextOutput, UnderlineAndStrikeoutBecomeDecorationLines) {
  struct Case {
    bool underline, strikeout;
    std::size_t lines;
  } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
  for (const Case& c : cases) {
    TextFixture f;
    FontObject& font = f.SelectFont(u"DejaVu Sans");
    font.underline = c.underline;
    font.strikeout = c.strikeout;
    GroupElement& group = f.Draw({0, 0}, u"A");
    EXPECT_EQ(RunsOf(group)[0]->DecorationLines().size(), c.lines);
  }
  // A run of code points placed at the record's advances underlines as far as they go.
  TextFixture f;
  f.SelectFont(u"DejaVu Sans").underline = true;
  const PointList advances(std::vector<PointF>{{10, 0}, {20, 0}});
  GroupElement& group = f.Draw({0, 0}, u"AB", &advances);
  const auto lines = RunsOf(group).at(0)->DecorationLines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& ends =
      static_cast<imaging::PolylineSegment&>(*lines[0]->path->GetFigures().front()->GetSegments().front()).Points();
  EXPECT_NEAR(ends[1].x - ends[0].x, 30, kTolerance);
}

TEST(TextOutput, CompatibleModeKeepsGlyphsUprightOnAMirroredPage) {
  // A page that flips y: in compatible mode with the record's signs the glyphs stand
  // upright on the device (glyph-space down stays down); in advanced mode they follow
  // the page.
  for (const std::int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    TextFixture f;
    f.SetWorld(Matrix2D(1, 0, 0, -1, 0, 200));
    f.dc.TextAlign = 0x18;
    GroupElement& group = f.Draw({10, 50}, u"A", nullptr, mode, 1, -1);
    const auto& run = *RunsOf(group)[0];
    const PointF origin = DevicePoint(group, run);
    EXPECT_POINT(origin, 10, 150);
    const PointF below = DevicePoint(group, run, {0, 1});
    EXPECT_NEAR(below.y - origin.y, mode == 1 ? 1 : -1, kTolerance);
  }
}

TEST(TextOutput, ClipGoesToDeviceSpaceOnTheOuterGroup) {
  TextFixture f;
  f.SetWorld(Matrix2D(2, 0, 0, 2, 0, 0));
  auto clip = imaging::VectorPath::FromRectangle(5, 5, 50, 25);
  f.Draw({0, 0}, u"A", nullptr, 2, 1, 1, clip.get());
  ASSERT_NE(f.groups.back()->clip, nullptr);
  const auto& corners =
      static_cast<imaging::PolylineSegment&>(*f.groups.back()->clip->GetFigures().front()->GetSegments().front())
          .Points();
  EXPECT_POINT(corners[0], 10, 10);
  EXPECT_POINT(corners[2], 110, 60);
}

TEST(TextOutput, MissingGlyphsComeFromTheFallbackFamilies) {
  // Noto Sans Hebrew has no U+263A; Noto Sans Symbols has one, Noto Sans Symbols2 none.
  struct Case {
    std::map<std::u16string, std::u16string> map;
    const char16_t* family;
  } cases[] = {
      {{{u"Segoe UI Symbol", u"Noto Sans Symbols"}}, u"Noto Sans Symbols"},
      {{{u"Segoe UI Symbol", u"Noto Sans Symbols2"}, {u"Lucida Sans Unicode", u"DejaVu Sans"}}, u"DejaVu Sans"},
      {{{u"Segoe UI Symbol", u""}, {u"Lucida Sans Unicode", u"DejaVu Sans"}}, u"DejaVu Sans"},
      {{{u"Segoe UI Symbol", u""}, {u"Lucida Sans Unicode", u""}}, u"Noto Sans Hebrew"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family, c.family + std::char_traits<char16_t>::length(c.family)));
    TextFixture f(std::make_shared<MappingResolver>(c.map));
    f.SelectFont(u"Noto Sans Hebrew");
    ASSERT_EQ(f.dc.GetFont().program->family, u"Noto Sans Hebrew");
    GroupElement& group = f.Draw({0, 0}, u"A\u263A");
    const auto placed = PlacedCodePoints(group);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(FamilyOf(*placed[0].run), u"Noto Sans Hebrew");  // below U+0101: never looked up
    EXPECT_EQ(FamilyOf(*placed[1].run), c.family);
    EXPECT_FLOAT_EQ(placed[1].run->GetFont()->Size(), kEm);
    // Code points of one font share a run; another font starts a run of its own.
    EXPECT_EQ(RunsOf(group).size(), placed[0].run == placed[1].run ? 1u : 2u);
    EXPECT_EQ(placed[0].run == placed[1].run, FamilyOf(*placed[1].run) == u"Noto Sans Hebrew");
  }
}

}  // namespace
}  // namespace torvi::metafile
