/*
 * Converts the loca table between its two stored formats and one list of real byte offsets, so
 * callers never handle halved values.
 */
#include "fonts/glyf/loca_table.h"

#include <algorithm>

#include "foundation/errors.h"

namespace torvi::fonts {

LocaTable LocaTable::Read(FontDataReader& reader, std::uint32_t tableLength, bool shortFormat) {
  LocaTable table;
  table.shortFormat = shortFormat;
  if (shortFormat) {
    // Integer division drops an odd trailing byte. A stored 0x0010 becomes offset 0x20.
    const std::span<const std::uint8_t> halves = reader.ReadArrayBytes(tableLength / 2, 2);
    table.offsets.resize(halves.size() / 2);
    for (std::size_t i = 0; i < table.offsets.size(); ++i)
      table.offsets[i] = std::uint32_t{FontDataReader::U16At(halves, 2 * i)} * 2;
  } else {
    reader.ReadBigEndianArray(tableLength / 4, table.offsets);
  }
  return table;
}

// An empty table fits.
bool LocaTable::FitsShortFormat() const {
  return std::all_of(offsets.begin(), offsets.end(),
                     [](std::uint32_t offset) { return offset % 2 == 0 && offset <= kMaxShortOffset; });
}

void LocaTable::Write(FontDataWriter& writer) const {
  // Checked before the first write, so a failing table leaves nothing half written. The largest
  // short offset, 0x1FFFE, is stored as 0xFFFF.
  if (shortFormat && !FitsShortFormat())
    throw InvalidOperationException("A glyph offset does not fit the short loca format.");
  for (std::uint32_t offset : offsets) {
    if (shortFormat)
      writer.WriteUInt16(static_cast<std::uint16_t>(offset / 2));
    else
      writer.WriteUInt32(offset);
  }
}

std::int32_t LocaTable::GlyphCount() const {
  // The empty test comes first because size - 1 is unsigned and would wrap.
  return offsets.empty() ? 0 : static_cast<std::int32_t>(std::min<std::size_t>(offsets.size() - 1, INT32_MAX));
}

}  // namespace torvi::fonts
