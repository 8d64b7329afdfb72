// Written fonts read back by FreeType and fontTools: TrueType subsets, CFF subsets,
// collection members extracted and whole fonts copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "font_corpus.h"
#include "fonts/program/sfnt_font_file.h"
#include "fonts/sfnt/font_data_writer.h"
#include "fonts/subset/font_subset_glyph_map.h"
#include "foundation/errors.h"
#include "parsed_face.h"

#include FT_OUTLINE_H

namespace fonttest {
namespace {

using namespace torvi::fonts;
using Bytes8 = std::vector<std::uint8_t>;

// The tests read these installed fonts directly: one with TrueType outlines, one with CFF outlines
// and one collection. Without them the tests fail; they are not skipped.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kFreeSans = "/usr/share/fonts/opentype/freefont/FreeSans.otf";
const std::string kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The font programs of every face of the file, in the file's face order.
std::vector<FontProgramPtr> ProgramsOf(const std::string& path) {
  auto source = std::make_shared<const FontFileSource>(path);
  std::vector<FontFaceInfo> faces;
  SfntFontFile::ReadFaceInfos(faces, source, 0);
  std::vector<FontProgramPtr> programs;
  // A face is chosen by its full name and not by its index, so the result matches the file's order
  // only because the names are walked in that order. All programs share the one source.
  for (const FontFaceInfo& face : faces) programs.push_back(SfntFontFile::Open(source, face.fullName));
  return programs;
}

FontProgramPtr ProgramOf(const std::string& path) {
  auto programs = ProgramsOf(path);
  // A wrong face count is recorded without stopping the caller, which still gets the first
  // program. An empty list makes at(0) throw.
  EXPECT_EQ(programs.size(), 1u) << path;
  return programs.at(0);
}

std::filesystem::path OutputFolder() {
  // Output goes to the build tree, where a failing font can be inspected afterwards. Creating a
  // folder that already exists is not an error.
  auto folder = std::filesystem::path(TORVI_BINARY_DIR) / "tests" / "fonts" / "subsets";
  std::filesystem::create_directories(folder);
  return folder;
}

std::string Save(const std::string& name, const Bytes8& bytes) {
  auto path = (OutputFolder() / name).string();
  // Binary mode keeps the bytes from newline translation. The stream is a temporary, so it is
  // flushed and closed at the end of this statement and another process can read the file as soon
  // as the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

struct TextCase {
  std::string name;
  std::u32string text;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TextCase. It makes failure messages show the case's name in place of its contents.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

std::vector<TextCase> SubsetTexts() {
  std::u32string cyrillic;
  for (char32_t c = 0x0400; c <= 0x04FF; ++c) cyrillic.push_back(c);
  // The names become test-name suffixes and parts of file names, so they must be unique and hold
  // only letters, digits and underscores. The Cyrillic case covers the 256 codes from U+0400 to
  // U+04FF, whether or not the font has each of them.
  return {{"AB", U"AB"},
          {"ntilde", U"\u00F1"},
          {"pangram", U"The quick brown fox jumps over the lazy dog. \u00C4\u00D6\u00DC \u01C4"},
          {"cyrillic", cyrillic}};
}

class TrueTypeSubsetTest : public ::testing::TestWithParam<TextCase> {};

// Each character maps to a new glyph whose outline and advance equal the original's,
// and the font loads hinted too.
TEST_P(TrueTypeSubsetTest, CharactersKeepOutlinesAndAdvancesInFreeType) {
  const Bytes8 bytes = ReadFileBytes(kDejaVu);
  TrueTypeSubsetRequest request(ProgramOf(kDejaVu));
  // Added first so that the default glyph gets new id 0, the id a renderer falls back to for
  // unmapped characters.
  request.AddDefaultGlyph();
  for (char32_t c : GetParam().text) request.AddChar(static_cast<std::int32_t>(c));
  FontDataWriter output;
  request.Write(output);
  const Bytes8 subset = output.TakeBytes();
  Save("DejaVuSans-" + GetParam().name + ".ttf", subset);

  FacePtr original = OpenFreeTypeFace(bytes, 0);
  FacePtr written = OpenFreeTypeFace(subset, 0);
  ASSERT_TRUE(original && written);
  ParsedFace parsed(subset, 0);
  // The hinting programs and their control values travel unchanged.
  ParsedFace source(bytes, 0);
  for (const char16_t* tag : {u"cvt ", u"fpgm", u"prep"}) {
    ASSERT_TRUE(parsed.directory.HasTable(tag)) << std::string(tag, tag + 4);
    EXPECT_EQ(parsed.directory.ReadTableBytes(tag), source.directory.ReadTableBytes(tag));
  }
  // Every glyph of the subset has its own advance in the metrics table; no run of trailing glyphs
  // shares the last one.
  EXPECT_EQ(parsed.maxp.numGlyphs, parsed.hhea.numberOfHMetrics);
  // Not an equality, because composites can bring in component glyphs that no character asked for.
  EXPECT_GE(parsed.maxp.numGlyphs, request.GlyphMap().size());
  EXPECT_EQ(written->num_glyphs, parsed.maxp.numGlyphs);
  for (char32_t c : GetParam().text) {
    const FT_UInt oldGlyph = FT_Get_Char_Index(original.get(), c);
    const FT_UInt newGlyph = FT_Get_Char_Index(written.get(), c);
    // Index 0 means the original font has no glyph for this character, so there is no outline or
    // name to compare.
    if (oldGlyph == 0) continue;
    // CharMap leads from a character to its new glyph id. The written cmap must agree with it,
    // which ties the request's bookkeeping to what FreeType reads from the file.
    ASSERT_EQ(newGlyph, static_cast<FT_UInt>(request.CharMap().at(static_cast<std::int32_t>(c))))
        << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_TRUE(OutlineOf(original.get(), oldGlyph) == OutlineOf(written.get(), newGlyph))
        << std::hex << static_cast<std::uint32_t>(c);
    // The glyph keeps its name.
    char oldName[64] = {}, newName[64] = {};
    // Both buffers start out zeroed and FreeType ends the name with a null, cutting it to the
    // buffer if needed, so the comparison below sees proper strings.
    FT_Get_Glyph_Name(original.get(), oldGlyph, oldName, sizeof oldName);
    FT_Get_Glyph_Name(written.get(), newGlyph, newName, sizeof newName);
    EXPECT_STREQ(oldName, newName) << std::hex << static_cast<std::uint32_t>(c);
  }
  // Hinted loading needs a size: FT_LOAD_DEFAULT scales to it and may run the font's hinting
  // programs. A width of 0 means the same as the height. The loop goes by glyph id, so it also
  // reaches components that no character maps to.
  ASSERT_EQ(FT_Set_Pixel_Sizes(written.get(), 0, 16), 0);
  for (FT_UInt glyph = 0; glyph < static_cast<FT_UInt>(written->num_glyphs); ++glyph)
    EXPECT_EQ(FT_Load_Glyph(written.get(), glyph, FT_LOAD_DEFAULT), 0) << glyph;
}

// Names each instance after its text, such as
// Texts/TrueTypeSubsetTest.CharactersKeepOutlinesAndAdvancesInFreeType/AB, in place of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Texts, TrueTypeSubsetTest, ::testing::ValuesIn(SubsetTexts()),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// fontTools recomputes every table checksum and decompiles every table and glyph of
// the subsets.
TEST(TrueTypeSubset, SubsetsPassFontToolsChecks) {
  const FontProgramPtr program = ProgramOf(kDejaVu);
  // One command collects the paths of all subsets, so the script starts once after the loop and a
  // single exit status covers every font.
  std::string command = "/usr/bin/python3 " + std::string(TORVI_SOURCE_DIR) + "/tests/fonts/check_subset_tables.py";
  for (const auto& text : SubsetTexts()) {
    TrueTypeSubsetRequest request(program);
    request.option = text.name == "pangram";  // OS/2 rewritten once
    request.AddDefaultGlyph();
    for (char32_t c : text.text) request.AddChar(static_cast<std::int32_t>(c));
    FontDataWriter output;
    request.Write(output);
    // Each path is put in single quotes so that the shell takes it as one argument even if the
    // build folder contains spaces.
    command += " '" + Save("DejaVuSans-checked-" + text.name + ".ttf", output.TakeBytes()) + "'";
  }
  // The status is 0 only if the shell could run the script and the script itself succeeded. The
  // command is printed on failure so that it can be run by hand.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(TrueTypeSubset, CompositeComponentsArePulledInAfterTheRequestedGlyphs) {
  const Bytes8 bytes = ReadFileBytes(kDejaVu);
  TrueTypeSubsetRequest request(ProgramOf(kDejaVu));
  request.AddDefaultGlyph();
  // U+01C4 is a composite of D and Z-caron, itself a composite.
  EXPECT_EQ(request.AddChar(0x01C4), 1);
  // The second call finds the glyph already numbered and must not use up another id.
  EXPECT_EQ(request.AddChar(0x01C4), 1);  // added twice, same id
  FontDataWriter output;
  request.Write(output);
  const Bytes8 subset = output.TakeBytes();
  ParsedFace parsed(subset, 0);
  // The default glyph and the requested one make two; anything above that was added for the
  // composite.
  EXPECT_GT(parsed.maxp.numGlyphs, 2);
  EXPECT_EQ(parsed.hhea.numberOfHMetrics, parsed.maxp.numGlyphs);
  FacePtr original = OpenFreeTypeFace(bytes, 0);
  FacePtr written = OpenFreeTypeFace(subset, 0);
  // The requested glyph is still at id 1, so the components were numbered after it. The equal
  // outline shows that the component references inside the composite were changed to the new ids.
  EXPECT_TRUE(OutlineOf(original.get(), FT_Get_Char_Index(original.get(), 0x01C4)) == OutlineOf(written.get(), 1));

  // The font file's own writer, given the program and the request's maps, writes the
  // same font.
  std::vector<CodeMap::Entry> chars(request.CharMap().begin(), request.CharMap().end());
  const CodeMap charMap = CodeMap::FromSortedEntries(std::move(chars));
  std::map<std::int32_t, std::int32_t> glyphMap = request.GlyphMap();
  FontDataWriter direct;
  SfntWriter writer;
  SfntFontFile::WriteTrueTypeSubset(request.Program().get(), &charMap, &glyphMap, &direct, &writer, false);
  // Compared byte for byte, so the request and the direct call must agree on table order, padding
  // and checksums as well as on the glyphs.
  EXPECT_EQ(direct.Bytes(), subset);
}

TEST(TrueTypeSubset, SupplementaryCharactersKeepTheirGlyphButNoCmapEntry) {
  const FontProgramPtr program = ProgramOf(kDejaVu);
  const auto& entries = program->charMap.CharEntries();
  // Takes whichever code above U+FFFF the font lists first, so the test does not depend on a
  // particular character. The assertion after it guards the dereference.
  const auto supplementary =
      std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.first >= 0x10000; });
  ASSERT_NE(supplementary, entries.end());
  TrueTypeSubsetRequest request(program);
  request.AddDefaultGlyph();
  const std::int32_t newId = request.AddChar(supplementary->first);
  EXPECT_EQ(newId, 1);
  FontDataWriter output;
  request.Write(output);
  const Bytes8 subset = output.TakeBytes();
  FacePtr written = OpenFreeTypeFace(subset, 0);
  // The default glyph and the requested one. The glyph is in the font under its new id, although
  // looking up its character gives 0.
  EXPECT_EQ(written->num_glyphs, 2);
  EXPECT_EQ(FT_Get_Char_Index(written.get(), static_cast<FT_ULong>(supplementary->first)), 0u);
}

// Glyph ids are kept; kept glyphs draw as before and the others draw nothing.
TEST(CffSubset, FreeSansKeepsGlyphIdsAndKeptGlyphsDrawTheSame) {
  const Bytes8 bytes = ReadFileBytes(kFreeSans);
  const FontProgramPtr program = ProgramOf(kFreeSans);
  ASSERT_TRUE(program->hasCff);
  CffSubsetRequest request(program);
  EXPECT_TRUE(request.Source().cffOutlines);
  request.AddDefaultGlyph();
  // Spaces are part of the text, so one kept glyph is blank. That is why kept glyphs are compared
  // with the original below and not merely required to have points.
  for (char32_t c : std::u32string(U"Hello, world \u00E9\u00F1")) request.AddChar(static_cast<std::int32_t>(c));
  FontDataWriter output;
  request.Write(output);
  const Bytes8 subset = output.TakeBytes();
  Save("FreeSans-subset.otf", subset);
  FacePtr original = OpenFreeTypeFace(bytes, 0);
  FacePtr written = OpenFreeTypeFace(subset, 0);
  // Unlike a TrueType subset, the CFF one keeps the full glyph count: ids stay as they were, and
  // glyphs that are not wanted remain as empty entries.
  ASSERT_EQ(written->num_glyphs, original->num_glyphs);
  int kept = 0;
  for (FT_UInt glyph = 0; glyph < static_cast<FT_UInt>(original->num_glyphs); ++glyph) {
    const Outline after = OutlineOf(written.get(), glyph);
    // GlyphMap is keyed by the source id, which can be compared with the loop's id directly
    // because this subset does not renumber.
    if (request.GlyphMap().count(static_cast<std::int32_t>(glyph))) {
      ++kept;
      EXPECT_TRUE(OutlineOf(original.get(), glyph) == after) << glyph;
    } else {
      EXPECT_TRUE(after.points.empty()) << glyph;
    }
  }
  // Catches map entries that the loop never met, such as an id outside the font.
  EXPECT_EQ(kept, static_cast<int>(request.GlyphMap().size()));
  // The character map still leads to the original glyph id.
  EXPECT_EQ(FT_Get_Char_Index(written.get(), 'H'), FT_Get_Char_Index(original.get(), 'H'));

  // The bare CFF data is the table alone.
  request.option = true;
  FontDataWriter bare;
  request.Write(bare);
  ParsedFace parsed(subset, 0);
  EXPECT_EQ(parsed.directory.ReadTableBytes(u"CFF "), bare.Bytes());

  // The font file's own writer, given the program, writes the same font.
  std::vector<std::int32_t> glyphSet;
  // The writer takes a plain set of ids, not a map. For CFF the new ids are the ids in the font,
  // so either side of the map would do.
  for (const auto& [sourceId, newId] : request.GlyphMap()) glyphSet.push_back(newId);
  FontDataWriter direct;
  SfntWriter writer;
  SfntFontFile::WriteCffSubset(program.get(), &glyphSet, &direct, false, &writer);
  EXPECT_EQ(direct.Bytes(), subset);
  // The set may come in any order.
  std::reverse(glyphSet.begin(), glyphSet.end());
  FontDataWriter reversed;
  SfntWriter reversedWriter;
  SfntFontFile::WriteCffSubset(program.get(), &glyphSet, &reversed, false, &reversedWriter);
  EXPECT_EQ(reversed.Bytes(), subset);
}

// Every member becomes a standalone font with the member's cmap and outlines.
TEST(Extraction, CollectionMembersLoadAsStandaloneFonts) {
  const Bytes8 bytes = ReadFileBytes(kWenQuanYi);
  const auto programs = ProgramsOf(kWenQuanYi);
  // FacePositions reads the positions from the raw bytes, an independent count. The check that
  // follows keeps the test from passing on a file with a single face.
  ASSERT_EQ(programs.size(), FacePositions(bytes).size());
  ASSERT_GT(programs.size(), 1u);
  for (std::size_t index = 0; index < programs.size(); ++index) {
    ASSERT_TRUE(programs[index]->fromCollection);
    WholeFontRequest request(programs[index]);
    // Confirms that programs[index] really is the member at this index, which the comparisons with
    // FreeType's face of the same index depend on.
    EXPECT_EQ(request.Source().face.facePosition, FacePositions(bytes)[index]);
    request.AddAllGlyphs();
    FontDataWriter output;
    request.Write(output);
    const Bytes8 font = output.TakeBytes();
    FontDataWriter extracted;
    // The direct call needs no glyph list and must give the same bytes as a request for all
    // glyphs.
    SfntFontFile::ExtractFromCollection(programs[index].get(), &extracted);
    EXPECT_EQ(extracted.Bytes(), font);
    FacePtr member = OpenFreeTypeFace(bytes, static_cast<int>(index));
    FacePtr alone = OpenFreeTypeFace(font, 0);
    ASSERT_TRUE(member && alone);
    EXPECT_EQ(alone->num_faces, 1);
    ASSERT_EQ(alone->num_glyphs, member->num_glyphs);
    FT_UInt glyph = 0;
    std::size_t codes = 0;
    // FreeType sets the glyph to 0 once the character map has no further codes, which ends the
    // loop. Glyph ids are compared without translation because extraction does not renumber.
    for (FT_ULong c = FT_Get_First_Char(member.get(), &glyph); glyph != 0;
         c = FT_Get_Next_Char(member.get(), c, &glyph)) {
      ++codes;
      ASSERT_EQ(FT_Get_Char_Index(alone.get(), c), glyph) << std::hex << static_cast<std::uint32_t>(c);
    }
    // An empty character map would skip the loop and pass unnoticed; this lower bound prevents
    // that.
    EXPECT_GT(codes, 1000u);
    // Compares a sample, glyphs 0, 37, 74 and so on, not every outline.
    for (FT_UInt g = 0; g < static_cast<FT_UInt>(member->num_glyphs); g += 37)
      EXPECT_TRUE(OutlineOf(member.get(), g) == OutlineOf(alone.get(), g)) << g;
    // The header and the 16-byte records are multiples of four and every table is padded to four,
    // so the whole file is too.
    EXPECT_EQ(font.size() % 4, 0u);
  }
}

TEST(Extraction, WholeFontOfAPlainFileIsTheFile) {
  for (const std::string& path : {kDejaVu, kFreeSans}) {
    const Bytes8 bytes = ReadFileBytes(path);
    const FontProgramPtr program = ProgramOf(path);
    WholeFontRequest request(program);
    request.AddAllGlyphs();
    EXPECT_EQ(request.GlyphMap().size(), program->charMap.GlyphCount());
    FontDataWriter output;
    request.Write(output);
    // A font that is not in a collection comes back byte for byte, including its original table
    // order and padding, which writing the tables anew would not guarantee.
    EXPECT_EQ(output.Bytes(), bytes) << path;
  }
}

TEST(FontSubsetGlyphMapTest, NumbersGlyphsInOrderOfFirstUseAndSharesSharedGlyphs) {
  const FontProgramPtr program = ProgramOf(kDejaVu);
  TrueTypeSubsetRequest request(program);
  // This has to come before AddDefaultGlyph: an id past the end has no default glyph to stand in
  // for it yet, so it is an error. The same kind of id is accepted further down.
  EXPECT_THROW(request.RegisterGlyph(static_cast<std::int32_t>(program->charMap.GlyphCount()) + 5),
               torvi::InvalidOperationException);
  request.AddDefaultGlyph();
  // The default glyph is entered in the character map under 0xFFFF.
  EXPECT_EQ(request.CharMap().at(0xFFFF), 0);
  // Ids the font does not have stand for the default glyph, from the first past the end.
  const auto glyphCount = static_cast<std::int32_t>(program->charMap.GlyphCount());
  EXPECT_EQ(request.RegisterGlyph(glyphCount), 0);
  EXPECT_EQ(request.RegisterGlyph(-1), 0);
  // The two invalid ids resolved to the existing entry 0 and added none of their own.
  EXPECT_EQ(request.GlyphMap().size(), 1u);
  // Ids follow the order of first use, not the order of the characters: B gets 1, A gets 2, and
  // asking for B again returns 1.
  EXPECT_EQ(request.AddChar('B'), 1);
  EXPECT_EQ(request.AddChar('A'), 2);
  EXPECT_EQ(request.AddChar('B'), 1);
  // A character the font lacks draws the default glyph.
  EXPECT_EQ(request.AddChar(0xE123), 0);
  // Two characters that share a glyph share its new id: Greek capital alpha made to
  // draw Latin A's glyph in a source read from the program.
  auto sharing = std::make_shared<SubsetSource>(SubsetSource::FromProgram(*program));
  sharing->charMap.Set(0x391, *sharing->charMap.Find('A'));
  TrueTypeSubsetRequest shared(sharing);
  shared.AddDefaultGlyph();
  // The alpha comes first and takes id 1. The A then finds its glyph already numbered and gets 1
  // too, where a glyph of its own would have been given 2.
  EXPECT_EQ(shared.AddChar(0x391), 1);
  EXPECT_EQ(shared.AddChar('A'), 1);

  // The shapes by new id, through the request and through the font file's readers.
  const auto shapes = request.GetShapes();
  ASSERT_EQ(shapes.size(), request.GlyphMap().size());
  // New id 0 is the default glyph, which has a visible outline in this font, so an empty shape
  // here would mean it was not read.
  EXPECT_TRUE(shapes.at(0).outline.points.size() > 0);
  EXPECT_FALSE(shapes.at(1).outline.points.empty());
  const auto& glyphMap = request.GlyphMap();
  const auto bySubset =
      SfntFontFile::ReadSubsetShapes(program.get(), &glyphMap, static_cast<std::uint16_t>(program->unitsPerEm));
  std::vector<std::int32_t> ids;
  // ReadGlyphShapes is given ids of the source font and returns its shapes under those ids, while
  // the other two results are keyed by new id.
  for (const auto& [sourceId, newId] : glyphMap) ids.push_back(sourceId);
  const auto byGlyph = SfntFontFile::ReadGlyphShapes(program.get(), ids);
  ASSERT_EQ(bySubset.size(), shapes.size());
  ASSERT_EQ(byGlyph.size(), shapes.size());
  // The map joins the two numberings: newId finds a shape in two of the results and sourceId the
  // same glyph in the third. Only point counts are compared, not coordinates.
  for (const auto& [sourceId, newId] : glyphMap) {
    EXPECT_EQ(bySubset.at(newId).outline.points.size(), shapes.at(newId).outline.points.size());
    EXPECT_EQ(byGlyph.at(sourceId).outline.points.size(), shapes.at(newId).outline.points.size()) << sourceId;
  }
}

// The program's character map brings its alternates: a code the cmap lacks draws the
// glyph of its alternate, not the default glyph.
TEST(FontSubsetGlyphMapTest, CharactersTheCmapLacksUseTheProgramsAlternates) {
  const FontProgramPtr program = ProgramOf(kDejaVu);
  // Without any alternate rules the search below could find nothing, so the test stops here with a
  // clearer failure.
  ASSERT_FALSE(program->charMap.AlternateRules().empty());
  std::int32_t lacking = -1, alternateGlyph = 0;
  for (std::int32_t code = 0x20; code < 0x10000 && lacking < 0; ++code) {
    // GetMappedGlyph answers from the cmap alone, while GetGlyph also tries the alternates. The
    // code wanted is the first one where the former finds nothing and the latter finds a glyph
    // other than the default.
    if (program->charMap.GetMappedGlyph(code)) continue;
    if (const GlyphRecord* glyph = program->charMap.GetGlyph(code); glyph && glyph->glyphId != 0) {
      lacking = code;
      alternateGlyph = glyph->glyphId;
    }
  }
  // The value is still -1 if no code qualified, and the checks below would then mean nothing.
  ASSERT_GE(lacking, 0);
  TrueTypeSubsetRequest request(program);
  request.AddDefaultGlyph();
  EXPECT_EQ(request.AddChar(lacking), 1);
  // The new id belongs to the alternate's glyph in the source font. Had the character fallen back
  // to the default glyph, AddChar would have returned 0.
  EXPECT_EQ(request.GlyphMap().at(alternateGlyph), 1);
}

// The font file's writers check their arguments; a program without a source cannot be
// read again.
TEST(FontSubsetGlyphMapTest, WritersRejectAbsentArgumentsAndSourcelessPrograms) {
  const FontProgramPtr program = ProgramOf(kDejaVu);
  const FontProgram* font = program.get();
  CodeMap chars;
  // The smallest usable arguments, so that in each call below the one null pointer is the only
  // reason to throw.
  std::map<std::int32_t, std::int32_t> glyphs{{0, 0}};
  std::vector<std::int32_t> glyphSet{0};
  FontDataWriter output;
  SfntWriter writer;
  using torvi::ArgumentNullException;
  EXPECT_THROW(SfntFontFile::WriteTrueTypeSubset(nullptr, &chars, &glyphs, &output, &writer, false),
               ArgumentNullException);
  EXPECT_THROW(SfntFontFile::WriteTrueTypeSubset(font, nullptr, &glyphs, &output, &writer, false),
               ArgumentNullException);
  EXPECT_THROW(SfntFontFile::WriteTrueTypeSubset(font, &chars, nullptr, &output, &writer, false),
               ArgumentNullException);
  EXPECT_THROW(SfntFontFile::WriteTrueTypeSubset(font, &chars, &glyphs, nullptr, &writer, false),
               ArgumentNullException);
  EXPECT_THROW(SfntFontFile::WriteCffSubset(nullptr, &glyphSet, &output, false, &writer), ArgumentNullException);
  EXPECT_THROW(SfntFontFile::WriteCffSubset(font, nullptr, &output, false, &writer), ArgumentNullException);
  EXPECT_THROW(SfntFontFile::WriteCffSubset(font, &glyphSet, nullptr, false, &writer), ArgumentNullException);
  EXPECT_THROW(SfntFontFile::ExtractFromCollection(nullptr, &output), ArgumentNullException);
  EXPECT_THROW(SfntFontFile::ExtractFromCollection(font, nullptr), ArgumentNullException);
  EXPECT_THROW(SfntFontFile::ReadSubsetShapes(nullptr, &glyphs, 2048), ArgumentNullException);
  EXPECT_THROW(SfntFontFile::ReadSubsetShapes(font, nullptr, 2048), ArgumentNullException);
  EXPECT_THROW(SfntFontFile::ReadGlyphShapes(nullptr, glyphSet), ArgumentNullException);
  EXPECT_THROW(TrueTypeSubsetRequest(FontProgramPtr{}), ArgumentNullException);
  // The arguments are checked before anything is written: after all the failed calls the shared
  // output is still empty.
  EXPECT_TRUE(output.Bytes().empty());

  // Loaded from bytes in memory, this program has no FontFileSource behind it. The program itself
  // is present, so the request reports an invalid operation and not a null argument.
  auto sourceless = SfntFontFile::Load(std::make_shared<const Bytes8>(ReadFileBytes(kDejaVu)), u"DejaVu Sans");
  EXPECT_THROW(TrueTypeSubsetRequest{FontProgramPtr(sourceless)}, torvi::InvalidOperationException);
}

}  // namespace
}  // namespace fonttest
