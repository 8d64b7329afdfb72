// The CFF reader and writer: the encodings of INDEXes and DICTs byte by byte, the
// format faults, and every CFF font of the corpus written back and subset, checked
// by FreeType's outlines and fontTools' reading of the naming structures.
#include <gtest/gtest.h>

#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <fstream>

#include "byte_builder.h"
#include "font_corpus.h"
#include "fonts/cff/cff_font.h"
#include "fonts/sfnt/sfnt_writer.h"
#include "foundation/errors.h"

namespace fonttest {
namespace {

using Bytes = torvi::testing::BigEndianBytes;

using namespace torvi::fonts;
using Bytes8 = std::vector<std::uint8_t>;

Bytes8 IndexBytes(const CffIndex& index) {
  FontDataWriter writer;
  index.Write(writer);
  return writer.TakeBytes();
}

CffIndex ReadIndex(const Bytes8& bytes) {
  FontDataReader reader(bytes);
  return CffIndex::Read(reader);
}

TEST(CffIndexTest, EmptyIndexIsTwoZeroBytes) {
  CffIndex empty(std::vector<Bytes8>{});
  EXPECT_EQ(IndexBytes(empty), (Bytes8{0, 0}));
  EXPECT_EQ(empty.Size(), 2u);
  EXPECT_EQ(ReadIndex({0, 0}).Count(), 0);
}

// Offsets count from 1, so the last one is the data length plus one: 254 bytes end at 255 and fit
// one byte, 255 bytes end at 256 and need two.
TEST(CffIndexTest, OffSizeGrowsWhereTheLastOffsetNoLongerFits) {
  struct Case {
    std::uint64_t length;
    int offSize;
  };
  for (Case c :
       {Case{0, 1}, Case{254, 1}, Case{255, 2}, Case{65534, 2}, Case{65535, 3}, Case{16777214, 3}, Case{16777215, 4}})
    EXPECT_EQ(CffIndex::OffSizeFor(c.length), c.offSize) << c.length;
  // The sum of the items decides, not the longest: 200 + 55 bytes reach offset 256. Byte 2 of the
  // written form is offSize, after the 16-bit count.
  CffIndex small({Bytes8(254, 7)});
  CffIndex large({Bytes8(200, 7), Bytes8(55, 8)});
  EXPECT_EQ(IndexBytes(small)[2], 1);
  EXPECT_EQ(IndexBytes(large)[2], 2);
  EXPECT_EQ(large.Size(), 3u + 2 * 3 + 255);
  EXPECT_EQ(IndexBytes(large).size(), large.Size());
}

TEST(CffIndexTest, ItemsReadBackFromTheirOffsets) {
  CffIndex built({{1, 2, 3}, {}, {4}});
  // There is one offset more than there are items. Equal neighbours, here 4 and 4, mark an empty
  // item, and the last offset closes item 2.
  EXPECT_EQ(built.Offsets(), (std::vector<std::uint32_t>{1, 4, 4, 5}));
  CffIndex read = ReadIndex(IndexBytes(built));
  ASSERT_EQ(read.Count(), 3);
  EXPECT_EQ(Bytes8(read.GetItem(0).begin(), read.GetItem(0).end()), (Bytes8{1, 2, 3}));
  EXPECT_TRUE(read.GetItem(1).empty());
  EXPECT_EQ(Bytes8(read.GetItem(2).begin(), read.GetItem(2).end()), (Bytes8{4}));
  EXPECT_THROW(read.GetItem(3), torvi::ArgumentOutOfRangeException);
  EXPECT_THROW(read.GetItem(-1), torvi::ArgumentOutOfRangeException);
}

TEST(CffIndexTest, MalformedIndexesAreRefused) {
  struct Case {
    const char* what;
    Bytes8 bytes;
    bool endOfData;
  };
  // Each row reads as count, offSize, offsets, data. The first offset must be 1. "data beyond the
  // end" has offsets 1 and 5, asking for four bytes where two are left; "offsets cut off" needs
  // four offsets for three items and has two.
  const Case cases[] = {
      {"offSize 0", {0, 1, 0, 1, 1}, false},
      {"offSize 5", {0, 1, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, false},
      {"first offset 0", {0, 1, 1, 0, 1}, false},
      {"first offset 2", {0, 1, 1, 2, 3, 9}, false},
      {"decreasing offsets", {0, 2, 1, 1, 3, 2, 9, 9}, false},
      {"data beyond the end", {0, 1, 1, 1, 5, 9, 9}, true},
      {"offsets cut off", {0, 3, 1, 1, 2}, true},
  };
  for (const Case& c : cases) {
    if (c.endOfData) {
      EXPECT_THROW(ReadIndex(c.bytes), torvi::EndOfStreamException) << c.what;
    } else {
      EXPECT_THROW(ReadIndex(c.bytes), torvi::InvalidOperationException) << c.what;
    }
  }
}

Bytes8 Encoded(std::int32_t value) {
  Bytes8 out;
  CffDictWriter::WriteInteger(out, value);
  return out;
}

TEST(CffDictTest, IntegersTakeTheShortestForm) {
  struct Case {
    std::int32_t value;
    std::size_t length;
  };
  // The values sit on both sides of each limit: one byte up to 107 either way from 0, two up to
  // 1131, three for the rest of the 16-bit range, five beyond it.
  for (Case c : {Case{0, 1}, Case{107, 1}, Case{-107, 1}, Case{108, 2}, Case{1131, 2}, Case{1132, 3}, Case{-1131, 2},
                 Case{-1132, 3}, Case{32767, 3}, Case{-32768, 3}, Case{32768, 5}, Case{-32769, 5}, Case{INT32_MIN, 5},
                 Case{INT32_MAX, 5}}) {
    Bytes8 bytes = Encoded(c.value);
    EXPECT_EQ(bytes.size(), c.length) << c.value;
    // Operands stand before their operator in a DICT, so the number becomes an entry that Find can
    // return only once an operator follows.
    bytes.push_back(10);  // StdHW
    CffDict dict = CffDict::Parse(bytes);
    ASSERT_TRUE(dict.Find(10)) << c.value;
    EXPECT_EQ(std::get<std::int32_t>(dict.Find(10)->at(0)), c.value);
  }
}

TEST(CffDictTest, OperandFormsReadAsTheFormatDefines) {
  struct Case {
    const char* what;
    Bytes8 bytes;
    CffOperand expected;
  };
  // In a real, the bytes after 30 hold two nibbles each: 0 to 9 are digits, A the point, B an E, C
  // an E with a minus, E a minus sign, F the end. So E2 A2 5F spells -2.25 and 1A 5B 3F spells
  // 1.5E3. In the 28 form, 0xF830 is 63536, or -2000 as a signed 16-bit number.
  const Case cases[] = {
      {"-2000 as 28", {28, 0xF8, 0x30, 10}, std::int32_t{-2000}},
      {"29 form", {29, 0x80, 0, 0, 1, 10}, std::int32_t{INT32_MIN + 1}},
      {"0.5", {30, 0x0A, 0x5F, 10}, 0.5},
      {"-2.25", {30, 0xE2, 0xA2, 0x5F, 10}, -2.25},
      {"1E-05", {30, 0x1C, 0x05, 0xFF, 10}, 1e-5},
      {"1.5E3", {30, 0x1A, 0x5B, 0x3F, 10}, 1500.0},
      {"not a number reads as 0", {30, 0xAA, 0xFF, 10}, 0.0},
      {"reserved bytes skipped", {22, 255, 31, 0x8B + 5, 10}, std::int32_t{5}},
  };
  for (const Case& c : cases) {
    CffDict dict = CffDict::Parse(c.bytes);
    ASSERT_TRUE(dict.Find(10)) << c.what;
    // Exactly one operand shows that the reserved bytes 22, 255 and 31 left nothing behind. The
    // comparison below also tells an integer from a real of equal value.
    ASSERT_EQ(dict.Find(10)->size(), 1u) << c.what;
    EXPECT_EQ(dict.Find(10)->at(0), c.expected) << c.what;
  }
}

TEST(CffDictTest, RealsAreWrittenAsNibbles) {
  struct Case {
    double value;
    Bytes8 bytes;
  };
  // 0.5 is 0, A, 5, F and fills two bytes. 1e-5 has four nibbles before the end mark, so a second
  // F fills its last byte; its exponent takes two digits.
  const Case cases[] = {
      {0.5, {30, 0x0A, 0x5F}},
      {-2.25, {30, 0xE2, 0xA2, 0x5F}},
      {1e-5, {30, 0x1C, 0x05, 0xFF}},
      {0.039625, {30, 0x0A, 0x03, 0x96, 0x25, 0xFF}},
  };
  for (const Case& c : cases) {
    Bytes8 out;
    CffDictWriter::WriteReal(out, c.value);
    EXPECT_EQ(out, c.bytes) << c.value;
  }
  Bytes8 out;
  EXPECT_THROW(CffDictWriter::WriteReal(out, std::numeric_limits<double>::infinity()),
               torvi::InvalidOperationException);
}

TEST(CffDictTest, MalformedDictsAreRefused) {
  struct Case {
    const char* what;
    Bytes8 bytes;
  };
  // 0x8B is the operand 0 and 0x8C is 1, so "repeated operator" gives operator 10 two values. The
  // cut-off rows end before the bytes their prefix calls for: one after 12 or 247, two after 28,
  // four after 29.
  const Case cases[] = {
      {"nibble 0xD", {30, 0x1D, 0xFF, 10}},
      {"real without an end", {30, 0x12, 0x34}},
      {"repeated operator", {0x8B, 10, 0x8C, 10}},
      {"two-byte operator cut off", {0x8B, 12}},
      {"28 cut off", {28, 0x01}},
      {"29 cut off", {29, 0, 0, 1}},
      {"247 cut off", {247}},
  };
  for (const Case& c : cases) EXPECT_THROW(CffDict::Parse(c.bytes), torvi::InvalidOperationException) << c.what;
}

TEST(CffDictTest, SerializeWritesCanonicalOrderAndFiveByteOffsets) {
  CffDict dict;
  dict.Set(1300, {std::int32_t{1}});                                    // no canonical place
  dict.Set(CffOperator::kCharset, {std::int32_t{3}});                   // pos 19
  dict.Set(CffOperator::kPrivate, {std::int32_t{2}, std::int32_t{5}});  // pos 33
  dict.Set(0, {std::int32_t{391}});                                     // version, pos 2
  dict.Set(1207, {0.001, std::int32_t{0}});                             // FontMatrix, pos 14
  // The order differs from that of the Set calls, and the operator without a canonical place comes
  // last. 391 is F8 1B: (0xF8 - 247) * 256 + 0x1B + 108. Charset 3 would fit one byte; the fixed
  // five bytes keep the DICT's length independent of the offsets it holds.
  Bytes8 expected = {
      0xF8, 0x1B, 0,                                     // 391 version
      30,   0x0A, 0x00, 0x1F, 0x8B, 12, 7,               // 0.001 0 FontMatrix
      29,   0,    0,    0,    3,    15,                  // charset
      29,   0,    0,    0,    2,    29, 0, 0, 0, 5, 18,  // Private
      0x8C, 12,   100,                                   // 1 then 12 100
  };
  EXPECT_EQ(CffDict::Serialize(dict), expected);
  CffDict back = CffDict::Parse(expected);
  EXPECT_EQ(back.Find(1207)->at(0), CffOperand{0.001});

  // Two-byte operators are keyed as 1200 plus their second byte. 12 alone only opens such an
  // operator, 1456 would need a second byte of 256, and an offset cannot be a real.
  CffDict bad;
  bad.Set(12, {});
  EXPECT_THROW(CffDict::Serialize(bad), torvi::InvalidOperationException);
  CffDict tooHigh;
  tooHigh.Set(1456, {});
  EXPECT_THROW(CffDict::Serialize(tooHigh), torvi::InvalidOperationException);
  CffDict realOffset;
  realOffset.Set(CffOperator::kCharStrings, {1.5});
  EXPECT_THROW(CffDict::Serialize(realOffset), torvi::InvalidOperationException);
}

TEST(CffCharsetTest, FormatsMapGlyphsToSids) {
  struct Case {
    const char* what;
    Bytes8 bytes;
    std::vector<std::uint16_t> sids;
  };
  // Glyph 0 is not stored and has SID 0. In format 1 the ranges are 20 with one more, then 256
  // with three more, but the fourth glyph is reached at 256. Format 2 differs in its 16-bit count.
  const Case cases[] = {
      {"format 0", {0, 0, 5, 0, 9, 0, 7}, {0, 5, 9, 7}},
      {"format 1, last range clipped", {1, 0, 20, 1, 1, 0, 3}, {0, 20, 21, 256}},
      {"format 2", {2, 0, 100, 0, 2}, {0, 100, 101, 102}},
  };
  for (const Case& c : cases) {
    Bytes8 padded = c.bytes;
    // The 0xEE bytes are not part of the charset. RawBytes must stop before them, which takes the
    // format and the glyph count to work out.
    padded.insert(padded.end(), {0xEE, 0xEE});
    FontDataReader reader(padded);
    CffCharset charset = CffCharset::Read(reader, 4);
    EXPECT_EQ(charset.GlyphToSid(), c.sids) << c.what;
    EXPECT_EQ(charset.RawBytes(), c.bytes) << c.what;
  }
  Bytes8 format3 = {3, 0, 0};
  FontDataReader reader(format3);
  EXPECT_THROW(CffCharset::Read(reader, 2), torvi::InvalidOperationException);
}

TEST(CffCharsetTest, EncodingAndFdSelectKeepTheirBytes) {
  Bytes8 format0 = {0, 2, 0x41, 0x42, 0xEE};
  // 0x81 is format 1 with the supplement bit set. One range of 2 bytes and two supplements of 3
  // bytes give 1 + 1 + 2 + 1 + 6 = 11, without the 0xEE.
  Bytes8 format1WithSupplements = {0x81, 1, 0x20, 3, 2, 0x10, 0, 5, 0x11, 0, 6, 0xEE};
  FontDataReader r0(format0), r1(format1WithSupplements);
  EXPECT_EQ(CustomCffEncoding::Read(r0)->RawBytes(), Bytes8(format0.begin(), format0.end() - 1));
  auto supplemented = CustomCffEncoding::Read(r1);
  EXPECT_EQ(supplemented->Size(), 11u);
  EXPECT_EQ(supplemented->OperandFor(1234), 1234);
  Bytes8 format2 = {2, 0};
  FontDataReader r2(format2);
  EXPECT_THROW(CustomCffEncoding::Read(r2), torvi::InvalidOperationException);

  Bytes8 select0 = {0, 1, 0, 1, 0xEE};
  // Format 0 has one byte for each of the 3 glyphs after its format byte. Format 3 has a range
  // count, two ranges and a closing glyph number: 1 + 2 + 2 * 3 + 2 = 11.
  Bytes8 select3 = {3, 0, 2, 0, 0, 1, 0, 2, 0, 0, 4, 0xEE};
  FontDataReader s0(select0), s3(select3);
  EXPECT_EQ(CffFdSelect::Read(s0, 3).size(), 4u);
  EXPECT_EQ(CffFdSelect::Read(s3, 4).size(), 11u);
  Bytes8 select1 = {1, 0};
  FontDataReader s1(select1);
  EXPECT_THROW(CffFdSelect::Read(s1, 3), torvi::InvalidOperationException);
}

// A minimal name-keyed CFF: header, one name, a Top DICT with CharStrings and
// Private, no strings, no global subrs, two charstrings and a Private DICT.
Bytes8 TinyCff(std::int32_t privateSize, std::int32_t privateOffset, std::optional<std::int32_t> charset = {}) {
  Bytes8 top;
  auto writeTop = [&](std::int32_t charStrings) {
    top.clear();
    CffDictWriter::WriteEntry(top, CffOperator::kCharStrings, {charStrings});
    CffDictWriter::WriteEntry(top, CffOperator::kPrivate, {privateSize, privateOffset});
    if (charset) CffDictWriter::WriteEntry(top, CffOperator::kCharset, {*charset});
  };
  // The charstrings' offset depends on the length of the DICT that holds it, so this pass with 0
  // measures the DICT and the next writes the real offset. Both passes must give the same length,
  // or the offset points to the wrong place.
  writeTop(0);
  const std::uint64_t headerAndNames = 4 + 5 + 1;
  writeTop(static_cast<std::int32_t>(headerAndNames + 5 + top.size() + 2 + 2));
  Bytes b;
  b.U8(1).U8(0).U8(4).U8(1);
  b.U16(1).U8(1).U8(1).U8(2).U8('A');
  b.U16(1).U8(1).U8(1).U8(static_cast<std::uint32_t>(top.size() + 1)).Raw(top);
  b.U16(0).U16(0);
  b.U16(2).U8(1).U8(1).U8(2).U8(3).U8(14).U8(14);
  b.U8(0x8B).U8(20);  // defaultWidthX 0
  return b.data;
}

TEST(CffFontTest, PrivateDictMustLieInsideTheTable) {
  // The Private DICT is the last two bytes of the table, so the inner build with offset 0 serves
  // to learn the size.
  Bytes8 good = TinyCff(2, static_cast<std::int32_t>(TinyCff(2, 0).size() - 2));
  {
    FontDataReader reader(good);
    auto font = CffFont::Read(reader);
    EXPECT_FALSE(font->IsCidKeyed());
    EXPECT_EQ(font->charStrings.Count(), 2);
  }
  const std::int32_t offset = static_cast<std::int32_t>(good.size() - 2);
  // A size of 3 or a start one byte later runs past the end by one. With INT32_MAX, size plus
  // offset no longer fits a signed 32-bit integer, so adding them in that type would not show the
  // overrun. Offset 0 is the table's own header.
  for (auto [size, at] : {std::pair{3, offset}, std::pair{2, offset + 1}, std::pair{INT32_MAX, offset},
                          std::pair{2, INT32_MAX}, std::pair{2, 0}, std::pair{-1, offset}}) {
    Bytes8 bad = TinyCff(size, at);
    FontDataReader reader(bad);
    EXPECT_THROW(CffFont::Read(reader), torvi::InvalidOperationException) << size << " at " << at;
  }
}

// Charset operands 0, 1 and 2 name the predefined charsets; the table holds no bytes
// for them (offset 2 here is the header's size byte, no charset format).
TEST(CffFontTest, PredefinedCharsetsAreNamedNotPlaced) {
  for (std::int32_t id : {0, 1, 2}) {
    // Measured with the charset entry present, because that entry lengthens the Top DICT and moves
    // everything after it.
    const auto privateOffset = static_cast<std::int32_t>(TinyCff(2, 0, id).size() - 2);
    Bytes8 bytes = TinyCff(2, privateOffset, id);
    FontDataReader reader(bytes);
    auto font = CffFont::Read(reader);
    EXPECT_FALSE(font->charset) << id;
  }
}

TEST(CffFontTest, HeaderShorterThanItsFieldsIsRefused) {
  Bytes8 bytes = TinyCff(2, static_cast<std::int32_t>(TinyCff(2, 0).size() - 2));
  // Byte 2 is the header's size. The header has four one-byte fields, so 3 would start the Name
  // INDEX on the last of them.
  bytes[2] = 3;
  FontDataReader reader(bytes);
  EXPECT_THROW(CffFont::Read(reader), torvi::InvalidOperationException);
}

TEST(CffFontTest, WrittenOffsetsUseTheFiveByteFormAndKeepGlyphsKeepsTheCount) {
  Bytes8 source = TinyCff(2, static_cast<std::int32_t>(TinyCff(2, 0).size() - 2));
  FontDataReader reader(source);
  auto font = CffFont::Read(reader);
  // A dropped glyph keeps its slot, so glyph numbers stay valid: glyph 1 is left as a lone
  // endchar, byte 14.
  font->KeepGlyphs(std::vector<std::int32_t>{0});
  EXPECT_EQ(font->charStrings.Count(), 2);
  auto blank = font->charStrings.GetItem(1);
  EXPECT_EQ(Bytes8(blank.begin(), blank.end()), (Bytes8{14}));
  Bytes8 written = font->ToBytes();
  FontDataReader back(written);
  auto reread = CffFont::Read(back);
  const CffOperands* privateOperands = reread->topDict.Find(CffOperator::kPrivate);
  ASSERT_TRUE(privateOperands);
  // The Top DICT item sits after the 4-byte header, the Name INDEX (6 bytes) and the
  // Top DICT INDEX's count, offSize and two offsets.
  FontDataReader topReader(written);
  topReader.Seek(10);
  CffIndex topItem = CffIndex::Read(topReader);
  Bytes8 topBytes(topItem.GetItem(0).begin(), topItem.GetItem(0).end());
  // Operator 16 is Encoding, here with operand 0 in five bytes. TinyCff writes no such entry, so
  // it comes from the writer; the search leaves its place in the DICT open.
  Bytes8 encodingEntry = {29, 0, 0, 0, 0, 16};
  EXPECT_NE(std::search(topBytes.begin(), topBytes.end(), encodingEntry.begin(), encodingEntry.end()), topBytes.end());
  EXPECT_EQ(reread->charStrings.Count(), 2);
  EXPECT_EQ(reread->ToBytes(), written);
}

// ---- Every CFF font of the corpus ----

// Chosen when the tests are registered, in every test process: by the four bytes of
// the sfnt version only.
std::vector<std::string> CffCorpus() {
  std::vector<std::string> fonts;
  for (const auto& path : PackageFonts())
    if (ReadFilePrefix(path, 4) == Bytes8{'O', 'T', 'T', 'O'}) fonts.push_back(path);
  fonts.push_back(EdgeFont("cid-keyed.otf"));
  fonts.push_back(EdgeFont("custom-encoding.otf"));
  return fonts;
}

// The font with its CFF table replaced.
Bytes8 WithCff(const SfntDirectory& directory, const Bytes8& cff) { return WithTable(directory, u"CFF ", cff); }

std::filesystem::path OutputFolder() {
  auto folder = std::filesystem::path(TORVI_BINARY_DIR) / "tests" / "fonts" / "cff";
  std::filesystem::create_directories(folder);
  return folder;
}

// The temporary stream closes at the end of the statement, so the file is closed before FontTools
// is started on it.
void Save(const std::filesystem::path& path, const Bytes8& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class CffCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CffCorpusTest, RewrittenAndSubsetFontsKeepTheirOutlines) {
  Bytes8 bytes = ReadFileBytes(GetParam());
  SfntDirectory directory(bytes);
  directory.Read();
  Bytes8 table = directory.ReadTableBytes(u"CFF ");
  FontDataReader reader(table);
  auto font = CffFont::Read(reader);
  // The whole path is searched, so the name of the CID-keyed corpus font must keep this text and
  // no other font's path may hold it.
  EXPECT_EQ(font->IsCidKeyed(), GetParam().find("cid-keyed") != std::string::npos);

  // Must be taken before KeepGlyphs, which changes font in place.
  Bytes8 rewritten = WithCff(directory, font->ToBytes());
  // Every third glyph is kept, glyph 0 always.
  std::vector<std::int32_t> kept;
  for (std::int32_t glyph = 0; glyph < font->charStrings.Count(); glyph += 3) kept.push_back(glyph);
  font->KeepGlyphs(kept);
  Bytes8 subset = WithCff(directory, font->ToBytes());
  Save(OutputFolder() / (ParamName(GetParam()) + "-rewritten.otf"), rewritten);
  Save(OutputFolder() / (ParamName(GetParam()) + "-subset.otf"), subset);

  FacePtr original = OpenFreeTypeFace(bytes, 0);
  FacePtr whole = OpenFreeTypeFace(rewritten, 0);
  FacePtr part = OpenFreeTypeFace(subset, 0);
  ASSERT_TRUE(original && whole && part);
  ASSERT_EQ(whole->num_glyphs, original->num_glyphs);
  // Counted over the whole font and checked once after the loop, so a bad font gives totals
  // instead of a failure for each glyph. drawn rules out a pass in which all outlines were empty.
  int differences = 0, notBlank = 0, drawn = 0;
  for (FT_UInt glyph = 0; glyph < static_cast<FT_UInt>(original->num_glyphs); ++glyph) {
    Outline expected = OutlineOf(original.get(), glyph);
    if (!expected.points.empty()) ++drawn;
    if (!(OutlineOf(whole.get(), glyph) == expected)) ++differences;
    Outline inSubset = OutlineOf(part.get(), glyph);
    // The same step of 3 as in the kept list above. A glyph left out must still have an advance
    // that is not negative, but it need not match the original's.
    if (glyph % 3 == 0) {
      if (!(inSubset == expected)) ++differences;
    } else if (inSubset.advance < 0 || !inSubset.points.empty() || !inSubset.contours.empty()) {
      ++notBlank;
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(notBlank, 0);
  EXPECT_GT(drawn, 0);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so
// ParamName has to turn each path into such a name.
INSTANTIATE_TEST_SUITE_P(Corpus, CffCorpusTest, ::testing::ValuesIn(CffCorpus()),
                         [](const auto& paramInfo) { return ParamName(paramInfo.param); });

TEST(CffCorpus, FontToolsReadsTheSameNamingFromWrittenAndSubsetFonts) {
  // One run of the script checks the whole corpus: each font adds two pairs to the command,
  // original with rewritten and original with subset. The quotes keep a path with spaces in one
  // argument.
  std::string command = "/usr/bin/python3 " + std::string(TORVI_SOURCE_DIR) + "/tests/fonts/check_cff_tables.py";
  for (const auto& path : CffCorpus()) {
    Bytes8 bytes = ReadFileBytes(path);
    SfntDirectory directory(bytes);
    directory.Read();
    Bytes8 table = directory.ReadTableBytes(u"CFF ");
    FontDataReader reader(table);
    auto font = CffFont::Read(reader);
    auto rewritten = OutputFolder() / (ParamName(path) + "-naming.otf");
    Save(rewritten, WithCff(directory, font->ToBytes()));
    font->KeepGlyphs(std::vector<std::int32_t>{0, 1});
    auto subset = OutputFolder() / (ParamName(path) + "-naming-subset.otf");
    Save(subset, WithCff(directory, font->ToBytes()));
    for (const auto& written : {rewritten, subset}) command += " '" + path + "' '" + written.string() + "'";
  }
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace fonttest
