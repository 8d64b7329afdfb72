#pragma once
// glyf: TrueType glyph data, read two ways. Subset copies the glyphs a subset keeps
// into a new glyf table, renumbered, with the components of composite glyphs pulled
// in, and writes the matching loca and hmtx. The outline readers turn glyphs into
// GlyphOutlines, composites assembled as FreeType assembles them (transform in 16.16
// fixed point, then the offset; anchor-point matching; the USE_MY_METRICS origin), so
// the points equal FreeType's unscaled outline.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "fonts/glyf/glyph_outline.h"
#include "fonts/glyf/loca_table.h"
#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"
#include "fonts/sfnt/metrics_table.h"
#include "fonts/sfnt/sfnt_directory.h"

namespace torvi::fonts {

// Composite glyph flags.
namespace glyf_flags {
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kArgsAreXyValues = 0x0002;
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXAndYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;
constexpr std::uint16_t kHaveInstructions = 0x0100;
constexpr std::uint16_t kUseMyMetrics = 0x0200;
constexpr std::uint16_t kScaledComponentOffset = 0x0800;
}  // namespace glyf_flags

class GlyfTable {
 public:
  // Composite nesting deeper than this, or a glyph that contains itself, is an
  // InvalidOperationException.
  static constexpr int kMaxComponentDepth = 16;
  // Bounds the work one outline may cause, however its components share each other.
  static constexpr std::int64_t kMaxComponentLoads = 1 << 16;
  static constexpr std::int64_t kMaxOutlinePoints = 0xFFFF;
  // New glyph ids are 16-bit.
  static constexpr std::int32_t kMaxGlyphId = 0xFFFF;

  // reader spans the whole font file (records are absolute); shortLoca is
  // head.indexToLocFormat == 0.
  GlyfTable(FontDataReader& reader, bool shortLoca) : reader_(reader), shortLoca_(shortLoca) {}

  // Reads the source loca. Called by the operations below; outlines need it first.
  void ReadLoca(const SfntTableRecord& loca);
  const LocaTable& SourceLoca() const { return sourceLoca_; }

  // Copies the glyphs of oldToNew (old id -> new id) in new-id order. A component not
  // in the map gets the next free id and is copied after the others, and the map
  // grows by it. Returns the number of glyphs written. Two old ids sharing a new id
  // are an ArgumentException; a new id outside 0 to kMaxGlyphId an
  // InvalidOperationException.
  std::int32_t Subset(const SfntTableRecord& loca, const SfntTableRecord& glyf, const HmtxTable& hmtx,
                      std::map<std::int32_t, std::int32_t>& oldToNew);
  // After Subset. The new loca is short when the source's was and every offset fits
  // it, and long otherwise.
  const LocaTable& NewLoca() const { return newLoca_; }
  const std::vector<std::uint8_t>& NewLocaBytes() const { return locaOut_.Bytes(); }
  const std::vector<std::uint8_t>& NewGlyfBytes() const { return glyfOut_.Bytes(); }
  const std::vector<std::uint8_t>& NewHmtxBytes() const { return hmtxOut_.Bytes(); }

  // The outlines of the glyphs of oldToNew, keyed by position in new-id order. hmtx,
  // when given, places the outline at the glyph's origin the way FreeType does (x
  // shifted by xMin - lsb, which is 0 in nearly every font).
  std::map<std::int32_t, GlyphShape> ReadShapesByNewId(const SfntTableRecord& loca, const SfntTableRecord& glyf,
                                                       const std::map<std::int32_t, std::int32_t>& oldToNew,
                                                       std::uint16_t unitsPerEm, const HmtxTable* hmtx);
  // The outlines of the listed glyphs, keyed by glyph id.
  std::map<std::int32_t, GlyphShape> ReadShapesOfGlyphs(const SfntTableRecord& loca, const SfntTableRecord& glyf,
                                                        std::span<const std::int32_t> glyphIds,
                                                        std::uint16_t unitsPerEm, const HmtxTable* hmtx);
  // Appends one glyph's outline to the shape; the loca must have been read. An empty
  // glyph adds nothing.
  void ReadGlyphOutline(std::int32_t glyphId, const SfntTableRecord& glyf, GlyphShape& shape, const HmtxTable* hmtx);

 private:
  struct FontPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool onCurve = false;
    bool endsContour = false;
  };
  struct LoadState {
    std::vector<std::int32_t> chain;  // composite glyphs being assembled
    std::int64_t loads = 0;
  };

  // The glyph's bytes inside glyf, checked against both tables.
  std::span<const std::uint8_t> GlyphBytes(std::int32_t glyphId, const SfntTableRecord& glyf) const;
  // Appends the glyph's points in font units; returns its origin x (FreeType's pp1.x).
  std::int64_t LoadGlyph(std::int32_t glyphId, const SfntTableRecord& glyf, const HmtxTable* hmtx,
                         std::vector<FontPoint>& points, LoadState& state);
  static void LoadSimple(FontDataReader& reader, std::int16_t numberOfContours, std::vector<FontPoint>& points);
  std::int64_t LoadComposite(FontDataReader& reader, std::int64_t origin, const SfntTableRecord& glyf,
                             const HmtxTable* hmtx, std::vector<FontPoint>& points, LoadState& state);
  void CopyGlyph(std::int32_t oldId, const SfntTableRecord& glyf, std::map<std::int32_t, std::int32_t>& oldToNew,
                 std::vector<std::int32_t>& newToOld);

  FontDataReader& reader_;
  bool shortLoca_;
  LocaTable sourceLoca_;
  LocaTable newLoca_;
  FontDataWriter locaOut_;
  FontDataWriter glyfOut_;
  FontDataWriter hmtxOut_;
};

}  // namespace torvi::fonts
