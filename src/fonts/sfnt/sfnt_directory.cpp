/*
 * Finds the tables of a font, and the fonts of a collection, and gives bounds-checked access to
 * table bytes. SfntDirectory::TryRead checks the version, then reads the offset table and its
 * records into a map by tag; it, or Read, must run before the lookups, which search that map.
 * Record offsets count from the start of the reader's data and not from the directory.
 * TrueTypeCollectionHeader reads where each member's directory starts. DirectoryLength and
 * HeaderLength need only the first bytes of the data to tell how long either structure is.
 */
#include "fonts/sfnt/sfnt_directory.h"

#include <algorithm>
#include <bit>
#include <set>

namespace torvi::fonts {

namespace {

constexpr std::uint32_t kCollectionTag = 0x74746366;  // "ttcf"
constexpr std::uint32_t kCollectionVersion1 = 0x00010000;
constexpr std::uint32_t kCollectionVersion2 = 0x00020000;

// Makes a tag printable for error messages; characters outside ASCII become question marks.
std::string Narrow(const std::u16string& tag) {
  std::string out;
  for (char16_t c : tag) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

SfntOffsetTable::SearchValues SfntOffsetTable::ComputeSearchValues(std::uint16_t numTables) {
  // Without this return, the bit width of 0 less 1 would give an entrySelector of 65535.
  if (numTables == 0) return {0, 0, 0};
  // For 12 tables the power is 8, so searchRange is 128, entrySelector 3 and rangeShift 192 - 128
  // = 64.
  unsigned power = std::bit_floor(static_cast<unsigned>(numTables));
  auto searchRange = static_cast<std::uint16_t>(16 * power);
  auto entrySelector = static_cast<std::uint16_t>(std::bit_width(power) - 1);
  auto rangeShift = static_cast<std::uint16_t>(16 * numTables - searchRange);
  return {searchRange, entrySelector, rangeShift};
}

SfntOffsetTable SfntOffsetTable::Read(FontDataReader& reader) {
  SfntOffsetTable table;
  table.sfntVersion = reader.ReadUInt32();
  table.numTables = reader.ReadUInt16();
  reader.Skip(6);  // searchRange, entrySelector, rangeShift: derived, recomputed on writing
  return table;
}

void SfntOffsetTable::Write(FontDataWriter& writer) const {
  SearchValues search = ComputeSearchValues(numTables);
  writer.WriteUInt32(sfntVersion);
  writer.WriteUInt16(numTables);
  writer.WriteUInt16(search.searchRange);
  writer.WriteUInt16(search.entrySelector);
  writer.WriteUInt16(search.rangeShift);
}

SfntTableRecord SfntTableRecord::Read(FontDataReader& reader) {
  SfntTableRecord record;
  record.tag = reader.ReadChars(4);
  record.checkSum = reader.ReadUInt32();
  record.offset = reader.ReadUInt32();
  record.length = reader.ReadUInt32();
  return record;
}

void SfntTableRecord::Write(FontDataWriter& writer) const {
  // No length is written and nothing is padded, so the tag must have four characters for the
  // record to fill its 16 bytes.
  for (char16_t c : tag) writer.WriteByte(static_cast<std::uint8_t>(c & 0xFF));
  writer.WriteUInt32(checkSum);
  writer.WriteUInt32(offset);
  writer.WriteUInt32(length);
}

std::uint32_t SfntTableRecord::ComputeChecksum(std::span<const std::uint8_t> bytes, std::uint64_t start,
                                               std::uint64_t count) {
  // Comparing count with what remains after start avoids the sum start + count, which could
  // overflow.
  if (start > bytes.size() || count > bytes.size() - start)
    throw ArgumentOutOfRangeException("The checksum range lies outside the bytes.", "count");
  const std::span<const std::uint8_t> data = bytes.subspan(start, count);
  // The sum wraps modulo 2^32, as sfnt checksums do.
  std::uint32_t sum = 0;
  const std::size_t whole = data.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4)
    sum += (std::uint32_t{data[i]} << 24) | (std::uint32_t{data[i + 1]} << 16) | (std::uint32_t{data[i + 2]} << 8) |
           data[i + 3];
  // The last word is completed with zeros.
  std::uint32_t last = 0;
  // Three leftover bytes 01 02 03 give 0x01020300. When the length is a multiple of four, the word
  // is 0 and changes nothing.
  for (std::size_t i = whole; i < whole + 4; ++i) last = (last << 8) | (i < data.size() ? data[i] : 0);
  return sum + last;
}

std::uint64_t SfntDirectory::DirectoryLength(std::span<const std::uint8_t> offsetTable) {
  // Too short to hold a version, or another version: not a font. A font that stops
  // inside its directory is a broken font, reported as the end of the data.
  if (offsetTable.size() < 4) return 0;
  FontDataReader reader(offsetTable);
  const std::uint32_t version = reader.ReadUInt32();
  if (version != kSfntVersionTrueType && version != kSfntVersionCff) return 0;
  const std::uint16_t numTables = reader.ReadUInt16();
  // The offset table takes 12 bytes and each record 16, so 10 tables give 172.
  return numTables == 0 ? 0 : 12 + 16 * std::uint64_t{numTables};
}

bool SfntDirectory::TryRead() {
  // Clearing first means a failed attempt leaves no records of an earlier font.
  records_.clear();
  offsetTable_ = {};
  const std::uint64_t start = reader_.Position();
  // The probe works on its own reader over at most 12 bytes, so reader_ has not moved when this
  // returns false.
  if (DirectoryLength(reader_.Data().subspan(start, std::min<std::uint64_t>(reader_.Remaining(), 12))) == 0)
    return false;
  offsetTable_ = SfntOffsetTable::Read(reader_);
  reader_.RequireElements(offsetTable_.numTables, 16);
  for (unsigned i = 0; i < offsetTable_.numTables; ++i) {
    SfntTableRecord record = SfntTableRecord::Read(reader_);
    // A repeated tag is an error, since the map could keep only one of the two records.
    if (!records_.emplace(record.tag, record).second)
      throw ArgumentException("An item with the same key has already been added: table " + Narrow(record.tag) + ".",
                              "key");
  }
  return true;
}

void SfntDirectory::Read() {
  if (!TryRead()) throw InvalidOperationException("The data is not a TrueType or OpenType font.");
}

const SfntTableRecord* SfntDirectory::GetRecord(const std::u16string& tag) const {
  auto found = records_.find(tag);
  // The pointer leads into the map, so the next TryRead makes it invalid.
  return found == records_.end() ? nullptr : &found->second;
}

const SfntTableRecord& SfntDirectory::RequireRecord(const std::u16string& tag) const {
  const SfntTableRecord* record = GetRecord(tag);
  if (!record) throw InvalidOperationException("The font has no '" + Narrow(tag) + "' table.");
  return *record;
}

// Moves the shared reader to the table's start without checking its length. TableSpan checks the
// length and leaves the reader where it is.
void SfntDirectory::SeekTable(const std::u16string& tag) { reader_.Seek(RequireRecord(tag).offset); }

std::span<const std::uint8_t> SfntDirectory::TableSpan(const std::u16string& tag) const {
  const SfntTableRecord& record = RequireRecord(tag);
  const std::span<const std::uint8_t> data = reader_.Data();
  // The offset is tested first, so that the subtraction cannot wrap.
  if (record.offset > data.size() || record.length > data.size() - record.offset)
    throw EndOfStreamException("The '" + Narrow(tag) + "' table runs past the end of the font.");
  return data.subspan(record.offset, record.length);
}

// The new reader covers this table alone, so its positions count from the table's first byte.
FontDataReader SfntDirectory::TableReader(const std::u16string& tag) const { return FontDataReader(TableSpan(tag)); }

std::vector<std::uint8_t> SfntDirectory::ReadTableBytes(const std::u16string& tag) const {
  const std::span<const std::uint8_t> bytes = TableSpan(tag);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool TrueTypeCollectionHeader::TryRead(FontDataReader& reader) {
  offsetTables.clear();
  // A collection header stands at the very start of the data, wherever the reader was before.
  reader.Seek(0);
  // Data too short for a tag counts as no collection. After a false return offsetTables is empty,
  // but version may already have been overwritten.
  if (reader.Remaining() < 4 || reader.ReadUInt32() != kCollectionTag) return false;
  version = reader.ReadUInt32();
  if (version != kCollectionVersion1 && version != kCollectionVersion2) return false;
  std::uint32_t numFonts = reader.ReadUInt32();
  // A count with the top bit set would be negative as a signed 32-bit number.
  if (numFonts == 0 || (numFonts & 0x80000000u) != 0) return false;
  // Checked before the resize, so that a huge count allocates nothing unless the data can hold
  // that many offsets.
  reader.RequireElements(numFonts, 4);
  offsetTables.resize(numFonts);
  for (auto& offset : offsetTables) offset = reader.ReadUInt32();
  // Version 2.0 carries a digital signature's tag, length and offset; nothing uses it.
  if (version == kCollectionVersion2) reader.Skip(12);
  return true;
}

std::uint64_t TrueTypeCollectionHeader::HeaderLength(std::span<const std::uint8_t> start) {
  if (start.size() < 12) return 0;
  FontDataReader reader(start);
  if (reader.ReadUInt32() != kCollectionTag) return 0;
  const std::uint32_t version = reader.ReadUInt32();
  if (version != kCollectionVersion1 && version != kCollectionVersion2) return 0;
  // Version 2 with 3 fonts gives 12 + 12 + 12 = 36. The 64-bit arithmetic keeps a large count from
  // overflowing, and a count of 0 is not refused here as it is in TryRead.
  return 12 + 4 * std::uint64_t{reader.ReadUInt32()} + (version == kCollectionVersion2 ? 12 : 0);
}

// Returns indices into offsetTables, not offsets, and keeps the first index of each directory:
// offsets 100, 200, 100 give 0 and 1. The scan stops once most members are found, so 0 gives an
// empty list.
std::vector<std::size_t> TrueTypeCollectionHeader::DistinctMembers(std::size_t most) const {
  std::vector<std::size_t> members;
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i < offsetTables.size() && members.size() < most; ++i)
    if (seen.insert(offsetTables[i]).second) members.push_back(i);
  return members;
}

}  // namespace torvi::fonts
