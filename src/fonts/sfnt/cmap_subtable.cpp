/*
 * Turns the binary cmap subtables into code maps and writes code maps back as format 4 or format
 * 12. Each Read seeks to the record's position, so it does not depend on where the reader stood
 * before. Formats 0 and 6 list their codes in ascending order and fill the entry list directly,
 * while formats 4 and 12 may name a code repeatedly or out of order and go through a DenseCodes
 * table first. Writing makes no attempt to join neighbouring codes into ranges.
 */
#include "fonts/sfnt/cmap_subtable.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace torvi::fonts {

namespace {

constexpr std::uint32_t kLastBmpCode = 0xFFFF;
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
constexpr std::uint32_t kLastGlyphId = 0xFFFF;

// Codes entered in any order, the last glyph of a code winning, flattened into an
// ascending map at the end. A direct table keeps overlapping segments or groups from
// costing more than one store per code.
class DenseCodes {
 public:
  explicit DenseCodes(std::uint32_t lastCode) : glyphs_(std::size_t{lastCode} + 1, 0) {}

  // Codes past the table are ignored. A glyph id above 65535 is stored as 0, so it also erases
  // what an earlier segment or group set for the code.
  void Set(std::uint32_t code, std::uint32_t glyphId) {
    if (code < glyphs_.size()) glyphs_[code] = glyphId <= kLastGlyphId ? glyphId : 0;
  }

  // Walking the table by index yields each code once and in ascending order, which is what
  // FromSortedEntries is given in place of a sort.
  CodeMap ToMap() const {
    std::vector<CodeMap::Entry> entries;
    for (std::size_t code = 0; code < glyphs_.size(); ++code)
      if (glyphs_[code] != 0)
        entries.emplace_back(static_cast<std::int32_t>(code), static_cast<std::int32_t>(glyphs_[code]));
    return CodeMap::FromSortedEntries(std::move(entries));
  }

 private:
  std::vector<std::uint32_t> glyphs_;  // 0: no glyph
};

// Reduces modulo 65536, as the format's delta arithmetic requires, and works for negative values
// too: -62 becomes 0xFFC2.
std::uint16_t Low16(std::int64_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); }

}  // namespace

// The subtable goes into a writer of its own, so the caller learns its size before placing it in a
// table.
std::vector<std::uint8_t> CmapSubtable::ToBytes(const CmapSubtable& subtable) {
  FontDataWriter writer;
  subtable.Write(writer);
  return writer.TakeBytes();
}

std::size_t CmapSubtable::Format4SegmentCount(const CodeMap& map) {
  return map.Size() + (map.Contains(static_cast<std::int32_t>(kLastBmpCode)) ? 0 : 1);
}

