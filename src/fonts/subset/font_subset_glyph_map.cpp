/*
 * Records which glyphs and characters a subset keeps, gives the glyphs their new ids, and passes
 * the result to the font writers or shape readers. A SubsetSource supplies the font's bytes and
 * character map, either straight from its tables or by reloading the source of a FontProgram.
 * Callers register the default glyph first, then characters or glyphs, and finally ask a request
 * to write. The shared state is a pair of maps: source glyph to new glyph, and character to new
 * glyph.
 */
#include "fonts/subset/font_subset_glyph_map.h"

#include <algorithm>
#include <vector>

#include "fonts/glyf/glyf_table.h"
#include "fonts/program/sfnt_font_file.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/head_table.h"
#include "fonts/sfnt/maxp_table.h"
#include "fonts/sfnt/metrics_header_table.h"
#include "fonts/sfnt/metrics_table.h"
#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

// Keeps the directory beside the metrics because GlyfTable is built on the directory's reader and
// takes its table records from there.
struct OutlineTables {
  SfntDirectory directory;
  GlyphMetricTables metrics;
};

OutlineTables ReadOutlineTables(const SubsetFace& face) {
  SfntDirectory directory = face.OpenDirectory();
  GlyphMetricTables metrics = GlyphMetricTables::Read(directory);
  return OutlineTables{std::move(directory), std::move(metrics)};
}

const SfntTableRecord& RequireRecord(const SfntDirectory& directory, const char16_t* tag) {
  const SfntTableRecord* record = directory.GetRecord(tag);
  // A font with CFF outlines normally has neither loca nor glyf, so asking for its shapes ends
  // here.
  if (!record) throw InvalidOperationException("The font has no TrueType outlines.");
  return *record;
}

}  // namespace

// Fills the source from the font's own tables. A missing maxp, head or cmap throws from
// TableReader. ownedBytes is not set here, so the caller must keep the bytes alive as long as the
// source is in use.
SubsetSource SubsetSource::Open(std::span<const std::uint8_t> bytes, std::uint64_t facePosition, bool inCollection) {
  SubsetSource source;
  source.face = SubsetFace{bytes, facePosition, inCollection};
  SfntDirectory directory = source.face.OpenDirectory();
  FontDataReader maxp = directory.TableReader(u"maxp");
  source.glyphCount = MaxpTable::Read(maxp).numGlyphs;
  FontDataReader head = directory.TableReader(u"head");
  source.unitsPerEm = HeadTable::Read(head).unitsPerEm;
  FontDataReader cmap = directory.TableReader(u"cmap");
  source.charMap = CmapTable::Read(cmap)->Map();
  source.cffOutlines = directory.HasTable(u"CFF ");
  // Takes the first code, in map order, that leads to glyph 0. When there is none,
  // defaultGlyphChar keeps its initial value.
  for (const auto& [code, glyph] : source.charMap) {
    if (glyph == 0) {
      source.defaultGlyphChar = code;
      break;
    }
  }
  return source;
}

SubsetSource SubsetSource::FromProgram(const FontProgram& program) {
  if (!program.source) throw InvalidOperationException("The font has no source to read it from again.");
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(program.source->ReadAll());
  SfntFontFile file(bytes);
  file.SelectFace(program.fullName);
  std::uint64_t facePosition = 0;
  if (file.FromCollection()) {
    FontDataReader reader(*bytes);
    TrueTypeCollectionHeader header;
    header.TryRead(reader);
    // A member of a collection starts at its own offset table, so index 1 takes the second
    // position in the header. A single font stays at 0, and an index beyond the list makes at()
    // throw.
    facePosition = header.offsetTables.at(static_cast<std::size_t>(file.CollectionIndex()));
  }
  SubsetSource source;
  source.face = SubsetFace{*bytes, facePosition, file.FromCollection()};
  // Moving the shared pointer does not move the vector, so the view given to face above stays
  // valid for as long as the source holds it.
  source.ownedBytes = std::move(bytes);
  source.glyphCount = static_cast<std::int32_t>(program.charMap.GlyphCount());
  source.charMap = CodeMap::FromSortedEntries(program.charMap.CharEntries());
  source.unitsPerEm = static_cast<std::uint16_t>(program.unitsPerEm);
  source.cffOutlines = program.hasCff;
  source.defaultGlyphChar = program.charMap.GetDefaultGlyph().GetFirstChar();
  return source;
}

FontSubsetGlyphMap::FontSubsetGlyphMap(std::shared_ptr<const SubsetSource> source) : source_(std::move(source)) {
  if (!source_) throw ArgumentNullException("The font is missing.", "source");
}

FontSubsetGlyphMap::FontSubsetGlyphMap(FontProgramPtr program) : program_(std::move(program)) {
  if (!program_) throw ArgumentNullException("Value cannot be null.", "fontProgram");
  source_ = std::make_shared<const SubsetSource>(SubsetSource::FromProgram(*program_));
}

