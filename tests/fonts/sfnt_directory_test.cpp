// The directory, the collection header, checksums, the table-set writer and the
// readers beneath them.
#include <gtest/gtest.h>

#include "byte_builder.h"
#include "font_corpus.h"
#include "fonts/sfnt/big_endian_binary_reader.h"
#include "fonts/sfnt/sfnt_directory.h"
#include "fonts/sfnt/sfnt_read_helpers.h"
#include "fonts/sfnt/sfnt_writer.h"

namespace fonttest {
namespace {

using Bytes = torvi::testing::BigEndianBytes;

using namespace torvi;
using namespace torvi::fonts;

// An offset table and records; the tables themselves are not needed by the directory.
Bytes Directory(std::uint32_t version, std::initializer_list<std::string_view> tags) {
  // Lays out 12 bytes of offset table and then one 16-byte record per tag, in the order given. The
  // three search fields and each record's checksum, offset and length stay zero, so tests that
  // expect TryRead to succeed on this data also show that those values are not checked while the
  // directory is read.
  Bytes b;
  b.U32(version).U16(static_cast<std::uint32_t>(tags.size())).U16s({0, 0, 0});
  for (auto tag : tags) b.Tag(tag).U32(0).U32(0).U32(0);
  return b;
}

// The values follow the largest power of two not above the table count: searchRange is 16 times
// that power, entrySelector its base-2 logarithm, and rangeShift what is left of 16 * numTables.
// For 12 tables the power is 8, giving 128, 3 and 192 - 128 = 64. Exact powers leave a shift of 0.
TEST(SfntOffsetTable, SearchValuesFollowTheTableCount) {
  struct Row {
    std::uint16_t numTables, searchRange, entrySelector, rangeShift;
  };
  for (const Row& row : std::vector<Row>{{1, 16, 0, 0},
                                         {2, 32, 1, 0},
                                         {4, 64, 2, 0},
                                         {5, 64, 2, 16},
                                         {8, 128, 3, 0},
                                         {9, 128, 3, 16},
                                         {12, 128, 3, 64},
                                         {16, 256, 4, 0}}) {
    auto values = SfntOffsetTable::ComputeSearchValues(row.numTables);
    EXPECT_EQ(values.searchRange, row.searchRange) << row.numTables;
    EXPECT_EQ(values.entrySelector, row.entrySelector) << row.numTables;
    EXPECT_EQ(values.rangeShift, row.rangeShift) << row.numTables;
  }
}

TEST(SfntDirectory, DataThatIsNotAFontIsRefusedNotMisread) {
  struct Row {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The collection row holds a well-formed header with one font at offset 12, and the last row has
  // a valid version but a count of zero, so each is refused for that one property and not for
  // being cut short.
  std::vector<Row> rows = {
      {"empty", {}},
      {"three bytes", {0, 1, 0}},
      {"Apple's own sfnt version", Directory(0x74727565, {"head"}).data},
      {"version 2", Directory(0x00020000, {"head"}).data},
      {"a collection", Bytes().Tag("ttcf").U32(0x00010000).U32(1).U32(12).data},
      {"no tables", Directory(0x00010000, {}).data},
  };
  for (const auto& row : rows) {
    SfntDirectory directory(row.bytes);
    EXPECT_FALSE(directory.TryRead()) << row.what;
    // A second directory, so that Read starts at the beginning of the data and not wherever
    // TryRead left the reader. The two differ in how they report the same refusal: one returns
    // false, the other throws.
    SfntDirectory again(row.bytes);
    EXPECT_THROW(again.Read(), InvalidOperationException) << row.what;
  }
}

TEST(SfntDirectory, ReadsBothOutlineFlavoursWithTagsInOrdinalOrder) {
  // 0x00010000 marks TrueType outlines and 0x4F54544F spells "OTTO", the version of fonts with CFF
  // outlines.
  for (std::uint32_t version : {0x00010000u, 0x4F54544Fu}) {
    auto bytes = Directory(version, {"post", "OS/2", "cvt ", "cmap", "DSIG"}).data;
    SfntDirectory directory(bytes);
    ASSERT_TRUE(directory.TryRead());
    EXPECT_EQ(directory.OffsetTable().sfntVersion, version);
    std::vector<std::u16string> tags;
    for (const auto& [tag, record] : directory.Records()) tags.push_back(tag);
    // Ordinal order compares code units, so capitals come before small letters whatever order the
    // file lists them in: "OS/2" precedes "cmap". A locale-aware comparison would give another
    // order.
    EXPECT_EQ(tags, (std::vector<std::u16string>{u"DSIG", u"OS/2", u"cmap", u"cvt ", u"post"}));
    EXPECT_TRUE(directory.HasTable(u"cvt "));
    // Looking up an absent tag yields null, while SeekTable and ReadTableBytes throw for one.
    EXPECT_EQ(directory.GetRecord(u"glyf"), nullptr);
  }
}

TEST(SfntDirectory, BrokenDirectoriesFailWithTheirOwnError) {
  auto repeated = Directory(0x00010000, {"head", "name", "head"}).data;
  SfntDirectory withRepeat(repeated);
  // Even TryRead throws here. Its false result is for data that is not a single font at all; a
  // font whose directory contradicts itself is an error.
  EXPECT_THROW(withRepeat.TryRead(), ArgumentException);

  // 200 tables announced, one record present: nothing may be read past the end.
  auto truncated = Bytes().U32(0x00010000).U16(200).U16s({0, 0, 0}).Tag("head").U32(0).U32(0).U32(0).data;
  SfntDirectory cut(truncated);
  EXPECT_THROW(cut.TryRead(), EndOfStreamException);
}

TEST(SfntDirectory, MissingTablesAndTablesPastTheEndAreErrors) {
  // One table claiming 100 bytes at offset 28, where only 4 remain.
  auto bytes = Bytes().U32(0x00010000).U16(1).U16s({16, 0, 0}).Tag("head").U32(0).U32(28).U32(100).U32(7).data;
  SfntDirectory directory(bytes);
  // The directory reads successfully although its record reaches past the data: the range is only
  // enforced once the table's bytes are asked for.
  ASSERT_TRUE(directory.TryRead());
  // Caught by hand because the message matters too: it has to name the missing table.
  try {
    directory.SeekTable(u"glyf");
    FAIL() << "no error";
  } catch (const InvalidOperationException& e) {
    EXPECT_NE(std::string(e.what()).find("glyf"), std::string::npos) << e.what();
  }
  EXPECT_THROW(directory.ReadTableBytes(u"loca"), InvalidOperationException);
  // The record exists this time, so the failure is of another type than for an absent table: the
  // data ends before the 100 bytes do.
  EXPECT_THROW(directory.ReadTableBytes(u"head"), EndOfStreamException);
}

// The checksum is the sum of the table's big-endian 32-bit words, with a short last word filled up
// on the right. The five-byte row gives 0x00000001 + 0xAB000000 = 0xAB000001; an empty table sums
// to 0.
TEST(SfntTableRecord, ChecksumCompletesTheLastWordWithZeros) {
  struct Row {
    std::vector<std::uint8_t> bytes;
    std::uint32_t checksum;
  };
  std::vector<Row> rows = {
      {{}, 0},
      {{0x12}, 0x12000000},
      {{0x12, 0x34, 0x56}, 0x12345600},
      {{0x12, 0x34, 0x56, 0x78}, 0x12345678},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x02}, 0x00000001},  // wraps modulo 2^32
      {{0x00, 0x00, 0x00, 0x01, 0xAB}, 0xAB000001},
  };
  for (const auto& row : rows)
    EXPECT_EQ(SfntTableRecord::ComputeChecksum(row.bytes, 0, row.bytes.size()), row.checksum) << row.bytes.size();
}

TEST(SfntWriter, PadsEveryTableToFourBytesAndRecordsTrueLengths) {
  // Tables are added in reverse tag order with lengths 3, 2 and 1, so the offsets below show that
  // both the records and the table data are laid out by tag and not by order of adding.
  SfntWriter writer;
  writer.AddTable(u"ccc ", {0xC1, 0xC2, 0xC3});
  writer.AddTable(u"bbbb", {0xB1, 0xB2});
  writer.AddTable(u"aaaa", {0xA1});
  auto font = writer.ToBytes();
  SfntDirectory directory(font);
  ASSERT_TRUE(directory.TryRead());

  struct Row {
    const char16_t* tag;
    std::uint32_t offset, length, checksum;
  };
  // 12-byte offset table + 3 records of 16 bytes = 60: the first table's offset.
  for (const Row& row :
       std::vector<Row>{{u"aaaa", 60, 1, 0xA1000000}, {u"bbbb", 64, 2, 0xB1B20000}, {u"ccc ", 68, 3, 0xC1C2C300}}) {
    const SfntTableRecord* record = directory.GetRecord(row.tag);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->offset, row.offset);
    // The recorded length leaves out the padding, although the next offset counts it: "aaaa" is 1
    // byte long, yet "bbbb" starts 4 bytes later.
    EXPECT_EQ(record->length, row.length);
    EXPECT_EQ(record->checkSum, row.checksum);
  }
  // 60 + 3 * 4: the last table is padded as well.
  EXPECT_EQ(font.size(), 72u);
  EXPECT_EQ(std::vector<std::uint8_t>(font.begin() + 60, font.end()),
            (std::vector<std::uint8_t>{0xA1, 0, 0, 0, 0xB1, 0xB2, 0, 0, 0xC1, 0xC2, 0xC3, 0}));
  // Three tables give a search range of 32, a selector of 1 and a shift of 48 - 32 = 16, so the
  // writer fills in the search fields itself.
  auto search = SfntOffsetTable::ComputeSearchValues(3);
  EXPECT_EQ(Bytes().U32(0x00010000).U16(3).U16s({search.searchRange, search.entrySelector, search.rangeShift}).data,
            std::vector<std::uint8_t>(font.begin(), font.begin() + 12));
}