void CmapSubtable::WriteFormat4(FontDataWriter& writer) const {
  const CodeMap& map = Map();
  // There is at least one segment even for an empty map, because the closing one is then added.
  // The bit arithmetic below therefore never sees a zero count.
  std::size_t segments = Format4SegmentCount(map);
  if (segments > kMaxFormat4Segments)
    throw InvalidOperationException("The character map has too many codes for a format-4 cmap.");
  std::vector<CodeMap::Entry> entries(map.begin(), map.end());
  for (const auto& [code, glyph] : entries)
    if (code < 0 || code > static_cast<std::int32_t>(kLastBmpCode) || glyph < 0 ||
        glyph > static_cast<std::int32_t>(kLastGlyphId))
      throw InvalidOperationException("A format-4 cmap holds only 16-bit codes and glyph ids.");
  // The closing segment maps 0xFFFF to glyph 0 through a delta of 1 (0xFFFF + 1 wraps).
  if (segments > entries.size()) entries.emplace_back(static_cast<std::int32_t>(kLastBmpCode), 0);

  auto segCount = static_cast<unsigned>(segments);
  // The largest power of two not above the segment count gives the three search fields. For 3
  // segments power is 2, so the doubled count is 6, searchRange 4, entrySelector 1 and rangeShift
  // 2.
  unsigned power = std::bit_floor(segCount);
  writer.WriteUInt16(4);
  writer.WriteUInt16(static_cast<std::uint16_t>(16 + 8 * segCount));
  writer.WriteUInt16(static_cast<std::uint16_t>(language & 0xFFFF));
  writer.WriteUInt16(static_cast<std::uint16_t>(2 * segCount));
  writer.WriteUInt16(static_cast<std::uint16_t>(2 * power));
  writer.WriteUInt16(static_cast<std::uint16_t>(std::bit_width(power) - 1));
  writer.WriteUInt16(static_cast<std::uint16_t>(2 * segCount - 2 * power));
  for (const auto& entry : entries) writer.WriteUInt16(static_cast<std::uint16_t>(entry.first));    // endCode
  writer.WriteUInt16(0);                                                                            // reservedPad
  // Start and end codes are the same list, since each segment covers a single code. The closing
  // 0xFFFF was appended last, so both arrays stay ascending.
  for (const auto& entry : entries) writer.WriteUInt16(static_cast<std::uint16_t>(entry.first));    // startCode
  // Readers add the delta to the code modulo 65536. Code 0x41 with glyph 3 is written as 0xFFC2,
  // and 0x41 + 0xFFC2 wraps to 3.
  for (const auto& [code, glyph] : entries) writer.WriteUInt16(Low16(std::int64_t{glyph} - code));  // idDelta
  // A zero offset tells readers to use the delta alone, so no glyph array follows.
  for (std::size_t i = 0; i < entries.size(); ++i) writer.WriteUInt16(0);                           // idRangeOffset
}

std::unique_ptr<CmapFormat0Subtable> CmapFormat0Subtable::Read(FontDataReader& reader,
                                                               const CmapEncodingRecord& record) {
  reader.Seek(record.position);
  reader.Skip(4);  // format, length
  std::uint16_t language = reader.ReadUInt16();
  auto glyphIds = reader.ReadBytes(256);
  std::vector<CodeMap::Entry> entries;
  // The position in the 256-byte array is the code itself.
  for (std::int32_t code = 0; code < 256; ++code)
    if (glyphIds[static_cast<std::size_t>(code)] != 0)
      entries.emplace_back(code, glyphIds[static_cast<std::size_t>(code)]);
  return std::make_unique<CmapFormat0Subtable>(record.platformId, record.encodingId, language,
                                               CodeMap::FromSortedEntries(std::move(entries)));
}

std::unique_ptr<CmapFormat6Subtable> CmapFormat6Subtable::Read(FontDataReader& reader,
                                                               const CmapEncodingRecord& record) {
  reader.Seek(record.position);
  reader.Skip(4);  // format, length
  std::uint16_t language = reader.ReadUInt16();
  // Held in 32 bits so that firstCode + k cannot wrap. With firstCode 0xFFFF the second entry is
  // code 0x10000, which is left out instead of landing on code 0.
  std::uint32_t firstCode = reader.ReadUInt16();
  std::uint16_t entryCount = reader.ReadUInt16();
  reader.RequireElements(entryCount, 2);
  std::vector<CodeMap::Entry> entries;
  for (std::uint32_t k = 0; k < entryCount; ++k) {
    std::uint16_t glyph = reader.ReadUInt16();
    // Codes past 0xFFFF are outside what a 16-bit table describes.
    if (firstCode + k <= kLastBmpCode && glyph != 0)
      entries.emplace_back(static_cast<std::int32_t>(firstCode + k), glyph);
  }
  return std::make_unique<CmapFormat6Subtable>(record.platformId, record.encodingId, language,
                                               CodeMap::FromSortedEntries(std::move(entries)));
}

