#pragma once
// cmap: the font's character-to-glyph mapping. One subtable is chosen for the whole
// font; every readable subtable is kept too.

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/sfnt/char_to_glyph_map.h"
#include "fonts/sfnt/cmap_subtable.h"
#include "fonts/sfnt/code_map.h"
#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/metrics_table.h"
#include "fonts/sfnt/sfnt_table.h"

namespace torvi::fonts {

struct CmapEncodingRecordList {
  std::vector<CmapEncodingRecord> records;  // file order

  // The first record of the pair whose subtable has a format this library reads.
  const CmapEncodingRecord* Find(std::uint16_t platformId, std::uint16_t encodingId) const;
};

class CmapTable : public SfntTable {
 public:
  // Reads the table at the reader's position: a version other than 0, or no subtable
  // of a wanted encoding, is an InvalidOperationException.
  static std::unique_ptr<CmapTable> Read(FontDataReader& reader);

  // The steps of Read.
  static CmapEncodingRecordList ReadEncodingRecords(FontDataReader& reader, std::uint16_t count,
                                                    std::uint64_t tableStart);
  // The record to read the font's mapping from: (3,10), (3,0), (3,1), (0,3), (1,0)
  // in that order of preference; null when there is none.
  static const CmapEncodingRecord* Select(const CmapEncodingRecordList& records);
  // Null for a format this library does not read.
  static std::unique_ptr<CmapSubtable> ReadSubtable(FontDataReader& reader, const CmapEncodingRecord& record);
  // One entry per record. Every distinct subtable is read once, the chosen one first;
  // records naming a subtable already read share its map, and distinct subtables
  // beyond kMaxOtherSubtableCodes are left out.
  static std::vector<std::unique_ptr<CmapSubtable>> ReadAllSubtables(FontDataReader& reader,
                                                                     const CmapEncodingRecordList& records,
                                                                     std::size_t chosenIndex);

  // Writes version 0, one record per subtable of GetSubtablesToWrite, then the subtables.
  void Write(FontDataWriter& writer) const final;
  // The subtables a written cmap holds.
  virtual std::vector<std::unique_ptr<CmapSubtable>> GetSubtablesToWrite() const = 0;
  // Whether the font's mapping is a symbol encoding.
  virtual bool IsSymbol() const = 0;

  // The glyph lookup of the chosen mapping: a record per glyph with its metrics (the
  // vertical ones from vmtx when given), glyph 0 also under code 0xFFFF, and a code
  // whose glyph is not below glyphCount shown by glyph 0. No glyphs is an
  // InvalidOperationException.
  CharToGlyphMap BuildCharToGlyphMap(const HmtxTable& hmtx, const VmtxTable* vmtx, std::uint32_t glyphCount) const;

  // The codes the subtables of one table other than the chosen one may cover
  // together, each counted at the most its format can cover (256 for format 0, the
  // whole BMP for formats 4 and 6, every code point for format 12): a few full
  // repertoires. Subtables that would pass it are left out (null), so a table of many
  // distinct subtables costs no more than a few honest ones.
  static constexpr std::uint64_t kMaxOtherSubtableCodes = 4 * CmapSubtable::kMaxFormat12Codes;
  static std::uint64_t MostCodesOf(std::uint16_t format);

  // The chosen mapping and its language.
  const CodeMap& Map() const { return *map_; }
  const std::shared_ptr<const CodeMap>& SharedMap() const { return map_; }
  std::uint32_t Language() const { return language_; }
  // One entry per encoding record, null where the format is not read. Records naming
  // one subtable share its map.
  const std::vector<std::unique_ptr<CmapSubtable>>& Subtables() const { return subtables_; }

 protected:
  CmapTable(std::shared_ptr<const CodeMap> map, std::uint32_t language) : map_(std::move(map)), language_(language) {}

 private:
  std::shared_ptr<const CodeMap> map_;
  std::uint32_t language_;
  std::vector<std::unique_ptr<CmapSubtable>> subtables_;
};

// A font whose mapping is a 16-bit one: written back as a single format-4 subtable of
// the chosen encoding.
class CmapBmpTable final : public CmapTable {
 public:
  CmapBmpTable(std::uint16_t platformId, std::uint16_t encodingId, CodeMap map, std::uint32_t language)
      : CmapBmpTable(platformId, encodingId, std::make_shared<const CodeMap>(std::move(map)), language) {}
  CmapBmpTable(std::uint16_t platformId, std::uint16_t encodingId, std::shared_ptr<const CodeMap> map,
               std::uint32_t language)
      : CmapTable(std::move(map), language), platformId_(platformId), encodingId_(encodingId) {}

  std::uint16_t PlatformId() const { return platformId_; }
  std::uint16_t EncodingId() const { return encodingId_; }
  // A mapping too large for format 4 is written as a (3,10) format-12 subtable alone;
  // a symbol mapping that large cannot be written (InvalidOperationException).
  std::vector<std::unique_ptr<CmapSubtable>> GetSubtablesToWrite() const override;
  bool IsSymbol() const override { return platformId_ == 3 && encodingId_ == 0; }

 private:
  std::uint16_t platformId_;
  std::uint16_t encodingId_;
};

// A font with a Windows full-repertoire mapping: written back as (3,1) format 4 for
// the BMP and (3,10) format 12 for everything; format 12 alone when the BMP part is
// too large for format 4.
class CmapFullTable final : public CmapTable {
 public:
  CmapFullTable(CodeMap map, std::uint32_t language)
      : CmapFullTable(std::make_shared<const CodeMap>(std::move(map)), language) {}
  CmapFullTable(std::shared_ptr<const CodeMap> map, std::uint32_t language) : CmapTable(std::move(map), language) {}

  std::vector<std::unique_ptr<CmapSubtable>> GetSubtablesToWrite() const override;
  bool IsSymbol() const override { return false; }
};

}  // namespace torvi::fonts
