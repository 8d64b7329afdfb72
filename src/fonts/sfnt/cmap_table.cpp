/*
 * Reads a font's cmap table, picks the encoding that serves as its character map, and writes the
 * table back. Read lists the encoding records, selects one by preference, decodes the subtables
 * and builds a full or a BMP table that shares the chosen subtable's map. Write asks the table for
 * its output subtables, which are made anew from that map and not from the subtables kept by Read.
 * BuildCharToGlyphMap joins the same map with the glyph metrics for lookup.
 */
#include "fonts/sfnt/cmap_table.h"

#include <limits>
#include <map>
#include <utility>

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

bool IsReadFormat(std::uint16_t format) { return format == 0 || format == 4 || format == 6 || format == 12; }

// The order is the preference, first match first. An encoding not listed here is never chosen,
// though its subtable may still be read.
constexpr std::pair<std::uint16_t, std::uint16_t> kPreferredEncodings[] = {
    {3, 10},  // Windows, full Unicode repertoire
    {3, 0},   // Windows, symbol
    {3, 1},   // Windows, Unicode BMP
    {0, 3},   // Unicode, BMP
    {1, 0},   // Macintosh, Roman
};

// A subtable of the kind read from format, for a record sharing an already read one:
// it shares the map too.
std::unique_ptr<CmapSubtable> SubtableOfFormat(std::uint16_t format, std::uint16_t platformId, std::uint16_t encodingId,
                                               const CmapSubtable& same) {
  const auto& map = same.SharedMap();
  // Records share a subtable only when they name the same position, and the format is read at that
  // position, so it equals the one the shared subtable was read from. Hence the default case can
  // only be format 12.
  switch (format) {
    case 0: return std::make_unique<CmapFormat0Subtable>(platformId, encodingId, same.language, map);
    case 4: return std::make_unique<CmapFormat4Subtable>(platformId, encodingId, same.language, map);
    case 6: return std::make_unique<CmapFormat6Subtable>(platformId, encodingId, same.language, map);
    default: return std::make_unique<CmapFormat12Subtable>(platformId, encodingId, same.language, map);
  }
}

std::unique_ptr<CmapSubtable> Format4Of(std::uint16_t platformId, std::uint16_t encodingId, std::uint32_t language,
                                        CodeMap map) {
  return std::make_unique<CmapFormat4Subtable>(platformId, encodingId, language, std::move(map));
}

std::unique_ptr<CmapSubtable> FullRepertoireOf(std::uint32_t language, CodeMap map) {
  return std::make_unique<CmapFormat12Subtable>(3, 10, language, std::move(map));
}

}  // namespace

// A record in a format that is not read is passed over, so Select can go on to a less preferred
// encoding. The pointer leads into records and holds only while that list is unchanged.
const CmapEncodingRecord* CmapEncodingRecordList::Find(std::uint16_t platformId, std::uint16_t encodingId) const {
  for (const auto& record : records)
    if (record.platformId == platformId && record.encodingId == encodingId && IsReadFormat(record.format))
      return &record;
  return nullptr;
}

std::unique_ptr<CmapTable> CmapTable::Read(FontDataReader& reader) {
  std::uint64_t tableStart = reader.Position();
  if (reader.ReadUInt16() != 0) throw InvalidOperationException("Unsupported cmap table version.");
  std::uint16_t numTables = reader.ReadUInt16();
  CmapEncodingRecordList records = ReadEncodingRecords(reader, numTables, tableStart);
  const CmapEncodingRecord* chosen = Select(records);
  if (!chosen) throw InvalidOperationException("The font has no usable character map.");

  // The subtables lie in the same order as the records, so the pointer's distance from the first
  // record also finds the chosen subtable. That slot is never null: Find accepts only formats that
  // ReadSubtable handles, and the chosen record is exempt from the limit on codes.
  const auto chosenIndex = static_cast<std::size_t>(chosen - records.records.data());
  std::vector<std::unique_ptr<CmapSubtable>> subtables = ReadAllSubtables(reader, records, chosenIndex);
  const CmapSubtable& source = *subtables[chosenIndex];

  std::unique_ptr<CmapTable> table;
  if (chosen->platformId == 3 && chosen->encodingId == 10)
    table = std::make_unique<CmapFullTable>(source.SharedMap(), source.language);
  else
    table = std::make_unique<CmapBmpTable>(chosen->platformId, chosen->encodingId, source.SharedMap(), source.language);
  // Moving the list leaves the subtable objects where they are. The table holds the chosen map by
  // shared pointer, so both use one copy.
  table->subtables_ = std::move(subtables);
  return table;
}

