// Every face of every test font, read by the sfnt table readers and compared with
// what FreeType reads from the same bytes.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "font_corpus.h"
#include "fonts/sfnt/sfnt_writer.h"
#include "parsed_face.h"

namespace fonttest {
namespace {

using namespace torvi::fonts;

// One past the last Unicode code point, 0x10FFFF. DenseGlyphs sizes its result with it and
// CountCmapDifferences indexes up to it, so both must keep using the same bound.
constexpr std::uint32_t kCodeSpace = 0x110000;

// The cast from FreeType's untyped pointer is unchecked, so Table has to be the struct that
// belongs to tag. The result points into memory owned by the face and is valid only while the face
// is open. A missing table throws, which GoogleTest reports as a failure of the running test.
template <class Table>
const Table& FreeTypeTable(FT_Face face, FT_Sfnt_Tag tag) {
  const auto* table = static_cast<const Table*>(FT_Get_Sfnt_Table(face, tag));
  if (!table) throw std::runtime_error("FreeType has no such table");
  return *table;
}

// The field checks use EXPECT rather than ASSERT, so one run lists every field that differs
// instead of stopping at the first.
void ExpectHeadMatches(const HeadTable& ours, const TT_Header& ft) {
  EXPECT_EQ(ours.version, ft.Table_Version);
  // Font_Revision is a signed FT_Fixed that can be wider than 32 bits. Cutting it to 32 unsigned
  // bits drops the sign extension and leaves the bit pattern stored in the font.
  EXPECT_EQ(ours.fontRevision, static_cast<std::uint32_t>(ft.Font_Revision));
  EXPECT_EQ(ours.checkSumAdjustment, static_cast<std::uint32_t>(ft.CheckSum_Adjust));
  EXPECT_EQ(ours.magicNumber, static_cast<std::uint32_t>(ft.Magic_Number));
  EXPECT_EQ(ours.flags, ft.Flags);
  EXPECT_EQ(ours.unitsPerEm, ft.Units_Per_EM);
  // FreeType keeps the 64-bit time as two 32-bit halves, high half first. The high half is widened
  // before the shift; halves 1 and 2 give 0x100000002.
  EXPECT_EQ(static_cast<std::uint64_t>(ours.created), (std::uint64_t{ft.Created[0]} << 32) | ft.Created[1]);
  EXPECT_EQ(static_cast<std::uint64_t>(ours.modified), (std::uint64_t{ft.Modified[0]} << 32) | ft.Modified[1]);
  EXPECT_EQ(ours.xMin, ft.xMin);
  EXPECT_EQ(ours.yMin, ft.yMin);
  EXPECT_EQ(ours.xMax, ft.xMax);
  EXPECT_EQ(ours.yMax, ft.yMax);
  EXPECT_EQ(ours.macStyle, ft.Mac_Style);
  EXPECT_EQ(ours.lowestRecPPEM, ft.Lowest_Rec_PPEM);
  EXPECT_EQ(ours.fontDirectionHint, ft.Font_Direction);
  EXPECT_EQ(ours.indexToLocFormat, ft.Index_To_Loc_Format);
  EXPECT_EQ(ours.glyphDataFormat, ft.Glyph_Data_Format);
}

void ExpectHheaMatches(const HheaTable& ours, const TT_HoriHeader& ft) {
  EXPECT_EQ(ours.version, static_cast<std::uint32_t>(ft.Version));
  EXPECT_EQ(ours.ascender, ft.Ascender);
  EXPECT_EQ(ours.descender, ft.Descender);
  EXPECT_EQ(ours.lineGap, ft.Line_Gap);
  EXPECT_EQ(ours.advanceWidthMax, ft.advance_Width_Max);
  EXPECT_EQ(ours.minLeftSideBearing, ft.min_Left_Side_Bearing);
  EXPECT_EQ(ours.minRightSideBearing, ft.min_Right_Side_Bearing);
  EXPECT_EQ(ours.xMaxExtent, ft.xMax_Extent);
  EXPECT_EQ(ours.caretSlopeRise, ft.caret_Slope_Rise);
  EXPECT_EQ(ours.caretSlopeRun, ft.caret_Slope_Run);
  EXPECT_EQ(ours.caretOffset, ft.caret_Offset);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ours.reserved[static_cast<std::size_t>(i)], ft.Reserved[i]);
  EXPECT_EQ(ours.metricDataFormat, ft.metric_Data_Format);
  EXPECT_EQ(ours.numberOfHMetrics, ft.number_Of_HMetrics);
}

void ExpectMaxpMatches(const MaxpTable& ours, const TT_MaxProfile& ft) {
  EXPECT_EQ(ours.version, static_cast<std::uint32_t>(ft.version));
  EXPECT_EQ(ours.numGlyphs, ft.numGlyphs);
  // Version 0.5 tables, used by fonts with CFF outlines, end after the glyph count, so the limits
  // below exist only in version 1.0.
  if (ours.version != MaxpTable::kVersion10) return;
  EXPECT_EQ(ours.maxPoints, ft.maxPoints);
  EXPECT_EQ(ours.maxContours, ft.maxContours);
  EXPECT_EQ(ours.maxCompositePoints, ft.maxCompositePoints);
  EXPECT_EQ(ours.maxCompositeContours, ft.maxCompositeContours);
  EXPECT_EQ(ours.maxZones, ft.maxZones);
  // FreeType raises maxFunctionDefs to 64 and caps the twilight points for its own use.
  EXPECT_EQ(std::min<unsigned>(ours.maxTwilightPoints, 0xFFFF - 4), ft.maxTwilightPoints);
  EXPECT_EQ(ours.maxStorage, ft.maxStorage);
  // A font that declares 10 functions is therefore expected as 64, while one that declares 100
  // stays at 100.
  EXPECT_EQ(std::max<unsigned>(ours.maxFunctionDefs, 64), ft.maxFunctionDefs);
  EXPECT_EQ(ours.maxInstructionDefs, ft.maxInstructionDefs);
  EXPECT_EQ(ours.maxStackElements, ft.maxStackElements);
  EXPECT_EQ(ours.maxSizeOfInstructions, ft.maxSizeOfInstructions);
  EXPECT_EQ(ours.maxComponentElements, ft.maxComponentElements);
  EXPECT_EQ(ours.maxComponentDepth, ft.maxComponentDepth);
}

void ExpectOs2Matches(const Os2Table& ours, const TT_OS2& ft) {
  EXPECT_EQ(ours.version, ft.version);
  EXPECT_EQ(ours.xAvgCharWidth, ft.xAvgCharWidth);
  EXPECT_EQ(ours.usWeightClass, ft.usWeightClass);
  EXPECT_EQ(ours.usWidthClass, ft.usWidthClass);
  EXPECT_EQ(ours.fsType, ft.fsType);
  EXPECT_EQ(ours.ySubscriptXSize, ft.ySubscriptXSize);
  EXPECT_EQ(ours.ySubscriptYSize, ft.ySubscriptYSize);
  EXPECT_EQ(ours.ySubscriptXOffset, ft.ySubscriptXOffset);
  EXPECT_EQ(ours.ySubscriptYOffset, ft.ySubscriptYOffset);
  EXPECT_EQ(ours.ySuperscriptXSize, ft.ySuperscriptXSize);
  EXPECT_EQ(ours.ySuperscriptYSize, ft.ySuperscriptYSize);
  EXPECT_EQ(ours.ySuperscriptXOffset, ft.ySuperscriptXOffset);
  EXPECT_EQ(ours.ySuperscriptYOffset, ft.ySuperscriptYOffset);
  EXPECT_EQ(ours.yStrikeoutSize, ft.yStrikeoutSize);
  EXPECT_EQ(ours.yStrikeoutPosition, ft.yStrikeoutPosition);
  EXPECT_EQ(ours.sFamilyClass, ft.sFamilyClass);
  // familyClass holds the low byte first and the high byte second: a class of 0x0805 gives 0x05
  // and then 0x08. Going through an unsigned type keeps a negative class from filling the shifted
  // value with sign bits.
  EXPECT_EQ(ours.familyClass[0], static_cast<std::uint16_t>(ft.sFamilyClass) & 0xFF);
  EXPECT_EQ(ours.familyClass[1], static_cast<std::uint16_t>(ft.sFamilyClass) >> 8);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ours.panose[static_cast<std::size_t>(i)], ft.panose[i]);
  EXPECT_EQ(ours.unicodeRanges.words[0], ft.ulUnicodeRange1);
  EXPECT_EQ(ours.unicodeRanges.words[1], ft.ulUnicodeRange2);
  EXPECT_EQ(ours.unicodeRanges.words[2], ft.ulUnicodeRange3);
  EXPECT_EQ(ours.unicodeRanges.words[3], ft.ulUnicodeRange4);
  // FreeType's vendor characters are signed, so a byte such as 0xC0 would read as -64 and differ
  // from our 192 without the cast.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ours.achVendID[static_cast<std::size_t>(i)], static_cast<std::uint8_t>(ft.achVendID[i]));
  EXPECT_EQ(ours.fsSelection, ft.fsSelection);
  EXPECT_EQ(ours.usFirstCharIndex, ft.usFirstCharIndex);
  EXPECT_EQ(ours.usLastCharIndex, ft.usLastCharIndex);
  EXPECT_EQ(ours.sTypoAscender, ft.sTypoAscender);
  EXPECT_EQ(ours.sTypoDescender, ft.sTypoDescender);
  EXPECT_EQ(ours.sTypoLineGap, ft.sTypoLineGap);
  EXPECT_EQ(ours.usWinAscent, ft.usWinAscent);
  EXPECT_EQ(ours.usWinDescent, ft.usWinDescent);
  // Later OS/2 versions append fields and keep the earlier ones, hence the "at least" tests. Below
  // version 1, or below version 2 for the next block, the file holds no such fields to compare.
  if (ours.version >= 1) {
    EXPECT_EQ(ours.codePageRanges.words[0], ft.ulCodePageRange1);
    EXPECT_EQ(ours.codePageRanges.words[1], ft.ulCodePageRange2);
  }
  if (ours.version >= 2) {
    EXPECT_EQ(ours.sxHeight, ft.sxHeight);
    EXPECT_EQ(ours.sCapHeight, ft.sCapHeight);
    EXPECT_EQ(ours.usDefaultChar, ft.usDefaultChar);
    EXPECT_EQ(ours.usBreakChar, ft.usBreakChar);
    EXPECT_EQ(ours.usMaxContext, ft.usMaxContext);
  }
}

