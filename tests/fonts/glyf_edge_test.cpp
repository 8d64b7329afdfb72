// glyf and loca over glyphs built byte by byte: component transforms and offsets,
// origins, the faults a broken font can hold, and what the subsetter writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "byte_builder.h"
#include "fonts/glyf/glyf_table.h"
#include "foundation/errors.h"

namespace fonttest {
namespace {

using Bytes = torvi::testing::BigEndianBytes;

using namespace torvi::fonts;
using Bytes8 = std::vector<std::uint8_t>;

struct Pt {
  int x, y;
  bool on = true;
};

// A simple glyph with 16-bit deltas; endPoints as given (normally ascending).
Bytes8 Simple(const std::vector<Pt>& points, std::vector<int> endPoints = {}) {
  if (endPoints.empty()) endPoints = {static_cast<int>(points.size()) - 1};
  int xMin = 0, yMin = 0;
  if (!points.empty()) {
    xMin = points[0].x;
    yMin = points[0].y;
    for (const Pt& p : points) xMin = std::min(xMin, p.x), yMin = std::min(yMin, p.y);
  }
  Bytes b;
  b.I16(static_cast<int>(endPoints.size())).I16(xMin).I16(yMin).I16(0).I16(0);
  for (int end : endPoints) b.U16(static_cast<std::uint32_t>(end));
  b.U16(0);  // no instructions
  for (const Pt& p : points) b.U8(p.on ? 1 : 0);
  int last = 0;
  for (const Pt& p : points) b.I16(p.x - last), last = p.x;
  last = 0;
  for (const Pt& p : points) b.I16(p.y - last), last = p.y;
  return b.data;
}

struct Component {
  int glyph;
  std::uint16_t flags;      // kMoreComponents is added as needed
  std::vector<int> args;    // two values, width from kArgsAreWords
  std::vector<int> scales;  // F2Dot14 raw values, count from the scale flags
};

Bytes8 Composite(const std::vector<Component>& components, int xMin = 0) {
  Bytes b;
  b.I16(-1).I16(xMin).I16(0).I16(0).I16(0);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const Component& c = components[i];
    std::uint16_t flags = c.flags;
    if (i + 1 < components.size()) flags |= glyf_flags::kMoreComponents;
    b.U16(flags).U16(static_cast<std::uint32_t>(c.glyph));
    for (int arg : c.args)
      (flags & glyf_flags::kArgsAreWords) ? b.I16(arg) : b.U8(static_cast<std::uint32_t>(arg) & 0xFF);
    for (int s : c.scales) b.I16(s);
  }
  return b.data;
}

// A font-like buffer holding loca, glyf and hmtx, with their records.
struct Tables {
  explicit Tables(std::vector<Bytes8> glyphs, std::vector<int> sideBearings = {}, bool useShortLoca = false) {
    shortLoca = useShortLoca;
    Bytes loca, glyf;
    for (const Bytes8& glyph : glyphs) {
      shortLoca ? loca.U16(static_cast<std::uint32_t>(glyf.Size() / 2))
                : loca.U32(static_cast<std::uint32_t>(glyf.Size()));
      glyf.Raw(glyph);
      if (shortLoca && glyf.Size() % 2) glyf.U8(0);
    }
    shortLoca ? loca.U16(static_cast<std::uint32_t>(glyf.Size() / 2))
              : loca.U32(static_cast<std::uint32_t>(glyf.Size()));
    data = loca.data;
    data.insert(data.end(), glyf.data.begin(), glyf.data.end());
    locaRecord = SfntTableRecord{u"loca", 0, 0, static_cast<std::uint32_t>(loca.Size())};
    glyfRecord =
        SfntTableRecord{u"glyf", 0, static_cast<std::uint32_t>(loca.Size()), static_cast<std::uint32_t>(glyf.Size())};
    Bytes metrics;
    for (std::size_t g = 0; g < glyphs.size(); ++g)
      metrics.U16(500 + static_cast<std::uint32_t>(g)).I16(g < sideBearings.size() ? sideBearings[g] : 0);
    metricBytes = metrics.data;
    FontDataReader metricReader(metricBytes);
    hmtx = HmtxTable::Read(metricReader, static_cast<std::uint32_t>(glyphs.size()),
                           static_cast<std::uint32_t>(glyphs.size()));
  }

  // Points in font units (the em is 2048, so outline units are ten times these).
  std::vector<std::pair<int, int>> Outline(int glyph, bool withMetrics = true) {
    FontDataReader reader(data);
    GlyfTable table(reader, shortLoca);
    table.ReadLoca(locaRecord);
    GlyphShape shape{GlyphOutline::ForUnitsPerEm(2048)};
    table.ReadGlyphOutline(glyph, glyfRecord, shape, withMetrics ? &hmtx : nullptr);
    std::vector<std::pair<int, int>> points;
    for (const auto& p : shape.outline.points) points.emplace_back(p.x / 10, p.y / 10);
    return points;
  }