CmapEncodingRecordList CmapTable::ReadEncodingRecords(FontDataReader& reader, std::uint16_t count,
                                                      std::uint64_t tableStart) {
  reader.RequireElements(count, 8);
  CmapEncodingRecordList list;
  list.records.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    CmapEncodingRecord record;
    record.platformId = reader.ReadUInt16();
    record.encodingId = reader.ReadUInt16();
    // Offsets in the records count from the start of the cmap table, not of the font.
    record.position = tableStart + reader.ReadUInt32();
    // The format stands at the subtable, away from the record, so the reader jumps there and must
    // return before the next record is read.
    std::uint64_t next = reader.Position();
    reader.Seek(record.position);
    record.format = reader.ReadUInt16();
    reader.Seek(next);
    list.records.push_back(record);
  }
  return list;
}

const CmapEncodingRecord* CmapTable::Select(const CmapEncodingRecordList& records) {
  // Encodings form the outer loop, so file order does not matter: a font with (1, 0) listed before
  // (3, 1) still gets (3, 1).
  for (const auto& [platformId, encodingId] : kPreferredEncodings)
    if (const CmapEncodingRecord* record = records.Find(platformId, encodingId)) return record;
  return nullptr;
}

std::unique_ptr<CmapSubtable> CmapTable::ReadSubtable(FontDataReader& reader, const CmapEncodingRecord& record) {
  switch (record.format) {
    case 0: return CmapFormat0Subtable::Read(reader, record);
    case 4: return CmapFormat4Subtable::Read(reader, record);
    case 6: return CmapFormat6Subtable::Read(reader, record);
    case 12: return CmapFormat12Subtable::Read(reader, record);
    default: return nullptr;
  }
}

// An upper bound known before anything is decoded; ReadAllSubtables charges it against its limit.
// Formats that are not read cost nothing.
std::uint64_t CmapTable::MostCodesOf(std::uint16_t format) {
  switch (format) {
    case 0: return 256;
    case 4:
    case 6: return CmapSubtable::kMaxFormat4Codes;
    case 12: return CmapSubtable::kMaxFormat12Codes;
    default: return 0;
  }
}

// Returns one slot per record, null where the format is not read or the limit leaves no room. Each
// position is decoded at most once, and further records naming it get a subtable of their own over
// the same map. The chosen record goes first, so neither the limit nor the file order can keep it
// out, and records sharing its position are not charged.
std::vector<std::unique_ptr<CmapSubtable>> CmapTable::ReadAllSubtables(FontDataReader& reader,
                                                                       const CmapEncodingRecordList& records,
                                                                       std::size_t chosenIndex) {
  std::vector<std::unique_ptr<CmapSubtable>> subtables(records.records.size());
  std::map<std::uint64_t, const CmapSubtable*> readAt;
  std::uint64_t otherCodes = 0;
  auto readRecord = [&](std::size_t i) {
    const CmapEncodingRecord& record = records.records[i];
    auto shared = readAt.find(record.position);
    if (shared != readAt.end()) {
      if (shared->second)
        subtables[i] = SubtableOfFormat(record.format, record.platformId, record.encodingId, *shared->second);
      return;
    }
    if (i != chosenIndex) {
      const std::uint64_t codes = MostCodesOf(record.format);
      // Written as a subtraction because otherCodes never exceeds the limit, so nothing can wrap.
      // A record that does not fit is left out without being charged, and a later one in a smaller
      // format may still fit.
      if (codes > kMaxOtherSubtableCodes - otherCodes) return;
      otherCodes += codes;
    }
    subtables[i] = ReadSubtable(reader, record);
    // Null is entered as well for a format that is not read, so later records at this position
    // stop at the lookup.
    readAt.emplace(record.position, subtables[i].get());
  };
  if (chosenIndex < subtables.size()) readRecord(chosenIndex);
  for (std::size_t i = 0; i < subtables.size(); ++i)
    if (i != chosenIndex) readRecord(i);
  return subtables;
}

void CmapTable::Write(FontDataWriter& writer) const {
  std::vector<std::vector<std::uint8_t>> bodies;
  std::vector<std::unique_ptr<CmapSubtable>> subtables = GetSubtablesToWrite();
  // The bodies are made first because each record needs an offset that depends on the sizes of the
  // bodies before it.
  for (const auto& subtable : subtables) bodies.push_back(CmapSubtable::ToBytes(*subtable));
  writer.WriteUInt16(0);
  writer.WriteUInt16(static_cast<std::uint16_t>(subtables.size()));
  // The header takes 4 bytes and each record 8. With two subtables the first body starts at 20,
  // and if it is 40 bytes long the second starts at 60.
  std::uint64_t offset = 4 + 8 * std::uint64_t{subtables.size()};
  for (std::size_t i = 0; i < subtables.size(); ++i) {
    if (offset > std::numeric_limits<std::uint32_t>::max())
      throw InvalidOperationException("The cmap table is too large for 32-bit offsets.");
    writer.WriteUInt16(subtables[i]->platformId);
    writer.WriteUInt16(subtables[i]->encodingId);
    writer.WriteUInt32(static_cast<std::uint32_t>(offset));
    offset += bodies[i].size();
  }
  for (const auto& body : bodies) writer.WriteBytes(body);
}