void ExpectPostMatches(const PostTable& ours, const TT_Postscript& ft) {
  EXPECT_EQ(ours.version, static_cast<std::uint32_t>(ft.FormatType));
  // Both sides are compared as raw 16.16 bits. An angle of -12 degrees is -786432 in FreeType's
  // signed type and 0xFFF40000 after the cast.
  EXPECT_EQ(ours.italicAngle, static_cast<std::uint32_t>(ft.italicAngle));
  EXPECT_EQ(ours.underlinePosition, ft.underlinePosition);
  EXPECT_EQ(ours.underlineThickness, ft.underlineThickness);
  EXPECT_EQ(ours.isFixedPitch, ft.isFixedPitch);
  EXPECT_EQ(ours.minMemType42, ft.minMemType42);
  EXPECT_EQ(ours.maxMemType42, ft.maxMemType42);
  EXPECT_EQ(ours.minMemType1, ft.minMemType1);
  EXPECT_EQ(ours.maxMemType1, ft.maxMemType1);
}

// The names as the name table must hold them, built from FreeType's raw records:
// per platform and name id, each language once, in first-seen order, later records
// replacing the text; empty and undecodable strings left out.
void ExpectNamesMatch(const NameTable& ours, FT_Face face) {
  struct Expected {
    std::uint16_t platform, nameId;
    std::vector<std::pair<std::uint16_t, std::u16string>> entries;
  };
  // All twelve pairs of platform and name id are set up before any record is read, so a name the
  // font does not have is checked too, against an empty list.
  std::vector<Expected> expected;
  for (std::uint16_t platform : {0, 1, 3})
    for (std::uint16_t nameId : {1, 2, 4, 6}) expected.push_back({platform, nameId, {}});
  for (FT_UInt i = 0, count = FT_Get_Sfnt_Name_Count(face); i < count; ++i) {
    FT_SfntName record;
    // A failed ASSERT leaves only this helper; the calling test carries on with its remaining
    // checks.
    ASSERT_EQ(FT_Get_Sfnt_Name(face, i, &record), 0);
    std::u16string text;
    // The record's string has no terminating null, so its length has to come from string_len.
    std::span<const std::uint8_t> bytes(record.string, record.string_len);
    bool utf16 =
        record.platform_id == 0 ||
        (record.platform_id == 3 && (record.encoding_id == 0 || record.encoding_id == 1 || record.encoding_id == 10));
    bool mac = record.platform_id == 1 && (record.encoding_id <= 3 || record.encoding_id == 25);
    if (utf16) {
      // Each unit is two bytes, high byte first: 0x00 0x41 becomes U+0041. A trailing odd byte is
      // dropped, so five bytes give two units. Writing the bound as k + 1 also keeps an empty
      // string from wrapping around, and surrogate pairs simply stay as two units.
      for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
        text.push_back(static_cast<char16_t>(bytes[k] << 8 | bytes[k + 1]));
    } else if (mac) {
      for (std::uint8_t b : bytes) {
        if (b >= 0x80) return;  // Roman names beyond ASCII are compared in the code-page tests
        text.push_back(b);
      }
    } else {
      // A record in another encoding is passed over before the merge below, so it neither adds a
      // language nor replaces text already collected.
      continue;
    }
    // Replacing in place keeps the position of a language's first record. Records for languages
    // 1033, 1031, 1033 with texts A, B, C give C, B. An empty text is skipped, so it cannot wipe
    // out an earlier one.
    for (auto& e : expected) {
      if (e.platform != record.platform_id || e.nameId != record.name_id || text.empty()) continue;
      auto at =
          std::find_if(e.entries.begin(), e.entries.end(), [&](auto& x) { return x.first == record.language_id; });
      if (at != e.entries.end())
        at->second = text;
      else
        e.entries.emplace_back(record.language_id, text);
    }
  }
  for (const auto& e : expected) {
    std::vector<std::u16string> texts;
    for (const auto& entry : e.entries) texts.push_back(entry.second);
    // Comparing whole vectors checks the number and order of the names as well as their text. The
    // group is dereferenced directly, so NameTable must have one for each of platforms 0, 1 and 3.
    EXPECT_EQ(ours.GetAllNames(*ours.GetGroup(e.platform), e.nameId), texts)
        << "platform " << e.platform << " name " << e.nameId;
  }
}

