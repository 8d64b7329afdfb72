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
#include "fonts/sfnt/font_data_writer.h"
#include "fonts/subset/font_subset_glyph_map.h"
#include "foundation/errors.h"
#include "parsed_face.h"

#include FT_OUTLINE_H

namespace fonttest {
namespace {

using namespace torvi::fonts;
using Bytes8 = std::vector<std::uint8_t>;

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::filesystem::path OutputFolder() {
  auto folder = std::filesystem::path(TORVI_BINARY_DIR) / "tests" / "fonts" / "subsets";
  std::filesystem::create_directories(folder);
  return folder;
}

std::string Save(const std::string& name, const Bytes8& bytes) {
  auto path = (OutputFolder() / name).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

struct TextCase {
  std::string name;
  std::u32string text;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

std::vector<TextCase> SubsetTexts() {
  std::u32string cyrillic;
  for (char32_t c = 0x0400; c <= 0x04FF; ++c) cyrillic.push_back(c);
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
  auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
  TrueTypeSubsetRequest request(source);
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
  EXPECT_EQ(parsed.maxp.numGlyphs, parsed.hhea.numberOfHMetrics);
  EXPECT_GE(parsed.maxp.numGlyphs, request.GlyphMap().size());
  EXPECT_EQ(written->num_glyphs, parsed.maxp.numGlyphs);
  for (char32_t c : GetParam().text) {
    const FT_UInt oldGlyph = FT_Get_Char_Index(original.get(), c);
    const FT_UInt newGlyph = FT_Get_Char_Index(written.get(), c);
    if (oldGlyph == 0) continue;
    ASSERT_EQ(newGlyph, static_cast<FT_UInt>(request.CharMap().at(static_cast<std::int32_t>(c))))
        << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_TRUE(OutlineOf(original.get(), oldGlyph) == OutlineOf(written.get(), newGlyph))
        << std::hex << static_cast<std::uint32_t>(c);
    // The glyph keeps its name.
    char oldName[64] = {}, newName[64] = {};
    FT_Get_Glyph_Name(original.get(), oldGlyph, oldName, sizeof oldName);
    FT_Get_Glyph_Name(written.get(), newGlyph, newName, sizeof newName);
    EXPECT_STREQ(oldName, newName) << std::hex << static_cast<std::uint32_t>(c);
  }
  ASSERT_EQ(FT_Set_Pixel_Sizes(written.get(), 0, 16), 0);
  for (FT_UInt glyph = 0; glyph < static_cast<FT_UInt>(written->num_glyphs); ++glyph)
    EXPECT_EQ(FT_Load_Glyph(written.get(), glyph, FT_LOAD_DEFAULT), 0) << glyph;
}

INSTANTIATE_TEST_SUITE_P(Texts, TrueTypeSubsetTest, ::testing::ValuesIn(SubsetTexts()),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// fontTools recomputes every table checksum and decompiles every table and glyph of
// the subsets.
TEST(TrueTypeSubset, SubsetsPassFontToolsChecks) {
  const Bytes8 bytes = ReadFileBytes(kDejaVu);
  auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
  std::string command = "/usr/bin/python3 " + std::string(TORVI_SOURCE_DIR) + "/tests/fonts/check_subset_tables.py";
  for (const auto& text : SubsetTexts()) {
    TrueTypeSubsetRequest request(source);
    request.option = text.name == "pangram";  // OS/2 rewritten once
    request.AddDefaultGlyph();
    for (char32_t c : text.text) request.AddChar(static_cast<std::int32_t>(c));
    FontDataWriter output;
    request.Write(output);
    command += " '" + Save("DejaVuSans-checked-" + text.name + ".ttf", output.TakeBytes()) + "'";
  }
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(TrueTypeSubset, CompositeComponentsArePulledInAfterTheRequestedGlyphs) {
  const Bytes8 bytes = ReadFileBytes(kDejaVu);
  auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
  TrueTypeSubsetRequest request(source);
  request.AddDefaultGlyph();
  // U+01C4 is a composite of D and Z-caron, itself a composite.
  EXPECT_EQ(request.AddChar(0x01C4), 1);
  EXPECT_EQ(request.AddChar(0x01C4), 1);  // added twice, same id
  FontDataWriter output;
  request.Write(output);
  const Bytes8 subset = output.TakeBytes();
  ParsedFace parsed(subset, 0);
  EXPECT_GT(parsed.maxp.numGlyphs, 2);
  EXPECT_EQ(parsed.hhea.numberOfHMetrics, parsed.maxp.numGlyphs);
  FacePtr original = OpenFreeTypeFace(bytes, 0);
  FacePtr written = OpenFreeTypeFace(subset, 0);
  EXPECT_TRUE(OutlineOf(original.get(), FT_Get_Char_Index(original.get(), 0x01C4)) == OutlineOf(written.get(), 1));
}

TEST(TrueTypeSubset, SupplementaryCharactersKeepTheirGlyphButNoCmapEntry) {
  const Bytes8 bytes = ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
  const auto supplementary = std::find_if(source->charMap.begin(), source->charMap.end(),
                                          [](const auto& entry) { return entry.first >= 0x10000; });
  ASSERT_NE(supplementary, source->charMap.end());
  TrueTypeSubsetRequest request(source);
  request.AddDefaultGlyph();
  const std::int32_t newId = request.AddChar(supplementary->first);
  EXPECT_EQ(newId, 1);
  FontDataWriter output;
  request.Write(output);
  const Bytes8 subset = output.TakeBytes();
  FacePtr written = OpenFreeTypeFace(subset, 0);
  EXPECT_EQ(written->num_glyphs, 2);
  EXPECT_EQ(FT_Get_Char_Index(written.get(), static_cast<FT_ULong>(supplementary->first)), 0u);
}

// Glyph ids are kept; kept glyphs draw as before and the others draw nothing.
TEST(CffSubset, FreeSansKeepsGlyphIdsAndKeptGlyphsDrawTheSame) {
  const Bytes8 bytes = ReadFileBytes("/usr/share/fonts/opentype/freefont/FreeSans.otf");
  auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
  ASSERT_TRUE(source->cffOutlines);
  CffSubsetRequest request(source);
  request.AddDefaultGlyph();
  for (char32_t c : std::u32string(U"Hello, world \u00E9\u00F1")) request.AddChar(static_cast<std::int32_t>(c));
  FontDataWriter output;
  request.Write(output);
  const Bytes8 subset = output.TakeBytes();
  Save("FreeSans-subset.otf", subset);
  FacePtr original = OpenFreeTypeFace(bytes, 0);
  FacePtr written = OpenFreeTypeFace(subset, 0);
  ASSERT_EQ(written->num_glyphs, original->num_glyphs);
  int kept = 0;
  for (FT_UInt glyph = 0; glyph < static_cast<FT_UInt>(original->num_glyphs); ++glyph) {
    const Outline after = OutlineOf(written.get(), glyph);
    if (request.GlyphMap().count(static_cast<std::int32_t>(glyph))) {
      ++kept;
      EXPECT_TRUE(OutlineOf(original.get(), glyph) == after) << glyph;
    } else {
      EXPECT_TRUE(after.points.empty()) << glyph;
    }
  }
  EXPECT_EQ(kept, static_cast<int>(request.GlyphMap().size()));
  EXPECT_EQ(FT_Get_Char_Index(written.get(), 'H'), FT_Get_Char_Index(original.get(), 'H'));

  // The bare CFF data is the table alone.
  request.option = true;
  FontDataWriter bare;
  request.Write(bare);
  ParsedFace parsed(subset, 0);
  EXPECT_EQ(parsed.directory.ReadTableBytes(u"CFF "), bare.Bytes());
}

// Every member becomes a standalone font with the member's cmap and outlines.
TEST(Extraction, CollectionMembersLoadAsStandaloneFonts) {
  const std::string path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  const Bytes8 bytes = ReadFileBytes(path);
  const auto positions = FacePositions(bytes);
  ASSERT_GT(positions.size(), 1u);
  for (std::size_t index = 0; index < positions.size(); ++index) {
    auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, positions[index], true));
    WholeFontRequest request(source);
    request.AddAllGlyphs();
    FontDataWriter output;
    request.Write(output);
    const Bytes8 font = output.TakeBytes();
    FacePtr member = OpenFreeTypeFace(bytes, static_cast<int>(index));
    FacePtr alone = OpenFreeTypeFace(font, 0);
    ASSERT_TRUE(member && alone);
    EXPECT_EQ(alone->num_faces, 1);
    ASSERT_EQ(alone->num_glyphs, member->num_glyphs);
    FT_UInt glyph = 0;
    std::size_t codes = 0;
    for (FT_ULong c = FT_Get_First_Char(member.get(), &glyph); glyph != 0;
         c = FT_Get_Next_Char(member.get(), c, &glyph)) {
      ++codes;
      ASSERT_EQ(FT_Get_Char_Index(alone.get(), c), glyph) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_GT(codes, 1000u);
    for (FT_UInt g = 0; g < static_cast<FT_UInt>(member->num_glyphs); g += 37)
      EXPECT_TRUE(OutlineOf(member.get(), g) == OutlineOf(alone.get(), g)) << g;
    EXPECT_EQ(font.size() % 4, 0u);
  }
}

TEST(Extraction, WholeFontOfAPlainFileIsTheFile) {
  for (const std::string& path : {kDejaVu, std::string("/usr/share/fonts/opentype/freefont/FreeSans.otf")}) {
    const Bytes8 bytes = ReadFileBytes(path);
    auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
    WholeFontRequest request(source);
    request.AddAllGlyphs();
    EXPECT_EQ(request.GlyphMap().size(), static_cast<std::size_t>(source->glyphCount));
    FontDataWriter output;
    request.Write(output);
    EXPECT_EQ(output.Bytes(), bytes) << path;
  }
}

TEST(FontSubsetGlyphMapTest, NumbersGlyphsInOrderOfFirstUseAndSharesSharedGlyphs) {
  const Bytes8 bytes = ReadFileBytes(kDejaVu);
  auto source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
  TrueTypeSubsetRequest request(source);
  EXPECT_THROW(request.RegisterGlyph(source->glyphCount + 5), torvi::InvalidOperationException);
  request.AddDefaultGlyph();
  EXPECT_EQ(request.CharMap().at(0xFFFF), 0);
  EXPECT_EQ(request.AddChar('B'), 1);
  EXPECT_EQ(request.AddChar('A'), 2);
  EXPECT_EQ(request.AddChar('B'), 1);
  // A character the font lacks draws the default glyph.
  EXPECT_EQ(request.AddChar(0xE123), 0);
  // Two characters that share a glyph share its new id: Greek capital alpha made to
  // draw Latin A's glyph.
  auto sharing = std::make_shared<SubsetSource>(*source);
  sharing->charMap.Set(0x391, *source->charMap.Find('A'));
  TrueTypeSubsetRequest shared(sharing);
  shared.AddDefaultGlyph();
  EXPECT_EQ(shared.AddChar(0x391), 1);
  EXPECT_EQ(shared.AddChar('A'), 1);
  const auto shapes = request.GetShapes();
  ASSERT_EQ(shapes.size(), request.GlyphMap().size());
  EXPECT_TRUE(shapes.at(0).outline.points.size() > 0);
  EXPECT_FALSE(shapes.at(1).outline.points.empty());
}

}  // namespace
}  // namespace fonttest
