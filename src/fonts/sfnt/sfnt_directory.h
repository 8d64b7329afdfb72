#pragma once
// The table directory of an sfnt font (offset table plus table records) and the
// header of a TrueType Collection.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

// sfntVersion of fonts with TrueType outlines, and of those with CFF outlines ("OTTO").
constexpr std::uint32_t kSfntVersionTrueType = 0x00010000;
constexpr std::uint32_t kSfntVersionCff = 0x4F54544F;

struct SfntOffsetTable {
  std::uint32_t sfntVersion = 0;  // outline flavour
  std::uint16_t numTables = 0;    // table records that follow

  // The binary-search helpers the format derives from numTables.
  struct SearchValues {
    std::uint16_t searchRange;    // 16 x the largest power of two <= numTables
    std::uint16_t entrySelector;  // log2 of that power of two
    std::uint16_t rangeShift;     // 16 x numTables - searchRange
  };
  static SearchValues ComputeSearchValues(std::uint16_t numTables);

  // Reads the 12 bytes at the reader's position; the search values are not kept.
  static SfntOffsetTable Read(FontDataReader& reader);
  void Write(FontDataWriter& writer) const;
};

struct SfntTableRecord {
  std::u16string tag;          // four characters, one per byte
  std::uint32_t checkSum = 0;  // of the table's own bytes
  std::uint32_t offset = 0;    // from the start of the file (or collection)
  std::uint32_t length = 0;    // without padding

  static SfntTableRecord Read(FontDataReader& reader);
  void Write(FontDataWriter& writer) const;

  // The sum of count bytes from start as big-endian 32-bit words, the last word
  // completed with zeros, modulo 2^32.
  static std::uint32_t ComputeChecksum(std::span<const std::uint8_t> bytes, std::uint64_t start, std::uint64_t count);
};

class SfntDirectory {
 public:
  // The bytes must outlive the directory.
  explicit SfntDirectory(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

  FontDataReader& Reader() { return reader_; }
  const SfntOffsetTable& OffsetTable() const { return offsetTable_; }
  // Records by tag, in the ordinal tag order the format prescribes.
  const std::map<std::u16string, SfntTableRecord>& Records() const { return records_; }

  // Reads the directory at the reader's position. False when the data is not a font
  // this library reads: another sfnt version, or no tables.
  bool TryRead();
  // TryRead, with "not a font" as an InvalidOperationException.
  void Read();
  // How many bytes the directory beginning with these bytes takes (12 + 16 x
  // numTables), read from its offset table (the first 12 bytes, or fewer when the data
  // ends): 0 when they do not begin a font this library reads.
  static std::uint64_t DirectoryLength(std::span<const std::uint8_t> offsetTable);

  bool HasTable(const std::u16string& tag) const { return records_.count(tag) != 0; }
  // The record, or null when the font has no such table.
  const SfntTableRecord* GetRecord(const std::u16string& tag) const;
  // Positions the reader at the table; a missing table is an InvalidOperationException.
  void SeekTable(const std::u16string& tag);
  // A reader over the table's own bytes (its recorded length), at the table's start:
  // what a table reader reads past its length is the end of the data, never the next
  // table. A missing table is an InvalidOperationException, a record reaching past the
  // font an EndOfStreamException.
  FontDataReader TableReader(const std::u16string& tag) const;
  // The table's bytes in the font, without copying them.
  std::span<const std::uint8_t> TableSpan(const std::u16string& tag) const;
  // The table's bytes (its recorded length, padding excluded).
  std::vector<std::uint8_t> ReadTableBytes(const std::u16string& tag) const;

 private:
  const SfntTableRecord& RequireRecord(const std::u16string& tag) const;

  FontDataReader reader_;
  SfntOffsetTable offsetTable_;
  std::map<std::u16string, SfntTableRecord> records_;
};

struct TrueTypeCollectionHeader {
  std::uint32_t version = 0;                // 1.0 or 2.0
  std::vector<std::uint32_t> offsetTables;  // offset table position of each member

  std::size_t NumFonts() const { return offsetTables.size(); }

  // Reads the collection header at position 0. False when the data is not a
  // collection; a collection whose font count runs past the data is an
  // EndOfStreamException.
  bool TryRead(FontDataReader& reader);
  // How many bytes the header beginning with these bytes takes (12 + 4 x numFonts,
  // and 12 more for version 2), read from its first 12 bytes: 0 when they do not
  // begin a collection of a version this library reads.
  static std::uint64_t HeaderLength(std::span<const std::uint8_t> start);

  // The members to look at: the index of each distinct offset table's first member,
  // in header order, at most `most` of them (a member named twice is the same face).
  std::vector<std::size_t> DistinctMembers(std::size_t most) const;
};

}  // namespace torvi::fonts