std::unique_ptr<CmapFormat4Subtable> CmapFormat4Subtable::Read(FontDataReader& reader,
                                                               const CmapEncodingRecord& record) {
  reader.Seek(record.position);
  reader.Skip(2);  // format
  std::uint16_t length = reader.ReadUInt16();
  std::uint16_t language = reader.ReadUInt16();
  std::uint16_t segCount = reader.ReadUInt16() / 2;
  reader.Skip(6);  // searchRange, entrySelector, rangeShift
  // Counts the 16-bit words still to come: four arrays of segCount, plus reservedPad.
  reader.RequireElements(std::uint64_t{segCount} * 4 + 1, 2);
  std::vector<std::uint16_t> endCode(segCount), startCode(segCount), idRangeOffset(segCount);
  std::vector<std::int16_t> idDelta(segCount);
  for (auto& v : endCode) v = reader.ReadUInt16();
  reader.Skip(2);  // reservedPad
  for (auto& v : startCode) v = reader.ReadUInt16();
  for (auto& v : idDelta) v = reader.ReadInt16();
  for (auto& v : idRangeOffset) v = reader.ReadUInt16();

  // The glyph array runs to the subtable's end; fonts are known to index a little past
  // it, so two more entries are taken when the data holds them. A length running past
  // the data is cut to what the data holds.
  std::uint64_t subtableEnd = record.position + length;
  // Signed, because a stated length may end before the arrays do. With one segment the arrays end
  // at byte 24, so a length of 30 leaves 3 glyph ids, while a length of 16 gives -4, which the
  // clamp below raises to 0.
  std::int64_t glyphCount = (static_cast<std::int64_t>(subtableEnd) - static_cast<std::int64_t>(reader.Position())) / 2;
  if (reader.Length() >= subtableEnd + 4) glyphCount += 2;
  glyphCount = std::clamp<std::int64_t>(glyphCount, 0, static_cast<std::int64_t>(reader.Remaining() / 2));
  std::vector<std::uint16_t> glyphIdArray(static_cast<std::size_t>(glyphCount));
  for (auto& v : glyphIdArray) v = reader.ReadUInt16();

  // Segments that run backwards add nothing here and are passed over by the loop below as well.
  // Checking the sum first limits that loop to 65536 steps, however many segments repeat the same
  // range.
  std::uint64_t covered = 0;
  for (std::size_t i = 0; i < segCount; ++i)
    if (startCode[i] <= endCode[i]) covered += std::uint64_t{endCode[i]} - startCode[i] + 1;
  if (covered > kMaxFormat4Codes) throw InvalidOperationException("The format-4 cmap's segments overlap.");
  DenseCodes codes(kLastBmpCode);
  for (std::int64_t i = 0; i < segCount; ++i) {
    std::uint32_t start = startCode[static_cast<std::size_t>(i)];
    std::uint32_t end = endCode[static_cast<std::size_t>(i)];
    std::int32_t delta = idDelta[static_cast<std::size_t>(i)];
    std::uint16_t rangeOffset = idRangeOffset[static_cast<std::size_t>(i)];
    // The counter is 32 bits wide: a 16-bit one would wrap at an end of 0xFFFF and the loop would
    // not finish.
    for (std::uint32_t c = start; c <= end; ++c) {
      std::uint32_t glyph = 0;
      if (c == kLastBmpCode || rangeOffset == 0xFFFF) {
        glyph = 0;
      } else if (rangeOffset == 0) {
        glyph = Low16(std::int64_t{c} + delta);
      } else {
        // The range offset counts bytes from its own slot in idRangeOffset, and slot i lies
        // segCount - i words before the glyph array. With 3 segments, i = 1 and an offset of 4,
        // the segment's first code gives 2 + 0 + 1 - 3 = 0, the first glyph id. An index outside
        // the array leaves the code without a glyph.
        std::int64_t k = rangeOffset / 2 + std::int64_t{c - start} + i - segCount;
        if (k >= 0 && k < glyphCount) {
          glyph = glyphIdArray[static_cast<std::size_t>(k)];
          // The delta applies only to a real glyph id; added to 0 it would turn a missing glyph
          // into some other one.
          if (glyph != 0) glyph = Low16(std::int64_t{glyph} + delta);
        }
      }
      // A computed 0xFFFF is the format's way of saying "no glyph".
      if (glyph == 0xFFFF) glyph = 0;
      // Zero is stored too, so a later segment can take away a glyph that an earlier one gave.
      codes.Set(c, glyph);
    }
  }
  return std::make_unique<CmapFormat4Subtable>(record.platformId, record.encodingId, language, codes.ToMap());
}