TEST(SfntWriter, WritesRecordsInOrdinalTagOrder) {
  SfntWriter writer;
  writer.SetVersion(0x4F54544F);
  // "cvt " and "cvta" differ only in the last character. The space is 0x20 and sorts before the
  // letter, so the order holds only if the trailing space takes part in the comparison.
  for (const char16_t* tag : {u"cvta", u"cvt ", u"head", u"OS/2", u"GSUB", u"cmap"}) writer.AddTable(tag, {1, 2, 3, 4});
  auto font = writer.ToBytes();
  EXPECT_EQ(Bytes().Tag("OTTO").data, std::vector<std::uint8_t>(font.begin(), font.begin() + 4));
  std::string order;
  // Record i starts at 12 + 16 * i and its first four bytes are the tag.
  for (std::size_t i = 0; i < 6; ++i)
    order.append(font.begin() + 12 + 16 * i, font.begin() + 16 + 16 * i).push_back('|');
  EXPECT_EQ(order, "GSUB|OS/2|cmap|cvt |cvta|head|");
}

TEST(SfntWriter, HeadChecksumLeavesOutTheAdjustment) {
  std::vector<std::uint8_t> head(54, 0);
  head[3] = 1;                                     // version word 0x00000001
  head[8] = head[9] = head[10] = head[11] = 0xAA;  // checkSumAdjustment
  SfntWriter writer;
  writer.AddTable(u"head", head);
  // The same bytes under another tag serve as the control: there the four 0xAA bytes are summed,
  // giving 1 + 0xAAAAAAAA = 0xAAAAAAAB. Only "head" has its adjustment field counted as zero.
  writer.AddTable(u"hea ", head);
  auto font = writer.ToBytes();
  SfntDirectory directory(font);
  ASSERT_TRUE(directory.TryRead());
  EXPECT_EQ(directory.GetRecord(u"head")->checkSum, 1u);
  EXPECT_EQ(directory.GetRecord(u"hea ")->checkSum, 0xAAAAAAABu);
}

