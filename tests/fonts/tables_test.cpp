// The table readers and writers on inputs built byte by byte for the cases real fonts
// rarely show: versions, limits, malformed counts and the written forms.
#include <gtest/gtest.h>

#include "byte_builder.h"
#include "fonts/sfnt/hdmx_table.h"
#include "fonts/sfnt/head_table.h"
#include "fonts/sfnt/kern_table.h"
#include "fonts/sfnt/maxp_table.h"
#include "fonts/sfnt/metrics_header_table.h"
#include "fonts/sfnt/metrics_table.h"
#include "fonts/sfnt/name_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/post_table.h"

namespace fonttest {
namespace {

using Bytes = torvi::testing::BigEndianBytes;

using namespace torvi;
using namespace torvi::fonts;

// Runs one table's reader over the bytes from position zero. The reader is local to the call, and
// auto returns the table by value, so the result outlives it. Tables whose Read needs a glyph
// count or a length as well are passed in as a lambda that supplies them.
template <class Read>
auto ReadFrom(const Bytes& bytes, Read read) {
  FontDataReader reader(bytes.data);
  return read(reader);
}

// Builds a full 54-byte head table with just the three fields that decide acceptance left open.
// The rest stay fixed so that a round trip can be compared byte for byte.
Bytes Head(std::uint32_t version, std::uint32_t magic, std::uint16_t unitsPerEm) {
  Bytes b;
  b.U32(version).U32(0x00015000).U32(0x12345678).U32(magic).U16(0x000B).U16(unitsPerEm);
  b.I64(3600000000).I64(-1).I16(-100).I16(-200).I16(1000).I16(900).U16(0x0003).U16(8).I16(2).I16(1).I16(0);
  return b;
}

TEST(HeadTable, AcceptsOnlyVersionOneTheMagicNumberAndAUsableEmSize) {
  struct Row {
    const char* what;
    Bytes bytes;
    // Each failure has its own exception type, so a row states which check must fire and not
    // merely that reading fails.
    enum { kOk, kNotSupported, kInvalid, kEnd } outcome;
  };
  // The em limits are inclusive: 16 and 16384 pass while their outer neighbours 15 and 16385
  // throw. The short row carries a good version and then ends before the magic number, so it has
  // to fail as end of data and not as an unsupported table.
  std::vector<Row> rows = {
      {"a normal head", Head(0x00010000, 0x5F0F3CF5, 2048), Row::kOk},
      {"the smallest em", Head(0x00010000, 0x5F0F3CF5, 16), Row::kOk},
      {"the largest em", Head(0x00010000, 0x5F0F3CF5, 16384), Row::kOk},
      {"version 2.0", Head(0x00020000, 0x5F0F3CF5, 2048), Row::kNotSupported},
      {"a wrong magic number", Head(0x00010000, 0x5F0F3CF6, 2048), Row::kNotSupported},
      {"unitsPerEm 0", Head(0x00010000, 0x5F0F3CF5, 0), Row::kInvalid},
      {"unitsPerEm 15", Head(0x00010000, 0x5F0F3CF5, 15), Row::kInvalid},
      {"unitsPerEm 16385", Head(0x00010000, 0x5F0F3CF5, 16385), Row::kInvalid},
      {"a head cut short", Bytes().U32(0x00010000).U32(0), Row::kEnd},
  };
  for (const auto& row : rows) {
    // The read is wrapped in a lambda so that it runs inside the EXPECT macro, where a thrown
    // exception can be matched against the row's outcome.
    auto read = [&] { return ReadFrom(row.bytes, HeadTable::Read); };
    switch (row.outcome) {
      case Row::kOk: EXPECT_EQ(SfntTable::ToBytes(read()), row.bytes.data) << row.what; break;
      case Row::kNotSupported: EXPECT_THROW(read(), NotSupportedException) << row.what; break;
      case Row::kInvalid: EXPECT_THROW(read(), InvalidOperationException) << row.what; break;
      case Row::kEnd: EXPECT_THROW(read(), EndOfStreamException) << row.what; break;
    }
  }
  HeadTable head = ReadFrom(Head(0x00010000, 0x5F0F3CF5, 2048), HeadTable::Read);
  // Head writes 0x0003 for the style field, with bold and italic both set.
  EXPECT_EQ(head.StyleBits(), 3);
  // 3600000000 does not fit a signed 32-bit integer, and -1 below would turn into a large positive
  // number if read as unsigned. Together they pin both dates to signed 64-bit values.
  EXPECT_EQ(head.created, 3600000000);
  EXPECT_EQ(head.modified, -1);
}

// The 36-byte layout that hhea and vhea share. The metric count comes last, so reading 1234 back
// shows that the fields before it, including the five zero words, were stepped over at the right
// widths.
Bytes MetricsHeader(std::uint32_t version) {
  Bytes b;
  b.U32(version).I16(1900).I16(-500).I16(67).U16(2400).I16(-1000).I16(-900).I16(2300).I16(1).I16(0).I16(0);
  return b.U16s({0, 0, 0, 0, 0}).U16(1234);
}

TEST(MetricsHeaderTable, HheaAndVheaAcceptTheirVersions) {
  struct Row {
    std::uint32_t version;
    bool hhea, vhea;
  };
  // hhea's version is a Fixed of which only the integer part counts; vhea's is raw.
  for (const Row& row : std::vector<Row>{{0x00010000, true, true},
                                         {0x00011000, true, true},
                                         {0x00010001, true, true},
                                         {0x00018000, true, false},
                                         {0x00020000, false, false},
                                         {0x00005000, false, false}}) {
    Bytes bytes = MetricsHeader(row.version);
    if (row.hhea) {
      HheaTable hhea = ReadFrom(bytes, HheaTable::Read);
      EXPECT_EQ(hhea.numberOfHMetrics, 1234);
      EXPECT_EQ(hhea.advanceWidthMax, 2400);
      // hhea writes its version back as exactly 1.0 whatever minor part was read: 0x00011000 goes
      // in and 0x00010000 comes out. The expectation is therefore built from the normal version
      // and not from the input bytes.
      EXPECT_EQ(SfntTable::ToBytes(hhea), MetricsHeader(0x00010000).data);
    } else {
      EXPECT_THROW(ReadFrom(bytes, HheaTable::Read), NotSupportedException) << std::hex << row.version;
    }
    if (row.vhea) {
      // vhea keeps the raw version, so 0x00010001 must come back unchanged and the input itself is
      // the expected output.
      EXPECT_EQ(SfntTable::ToBytes(ReadFrom(bytes, VheaTable::Read)), bytes.data);
    } else {
      EXPECT_THROW(ReadFrom(bytes, VheaTable::Read), NotSupportedException) << std::hex << row.version;
    }
  }
}

TEST(MaxpTable, WritesBackTheLengthOfItsVersion) {
  // Version 0.5 is just the version and the glyph count, six bytes. Writing it must not append the
  // thirteen limits that version 1.0 carries.
  Bytes half = Bytes().U32(0x00005000).U16(77);
  MaxpTable cff = ReadFrom(half, MaxpTable::Read);
  EXPECT_EQ(cff.numGlyphs, 77);
  EXPECT_EQ(SfntTable::ToBytes(cff), half.data);

  Bytes full = Bytes().U32(0x00010000).U16(300).U16s({1, 2, 3, 4, 2, 6, 7, 8, 9, 10, 11, 12, 13});
  MaxpTable tt = ReadFrom(full, MaxpTable::Read);
  // The last of the thirteen values, so it is right only if the twelve before it were read at two
  // bytes each.
  EXPECT_EQ(tt.maxComponentDepth, 13);
  EXPECT_EQ(SfntTable::ToBytes(tt), full.data);

  // 0x00007000 lies between the two accepted versions and is refused, not treated as the nearer
  // one.
  EXPECT_THROW(ReadFrom(Bytes().U32(0x00007000).U16(3), MaxpTable::Read), NotSupportedException);
}

// An OS/2 table of the given version with distinct values in every field.
Bytes Os2(std::uint16_t version, std::uint16_t fsSelection, std::uint16_t winAscent, std::uint16_t winDescent) {
  Bytes b;
  b.U16(version).I16(500).U16(400).U16(5).U16(8);
  for (int v = 1; v <= 10; ++v) b.I16(v * 10);
  b.I16(0x0805);                          // sFamilyClass: class 8, subclass 5
  for (int v = 1; v <= 10; ++v) b.U8(v);  // PANOSE
  b.U32(0x80000001).U32(2).U32(3).U32(4).Tag("TEST");
  b.U16(fsSelection).U16(0x20).U16(0xFFFD).I16(800).I16(-200).I16(90).U16(winAscent).U16(winDescent);
  // Later versions append fields to the same 78-byte start: the two code page words bring it to 86
  // bytes, five more fields to 96, and the version 5 pair to 100. The written lengths expected in
  // the tests follow from these steps.
  if (version >= 1) b.U32(0x20000001).U32(0x80000000);
  if (version >= 2) b.I16(520).I16(700).U16(0).U16(32).U16(3);
  if (version >= 5) b.U16(10).U16(20);
  return b;
}

TEST(Os2Table, ReadsTheFieldsOfItsVersion) {
  Os2Table v0 = ReadFrom(Os2(0, 0x40, 900, 300), Os2Table::Read);
  // Fields that version 0 lacks must hold zero after reading, not leftover or guessed values.
  EXPECT_EQ(v0.codePageRanges, CodePageRangeBits{});
  EXPECT_EQ(v0.sxHeight, 0);
  EXPECT_EQ(v0.sCapHeight, 0);
  // The two bytes are stored low byte first: 0x0805 becomes {5, 8}, the subclass and then the
  // class.
  EXPECT_EQ(v0.familyClass, (std::array<std::uint8_t, 2>{5, 8}));
  EXPECT_EQ(SfntTable::ToBytes(v0).size(), 78u);

  Os2Table v4 = ReadFrom(Os2(4, 0x40, 40000, 300), Os2Table::Read);
  EXPECT_EQ(v4.usWinAscent, 40000);  // unsigned: a large ascent stays positive
  EXPECT_EQ(v4.sCapHeight, 700);
  EXPECT_EQ(v4.codePageRanges.words[1], 0x80000000u);
  EXPECT_EQ(v4.unicodeRanges, (UnicodeRangeBits{{0x80000001, 2, 3, 4}}));
  EXPECT_EQ(SfntTable::ToBytes(v4), Os2(4, 0x40, 40000, 300).data);

  // With the ascent and the descent both zero the table is refused. A descent of 1 is enough to
  // make the otherwise identical table readable.
  EXPECT_THROW(ReadFrom(Os2(3, 0, 0, 0), Os2Table::Read), InvalidOperationException);
  EXPECT_NO_THROW(ReadFrom(Os2(3, 0, 0, 1), Os2Table::Read));
}

TEST(Os2Table, WrittenFormCarriesTheVersionOfItsLength) {
  struct Row {
    std::uint16_t version, fsSelection;
    std::uint16_t writtenVersion, writtenFsSelection;
    std::size_t writtenLength;
  };
  // Versions 2 and 3 move to 4 when a bit from 6 up is set, since version 4 is the first to define
  // bits 7 and up. Versions 0 and 1 keep their version and lose those bits: 0x0041 becomes 0x0001.
  // Version 5 drops to 4, which shortens it from 100 to 96 bytes.
  for (const Row& row : std::vector<Row>{
           {0, 0x0040, 0, 0x0000, 78},  // bits 6 and up are unknown before version 4
           {1, 0x0041, 1, 0x0001, 86},
           {1, 0x0021, 1, 0x0021, 86},  // nothing from bit 6 up: unchanged
           {2, 0x0080, 4, 0x0080, 96},
           {3, 0x0040, 4, 0x0040, 96},
           {3, 0x0020, 3, 0x0020, 96},
           {5, 0x0000, 4, 0x0000, 96},  // the version-5 fields are not written
       }) {
    Os2Table os2 = ReadFrom(Os2(row.version, row.fsSelection, 900, 300), Os2Table::Read);
    // Normalizing edits the table in place and has to come before ToBytes, which then writes the
    // adjusted version and flags.
    os2.NormalizeForWriting();
    auto written = SfntTable::ToBytes(os2);
    ASSERT_EQ(written.size(), row.writtenLength) << row.version;
    // The output is read again, so the checks below cover what is really in the bytes and not just
    // the fields of the object in memory.
    Os2Table back = ReadFrom(Bytes().Raw(written), Os2Table::Read);
    EXPECT_EQ(back.version, row.writtenVersion) << row.version;
    EXPECT_EQ(back.fsSelection, row.writtenFsSelection) << row.version;
  }
}

TEST(MetricsTable, GlyphsPastTheLongMetricsShareTheLastAdvance) {
  Bytes bytes = Bytes().I16(500).I16(10).I16(-600).I16(-20).I16(30).I16(40);
  // Two full metrics for four glyphs: the first eight bytes are advance and side bearing pairs,
  // and the last four are bare side bearings for glyphs 2 and 3.
  HmtxTable hmtx = ReadFrom(bytes, [](FontDataReader& r) { return HmtxTable::Read(r, 2, 4); });
  struct Row {
    std::int32_t glyph;
    std::int16_t advance, sideBearing;
  };
  for (const Row& row : std::vector<Row>{{0, 500, 10}, {1, -600, -20}, {2, -600, 30}, {3, -600, 40}}) {
    std::int32_t metric = hmtx.GetMetric(row.glyph);
    // A metric packs the advance in the low 16 bits and the side bearing in the high 16. The cast
    // back to 16 bits restores the sign: for glyph 1 the low half is 0xFDA8, which is -600.
    EXPECT_EQ(static_cast<std::int16_t>(metric & 0xFFFF), row.advance) << row.glyph;
    EXPECT_EQ(static_cast<std::int16_t>(metric >> 16), row.sideBearing) << row.glyph;
  }
  EXPECT_THROW(hmtx.GetMetric(4), IndexOutOfRangeException);
  EXPECT_THROW(hmtx.GetMetric(-1), IndexOutOfRangeException);

  // More metrics than glyphs is an error for hmtx, but vmtx accepts the same bytes as three full
  // pairs with nothing trailing.
  EXPECT_THROW(ReadFrom(bytes, [](FontDataReader& r) { return HmtxTable::Read(r, 3, 2); }), InvalidOperationException);
  VmtxTable vmtx = ReadFrom(bytes, [](FontDataReader& r) { return VmtxTable::Read(r, 3, 2); });
  EXPECT_TRUE(vmtx.TrailingSideBearings().empty());
  // 60000 glyphs with two full metrics call for 59998 trailing side bearings, and the data has
  // two.
  EXPECT_THROW(ReadFrom(bytes, [](FontDataReader& r) { return HmtxTable::Read(r, 2, 60000); }), EndOfStreamException);
}

// A post table of version 2.0 over the given name indices and custom names.
Bytes Post2(std::initializer_list<std::uint32_t> indices, std::initializer_list<std::string_view> names) {
  Bytes b;
  b.U32(0x00020000).U32(0xFFF48000).I16(-100).I16(50).U32(0).U32(1).U32(2).U32(3).U32(4);
  b.U16(static_cast<std::uint32_t>(indices.size())).U16s(indices);
  for (auto name : names) b.U8(static_cast<std::uint32_t>(name.size())).Tag(name);
  return b;
}

// The table's length is passed along because the name list has no count: the reader can tell where
// it stops only from the table's end.
PostTable ReadPost(const Bytes& bytes) {
  return ReadFrom(bytes,
                  [&](FontDataReader& r) { return PostTable::Read(r, static_cast<std::uint32_t>(bytes.Size())); });
}

TEST(PostTable, CustomNamesRoundTripAndSubsetKeepsSharedNamesPerGlyph) {
  Bytes bytes = Post2({0, 258, 3, 259, 258, 40000}, {"alpha", "beta"});
  PostTable post = ReadPost(bytes);
  EXPECT_EQ(post.names, (std::vector<std::u16string>{u"alpha", u"beta"}));
  // Index 40000 has no name, yet it must survive an ordinary round trip. It is replaced only when
  // the table is prepared for a subset.
  EXPECT_EQ(SfntTable::ToBytes(post), bytes.data);

  // Glyphs 1 and 4 both use "alpha"; kept, each lists it anew, in ascending old id.
  // Glyph 5's index has no name behind it and becomes .notdef.
  post.PrepareForSubset({{0, 0}, {1, 1}, {4, 2}, {5, 3}, {3, 4}});
  EXPECT_EQ(post.glyphNameIndex, (std::vector<std::int32_t>{0, 258, 260, 0, 259}));
  EXPECT_EQ(post.names, (std::vector<std::u16string>{u"alpha", u"beta", u"alpha"}));
  EXPECT_EQ(post.numGlyphs, 5);
  // Post2 wrote 4 here. The memory figure described the full font, so subsetting clears it.
  EXPECT_EQ(post.maxMemType1, 0u);
  // New id 7 does not fit a subset of one glyph.
  EXPECT_THROW(post.PrepareForSubset({{0, 7}}), ArgumentOutOfRangeException);
}

TEST(PostTable, NamesPastIndex32767AreKept) {
  // Fonts with more than 32768 glyphs address their last names with such indices.
  std::vector<std::uint32_t> indices;
  Bytes b;
  // One glyph with index 33028, which selects custom name 32770. Held in a signed 16-bit field it
  // would turn into -32508 and lose its name.
  b.U32(0x00020000).U32(0).I16(0).I16(0).U32(0).U32(0).U32(0).U32(0).U32(0).U16(1).U16(258 + 32770);
  // The bound is inclusive, giving 32771 names, so that name 32770 exists.
  for (int i = 0; i <= 32770; ++i) b.U8(1).Tag("n");
  PostTable post = ReadPost(b);
  EXPECT_EQ(post.names.size(), 32771u);
  EXPECT_EQ(SfntTable::ToBytes(post), b.data);
}

TEST(PostTable, VersionsAndNameLimits) {
  Bytes version3 = Bytes().U32(0x00030000).U32(0).I16(-100).I16(50).U32(1).U32(0).U32(0).U32(0).U32(0);
  PostTable three = ReadPost(version3);
  EXPECT_EQ(SfntTable::ToBytes(three), version3.data);
  // Version 3 stores no names, so subsetting must leave the index list empty and not make one up.
  three.PrepareForSubset({{0, 0}});
  EXPECT_EQ(three.glyphNameIndex.size(), 0u);

  Bytes version25 = Bytes().U32(0x00025000).U32(0).I16(0).I16(0).U32(0).U32(0).U32(0).U32(0).U32(0);
  EXPECT_THROW(ReadPost(version25), InvalidOperationException);

  // The names stop at the table's end even when the indices promise more.
  Bytes shortNames = Post2({300}, {"only"});
  EXPECT_EQ(ReadPost(shortNames).names.size(), 1u);

  PostTable post = ReadPost(Post2({258}, {"x"}));
  // A name's length is written in one byte, so 255 characters is the most it can express; 256 has
  // to throw and not wrap to 0.
  post.names[0] = std::u16string(256, u'a');
  EXPECT_THROW(SfntTable::ToBytes(post), InvalidOperationException);
}

// A format 0 subtable: seven 16-bit header words, 14 bytes, then 6 bytes for each pair of left
// glyph, right glyph and signed value. The three search words stay zero, so these tests also
// require that pairs are found without them.
Bytes KernSubtable(std::uint16_t coverage, std::initializer_list<std::array<std::int32_t, 3>> pairs) {
  Bytes b;
  b.U16(0).U16(static_cast<std::uint32_t>(14 + 6 * pairs.size())).U16(coverage);
  b.U16(static_cast<std::uint32_t>(pairs.size())).U16s({0, 0, 0});
  for (const auto& p : pairs) b.U16(static_cast<std::uint32_t>(p[0])).U16(static_cast<std::uint32_t>(p[1])).I16(p[2]);
  return b;
}

TEST(KernPairs, ReadsHorizontalFormatZeroSubtablesOnly) {
  Bytes kern = Bytes().U16(0).U16(4);
  kern.Raw(KernSubtable(0x0001, {{{36, 57, -80}}, {{36, 58, -40}}}).data);
  kern.Raw(KernSubtable(0x0005, {{{36, 59, -99}}}).data);               // cross-stream: ignored
  kern.Raw(KernSubtable(0x0003, {{{36, 60, -99}}}).data);               // minimum values: ignored
  kern.Raw(KernSubtable(0x0001, {{{36, 57, -70}}, {{1, 2, 3}}}).data);  // a later pair replaces
  KernPairs pairs = ReadFrom(kern, KernPairs::Read);
  // Five pairs are written in all. Two sit in ignored subtables and one repeats (36, 57), which
  // leaves the distinct pairs of the two plain horizontal subtables.
  EXPECT_EQ(pairs.Pairs().size(), 3u);
  EXPECT_EQ(pairs.Get(36, 57), -70);
  EXPECT_EQ(pairs.Get(36, 58), -40);
  EXPECT_EQ(pairs.Get(1, 2), 3);
  EXPECT_EQ(pairs.Get(36, 59), 0);
  // Order matters within a pair: (36, 57) has a value, (57, 36) has none and reads as 0.
  EXPECT_EQ(pairs.Get(57, 36), 0);
}

TEST(KernPairs, LengthsThatDoNotMoveForwardEndTheTable) {
  // 65535 subtables of length 0 at one place: re-reading it 65535 times is what a
  // length-trusting reader would do.
  Bytes zero = Bytes().U16(0).U16(0xFFFF).U16(0).U16(0).U16(0x0001).U16(1).U16s({0, 0, 0}).U16(1).U16(2).I16(5);
  KernPairs pairs = ReadFrom(zero, KernPairs::Read);
  // The pair (1, 2) is present in the data, but a subtable of length 0 ends the table before its
  // pairs are taken.
  EXPECT_TRUE(pairs.Pairs().empty());

  // A length of 6 points back into the pairs; the next subtable starts after them.
  Bytes small = Bytes().U16(0).U16(2).U16(0).U16(6).U16(0x0001).U16(1).U16s({0, 0, 0}).U16(1).U16(2).I16(5);
  small.Raw(KernSubtable(0x0001, {{{3, 4, -6}}}).data);
  KernPairs both = ReadFrom(small, KernPairs::Read);
  EXPECT_EQ(both.Get(1, 2), 5);
  EXPECT_EQ(both.Get(3, 4), -6);

  // 60000 pairs would need 360000 bytes and none follow the header. Here the pair count is at
  // fault, not the length, and the result is an exception instead of an early end.
  Bytes tooMany = Bytes().U16(0).U16(1).U16(0).U16(14).U16(0x0001).U16(60000).U16s({0, 0, 0});
  EXPECT_THROW(ReadFrom(tooMany, KernPairs::Read), EndOfStreamException);
}

TEST(HdmxTable, RecordsAreSizedByTheGlyphCount) {
  // Three glyphs: records of 2 + 3 bytes, padded to 8.
  Bytes hdmx =
      Bytes().U16(0).I16(2).U32(8).U8(12).U8(9).U8(5).U8(9).U8(7).Zeros(3).U8(16).U8(12).U8(7).U8(12).U8(9).Zeros(3);
  HdmxTable table = ReadFrom(hdmx, [](FontDataReader& r) { return HdmxTable::Read(r, 3); });
  ASSERT_EQ(table.records.size(), 2u);
  EXPECT_EQ(table.records[1].widths, (std::vector<std::uint8_t>{7, 12, 9}));
  EXPECT_EQ(SfntTable::ToBytes(table), hdmx.data);

  struct Row {
    const char* what;
    Bytes bytes;
    std::uint32_t glyphs;
    bool endOfData;
  };
  // The first row's record size of 4 is below the 5 bytes that three glyphs need. The last row's
  // size is large enough for its glyphs, so the fault shows only when 30000 records of 70000 bytes
  // are set against the 8 bytes present.
  std::vector<Row> rows = {
      {"records shorter than the glyph count + 2", Bytes().U16(0).I16(1).U32(4).Zeros(4), 3, false},
      {"a negative record count", Bytes().U16(0).I16(-1).U32(8), 3, false},
      {"more records than the data holds", Bytes().U16(0).I16(30000).U32(70000).Zeros(8), 3, true},
  };
  for (const auto& row : rows) {
    auto read = [&] { return ReadFrom(row.bytes, [&](FontDataReader& r) { return HdmxTable::Read(r, row.glyphs); }); };
    if (row.endOfData)
      EXPECT_THROW(read(), EndOfStreamException) << row.what;
    else
      EXPECT_THROW(read(), InvalidOperationException) << row.what;
  }
  // Seven widths need 2 + 7 = 9 bytes, more than the record size of 8 read earlier, so writing
  // must refuse.
  table.records[0].widths.resize(7);
  EXPECT_THROW(SfntTable::ToBytes(table), InvalidOperationException);
}

struct NameRecord {
  std::uint16_t platform, encoding, language, nameId;
  std::vector<std::uint8_t> bytes;
};

// Strings start at 6 + 12 x count, right after the records, and each record's offset counts from
// there. The strings are appended in record order, which is what makes the running offset correct.
Bytes NameTableOf(const std::vector<NameRecord>& records) {
  Bytes b;
  b.U16(0).U16(static_cast<std::uint32_t>(records.size())).U16(static_cast<std::uint32_t>(6 + 12 * records.size()));
  std::uint32_t offset = 0;
  for (const auto& r : records) {
    b.U16(r.platform)
        .U16(r.encoding)
        .U16(r.language)
        .U16(r.nameId)
        .U16(static_cast<std::uint32_t>(r.bytes.size()))
        .U16(offset);
    offset += static_cast<std::uint32_t>(r.bytes.size());
  }
  for (const auto& r : records) b.Raw(r.bytes);
  return b;
}

std::vector<std::uint8_t> Utf16Be(std::u16string_view text) {
  Bytes b;
  for (char16_t c : text) b.U16(c);
  return b.data;
}

TEST(NameTable, DecodesKeptNamesAndPrefersEnglishWindowsNames) {
  NameTable names = ReadFrom(NameTableOf({
                                 {1, 0, 0, 1, Bytes().Tag("Mac Family").data},
                                 {3, 1, 0x0407, 1, Utf16Be(u"Familie")},
                                 {3, 1, 0x0409, 1, Utf16Be(u"Family")},
                                 {3, 2, 0x0409, 4, Utf16Be(u"Skipped: encoding 2")},
                                 {3, 1, 0x0409, 4, Utf16Be(u"")},
                                 {1, 0, 0, 4, Bytes().Tag("Caf").U8(0x80).data},  // 0x80 is the euro sign in 1252
                                 {0, 3, 0, 6, Utf16Be(u"Uni-PS")},
                                 {3, 10, 0x0409, 5, Utf16Be(u"Version 1")},
                                 {1, 0, 0, 5, Bytes().Tag("Version 2").data},
                                 {3, 1, 0x0407, 1, Utf16Be(u"Familie neu")},
                                 {3, 1, 0x0409, 3, Utf16Be(u"unique id: not kept")},
                             }),
                             NameTable::Read);
  // Four usable records carry name 1. The Windows record in language 0x0409 wins over the
  // Macintosh one and over German, though both come earlier.
  EXPECT_EQ(names.GetName(1), u"Family");
  // The second 0x0407 record replaced the first, so "Familie" is gone and one entry per language
  // remains.
  EXPECT_EQ(names.GetAllNames(*names.GetGroup(3), 1), (std::vector<std::u16string>{u"Familie neu", u"Family"}));
  // The Windows record with encoding 2 is not used, and the name comes from the Macintosh record.
  EXPECT_EQ(names.GetName(4), u"Caf\u20AC");
  EXPECT_EQ(names.GetName(6), u"Uni-PS");
  EXPECT_EQ(names.GetName(3), std::nullopt);
  EXPECT_EQ(names.GetName(2), std::nullopt);
  EXPECT_THROW(names.GetNameOrThrow(2), InvalidOperationException);
  // The Macintosh text is returned although a Windows record with encoding 10 holds "Version 1"
  // for the same name id.
  EXPECT_EQ(names.VersionString(), u"Version 2");
  EXPECT_EQ(names.GetGroup(2), nullptr);
  EXPECT_EQ(names.GetGroup(1)->GetPreferredName(1), u"Mac Family");
}

TEST(NameTable, MalformedTablesFail) {
  // Three separate failures: format 1 is refused outright, 5000 records run past a six-byte table,
  // and the last table has a complete record whose 200-byte string is absent.
  EXPECT_THROW(ReadFrom(Bytes().U16(1).U16(0).U16(6), NameTable::Read), InvalidOperationException);
  EXPECT_THROW(ReadFrom(Bytes().U16(0).U16(5000).U16(6), NameTable::Read), EndOfStreamException);
  Bytes pastEnd = Bytes().U16(0).U16(1).U16(18).U16s({3, 1, 0x409, 1, 200, 0});
  EXPECT_THROW(ReadFrom(pastEnd, NameTable::Read), EndOfStreamException);
}

}  // namespace
}  // namespace fonttest
