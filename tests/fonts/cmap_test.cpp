// The cmap readers, the choice of encoding and the two written forms, on subtables
// built byte by byte.
#include <gtest/gtest.h>

#include "byte_builder.h"
#include "fonts/sfnt/cmap_table.h"

namespace fonttest {
namespace {

using Bytes = torvi::testing::BigEndianBytes;

using namespace torvi;
using namespace torvi::fonts;

// One format 4 segment. delta is added to the code, or to the glyph array's entry when rangeOffset
// is not 0; rangeOffset counts bytes from its own place in the table.
struct Segment {
  std::uint32_t start, end;
  std::int32_t delta;
  std::uint32_t rangeOffset;
};

Bytes Format4(const std::vector<Segment>& segments, std::initializer_list<std::uint32_t> glyphIdArray) {
  auto segCount = static_cast<std::uint32_t>(segments.size());
  Bytes b;
  // The length is 14 header bytes, the 2 padding bytes between end and start codes, four 2-byte
  // values for each segment, and the glyph array. The segment count is stored doubled. The three
  // search fields stay 0, so the reader must not depend on them.
  b.U16(4).U16(16 + 8 * segCount + 2 * static_cast<std::uint32_t>(glyphIdArray.size())).U16(0).U16(2 * segCount);
  b.U16s({0, 0, 0});
  for (const auto& s : segments) b.U16(s.end);
  b.U16(0);
  for (const auto& s : segments) b.U16(s.start);
  for (const auto& s : segments) b.I16(s.delta);
  for (const auto& s : segments) b.U16(s.rangeOffset);
  return b.U16s(glyphIdArray);
}

Bytes Format12(const std::vector<std::array<std::uint32_t, 3>>& groups) {
  Bytes b;
  b.U16(12).U16(0).U32(16 + 12 * static_cast<std::uint32_t>(groups.size())).U32(0);
  b.U32(static_cast<std::uint32_t>(groups.size()));
  for (const auto& g : groups) b.U32(g[0]).U32(g[1]).U32(g[2]);
  return b;
}

struct Encoded {
  std::uint16_t platform, encoding;
  Bytes subtable;
};

Bytes Cmap(const std::vector<Encoded>& subtables) {
  Bytes b;
  b.U16(0).U16(static_cast<std::uint32_t>(subtables.size()));
  // Offsets count from the start of the cmap, past its 4-byte header and the 8-byte records. The
  // loop below must append the subtables in this same order, with nothing between them.
  std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(subtables.size());
  for (const auto& s : subtables) {
    b.U16(s.platform).U16(s.encoding).U32(offset);
    offset += static_cast<std::uint32_t>(s.subtable.Size());
  }
  for (const auto& s : subtables) b.Raw(s.subtable.data);
  return b;
}

// The reader is gone on return, and callers often pass a temporary, so the table must hold its
// decoded map and not point back into the bytes.
std::unique_ptr<CmapTable> Read(const Bytes& cmap) {
  FontDataReader reader(cmap.data);
  return CmapTable::Read(reader);
}

std::unique_ptr<CmapTable> ReadBack(const CmapTable& table) { return Read(Bytes().Raw(SfntTable::ToBytes(table))); }

std::optional<std::int32_t> GlyphOf(const CmapTable& table, std::int32_t code) { return table.Map().Find(code); }

// The second segment's rangeOffset of 6 skips three 2-byte slots, its own and the two after it,
// and lands on the glyph array. So 0x41 reads 7 and gives 7 + 5 = 12, 0x43 reads 9 and gives 14.
// Code 0xFFF0 + 15 is 0xFFFF and 0xFFF1 + 15 wraps to 0.
TEST(CmapFormat4, SegmentsMapCodesAndMissingGlyphsAreLeftOut) {
  // Four segments and a glyph array of four entries; the array is the last thing in
  // the data, so nothing past it can be read.
  auto table = Read(Cmap({{3, 1,
                           Format4({{0x20, 0x22, 10, 0},      // delta: 0x20 -> 0x2A ...
                                    {0x41, 0x45, 5, 6},       // through the glyph array
                                    {0xFFF0, 0xFFF1, 15, 0},  // 0xFFFF and a wrap to 0: no glyph
                                    {0xFFFF, 0xFFFF, 1, 0}},  // the closing segment
                                   {7, 0, 9, 8})}}));
  struct Row {
    std::int32_t code;
    std::optional<std::int32_t> glyph;
  };
  for (const Row& row : std::vector<Row>{{0x1F, std::nullopt},
                                         {0x20, 0x2A},
                                         {0x22, 0x2C},
                                         {0x41, 12},
                                         {0x42, std::nullopt},  // array entry 0 stays "no glyph", delta or not
                                         {0x43, 14},
                                         {0x44, 13},
                                         {0x45, std::nullopt},  // one past the array
                                         {0xFFF0, std::nullopt},
                                         {0xFFF1, std::nullopt},
                                         {0xFFFF, std::nullopt}}) {
    EXPECT_EQ(GlyphOf(*table, row.code), row.glyph) << std::hex << row.code;
  }
  // Fonts index a little past their glyph arrays: when the cmap holds more data after
  // the subtable (here a format-12 subtable, whose first value is 12), the two entries
  // past the array are read from it.
  auto followed =
      Read(Cmap({{3, 1,
                  Format4({{0x20, 0x22, 10, 0}, {0x41, 0x45, 5, 6}, {0xFFF0, 0xFFF1, 15, 0}, {0xFFFF, 0xFFFF, 1, 0}},
                          {7, 0, 9, 8})},
                 {0, 4, Format12({{0x41, 0x41, 1}})}}));
  EXPECT_EQ(GlyphOf(*followed, 0x45), 12 + 5);
  EXPECT_EQ(GlyphOf(*followed, 0x44), 13);
}

TEST(CmapFormat4, IdRangeOffsetOfFFFFAndOverlappingSegments) {
  auto table = Read(Cmap({{3, 1,
                           Format4({{0x30, 0x39, 0, 0xFFFF},  // no glyph
                                    {0x61, 0x7A, -0x60, 0},   // a..z -> 1..26
                                    {0x61, 0x62, 0, 0},       // repeats a, b: the last entry wins
                                    {0xFFFF, 0xFFFF, 1, 0}},
                                   {})}}));
  EXPECT_EQ(GlyphOf(*table, 0x35), std::nullopt);
  EXPECT_EQ(GlyphOf(*table, 0x61), 0x61);
  EXPECT_EQ(GlyphOf(*table, 0x63), 3);
  // All 26 are letters: a and b count once although two segments map them, the digits have no
  // glyph, and 0xFFFF + 1 wraps to 0.
  EXPECT_EQ(table->Map().Size(), 26u);

  // Segments covering the BMP again and again (a 160 KB table, 10^9 codes) are refused
  // before any is expanded.
  const std::vector<Segment> everything(20000, Segment{0, 0xFFFE, 1, 0});
  EXPECT_THROW(Read(Cmap({{3, 1, Format4(everything, {})}})), InvalidOperationException);
}

TEST(CmapFormat12, GroupsExpandUpToTheLastCodePoint) {
  // Glyphs count up from each group's first, so 0x10001 is 10 + 3 = 13, with 0xFFFF still using up
  // glyph 11. The clamped group yields two codes, 20 and 21.
  auto table = Read(Cmap({{3, 10,
                           Format12({{0x41, 0x43, 1},
                                     {0xFFFE, 0x10001, 10},       // 0xFFFF itself is always missing
                                     {0x10FFFE, 0x7FFFFFFF, 20},  // clamped to U+10FFFF
                                     {0x110000, 0x110005, 30},    // beyond Unicode: ignored
                                     {0x42, 0x42, 0}})}}));       // a later glyph 0 removes B
  struct Row {
    std::int32_t code;
    std::optional<std::int32_t> glyph;
  };
  for (const Row& row : std::vector<Row>{{0x41, 1},
                                         {0x42, std::nullopt},
                                         {0x43, 3},
                                         {0xFFFE, 10},
                                         {0xFFFF, std::nullopt},
                                         {0x10001, 13},
                                         {0x10FFFF, 21},
                                         {0x110000, std::nullopt}}) {
    EXPECT_EQ(GlyphOf(*table, row.code), row.glyph) << std::hex << row.code;
  }
  EXPECT_FALSE(table->IsSymbol());
}

TEST(CmapFormat12, MalformedGroupsAndCountsFail) {
  struct Row {
    const char* what;
    Bytes subtable;
    bool endOfData;
  };
  Bytes manyGroups;
  manyGroups.U16(12).U16(0).U32(0).U32(0).U32(100000000);
  // The overlapping groups add up to 1114129 codes, more than the 1114112 that Unicode has, while
  // the one-code overlap in the test above is accepted. The hundred million groups would take 1.2
  // GB, so the reader must meet the end of the data before it relies on the count.
  std::vector<Row> rows = {
      {"a group running backwards", Format12({{0x50, 0x4F, 1}}), false},
      {"a first code with the top bit", Format12({{0x80000000, 0x80000001, 1}}), false},
      {"a first glyph with the top bit", Format12({{0x41, 0x42, 0x80000000}}), false},
      {"overlapping groups mapping Unicode twice", Format12({{0, 0x10FFFF, 1}, {0, 0x10, 1}}), false},
      {"a hundred million groups in a few bytes", manyGroups, true},
  };
  for (const auto& row : rows) {
    auto cmap = Cmap({{3, 10, row.subtable}});
    if (row.endOfData)
      EXPECT_THROW(Read(cmap), EndOfStreamException) << row.what;
    else
      EXPECT_THROW(Read(cmap), InvalidOperationException) << row.what;
  }
  // A count with the top bit set reads as no groups at all.
  Bytes negative;
  negative.U16(12).U16(0).U32(0).U32(0).U32(0x80000000);
  EXPECT_TRUE(Read(Cmap({{3, 10, negative}}))->Map().Empty());
}

TEST(CmapTable, ChoosesTheFirstWantedEncodingOfAReadFormat) {
  // Each readable subtable gives A its own glyph, 1 from format 4, 2 from format 12 and 3 from
  // format 0, so glyphOfA tells which one was chosen.
  Bytes four = Format4({{0x41, 0x41, 1 - 0x41, 0}, {0xFFFF, 0xFFFF, 1, 0}}, {});
  Bytes twelve = Format12({{0x41, 0x41, 2}});
  Bytes format0 = Bytes().U16(0).U16(262).U16(0).Zeros(0x41).U8(3).Zeros(256 - 0x42);
  Bytes format2 = Bytes().U16(2).U16(6).U16(0);
  struct Row {
    const char* what;
    std::vector<Encoded> subtables;
    std::int32_t glyphOfA;
    bool full, symbol;
  };
  // In the first three rows the wanted subtable comes second, so the choice must follow the
  // encoding and not the order of the records.
  std::vector<Row> rows = {
      {"full repertoire before BMP", {{3, 1, four}, {3, 10, twelve}}, 2, true, false},
      {"symbol before BMP", {{3, 1, twelve}, {3, 0, four}}, 1, false, true},
      {"Unicode BMP before Macintosh", {{1, 0, format0}, {0, 3, four}}, 1, false, false},
      {"an unread format is passed over", {{3, 1, format2}, {1, 0, format0}}, 3, false, false},
  };
  for (const auto& row : rows) {
    auto table = Read(Cmap(row.subtables));
    EXPECT_EQ(GlyphOf(*table, 0x41), row.glyphOfA) << row.what;
    EXPECT_EQ(dynamic_cast<CmapFullTable*>(table.get()) != nullptr, row.full) << row.what;
    EXPECT_EQ(table->IsSymbol(), row.symbol) << row.what;
    // A subtable of an unread format keeps its place in the list as a null entry, so callers must
    // check before they use one.
    ASSERT_EQ(table->Subtables().size(), row.subtables.size()) << row.what;
  }
  EXPECT_EQ(Read(Cmap({{3, 1, format2}, {1, 0, format0}}))->Subtables()[0], nullptr);
  // Format 12 is readable, but platform 0 with encoding 4 is not among the encodings chosen, and
  // format 2 is not read, so nothing is left to use.
  EXPECT_THROW(Read(Cmap({{0, 4, twelve}, {3, 1, format2}})), InvalidOperationException);
  EXPECT_THROW(Read(Bytes().U16(1).U16(0)), InvalidOperationException);
  EXPECT_THROW(Read(Bytes().U16(0).U16(1).U16(3).U16(1).U32(5000)), EndOfStreamException);
}

TEST(CmapWriter, FormatFourHeaderCountsTheClosingSegment) {
  CmapFormat4Subtable subtable(3, 1, 0, CodeMap::FromSortedEntries({{0x41, 5}, {0x42, 9}, {0x100, 2}}));
  Bytes expected;
  // Glyphs 5 and 9 do not follow each other, so 0x41 and 0x42 need segments of their own; with
  // 0x100 and the closing one that makes four. The search fields follow from that: 8, 2 and 0.
  // Each delta is glyph minus code modulo 65536: 5 - 0x41 is -60, or 0xFFC4.
  expected.U16(4).U16(16 + 8 * 4).U16(0).U16(8).U16(8).U16(2).U16(0);
  expected.U16s({0x41, 0x42, 0x100, 0xFFFF}).U16(0).U16s({0x41, 0x42, 0x100, 0xFFFF});
  expected.U16s({0xFFC4, 0xFFC7, 0xFF02, 1}).U16s({0, 0, 0, 0});
  EXPECT_EQ(CmapSubtable::ToBytes(subtable), expected.data);

  // A map holding 0xFFFF needs no closing segment of its own.
  CmapFormat4Subtable withLast(3, 1, 0, CodeMap::FromSortedEntries({{0x41, 5}, {0xFFFF, 3}}));
  EXPECT_EQ(CmapSubtable::ToBytes(withLast).size(), 16u + 8 * 2);
}

TEST(CmapWriter, FullRepertoireIsWrittenAsBmpFormatFourAndFormatTwelve) {
  // The two source subtables disagree on purpose: format 4 gives A glyph 0x42, format 12 gives it
  // 2. The written format 4 subtable must hold 2, since it is made from the chosen map, less the
  // codes above the BMP.
  auto table = Read(Cmap({{3, 1, Format4({{0x41, 0x42, 1, 0}, {0xFFFF, 0xFFFF, 1, 0}}, {})},
                          {3, 10, Format12({{0x41, 0x42, 2}, {0x1F600, 0x1F601, 7}})}}));
  auto back = ReadBack(*table);
  ASSERT_EQ(back->Subtables().size(), 2u);
  const CmapSubtable& bmp = *back->Subtables()[0];
  EXPECT_EQ(bmp.platformId, 3);
  EXPECT_EQ(bmp.encodingId, 1);
  EXPECT_NE(dynamic_cast<const CmapFormat4Subtable*>(&bmp), nullptr);
  EXPECT_EQ(bmp.Map(), CodeMap::FromSortedEntries({{0x41, 2}, {0x42, 3}}));
  const CmapSubtable& full = *back->Subtables()[1];
  EXPECT_EQ(full.encodingId, 10);
  EXPECT_NE(dynamic_cast<const CmapFormat12Subtable*>(&full), nullptr);
  EXPECT_EQ(back->Map(), table->Map());
}

TEST(CmapWriter, SymbolMapIsWrittenBackAsSymbol) {
  // 0xF020 + 0x1000 wraps to glyph 0x20, so the 224 codes map to glyphs 0x20 to 0xFF.
  auto table = Read(Cmap({{3, 0, Format4({{0xF020, 0xF0FF, 0x1000, 0}, {0xFFFF, 0xFFFF, 1, 0}}, {})}}));
  ASSERT_TRUE(table->IsSymbol());
  auto back = ReadBack(*table);
  EXPECT_TRUE(back->IsSymbol());
  EXPECT_EQ(back->Map(), table->Map());
  EXPECT_EQ(back->Map().Size(), 224u);
}

// One code in every other slot of the BMP: 8190 or more codes need more segments
// than format 4's 16-bit length can hold.
CodeMap SparseBmp(std::int32_t count) {
  std::vector<CodeMap::Entry> entries;
  // The gap between codes keeps any two from sharing a segment. The glyphs run from 1 to 1000 and
  // start again, never 0, so no code counts as missing.
  for (std::int32_t i = 0; i < count; ++i) entries.emplace_back(0x100 + 2 * i, 1 + i % 1000);
  return CodeMap::FromSortedEntries(std::move(entries));
}

TEST(CmapWriter, MapsTooLargeForFormatFourAreWrittenAsFormatTwelveOrRefused) {
  struct Row {
    std::int32_t codes;
    bool fitsFormat4;
  };
  // With the closing segment, 8188 codes make 8189 segments and 16 + 8 * 8189 = 65528 bytes,
  // within the 16-bit length. One code more makes 65536, one too many.
  for (const Row& row : std::vector<Row>{{8188, true}, {8189, false}, {20000, false}}) {
    CmapBmpTable bmp(3, 1, SparseBmp(row.codes), 0);
    auto back = ReadBack(bmp);
    ASSERT_EQ(back->Subtables().size(), 1u) << row.codes;
    EXPECT_EQ(back->Subtables()[0]->encodingId, row.fitsFormat4 ? 1 : 10) << row.codes;
    EXPECT_EQ(back->Map(), bmp.Map()) << row.codes;

    CmapFullTable full(SparseBmp(row.codes), 0);
    EXPECT_EQ(ReadBack(full)->Subtables().size(), row.fitsFormat4 ? 2u : 1u) << row.codes;

    // A symbol map has no format 12 form to fall back on, so the size that moves the other tables
    // to encoding 10 makes this one throw.
    CmapBmpTable symbol(3, 0, SparseBmp(row.codes), 0);
    if (row.fitsFormat4)
      EXPECT_TRUE(ReadBack(symbol)->IsSymbol());
    else
      EXPECT_THROW(SfntTable::ToBytes(symbol), InvalidOperationException) << row.codes;
  }
  // The change to format 12 is made by the table; a format 4 subtable written by itself can only
  // refuse.
  CmapFormat4Subtable direct(3, 1, 0, SparseBmp(9000));
  EXPECT_THROW(CmapSubtable::ToBytes(direct), InvalidOperationException);
}

}  // namespace
}  // namespace fonttest