// The parameter is the path of one font file, read again for each test. bytes_ belongs to the
// fixture and so outlives every ParsedFace and FreeType face that a test body builds over it.
class RealFontTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { bytes_ = ReadFileBytes(GetParam()); }
  std::vector<std::uint8_t> bytes_;
};

TEST_P(RealFontTest, EveryFaceReadsAsFreeTypeReadsIt) {
  auto positions = FacePositions(bytes_);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    SCOPED_TRACE("face " + std::to_string(index));
    ParsedFace ours(bytes_, positions[index]);
    FacePtr face = OpenFreeTypeFace(bytes_, static_cast<int>(index));
    ASSERT_TRUE(face);
    // A collection must hold the same number of faces for both readers, since index selects our
    // directory position and FreeType's face alike.
    ASSERT_EQ(face->num_faces, static_cast<FT_Long>(positions.size()));
    ExpectHeadMatches(ours.head, FreeTypeTable<TT_Header>(face.get(), FT_SFNT_HEAD));
    ExpectHheaMatches(ours.hhea, FreeTypeTable<TT_HoriHeader>(face.get(), FT_SFNT_HHEA));
    ExpectMaxpMatches(ours.maxp, FreeTypeTable<TT_MaxProfile>(face.get(), FT_SFNT_MAXP));
    ExpectOs2Matches(ours.os2, FreeTypeTable<TT_OS2>(face.get(), FT_SFNT_OS2));
    ExpectPostMatches(ours.post, FreeTypeTable<TT_Postscript>(face.get(), FT_SFNT_POST));
    ExpectNamesMatch(ours.name, face.get());

    // The smaller count keeps the loop within what both sides can answer, should they disagree on
    // the number of glyphs.
    auto glyphCount = std::min<FT_UInt>(ours.maxp.numGlyphs, static_cast<FT_UInt>(face->num_glyphs));
    std::vector<FT_Fixed> advances(glyphCount);
    // Without scaling FreeType returns advances in font units, the same unit as hmtx, so no size
    // has to be set and no rounding gets in the way.
    ASSERT_EQ(FT_Get_Advances(face.get(), 0, glyphCount, FT_LOAD_NO_SCALE, advances.data()), 0);
    int wrong = 0;
    for (FT_UInt g = 0; g < glyphCount; ++g) {
      // The advance is the low 16 bits of the packed metric: 0x003204B0 gives 0x04B0, or 1200.
      auto ourAdvance = static_cast<std::uint16_t>(ours.hmtx.GetMetric(static_cast<std::int32_t>(g)) & 0xFFFF);
      // The counter moves only on a mismatch, because && skips it otherwise. Eight wrong glyphs
      // give five messages and a final count of eight, which keeps a badly broken font from
      // flooding the log.
      if (ourAdvance != advances[g] && wrong++ < 5)
        ADD_FAILURE() << "glyph " << g << ": " << ourAdvance << " vs " << advances[g];
    }
    EXPECT_EQ(wrong, 0) << "glyphs with another advance";
  }
}

