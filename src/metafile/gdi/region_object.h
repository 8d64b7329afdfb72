#pragma once
// GDI regions and palettes. A region object keeps the rectangles of its record for the
// region records and SELECTCLIPREGION; a palette keeps its entries and takes no part in
// drawing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/region.h"
#include "metafile/gdi/gdi_object.h"

namespace torvi::metafile {

class RegionObject final : public GdiObject {
 public:
  std::int32_t Kind() const override { return kGdiRegion; }

  // META_CREATEREGION. Never fails: a record cut short keeps the fields and the whole
  // rectangles read before the cut.
  static std::shared_ptr<RegionObject> ReadWmf(ByteReader& reader);
  // An EMF RegionData (header, bounds, rectangles).
  static std::shared_ptr<RegionObject> ReadEmf(ByteReader& reader);

  std::vector<RectangleF> rectangles;
  RectangleF bounds{};
};

// An EMF RegionData (RGNDATA) as a clip region: header, bounding box, then the
// rectangles, united. Short data raises the reader's end-of-stream error.
std::unique_ptr<imaging::Region> ReadRegionData(ByteReader& reader);

class PaletteObject final : public GdiObject {
 public:
  std::int32_t Kind() const override { return kGdiPalette; }

  // EMR_CREATEPALETTE parameters (after the 8-byte record header).
  static std::shared_ptr<PaletteObject> ReadEmf(ByteReader& reader);

  // None for the stock DEFAULT_PALETTE.
  std::optional<std::vector<std::uint32_t>> entries;
};

}  // namespace torvi::metafile
