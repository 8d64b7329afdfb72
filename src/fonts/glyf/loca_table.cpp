#include "fonts/glyf/loca_table.h"

#include <algorithm>

#include "foundation/errors.h"

namespace torvi::fonts {

LocaTable LocaTable::Read(FontDataReader& reader, std::uint32_t tableLength, bool shortFormat) {
  LocaTable table;
  table.shortFormat = shortFormat;
  const std::uint64_t count = shortFormat ? tableLength / 2 : tableLength / 4;
  reader.RequireElements(count, shortFormat ? 2 : 4);
  table.offsets.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i)
    table.offsets.push_back(shortFormat ? std::uint32_t{reader.ReadUInt16()} * 2 : reader.ReadUInt32());
  return table;
}

bool LocaTable::FitsShortFormat() const {
  return std::all_of(offsets.begin(), offsets.end(),
                     [](std::uint32_t offset) { return offset % 2 == 0 && offset <= kMaxShortOffset; });
}

void LocaTable::Write(FontDataWriter& writer) const {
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
  return offsets.empty() ? 0 : static_cast<std::int32_t>(std::min<std::size_t>(offsets.size() - 1, INT32_MAX));
}

}  // namespace torvi::fonts
