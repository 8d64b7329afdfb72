#pragma once
// Writing a face out again: as a TrueType subset (glyphs renumbered densely, composite
// components pulled in), as a CFF subset (glyph ids kept, unused charstrings blanked),
// or whole (a collection member extracted into a standalone font). Every writer ends
// in SfntWriter::WriteTo.

#include <cstdint>
#include <map>
#include <span>

#include "fonts/sfnt/code_map.h"
#include "fonts/sfnt/font_data_writer.h"
#include "fonts/sfnt/head_table.h"
#include "fonts/sfnt/maxp_table.h"
#include "fonts/sfnt/metrics_header_table.h"
#include "fonts/sfnt/metrics_table.h"
#include "fonts/sfnt/sfnt_directory.h"
#include "fonts/sfnt/sfnt_writer.h"

namespace torvi::fonts {

// The face written from: the whole font file and the position of the face's offset
// table in it (0 for a plain font).
struct SubsetFace {
  std::span<const std::uint8_t> bytes;
  std::uint64_t facePosition = 0;
  bool inCollection = false;

  // The face's table directory, read. Not a font: InvalidOperationException.
  SfntDirectory OpenDirectory() const;
};

// The tables that number, place and measure a face's glyphs, read from its directory;
// a missing one is an InvalidOperationException.
struct GlyphMetricTables {
  HeadTable head;
  HheaTable hhea;
  MaxpTable maxp;
  HmtxTable hmtx;

  static GlyphMetricTables Read(const SfntDirectory& directory);
};

// charMap: character -> new glyph id, written as one (3,1) format-4 cmap of its BMP
// characters. glyphMap: source glyph id -> new glyph id, dense from 0; it grows by the
// components Subset pulls in. normalizeOs2 rewrites OS/2 through
// Os2Table::NormalizeForWriting instead of copying it.
void WriteTrueTypeSubset(const SubsetFace& face, const CodeMap& charMap, std::map<std::int32_t, std::int32_t>& glyphMap,
                         FontDataWriter& output, SfntWriter& writer, bool normalizeOs2);

// glyphSet: the sorted glyph ids to keep. bareCff writes the CFF data alone.
void WriteCffSubset(const SubsetFace& face, std::span<const std::int32_t> glyphSet, FontDataWriter& output,
                    bool bareCff, SfntWriter& writer);

// Every table of the face, unchanged, in a font of its own.
void ExtractFromCollection(const SubsetFace& face, FontDataWriter& output);

}  // namespace torvi::fonts