TEST(SfntWriter, RefusesRepeatedAndMalformedTags) {
  SfntWriter writer;
  // An empty table still claims its tag, so the second "glyf" is refused. A tag must also have
  // exactly four characters, and U+0100 is refused because it does not fit the one byte a tag
  // character has in the file.
  writer.AddTable(u"glyf", {});
  EXPECT_THROW(writer.AddTable(u"glyf", {1}), ArgumentException);
  EXPECT_THROW(writer.AddTable(u"gly", {1}), ArgumentException);
  EXPECT_THROW(writer.AddTable(u"gl\u0100f", {1}), ArgumentException);
}

TEST(TrueTypeCollectionHeader, ReadsEveryMemberOfRealAndMadeCollections) {
  for (const auto& [path, count] : std::vector<std::pair<std::string, std::size_t>>{
           {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 2}, {EdgeFont("collection.ttc"), 2}}) {
    auto bytes = ReadFileBytes(path);
    FontDataReader reader(bytes);
    TrueTypeCollectionHeader header;
    ASSERT_TRUE(header.TryRead(reader)) << path;
    ASSERT_EQ(header.NumFonts(), count) << path;
    for (std::uint32_t offset : header.offsetTables) {
      SfntDirectory directory(bytes);
      // The directory is read from the reader's current position. Without the seek it would start
      // at byte 0, meet the collection header and return false.
      directory.Reader().Seek(offset);
      EXPECT_TRUE(directory.TryRead()) << path;
      EXPECT_TRUE(directory.HasTable(u"cmap"));
    }
  }
}