// Glyph per code as our chosen map gives it: codes whose glyph the font cannot have
// (not below the glyph count) are missing, as FreeType reports them.
std::vector<std::uint32_t> DenseGlyphs(const CodeMap& map, std::uint32_t glyphCount, bool bmpOnly) {
  // Every code starts at glyph 0, which is also what FreeType returns for a code it cannot map.
  // Codes in the map index this vector directly, so they must lie below kCodeSpace.
  std::vector<std::uint32_t> glyphs(kCodeSpace, 0);
  for (const auto& [code, glyph] : map) {
    // Leaving the loop, rather than skipping the entry, relies on the map giving its codes in
    // ascending order.
    if (bmpOnly && code > 0xFFFF) break;
    // The unsigned cast also rejects negative glyphs: -1 becomes 4294967295, which is never below
    // the glyph count.
    if (static_cast<std::uint32_t>(glyph) < glyphCount)
      glyphs[static_cast<std::size_t>(code)] = static_cast<std::uint32_t>(glyph);
  }
  return glyphs;
}

// Asks FreeType for every code point through the charmap of the given encoding and
// format; returns how many differ from the expected glyphs.
int CountCmapDifferences(FT_Face face, std::uint16_t platformId, std::uint16_t encodingId, long format,
                         const std::vector<std::uint32_t>& expected) {
  FT_CharMap chosen = nullptr;
  // Platform and encoding alone may not settle the choice, since a font can carry subtables of
  // different formats under the same pair. The format is therefore compared too, and the first
  // full match ends the search.
  for (FT_Int i = 0; i < face->num_charmaps && !chosen; ++i) {
    FT_CharMap charmap = face->charmaps[i];
    if (charmap->platform_id == platformId && charmap->encoding_id == encodingId &&
        FT_Get_CMap_Format(charmap) == format)
      chosen = charmap;
  }
  if (!chosen) {
    ADD_FAILURE() << "FreeType has no charmap (" << platformId << "," << encodingId << ") format " << format;
    // Callers expect zero differences, so -1 fails their check as well and cannot pass for a clean
    // match.
    return -1;
  }
  // FT_Get_Char_Index looks only in the active charmap, so the choice has to be made before the
  // loop.
  EXPECT_EQ(FT_Set_Charmap(face, chosen), 0);
  int differences = 0;
  // Walks all 1,114,112 codes, including those the font does not map, so a glyph that only
  // FreeType finds counts as a difference too. expected must hold kCodeSpace entries.
  for (std::uint32_t code = 0; code < kCodeSpace; ++code) {
    FT_UInt theirs = FT_Get_Char_Index(face, code);
    if (theirs != expected[code] && differences++ < 5)
      ADD_FAILURE() << std::hex << "U+" << code << std::dec << ": FreeType " << theirs << ", ours " << expected[code];
  }
  return differences;
}

