#pragma once
// The characters and glyphs a written font keeps, and how they are numbered. Three
// kinds: a TrueType subset numbers glyphs densely in order of first use, a CFF subset
// and a whole font keep the source's glyph ids.

#include <cstdint>
#include <map>
#include <memory>

#include "fonts/glyf/glyph_outline.h"
#include "fonts/program/font_program.h"
#include "fonts/sfnt/code_map.h"
#include "fonts/sfnt/font_data_writer.h"
#include "fonts/subset/font_subset_writer.h"

namespace torvi::fonts {

// What a glyph map needs to know of its font: where the face lies, its glyph count,
// its character mapping and its em.
struct SubsetSource {
  SubsetFace face;
  std::int32_t glyphCount = 0;
  CodeMap charMap;  // character -> source glyph id
  std::uint16_t unitsPerEm = 0;
  bool cffOutlines = false;
  // The first character drawn by glyph 0, 0xFFFF when none is.
  std::int32_t defaultGlyphChar = 0xFFFF;
  // The file's bytes when the source read them itself; face.bytes points into them.
  std::shared_ptr<const std::vector<std::uint8_t>> ownedBytes;

  // Reads what it needs from the face's tables (maxp, cmap, head).
  static SubsetSource Open(std::span<const std::uint8_t> bytes, std::uint64_t facePosition, bool inCollection);
  // Reads the program's font file again from its source and finds the face by the
  // program's full name; the rest comes from the program. A program without a source
  // is an InvalidOperationException; an unreadable file or a face no longer found, the
  // errors of opening a font file.
  static SubsetSource FromProgram(const FontProgram& program);
};

class FontSubsetGlyphMap {
 public:
  explicit FontSubsetGlyphMap(std::shared_ptr<const SubsetSource> source);
  // Over the program's own face: characters are looked up in the program's character
  // map (its alternates included).
  explicit FontSubsetGlyphMap(FontProgramPtr program);
  virtual ~FontSubsetGlyphMap() = default;

  virtual void Write(FontDataWriter& output) = 0;
  virtual std::int32_t NewGlyphId(std::int32_t sourceGlyphId) = 0;
  // The kept glyphs' outlines by new id; empty for the kinds that draw none.
  virtual std::map<std::int32_t, GlyphShape> GetShapes() = 0;

  // Registers glyph 0 and maps its first character (0xFFFF when no character maps to
  // it). Must come before any other glyph is registered.
  void AddDefaultGlyph();
  // The glyph's new id. A glyph the font does not have stands for the default glyph.
  std::int32_t RegisterGlyph(std::int32_t sourceGlyphId);
  // The new id of the character's glyph, or of the default glyph when it has none.
  std::int32_t AddChar(std::int32_t character);

  const std::map<std::int32_t, std::int32_t>& GlyphMap() const { return glyphMap_; }
  const std::map<std::int32_t, std::int32_t>& CharMap() const { return charMap_; }
  const SubsetSource& Source() const { return *source_; }
  // The program the map was made over; null for a map over font bytes.
  const FontProgramPtr& Program() const { return program_; }
  bool option = false;

 protected:
  CodeMap CharCodeMap() const;

  FontProgramPtr program_;
  std::shared_ptr<const SubsetSource> source_;
  std::map<std::int32_t, std::int32_t> glyphMap_;  // source glyph id -> new glyph id
  std::map<std::int32_t, std::int32_t> charMap_;   // character -> new glyph id
};

// Keeps glyph ids; option: write the bare CFF data instead of an OpenType font.
class CffSubsetRequest final : public FontSubsetGlyphMap {
 public:
  using FontSubsetGlyphMap::FontSubsetGlyphMap;
  void Write(FontDataWriter& output) override;
  std::int32_t NewGlyphId(std::int32_t sourceGlyphId) override { return sourceGlyphId; }
  std::map<std::int32_t, GlyphShape> GetShapes() override { return {}; }
};

// The font as it stands: a plain file byte for byte, a collection member extracted.
class WholeFontRequest final : public FontSubsetGlyphMap {
 public:
  using FontSubsetGlyphMap::FontSubsetGlyphMap;
  void AddAllGlyphs();
  void Write(FontDataWriter& output) override;
  std::int32_t NewGlyphId(std::int32_t sourceGlyphId) override { return sourceGlyphId; }
  std::map<std::int32_t, GlyphShape> GetShapes() override { return {}; }
};

// Dense new ids in order of first use; option: normalise and rewrite OS/2.
class TrueTypeSubsetRequest final : public FontSubsetGlyphMap {
 public:
  using FontSubsetGlyphMap::FontSubsetGlyphMap;
  void Write(FontDataWriter& output) override;
  std::int32_t NewGlyphId(std::int32_t) override { return static_cast<std::int32_t>(glyphMap_.size()); }
  std::map<std::int32_t, GlyphShape> GetShapes() override;
};

// The outlines of a glyph map's glyphs by new id.
std::map<std::int32_t, GlyphShape> ReadSubsetShapes(const SubsetFace& face,
                                                    const std::map<std::int32_t, std::int32_t>& glyphMap,
                                                    std::uint16_t unitsPerEm);
// The outlines of the listed glyphs by glyph id.
std::map<std::int32_t, GlyphShape> ReadGlyphShapes(const SubsetFace& face, std::span<const std::int32_t> glyphIds);

}  // namespace torvi::fonts