  Bytes8 data, metricBytes;
  SfntTableRecord locaRecord, glyfRecord;
  HmtxTable hmtx;
  bool shortLoca = false;
};

using Points = std::vector<std::pair<int, int>>;
const std::vector<Pt> kTriangle = {{0, 0}, {101, 0}, {101, -101}};

struct TransformCase {
  std::string name;
  Component component;
  Points expected;
};

TEST(GlyfComponents, TransformsAndOffsetsPlacePointsAsFreeTypeDoes) {
  using namespace glyf_flags;
  const std::vector<TransformCase> cases = {
      {"byte offset 0xF6 is -10", {0, kArgsAreXyValues, {0xF6, 5}, {}}, {{-10, 5}, {91, 5}, {91, -96}}},
      {"0x2000 is 0.5, halves away from zero",
       {0, kArgsAreXyValues | kHaveScale, {0, 0}, {0x2000}},
       {{0, 0}, {51, 0}, {51, -51}}},
      {"0x4000 is 1.0", {0, kArgsAreXyValues | kHaveScale, {0, 0}, {0x4000}}, {{0, 0}, {101, 0}, {101, -101}}},
      {"0xC000 is -1.0", {0, kArgsAreXyValues | kHaveScale, {0, 0}, {0xC000}}, {{0, 0}, {-101, 0}, {-101, 101}}},
      {"scale first, offset after",
       {0, kArgsAreXyValues | kArgsAreWords | kHaveScale, {100, 0}, {0x2000}},
       {{100, 0}, {151, 0}, {151, -51}}},
      {"x and y scales",
       {0, kArgsAreXyValues | kHaveXAndYScale, {0, 0}, {0xC000, 0x4000}},
       {{0, 0}, {-101, 0}, {-101, -101}}},
      {"two by two: a quarter turn",
       {0, kArgsAreXyValues | kHaveTwoByTwo, {0, 0}, {0, 0x4000, 0xC000, 0}},
       {{0, 0}, {0, 101}, {101, 101}}},
  };
  for (const auto& c : cases) {
    Tables tables({Simple(kTriangle), Composite({c.component})});
    EXPECT_EQ(tables.Outline(1), c.expected) << c.name;
  }
}

TEST(GlyfComponents, NestedOffsetsAddUpAndAnchorPointsMeet) {
  using namespace glyf_flags;
  Tables tables({Simple(kTriangle), Composite({{0, kArgsAreXyValues, {10, 20}, {}}}),
                 Composite({{1, kArgsAreXyValues, {10, 20}, {}}}),
                 // The second triangle's point 0 lands on the first's point 2.
                 Composite({{0, kArgsAreXyValues, {0, 0}, {}}, {0, 0, {2, 0}, {}}})});
  EXPECT_EQ(tables.Outline(2), (Points{{20, 40}, {121, 40}, {121, -61}}));
  EXPECT_EQ(tables.Outline(3), (Points{{0, 0}, {101, 0}, {101, -101}, {101, -101}, {202, -101}, {202, -202}}));
  // Anchors one past the points there are: the glyph so far has 3, the triangle 3.
  for (const auto& [own, theirs] : {std::pair{9, 0}, std::pair{3, 0}, std::pair{2, 3}}) {
    Tables badAnchor({Simple(kTriangle), Composite({{0, kArgsAreXyValues, {0, 0}, {}}, {0, 0, {own, theirs}, {}}})});
    EXPECT_THROW(badAnchor.Outline(1), torvi::InvalidOperationException) << own << " to " << theirs;
  }
}

// FreeType puts the origin at xMin - lsb, and a USE_MY_METRICS component lends the
// composite its own.
TEST(GlyfComponents, OriginFollowsSideBearingsAndUseMyMetrics) {
  using namespace glyf_flags;
  Tables tables({Simple(kTriangle), Composite({{0, kArgsAreXyValues, {0, 0}, {}}}),
                 Composite({{0, kArgsAreXyValues | kUseMyMetrics, {0, 0}, {}}})},
                {7, 0, 0});
  EXPECT_EQ(tables.Outline(0), (Points{{7, 0}, {108, 0}, {108, -101}}));
  EXPECT_EQ(tables.Outline(1), (Points{{0, 0}, {101, 0}, {101, -101}}));
  EXPECT_EQ(tables.Outline(2), (Points{{7, 0}, {108, 0}, {108, -101}}));
  EXPECT_EQ(tables.Outline(0, false), (Points{{0, 0}, {101, 0}, {101, -101}}));
}

TEST(GlyfOutline, OnePointContoursAreKeptOnlyFirst) {
  Tables tables({Simple({{5, 5}, {0, 0}, {10, 0}, {10, 10}, {50, 50}}, {0, 3, 4})});
  EXPECT_EQ(tables.Outline(0), (Points{{5, 5}, {0, 0}, {10, 0}, {10, 10}}));
}

TEST(GlyfOutline, BrokenGlyphsFailWithTheirOwnErrors) {
  using namespace glyf_flags;
  auto outlineOf = [](std::vector<Bytes8> glyphs, int glyph) { return Tables(std::move(glyphs)).Outline(glyph); };
  // A glyph that contains itself, directly or through another.
  EXPECT_THROW(outlineOf({Composite({{0, kArgsAreXyValues, {0, 0}, {}}})}, 0), torvi::InvalidOperationException);
  EXPECT_THROW(
      outlineOf({Composite({{1, kArgsAreXyValues, {0, 0}, {}}}), Composite({{0, kArgsAreXyValues, {0, 0}, {}}})}, 0),
      torvi::InvalidOperationException);
  // Nesting deeper than the cap.
  std::vector<Bytes8> chain = {Simple(kTriangle)};
  for (int level = 1; level <= GlyfTable::kMaxComponentDepth + 1; ++level)
    chain.push_back(Composite({{level - 1, kArgsAreXyValues, {0, 0}, {}}}));
  EXPECT_NO_THROW(Tables(chain).Outline(GlyfTable::kMaxComponentDepth));
  EXPECT_THROW(Tables(chain).Outline(GlyfTable::kMaxComponentDepth + 1), torvi::InvalidOperationException);
  // Components that share components: the work is bounded, not exponential.
  std::vector<Bytes8> fan = {Simple({})};
  for (int level = 1; level < 8; ++level)
    fan.push_back(Composite(std::vector<Component>(40, Component{level - 1, kArgsAreXyValues, {0, 0}, {}})));
  EXPECT_THROW(Tables(fan).Outline(7), torvi::InvalidOperationException);
  // Contour ends that do not ascend, and a repeated flag past the points.
  EXPECT_THROW(outlineOf({Simple(kTriangle, {2, 1})}, 0), torvi::InvalidOperationException);
  Bytes repeat;
  repeat.I16(1).Zeros(8).U16(1).U16(0).U8(0x08 | 1).U8(5).Zeros(8);
  EXPECT_THROW(outlineOf({repeat.data}, 0), torvi::ArgumentOutOfRangeException);
  // A glyph id past loca, and loca entries past glyf.
  EXPECT_THROW(outlineOf({Simple(kTriangle)}, 1), torvi::ArgumentException);
  Tables pastEnd({Simple(kTriangle)});
  pastEnd.glyfRecord.length -= 4;
  EXPECT_THROW(pastEnd.Outline(0), torvi::InvalidOperationException);
}

struct SubsetResult {
  std::int32_t count;
  LocaTable loca;
  Bytes8 glyf, hmtx;
  std::map<std::int32_t, std::int32_t> map;
};

SubsetResult RunSubset(Tables& tables, std::map<std::int32_t, std::int32_t> map) {
  FontDataReader reader(tables.data);
  GlyfTable table(reader, tables.shortLoca);
  SubsetResult result;
  result.count = table.Subset(tables.locaRecord, tables.glyfRecord, tables.hmtx, map);
  result.loca = table.NewLoca();
  result.glyf = table.NewGlyfBytes();
  result.hmtx = table.NewHmtxBytes();
  result.map = map;
  FontDataReader written(table.NewLocaBytes());
  EXPECT_EQ(LocaTable::Read(written, static_cast<std::uint32_t>(table.NewLocaBytes().size()), result.loca.shortFormat)
                .offsets,
            result.loca.offsets);
  return result;
}

TEST(GlyfSubset, ComponentsArePulledInWithTheNextFreeIdsAndRenumbered) {
  using namespace glyf_flags;
  // Glyph 3 is made of 1 and 2; 2 is made of 4.
  Tables tables({Simple(kTriangle), Simple(kTriangle), Composite({{4, kArgsAreXyValues, {1, 1}, {}}}),
                 Composite({{1, kArgsAreXyValues, {0, 0}, {}}, {2, kArgsAreXyValues, {5, 5}, {}}}), Simple(kTriangle)});
  const auto result = RunSubset(tables, {{0, 0}, {3, 1}});
  EXPECT_EQ(result.count, 5);
  EXPECT_EQ(result.map, (std::map<std::int32_t, std::int32_t>{{0, 0}, {3, 1}, {1, 2}, {2, 3}, {4, 4}}));
  // The copied composite names the new ids.
  FontDataReader glyf(std::span<const std::uint8_t>(result.glyf).subspan(result.loca.offsets[1]));
  glyf.Skip(10);
  EXPECT_EQ(glyf.ReadUInt16() & ~kMoreComponents, kArgsAreXyValues);
  EXPECT_EQ(glyf.ReadUInt16(), 2);
  glyf.Skip(2 + 2);
  EXPECT_EQ(glyf.ReadUInt16(), 3);
  // hmtx: the old glyphs' metrics in new order (advance 500 + old id).
  FontDataReader hmtx(result.hmtx);
  for (int oldId : {0, 3, 1, 2, 4}) {
    EXPECT_EQ(hmtx.ReadUInt16(), 500 + oldId);
    hmtx.Skip(2);
  }
}

// Every transform form is copied whole: the component after it is read where it
// starts, and the copy differs from the source only in the renumbered glyph ids.
TEST(GlyfSubset, ComponentTransformsAreCopiedWhole) {
  using namespace glyf_flags;
  const struct {
    const char* name;
    std::uint16_t flags;
    std::vector<int> scales;
  } transforms[] = {
      {"none", 0, {}},
      {"scale", kHaveScale, {0x2000}},
      {"x and y scales", kHaveXAndYScale, {0x2000, 0x3000}},
      {"two by two", kHaveTwoByTwo, {0x1000, 0x2000, 0x3000, 0x4000}},
  };
  for (const auto& t : transforms) {
    auto composite = [&](int first, int second) {
      return Composite(
          {{first, static_cast<std::uint16_t>(kArgsAreXyValues | kArgsAreWords | t.flags), {7, 9}, t.scales},
           {second, kArgsAreXyValues, {1, 2}, {}}});
    };
    Tables tables({Simple(kTriangle), Simple(kTriangle), Simple(kTriangle), composite(1, 2)});
    const auto result = RunSubset(tables, {{0, 0}, {3, 1}});
    EXPECT_EQ(result.map, (std::map<std::int32_t, std::int32_t>{{0, 0}, {3, 1}, {1, 2}, {2, 3}})) << t.name;
    Bytes8 expected = composite(2, 3);
    if (expected.size() % 2) expected.push_back(0);
    const auto copied = std::span<const std::uint8_t>(result.glyf).subspan(result.loca.offsets[1], expected.size());
    EXPECT_EQ(Bytes8(copied.begin(), copied.end()), expected) << t.name;
  }
}

TEST(GlyfSubset, EmptyGlyphsOddLengthsAndTheShortFormat) {
  // An empty glyph keeps an empty entry; an odd-length glyph is padded to even.
  Bytes8 odd = Simple(kTriangle);
  odd.push_back(0xAA);
  Tables tables({Simple(kTriangle), {}, odd});
  const auto result = RunSubset(tables, {{0, 0}, {1, 1}, {2, 2}});
  EXPECT_EQ(result.count, 3);
  EXPECT_EQ(result.loca.offsets[1], result.loca.offsets[2]);
  EXPECT_EQ(result.glyf.size() % 2, 0u);
  EXPECT_EQ(result.hmtx.size(), 12u);
  // A subset of empty glyphs only still gets 10 bytes of glyph data.
  const auto empty = RunSubset(tables, {{1, 0}});
  EXPECT_EQ(empty.glyf, Bytes8(10, 0));
  EXPECT_EQ(empty.count, 1);
  // Two old glyphs cannot share a new id.
  EXPECT_THROW(RunSubset(tables, {{0, 0}, {1, 0}}), torvi::ArgumentException);
}

TEST(LocaTableTest, ShortFormatHoldsHalvedEvenOffsetsOnly) {
  LocaTable loca{{0, 10, LocaTable::kMaxShortOffset}, true};
  FontDataWriter writer;
  loca.Write(writer);
  EXPECT_EQ(writer.Bytes(), (Bytes8{0, 0, 0, 5, 0xFF, 0xFF}));
  loca.offsets.push_back(LocaTable::kMaxShortOffset + 2);
  EXPECT_FALSE(loca.FitsShortFormat());
  FontDataWriter tooLong;
  EXPECT_THROW(loca.Write(tooLong), torvi::InvalidOperationException);
  loca.shortFormat = false;
  FontDataWriter longFormat;
  loca.Write(longFormat);
  EXPECT_EQ(longFormat.Length(), 16u);
}

}  // namespace
}  // namespace fonttest