// Reads the encoding records again to learn which one Select picks, because the comparison needs
// its platform, encoding and format to find the same charmap in FreeType. This moves the
// directory's shared reader. The record is returned by value since the list it comes from is
// local, and the font must have a record that Select accepts.
CmapEncodingRecord ChosenRecord(ParsedFace& ours) {
  ours.directory.SeekTable(u"cmap");
  FontDataReader& reader = ours.directory.Reader();
  // The table's start is noted before anything is consumed, as it is handed on together with the
  // records. Skip(2) passes over the version field, and the record count follows it.
  std::uint64_t start = reader.Position();
  reader.Skip(2);
  CmapEncodingRecordList records = CmapTable::ReadEncodingRecords(reader, reader.ReadUInt16(), start);
  return *CmapTable::Select(records);
}

TEST_P(RealFontTest, ChosenCmapGivesFreeTypesGlyphForEveryCodePoint) {
  auto positions = FacePositions(bytes_);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    SCOPED_TRACE("face " + std::to_string(index));
    ParsedFace ours(bytes_, positions[index]);
    FacePtr face = OpenFreeTypeFace(bytes_, static_cast<int>(index));
    ASSERT_TRUE(face);
    CmapEncodingRecord chosen = ChosenRecord(ours);
    // Codes above 0xFFFF are kept here, so the full map is held against the one charmap that
    // ChosenRecord names.
    auto expected = DenseGlyphs(ours.cmap->Map(), static_cast<std::uint32_t>(face->num_glyphs), false);
    EXPECT_EQ(CountCmapDifferences(face.get(), chosen.platformId, chosen.encodingId, chosen.format, expected), 0);
  }
}