// Returns the new id of a source glyph, assigning one on first use; asking again gives the same
// id.
std::int32_t FontSubsetGlyphMap::RegisterGlyph(std::int32_t sourceGlyphId) {
  if (auto found = glyphMap_.find(sourceGlyphId); found != glyphMap_.end()) return found->second;
  if (sourceGlyphId >= 0 && sourceGlyphId < source_->glyphCount) {
    const std::int32_t newId = NewGlyphId(sourceGlyphId);
    glyphMap_.emplace(sourceGlyphId, newId);
    return newId;
  }
  // An id outside the font, negative or at least glyphCount, is answered with the new id of glyph
  // 0 and is not stored. With 100 glyphs, id 100 takes this path, which is why glyph 0 has to be
  // registered by then.
  auto fallback = glyphMap_.find(0);
  if (fallback == glyphMap_.end())
    throw InvalidOperationException("The default glyph must be registered before any other glyph.");
  return fallback->second;
}

void FontSubsetGlyphMap::AddDefaultGlyph() {
  const std::int32_t newId = RegisterGlyph(0);
  // emplace leaves an existing entry alone, so a character added earlier keeps its glyph.
  charMap_.emplace(source_->defaultGlyphChar, newId);
}

std::int32_t FontSubsetGlyphMap::AddChar(std::int32_t character) {
  if (auto found = charMap_.find(character); found != charMap_.end()) return found->second;
  // A code mapped to glyph 0 is missing: it draws the default glyph.
  std::int32_t glyph = 0;
  // With a FontProgram its own character map decides, and a character it lacks gets its default
  // glyph; otherwise the source's map is asked.
  if (program_) {
    const GlyphRecord* record = program_->charMap.GetGlyph(character);
    glyph = (record ? *record : program_->charMap.GetDefaultGlyph()).glyphId;
  } else {
    glyph = source_->charMap.Find(character).value_or(0);
  }
  const std::int32_t newId = RegisterGlyph(glyph);
  // Missing characters are stored too, so the subset maps them to the default glyph and a second
  // request skips the lookup.
  charMap_.emplace(character, newId);
  return newId;
}

CodeMap FontSubsetGlyphMap::CharCodeMap() const {
  // Nothing is sorted here: FromSortedEntries depends on charMap_ iterating in ascending code
  // order.
  std::vector<CodeMap::Entry> entries(charMap_.begin(), charMap_.end());
  return CodeMap::FromSortedEntries(std::move(entries));
}

void CffSubsetRequest::Write(FontDataWriter& output) {
  std::vector<std::int32_t> glyphSet;
  for (const auto& [sourceId, newId] : glyphMap_) glyphSet.push_back(newId);
  // The map runs by source id, and new ids need not follow that order: 0 to 0, 3 to 2 and 7 to 1
  // yields 0, 2, 1 before sorting.
  std::sort(glyphSet.begin(), glyphSet.end());
  SfntWriter writer;
  WriteCffSubset(source_->face, glyphSet, output, option, writer);
}

void WholeFontRequest::AddAllGlyphs() {
  for (std::int32_t glyph = 0; glyph < source_->glyphCount; ++glyph) RegisterGlyph(glyph);
  // Stores source glyph ids directly as the new ones, because the whole font is written with its
  // glyph numbering unchanged. Characters added earlier are left as they are.
  for (const auto& [code, glyph] : source_->charMap)
    if (charMap_.count(code) == 0) charMap_.emplace(code, glyph);
}

void WholeFontRequest::Write(FontDataWriter& output) {
  // A collection member has to be extracted into a font of its own; a single font is copied byte
  // for byte.
  if (source_->face.inCollection)
    ExtractFromCollection(source_->face, output);
  else
    output.WriteBytes(source_->face.bytes);
}

void TrueTypeSubsetRequest::Write(FontDataWriter& output) {
  SfntWriter writer;
  // The writer may pull in components; the request's own map stays as the caller built it.
  std::map<std::int32_t, std::int32_t> glyphMap = glyphMap_;
  WriteTrueTypeSubset(source_->face, CharCodeMap(), glyphMap, output, writer, option);
}

std::map<std::int32_t, GlyphShape> TrueTypeSubsetRequest::GetShapes() {
  return ReadSubsetShapes(source_->face, glyphMap_, source_->unitsPerEm);
}

std::map<std::int32_t, GlyphShape> ReadSubsetShapes(const SubsetFace& face,
                                                    const std::map<std::int32_t, std::int32_t>& glyphMap,
                                                    std::uint16_t unitsPerEm) {
  OutlineTables tables = ReadOutlineTables(face);
  // indexToLocFormat 0 means loca stores 16-bit offsets divided by two, so a stored 50 stands for
  // byte 100; otherwise the offsets are 32-bit byte positions.
  GlyfTable glyf(tables.directory.Reader(), tables.metrics.head.indexToLocFormat == 0);
  return glyf.ReadShapesByNewId(RequireRecord(tables.directory, u"loca"), RequireRecord(tables.directory, u"glyf"),
                                glyphMap, unitsPerEm, &tables.metrics.hmtx);
}

std::map<std::int32_t, GlyphShape> ReadGlyphShapes(const SubsetFace& face, std::span<const std::int32_t> glyphIds) {
  OutlineTables tables = ReadOutlineTables(face);
  GlyfTable glyf(tables.directory.Reader(), tables.metrics.head.indexToLocFormat == 0);
  // Takes glyph ids directly, with no renumbering map, and scales by the font's own unitsPerEm
  // instead of a value from the caller.
  return glyf.ReadShapesOfGlyphs(RequireRecord(tables.directory, u"loca"), RequireRecord(tables.directory, u"glyf"),
                                 glyphIds, tables.metrics.head.unitsPerEm, &tables.metrics.hmtx);
}

}  // namespace torvi::fonts