std::unique_ptr<CmapFormat12Subtable> CmapFormat12Subtable::Read(FontDataReader& reader,
                                                                 const CmapEncodingRecord& record) {
  reader.Seek(record.position);
  reader.Skip(8);  // format, reserved, length
  std::uint32_t language = reader.ReadUInt32();
  // A count with its top bit set becomes negative and reads as no groups.
  auto numGroups = static_cast<std::int32_t>(reader.ReadUInt32());
  struct Group {
    std::uint32_t startCharCode, endCharCode, startGlyphId;
  };
  std::vector<Group> groups;
  if (numGroups > 0) {
    reader.RequireElements(static_cast<std::uint64_t>(numGroups), 12);
    groups.resize(static_cast<std::size_t>(numGroups));
  }
  std::uint32_t lastCode = 0;
  std::uint64_t totalCodes = 0;
  for (auto& group : groups) {
    group.startCharCode = reader.ReadUInt32();
    group.endCharCode = reader.ReadUInt32();
    group.startGlyphId = reader.ReadUInt32();
    // The signed comparison also catches an end code with its top bit set: it turns negative and
    // so falls below any valid start.
    if (static_cast<std::int32_t>(group.endCharCode) < static_cast<std::int32_t>(group.startCharCode) ||
        (group.startCharCode & 0x80000000u) != 0 || (group.startGlyphId & 0x80000000u) != 0)
      throw InvalidOperationException("The format-12 cmap has a malformed group.");
    // The group stays in the list with its end uncut, so the loop that fills the table has to
    // repeat this test.
    if (group.startCharCode > kLastCodePoint) continue;
    group.endCharCode = std::min(group.endCharCode, kLastCodePoint);
    lastCode = std::max(lastCode, group.endCharCode);
    totalCodes += group.endCharCode - group.startCharCode + 1;
    if (totalCodes > kMaxFormat12Codes)
      throw InvalidOperationException("The format-12 cmap's groups map more codes than Unicode has.");
  }
  // The last code the format's reader enters is 0xFFFF with glyph 0, so the table
  // always reaches it.
  DenseCodes codes(std::max(lastCode, kLastBmpCode));
  for (const auto& group : groups) {
    if (group.startCharCode > kLastCodePoint) continue;
    // The sum cannot wrap, as the start glyph is below 0x80000000 and the code distance at most
    // 0x10FFFF. Ids that grow past 65535 therefore reach Set as they are and are stored as
    // missing.
    for (std::uint32_t code = group.startCharCode; code <= group.endCharCode; ++code)
      codes.Set(code, group.startGlyphId + (code - group.startCharCode));
  }
  // Must come after the groups, because it removes any glyph one of them gave to 0xFFFF.
  codes.Set(kLastBmpCode, 0);
  return std::make_unique<CmapFormat12Subtable>(record.platformId, record.encodingId, language, codes.ToMap());
}

void CmapFormat12Subtable::Write(FontDataWriter& writer) const {
  const CodeMap& map = Map();
  // Computed in 64 bits so that the limit test sees the true size. The header takes 16 bytes and
  // each group 12, so two codes need 40.
  std::uint64_t length = 16 + 12 * std::uint64_t{map.Size()};
  if (length > std::numeric_limits<std::uint32_t>::max())
    throw InvalidOperationException("The character map is too large for a format-12 cmap.");
  writer.WriteUInt16(12);
  writer.WriteUInt16(0);
  writer.WriteUInt32(static_cast<std::uint32_t>(length));
  writer.WriteUInt32(language);
  writer.WriteUInt32(static_cast<std::uint32_t>(map.Size()));
  for (const auto& [code, glyph] : map) {
    // Start and end are both the code, making a group of one.
    writer.WriteUInt32(static_cast<std::uint32_t>(code));
    writer.WriteUInt32(static_cast<std::uint32_t>(code));
    writer.WriteUInt32(static_cast<std::uint32_t>(glyph));
  }
}

}  // namespace torvi::fonts