// Writes parsed tables back and requires the exact source bytes, which catches a field lost or
// changed in either reading or writing. The cmap is not compared this way; the rebuilt-font test
// below checks it by the glyphs it yields.
TEST_P(RealFontTest, RewrittenTablesEqualTheSourceBytes) {
  auto positions = FacePositions(bytes_);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    SCOPED_TRACE("face " + std::to_string(index));
    ParsedFace ours(bytes_, positions[index]);
    EXPECT_EQ(SfntTable::ToBytes(ours.head), ours.directory.ReadTableBytes(u"head"));
    EXPECT_EQ(SfntTable::ToBytes(ours.hhea), ours.directory.ReadTableBytes(u"hhea"));
    EXPECT_EQ(SfntTable::ToBytes(ours.maxp), ours.directory.ReadTableBytes(u"maxp"));
    EXPECT_EQ(SfntTable::ToBytes(ours.post), ours.directory.ReadTableBytes(u"post"));
    // OS/2 is written up to version 4; a version 5 table loses its optical-size tail.
    if (ours.os2.version <= 4) {
      EXPECT_EQ(SfntTable::ToBytes(ours.os2), ours.directory.ReadTableBytes(u"OS/2"));
    }
    // hdmx is optional, so a font without it has nothing to compare.
    if (ours.hdmx) {
      EXPECT_EQ(SfntTable::ToBytes(*ours.hdmx), ours.directory.ReadTableBytes(u"hdmx"));
    }
  }
}

// The face's tables with the cmap replaced by the rewritten one.
std::vector<std::uint8_t> RebuildFace(ParsedFace& ours) {
  return WithTable(ours.directory, u"cmap", SfntTable::ToBytes(*ours.cmap));
}