std::vector<std::unique_ptr<CmapSubtable>> CmapBmpTable::GetSubtablesToWrite() const {
  CodeMap bmp = RestrictToBmp(Map());
  std::vector<std::unique_ptr<CmapSubtable>> out;
  // A map with too many codes for format 4 goes out as format 12 under (3, 10) instead of its own
  // encoding. A symbol map is refused, since that change would lose its symbol encoding.
  if (CmapSubtable::Format4SegmentCount(bmp) <= CmapSubtable::kMaxFormat4Segments) {
    out.push_back(Format4Of(platformId_, encodingId_, Language(), std::move(bmp)));
  } else if (IsSymbol()) {
    throw InvalidOperationException("The symbol character map has too many codes for a format-4 cmap.");
  } else {
    out.push_back(FullRepertoireOf(Language(), std::move(bmp)));
  }
  return out;
}

std::vector<std::unique_ptr<CmapSubtable>> CmapFullTable::GetSubtablesToWrite() const {
  CodeMap bmp = RestrictToBmp(Map());
  std::vector<std::unique_ptr<CmapSubtable>> out;
  // The format-4 subtable is an addition for BMP codes and is dropped when it would not fit. The
  // format-12 one is written in every case and carries the whole map.
  if (CmapSubtable::Format4SegmentCount(bmp) <= CmapSubtable::kMaxFormat4Segments)
    out.push_back(Format4Of(3, 1, Language(), std::move(bmp)));
  out.push_back(FullRepertoireOf(Language(), Map()));
  return out;
}

}  // namespace torvi::fonts

namespace torvi::fonts {

namespace {

// The advance in the low 16 bits, the side bearing in the high 16 bits.
std::int32_t LowHalf(std::int32_t metric) { return static_cast<std::int16_t>(metric & 0xFFFF); }
// The narrowing to 16 bits restores the sign: the metric 0xFFF60258 has a side bearing of -10 and
// an advance of 600.
std::int32_t HighHalf(std::int32_t metric) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(metric) >> 16);
}

}  // namespace

CharToGlyphMap CmapTable::BuildCharToGlyphMap(const HmtxTable& hmtx, const VmtxTable* vmtx,
                                              std::uint32_t glyphCount) const {
  if (glyphCount == 0) throw InvalidOperationException("The font has no glyphs.");
  std::vector<GlyphRecord> glyphs(glyphCount);
  for (std::uint32_t g = 0; g < glyphCount; ++g) {
    GlyphRecord& glyph = glyphs[g];
    glyph.glyphId = static_cast<std::int32_t>(g);
    const std::int32_t horizontal = hmtx.GetMetric(glyph.glyphId);
    glyph.advanceWidth = LowHalf(horizontal);
    glyph.leftSideBearing = HighHalf(horizontal);
    const std::int32_t vertical = vmtx ? vmtx->GetMetric(glyph.glyphId) : horizontal;
    glyph.verticalAdvance = LowHalf(vertical);
    glyph.topSideBearing = HighHalf(vertical);
  }
  CharToGlyphMap map(std::move(glyphs));
  // Entered before the cmap's codes, so 0xFFFF heads the code list of glyph 0 and is what
  // GetFirstChar returns for it.
  map.Add(CharToGlyphMap::kDefaultGlyphCode, 0);
  std::vector<std::pair<std::int32_t, std::int32_t>> entries;
  entries.reserve(Map().Size());
  for (const auto& [code, glyphId] : Map()) {
    // A glyph id the font does not have is replaced by 0, so its code stays mapped and leads to
    // the default glyph. In a font of 100 glyphs, a code mapped to glyph 150 is entered with glyph
    // 0. The sign is tested before the unsigned comparison.
    const bool inFont = glyphId >= 0 && static_cast<std::uint32_t>(glyphId) < glyphCount;
    entries.emplace_back(code, inFont ? glyphId : 0);
  }
  map.AddSorted(entries);
  return map;
}

}  // namespace torvi::fonts
