// FontProgram against FreeType over a sample of the Debian test fonts: names, style,
// raw OS/2, hhea and post values, advances, measuring and kern pairs; collection
// members by full name; and the OS/2 Unicode range table against fontTools' own.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SFNT_NAMES_H
#include FT_ADVANCES_H

#include <cmath>
#include <numbers>

#include <fstream>
#include <sstream>

#include "font_corpus.h"
#include "fonts/program/sfnt_font_file.h"

namespace torvi::fonts {
namespace {

using fonttest::EdgeFont;
using fonttest::OpenFreeTypeFace;
using fonttest::ReadFileBytes;

// A handful of faces that between them cover TrueType and CFF outlines, a
// collection, kern tables, bold and italic, and non-Latin scripts.
std::vector<std::string> SampleFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
          "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
          "/usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf",
          "/usr/share/fonts/opentype/freefont/FreeSerif.otf",
          "/usr/share/fonts/opentype/freefont/FreeSansBoldOblique.otf",
          "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
          "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

std::u16string FullNameOf(FT_Face face) {
  // The Windows full name (US English first), as the library prefers it.
  std::u16string fallback;
  // A failed read short-circuits the test, so name is never looked at before FreeType has filled
  // it. Name id 4 is the full name and platform 3 is Windows.
  for (FT_UInt i = 0, n = FT_Get_Sfnt_Name_Count(face); i < n; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != 4 || name.platform_id != 3) continue;
    std::u16string text;
    // Windows names are big-endian UTF-16, so the bytes 0x00 0x41 join to give 'A'. The bound b +
    // 1 leaves out an odd last byte instead of reading past the string.
    for (FT_UInt b = 0; b + 1 < name.string_len; b += 2)
      text.push_back(static_cast<char16_t>(name.string[b] << 8 | name.string[b + 1]));
    if (name.language_id == 0x409) return text;
    // The first non-empty name in another language is kept, and the loop goes on because a US
    // English one may still follow. With no Windows full name at all the result is empty.
    if (fallback.empty()) fallback = text;
  }
  return fallback;
}

// Each UTF-16 unit is cut to one char, not encoded as UTF-8: U+00E9 becomes the single byte 0xE9.
// ASCII names come through unchanged, which is what the trace messages and the family name
// comparison rely on.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The FreeType face is opened from bytes, so bytes is declared first: members are destroyed in
// reverse order and the face goes before its buffer. Moving a Face hands over the vector's heap
// block, so the buffer's address stays the same.
struct Face {
  std::vector<std::uint8_t> bytes;
  fonttest::FacePtr freeType;
  FontProgramPtr program;
};

// Opens each face of the file twice, by index with FreeType and by full name with the library, so
// the tests can compare two independent lookups. The programs are loaded from one shared buffer,
// while each FreeType face has its own copy.
std::vector<Face> LoadFaces(const std::string& path) {
  std::vector<Face> faces;
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(ReadFileBytes(path));
  const auto positions = fonttest::FacePositions(*shared);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    Face face;
    face.bytes = *shared;
    face.freeType = OpenFreeTypeFace(face.bytes, static_cast<int>(index));
    // A face FreeType cannot open is left out, and those after it move down one place. The names
    // test expects place and collection index to be equal, so a gap shows up there.
    if (!face.freeType) continue;
    face.program = SfntFontFile::Load(shared, FullNameOf(face.freeType.get()));
    faces.push_back(std::move(face));
  }
  return faces;
}

class FontProgramRealTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FontProgramRealTest, NamesStyleAndMetricsAgreeWithFreeType) {
  const auto faces = LoadFaces(GetParam());
  // Without this check an empty list would skip the loop and the test would pass having compared
  // nothing.
  ASSERT_FALSE(faces.empty());
  for (std::size_t index = 0; index < faces.size(); ++index) {
    const FT_Face ft = faces[index].freeType.get();
    const FontProgram& p = *faces[index].program;
    SCOPED_TRACE(Narrow(p.fullName));
    // Every member is found by its full name at FreeType's face index.
    EXPECT_EQ(p.collectionIndex, static_cast<int>(index));
    // A .ttc file counts as a collection even when it holds a single face, so the number of faces
    // alone does not decide.
    EXPECT_EQ(p.fromCollection, faces.size() > 1 || GetParam().ends_with(".ttc"));
    EXPECT_EQ(Narrow(p.familyName), ft->family_name);
    // The two libraries use their own bit masks, so each flag is reduced to a bool before
    // comparing.
    EXPECT_EQ((p.style & kStyleBold) != 0, (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0);
    EXPECT_EQ((p.style & kStyleItalic) != 0, (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0);
    EXPECT_EQ(p.unitsPerEm, ft->units_per_EM);
    EXPECT_EQ(p.xMin, ft->bbox.xMin);
    EXPECT_EQ(p.yMin, ft->bbox.yMin);
    EXPECT_EQ(p.xMax, ft->bbox.xMax);
    EXPECT_EQ(p.yMax, ft->bbox.yMax);

    // These pointers belong to the face and must not be freed. FreeType gives null for a table the
    // font lacks, and the assertion below stops the test before one is dereferenced.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
    ASSERT_TRUE(os2 && hhea && post);
    EXPECT_EQ(p.averageWidth, os2->xAvgCharWidth);
    EXPECT_EQ(p.strikeoutSize, os2->yStrikeoutSize);
    EXPECT_EQ(p.strikeoutPosition, os2->yStrikeoutPosition);
    EXPECT_EQ(p.superscriptSize, os2->ySuperscriptYSize);
    EXPECT_EQ(p.subscriptOffset, os2->ySubscriptYOffset);
    // FreeType holds these fields as unsigned long, which is 64 bits wide on 64-bit Linux, hence
    // the casts to 32 bits.
    EXPECT_EQ(p.unicodeRanges.words,
              (std::array<std::uint32_t, 4>{
                  static_cast<std::uint32_t>(os2->ulUnicodeRange1), static_cast<std::uint32_t>(os2->ulUnicodeRange2),
                  static_cast<std::uint32_t>(os2->ulUnicodeRange3), static_cast<std::uint32_t>(os2->ulUnicodeRange4)}));
    // The code page fields were added in version 1 of the OS/2 table, so version 0 has nothing to
    // compare.
    if (os2->version >= 1) {
      EXPECT_EQ(p.codePageRanges.words[0], static_cast<std::uint32_t>(os2->ulCodePageRange1));
    }
    // The descender is negative below the baseline and the expected descent is positive. With
    // ascender 800, descender -200 and line gap 90 the three values are 800, 200 and 1090.
    EXPECT_EQ(p.typographicLineMetrics, (LineMetrics{os2->sTypoAscender, -os2->sTypoDescender,
                                                     os2->sTypoAscender + os2->sTypoLineGap - os2->sTypoDescender}));
    // The fields are unsigned in the table but are taken here as signed 16-bit values, so 0xFFFF
    // counts as -1.
    const int winAscent = static_cast<std::int16_t>(os2->usWinAscent);
    const int winDescent = static_cast<std::int16_t>(os2->usWinDescent);
    // The part of hhea's line gap that the taller Windows height does not already cover. With a
    // Windows height of 1200, an hhea height of 1000 and a gap of 250, extra is 250 - 200 = 50 and
    // the spacing 1250. A zero or negative result adds nothing.
    const int extra = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    const int spacing = !p.hasCff && extra > 0 ? winAscent + winDescent + extra : winAscent + winDescent;
    EXPECT_EQ(p.windowsLineMetrics, (LineMetrics{winAscent, winDescent, spacing}));
    EXPECT_EQ(p.lineMetrics, (os2->fsSelection & 0x80) && !p.hasCff ? p.typographicLineMetrics : p.windowsLineMetrics);
    EXPECT_EQ(p.underlinePosition, post->underlinePosition);
    EXPECT_EQ(p.underlineThickness, post->underlineThickness);
    // The caret slope is given as run over rise, so atan2 measures the lean from the vertical. A
    // lean to the right has a positive run and gives a negative angle: 1 over 1 is -45 degrees,
    // and 0 over 1 is upright.
    EXPECT_NEAR(p.italicAngle, -std::atan2(hhea->caret_Slope_Run, hhea->caret_Slope_Rise) * 180 / std::numbers::pi,
                1e-4);
    // The limit itself is not bold: 600 gives true, 601 gives false.
    EXPECT_EQ(p.notBoldWeight, os2->usWeightClass <= 600);
  }
}

TEST_P(FontProgramRealTest, AdvancesMeasuringAndKerningAgreeWithFreeType) {
  for (const Face& face : LoadFaces(GetParam())) {
    const FT_Face ft = face.freeType.get();
    const FontProgram& p = *face.program;
    SCOPED_TRACE(Narrow(p.fullName));
    if (p.symbolFont) continue;  // FreeType's Unicode charmap is not the symbol one
    ASSERT_EQ(FT_Select_Charmap(ft, FT_ENCODING_UNICODE), 0);
    std::u16string text;
    std::int64_t freeTypeSum = 0;
    int checked = 0;
    FT_UInt glyph = 0;
    // FreeType sets glyph to 0 when there are no more characters, so the glyph and not the code
    // ends the loop.
    for (FT_ULong code = FT_Get_First_Char(ft, &glyph); glyph != 0; code = FT_Get_Next_Char(ft, code, &glyph)) {
      FT_Fixed advance = 0;
      // FT_LOAD_NO_SCALE gives the advance in font units, so no size has to be set on the face.
      ASSERT_EQ(FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE, &advance), 0);
      const GlyphRecord* record = p.charMap.GetMappedGlyph(static_cast<std::int32_t>(code));
      ASSERT_NE(record, nullptr) << std::hex << code;
      EXPECT_EQ(record->glyphId, static_cast<int>(glyph));
      // Both conditions must hold for a glyph to be passed over: its record has 0xFFFF as first
      // character and its width is exactly 600. Such a glyph still has its id checked above, but
      // stays out of the count and the text.
      const bool defaultWidthRule = record->GetFirstChar() == 0xFFFF && record->advanceWidth == 600;
      if (!defaultWidthRule) {
        EXPECT_EQ(p.GetAdvance(static_cast<std::int32_t>(code)), advance) << std::hex << code;
        ++checked;
        // Printable ASCII without the space, 0x21 to 0x7E, makes up the text measured below.
        if (code >= 0x21 && code < 0x7F) {
          text.push_back(static_cast<char16_t>(code));
          freeTypeSum += advance;
        }
      }
    }
    EXPECT_GT(checked, 50);
    const float size = 13.5f;
    // Units per em over size is the number of font units to one unit of size: with an em of 2048
    // at 13.5, a sum of 2048 measures 13.5. The expected width is the bare sum of advances, with
    // no kerning in it.
    EXPECT_FLOAT_EQ(p.MeasureText(text, size, false, 0, false),
                    static_cast<float>(freeTypeSum) / (static_cast<float>(p.unitsPerEm) / size));

    int pairs = 0;
    // The walk is over the library's own pairs, so one that only FreeType knows is not noticed
    // here. The check after the loop catches a list that is wholly empty.
    for (const auto& [key, value] : p.kerningPairs.Pairs()) {
      FT_Vector kerning{};
      ASSERT_EQ(FT_Get_Kerning(ft, static_cast<FT_UInt>(key.left), static_cast<FT_UInt>(key.right), FT_KERNING_UNSCALED,
                               &kerning),
                0);
      EXPECT_EQ(p.GetKernPairValue(key.left, key.right), kerning.x) << key.left << " " << key.right;
      ++pairs;
    }
    if (FT_HAS_KERNING(ft)) {
      EXPECT_GT(pairs, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sample, FontProgramRealTest, ::testing::ValuesIn(SampleFonts()),
                         [](const auto& param) { return fonttest::ParamName(param.param); });

// The font with hhea's lineGap made larger than the Windows metrics leave room for.
FontProgramPtr WithLineGap(const std::string& path, std::int16_t lineGap) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  SfntDirectory directory(bytes);
  directory.Read();
  std::vector<std::uint8_t> hhea = directory.ReadTableBytes(u"hhea");
  // Bytes 8 and 9 of hhea hold the line gap, after the 4-byte version, the ascender and the
  // descender. It is stored high byte first: 400 is 0x0190, written as 0x01 and 0x90.
  hhea[8] = static_cast<std::uint8_t>(lineGap >> 8);
  hhea[9] = static_cast<std::uint8_t>(lineGap & 0xFF);
  return SfntFontFile::Load(
      std::make_shared<const std::vector<std::uint8_t>>(fonttest::WithTable(directory, u"hhea", hhea)), u"");
}

// With hhea's line gap 300 units beyond what the Windows ascent and descent cover, a
// TrueType face spaces its lines by that much more; a CFF face keeps the Windows
// height, although it asks for typographic metrics too (fsSelection bit 7).
TEST(FontProgramTest, OnlyTrueTypeFacesTakeTheHheaLineGapCorrection) {
  const FontProgramPtr cff = WithLineGap("/usr/share/fonts/opentype/freefont/FreeSans.otf", 400);
  ASSERT_TRUE(cff->hasCff);
  ASSERT_TRUE(cff->useTypographicMetrics);
  EXPECT_EQ(cff->windowsLineMetrics.lineSpacing, 1200);  // usWinAscent 900 + usWinDescent 300
  // Had the 300 extra units been added, this would be 1500.
  EXPECT_EQ(cff->lineMetrics.lineSpacing, 1200);
  const FontProgramPtr trueType = WithLineGap("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 2000);
  ASSERT_FALSE(trueType->hasCff);
  const LineMetrics& windows = trueType->windowsLineMetrics;
  // hhea's ascender and descender span the Windows height here, so the gap is all extra.
  EXPECT_EQ(windows.lineSpacing, windows.ascent + windows.descent + 2000);
}

// NotoSansCoptic's GSUB holds a reverse chained substitution (its lookup 17), which
// this library does not read: the font keeps the 17 lookups before it, and its GPOS.
TEST(FontProgramTest, ALayoutTableThatFailsPartWayKeepsWhatWasRead) {
  const FontProgramPtr coptic = SfntFontFile::Load(std::make_shared<const std::vector<std::uint8_t>>(ReadFileBytes(
                                                       "/usr/share/fonts/truetype/noto/NotoSansCoptic-Regular.ttf")),
                                                   u"Noto Sans Coptic Regular");
  ASSERT_NE(coptic->substitutionTable, nullptr);
  // Lookups count from 0, so those kept are 0 to 16 and reading stops at number 17.
  ASSERT_EQ(coptic->substitutionTable->lookups.size(), 17u);
  for (const LayoutLookup& lookup : coptic->substitutionTable->lookups) EXPECT_EQ(lookup.lookupType, 6);
  EXPECT_FALSE(coptic->substitutionTable->scripts.empty());
  ASSERT_NE(coptic->positioningTable, nullptr);
  EXPECT_EQ(coptic->positioningTable->lookups.size(), 10u);
}

TEST(FontProgramTest, CollectionMemberWithoutTheFullNameIsNotFound) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(ReadFileBytes(EdgeFont("collection.ttc")));
  // An unknown name throws; it does not fall back to the first member.
  EXPECT_THROW(SfntFontFile::Load(bytes, u"No Such Face"), InvalidOperationException);
  // The parentheses matter: they make 64 bytes of value 7, where braces would make a list of two.
  auto notFont = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(64, 7));
  EXPECT_THROW(SfntFontFile::Load(notFont, u""), InvalidOperationException);
}

TEST(FontProgramTest, FullNameComparisonIgnoresCase) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
      ReadFileBytes("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
  const auto upper = SfntFontFile::Load(bytes, u"WENQUANYI MICRO HEI MONO");
  // Index 1 is the second member, so a lookup that merely returned the first would fail here. The
  // full name keeps the font's own casing, not that of the request.
  EXPECT_EQ(upper->collectionIndex, 1);
  EXPECT_EQ(upper->fullName, u"WenQuanYi Micro Hei Mono");
}

TEST(UnicodeRangeBitsTest, EveryCodePointHasFontToolsRangeBit) {
  std::ifstream in(EdgeFont("unicode_ranges.txt"));
  struct Range {
    std::int32_t first, last, bit;
  };
  std::vector<Range> ranges;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Range range{};
    // The base set on a stream stays until changed, so both ends are read as hex and std::dec is
    // needed before the bit. A line "E00 E7F 24" gives 0x0E00 to 0x0E7F with bit 24.
    fields >> std::hex >> range.first >> range.last >> std::dec >> range.bit;
    ranges.push_back(range);
  }
  // A file that cannot be opened yields no lines, so it fails here too.
  ASSERT_EQ(ranges.size(), 169u);
  std::size_t next = 0;
  // One pass serves both sequences, since next only moves forward. This needs the ranges in
  // ascending order without overlap; a code point in a gap between them expects -1.
  for (std::int32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    while (next < ranges.size() && ranges[next].last < cp) ++next;
    const std::int32_t expected = next < ranges.size() && ranges[next].first <= cp ? ranges[next].bit : -1;
    if (UnicodeRangeBits::RangeBitOf(cp) != expected) {
      ADD_FAILURE() << std::hex << "U+" << cp << " gives " << std::dec << UnicodeRangeBits::RangeBitOf(cp);
      // Stopping at the first mismatch keeps one shifted range from reporting thousands of
      // failures.
      break;
    }
  }
  EXPECT_EQ(UnicodeRangeBits::RangeBitOf(-1), -1);
  EXPECT_EQ(UnicodeRangeBits::RangeBitOf(0x0E01), 24);
  EXPECT_EQ(UnicodeRangeBits::RangeBitOf(0x0860), -1);
  UnicodeRangeBits bits;
  // Bit n is held in word n / 32 at position n % 32: bit 24 is in word 0, and bit 90 below is in
  // word 2 at position 26.
  bits.words[0] = 1u << 24;
  EXPECT_TRUE(bits.Contains(0x0E01));
  EXPECT_FALSE(bits.Contains(0x0041));
  bits.words[2] = 1u << (90 - 64);
  EXPECT_TRUE(bits.Contains(0x10FFFD));
}

}  // namespace
}  // namespace torvi::fonts