TEST_P(RealFontTest, RebuiltFontGivesFreeTypeTheSameCharacterMap) {
  auto positions = FacePositions(bytes_);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    SCOPED_TRACE("face " + std::to_string(index));
    ParsedFace ours(bytes_, positions[index]);
    // rebuilt is declared before face and so is destroyed after it, which keeps the bytes alive
    // for as long as FreeType has the face open.
    std::vector<std::uint8_t> rebuilt = RebuildFace(ours);
    // The rebuilt font holds a single face even when the source is a collection, so it is opened
    // at 0 whatever index is.
    FacePtr face = OpenFreeTypeFace(rebuilt, 0);
    ASSERT_TRUE(face);
    auto written = ours.cmap->GetSubtablesToWrite();
    // FreeType adds a charmap of its own (platform 7) for CFF fonts.
    auto fromFile = std::count_if(face->charmaps, face->charmaps + face->num_charmaps,
                                  [](FT_CharMap charmap) { return charmap->platform_id != 7; });
    // The count shows that FreeType accepted every subtable we wrote; the loop below then checks
    // what each one maps.
    EXPECT_EQ(fromFile, static_cast<std::ptrdiff_t>(written.size()));
    for (const auto& subtable : written) {
      // The cast gives null for anything but a format 12 subtable, and the rest are taken as
      // format 4, which has 16-bit codes. With U+1F600 in the map, glyph 0 is expected through
      // format 4 and the real glyph through format 12.
      bool format4 = dynamic_cast<const CmapFormat12Subtable*>(subtable.get()) == nullptr;
      auto expected = DenseGlyphs(ours.cmap->Map(), static_cast<std::uint32_t>(face->num_glyphs), format4);
      EXPECT_EQ(
          CountCmapDifferences(face.get(), subtable->platformId, subtable->encodingId, format4 ? 4 : 12, expected), 0);
    }
  }
}

// Runs each of the four parameterised tests once per corpus font. ParamName turns the path into
// the test's suffix, which GoogleTest requires to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Corpus, RealFontTest, ::testing::ValuesIn(CorpusFonts()),
                         [](const auto& paramInfo) { return ParamName(paramInfo.param); });

// Gives a missing font its own clear failure, naming the path. is_regular_file answers false for a
// path that does not exist rather than throwing.
TEST(FontCorpus, EveryListedPackageFontIsInstalled) {
  for (const auto& path : PackageFonts())
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path << " is missing; run scripts/setup.sh";
}

// fontTools recomputes every table checksum of a font and refuses a wrong one, head's
// with checkSumAdjustment taken as zero.
TEST(SfntWriterOutput, RebuiltFontsPassFontToolsChecksumCheck) {
  const std::vector<std::string> sources = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
      "/usr/share/fonts/opentype/freefont/FreeSans.otf",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      EdgeFont("symbol-f000.ttf"),
      EdgeFont("full-repertoire.ttf"),
  };
  // The rebuilt fonts go into the build tree and are left there after the run, so a rejected file
  // can be examined. The next run overwrites files of the same name.
  auto folder = std::filesystem::path(TORVI_BINARY_DIR) / "tests" / "fonts" / "rebuilt";
  std::filesystem::create_directories(folder);
  // Paths are collected onto one command line, so Python starts once for all the fonts.
  std::string command = "/usr/bin/python3 " + std::string(TORVI_SOURCE_DIR) + "/tests/fonts/check_checksums.py";
  for (const auto& source : sources) {
    auto bytes = ReadFileBytes(source);
    auto positions = FacePositions(bytes);
    for (std::size_t index = 0; index < positions.size(); ++index) {
      ParsedFace ours(bytes, positions[index]);
      auto rebuilt = RebuildFace(ours);
      // The face index keeps the faces of a collection apart; they would otherwise overwrite each
      // other under one name.
      auto path = folder / (ParamName(source) + "_" + std::to_string(index) + ".ttf");
      // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
      // and closed before Python opens it.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(rebuilt.data()), static_cast<std::streamsize>(rebuilt.size()));
      command += " '" + path.string() + "'";
    }
  }
  // A non-zero result means the script failed or could not be run. The command is printed so that
  // it can be repeated by hand.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace fonttest