TEST(TrueTypeCollectionHeader, RefusesWhatIsNotACollection) {
  struct Row {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // These all return false without throwing, even the two-byte row that ends within the tag. A
  // count of 0x80000001 is negative as a signed 32-bit number and is refused as such, not treated
  // as a huge array that runs past the data.
  std::vector<Row> rows = {
      {"a plain font", Directory(0x00010000, {"head"}).data},
      {"version 1.1", Bytes().Tag("ttcf").U32(0x00010001).U32(1).U32(12).data},
      {"no fonts", Bytes().Tag("ttcf").U32(0x00010000).U32(0).data},
      {"a negative font count", Bytes().Tag("ttcf").U32(0x00020000).U32(0x80000001).data},
      {"two bytes", {0x74, 0x74}},
  };
  for (const auto& row : rows) {
    FontDataReader reader(row.bytes);
    TrueTypeCollectionHeader header;
    EXPECT_FALSE(header.TryRead(reader)) << row.what;
  }
}

TEST(TrueTypeCollectionHeader, HeaderLengthComesFromTheFirstTwelveBytes) {
  struct Row {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint64_t length;
  };
  // The length is 12 bytes plus 4 per font offset, and version 2 adds three 4-byte signature
  // fields: 12 + 3 * 4 = 24, or 36. The offsets themselves need not be present. Zero stands for
  // data that is no collection header or is shorter than twelve bytes.
  const std::vector<Row> rows = {
      {"version 1, three fonts", Bytes().Tag("ttcf").U32(0x00010000).U32(3).data, 24},
      {"version 2 adds the signature fields", Bytes().Tag("ttcf").U32(0x00020000).U32(3).data, 36},
      {"version 1.1", Bytes().Tag("ttcf").U32(0x00010001).U32(3).data, 0},
      {"a plain font", Directory(0x00010000, {"head"}).data, 0},
      {"eleven bytes", Bytes().Tag("ttcf").U32(0x00010000).U16(0).U8(3).data, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(TrueTypeCollectionHeader::HeaderLength(row.bytes), row.length) << row.what;
}

TEST(TrueTypeCollectionHeader, DistinctMembersAreEachPositionsFirstUpToTheBound) {
  TrueTypeCollectionHeader header;
  header.offsetTables = {12, 40, 12, 80, 40, 120};
  // The result holds indexes into offsetTables, not offsets. Entries 2 and 4 repeat offsets 12 and
  // 40 and are dropped. The argument limits how many members are returned, so 2 stops after the
  // first two.
  EXPECT_EQ(header.DistinctMembers(10), (std::vector<std::size_t>{0, 1, 3, 5}));
  EXPECT_EQ(header.DistinctMembers(2), (std::vector<std::size_t>{0, 1}));
}

TEST(TrueTypeCollectionHeader, AFontCountPastTheDataIsAnError) {
  // A million fonts announced in a 20-byte file: checked before any array is made.
  auto bytes = Bytes().Tag("ttcf").U32(0x00010000).U32(1000000).U32(12).U32(40).data;
  FontDataReader reader(bytes);
  TrueTypeCollectionHeader header;
  EXPECT_THROW(header.TryRead(reader), EndOfStreamException);

  auto version2 = Bytes().Tag("ttcf").U32(0x00020000).U32(1).U32(24).U32(0).U32(0).U32(0).data;
  FontDataReader reader2(version2);
  ASSERT_TRUE(header.TryRead(reader2));
  // 12 bytes of fixed header, 4 for the single offset and 12 for the signature fields make 28.
  EXPECT_EQ(reader2.Position(), 28u);  // past the signature fields
}

TEST(BigEndianBinaryReader, ReadsBigEndianAndRefusesWhatFontsNeverHold) {
  auto bytes = Bytes().U16(0x1234).U32(0xFFFFFFFE).U8(0x7F).U16(0xABCD).data;
  BigEndianBinaryReader reader(bytes);
  EXPECT_EQ(reader.ReadUInt16(), 0x1234);
  EXPECT_EQ(reader.ReadInt32(), -2);
  EXPECT_EQ(reader.ReadByte(), 0x7F);
  EXPECT_THROW(reader.ReadBoolean(), NotImplementedException);
  EXPECT_THROW(reader.ReadInt64(), NotImplementedException);
  EXPECT_THROW(reader.ReadSingle(), NotImplementedException);
  std::uint8_t buffer[4] = {};
  // The unsupported reads above consumed nothing, so both bytes of 0xABCD are still there. Filling
  // a buffer may come up short and returns the count, whereas the typed read after it throws when
  // data runs out.
  EXPECT_EQ(reader.Read(buffer), 2u);  // only what remains
  EXPECT_EQ(buffer[0], 0xAB);
  EXPECT_THROW(reader.ReadUInt16(), EndOfStreamException);
  reader.Close();
  // Closing twice is allowed; only reading after the close is an error.
  reader.Close();
  EXPECT_THROW(reader.ReadByte(), ObjectDisposedException);
}

TEST(BigEndianBinaryReader, SharedBytesOutliveTheirOwner) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(Bytes().U16(0x0102).U16(0x0304).data);
  BigEndianBinaryReader reader(bytes);
  // The reader holds its own share of the vector, so dropping this last outside reference must
  // leave the bytes readable.
  bytes.reset();
  reader.Seek(2);
  EXPECT_EQ(reader.ReadUInt16(), 0x0304);
}

TEST(SfntReadHelpers, UInt16ArrayIsBigEndianAndCheckedBeforeAllocating) {
  auto bytes = Bytes().U16s({1, 0x8000, 0xFFFF}).data;
  BigEndianBinaryReader reader(bytes);
  EXPECT_EQ(SfntReadHelpers::ReadUInt16Array(reader, 3), (std::vector<std::uint16_t>{1, 0x8000, 0xFFFF}));
  FontDataReader fontReader(bytes);
  // This count would need about 8 GB. The remaining length has to be compared first, or the call
  // would fail on memory and not with the end-of-stream error.
  EXPECT_THROW(SfntReadHelpers::ReadUInt16Array(fontReader, 0xFFFFFFFFull), EndOfStreamException);
}

TEST(FontDataReader, ShortReadsAreEndOfStreamErrors) {
  auto bytes = Bytes().U16(0x4142).U8(0x43).data;
  FontDataReader reader(bytes);
  // Each byte becomes one UTF-16 code unit.
  EXPECT_EQ(reader.ReadChars(3), u"ABC");
  reader.Seek(1);
  // From position 1 only two of the three bytes remain, too few for either read. Seeking to 4
  // fails at once, since it lies beyond the end at 3.
  EXPECT_THROW(reader.ReadBytes(3), EndOfStreamException);
  EXPECT_THROW(reader.ReadUInt32(), EndOfStreamException);
  EXPECT_THROW(reader.Seek(4), EndOfStreamException);
}

}  // namespace
}  // namespace fonttest
