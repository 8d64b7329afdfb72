// The glyf and loca readers over arbitrary tables: every outline, then a subset of
// every glyph, which pulls in whatever components the data names.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "fonts/glyf/glyf_table.h"
#include "foundation/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi::fonts;
  // Layout: a flags byte (bit 0: short loca), a 16-bit loca length, the loca bytes,
  // the glyf bytes.
  if (size < 3) return 0;
  const bool shortLoca = (data[0] & 1) != 0;
  const std::uint32_t locaLength =
      std::min<std::uint32_t>((std::uint32_t{data[1]} << 8) | data[2], static_cast<std::uint32_t>(size - 3));
  SfntTableRecord loca{u"loca", 0, 3, locaLength};
  SfntTableRecord glyf{u"glyf", 0, 3 + locaLength, static_cast<std::uint32_t>(size - 3 - locaLength)};
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    FontDataReader reader(bytes);
    GlyfTable table(reader, shortLoca);
    table.ReadLoca(loca);
    const std::int32_t glyphs = std::min(table.SourceLoca().GlyphCount(), 256);
    const std::vector<std::uint8_t> metricBytes = {0x02, 0x00, 0x00, 0x10};  // one advance and bearing
    FontDataReader metricReader(metricBytes);
    const HmtxTable hmtx = HmtxTable::Read(metricReader, 1, static_cast<std::uint32_t>(std::max(glyphs, 1)));
    for (std::int32_t glyph = 0; glyph < glyphs; ++glyph) {
      try {
        GlyphShape shape{GlyphOutline::ForUnitsPerEm(1000)};
        table.ReadGlyphOutline(glyph, glyf, shape, (data[0] & 2) ? &hmtx : nullptr);
      } catch (const torvi::Exception&) {}
    }
    std::map<std::int32_t, std::int32_t> oldToNew;
    for (std::int32_t glyph = 0; glyph < glyphs; glyph += 1 + (data[0] >> 5)) {
      const auto next = static_cast<std::int32_t>(oldToNew.size());
      oldToNew.emplace(glyph, next);
    }
    table.Subset(loca, glyf, hmtx, oldToNew);
  } catch (const torvi::Exception&) {}
  return 0;
}
