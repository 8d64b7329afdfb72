#pragma once
// The reading state of one layout table: the font's big-endian reader, the objects
// already read by position, and the reading budget.
//
// Offsets in these tables may be shared: many lookups can name one subtable, many
// subtables one Coverage. Objects read at a position are kept and handed out again,
// so a hostile table cannot make reading quadratic by pointing everything at one big
// structure. The budget bounds what is left: structures that overlap at distinct
// positions. Every count is checked against the bytes that remain and charged to the
// budget before anything is allocated or looped over.

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "fonts/sfnt/big_endian_binary_reader.h"

namespace torvi::fonts {

class LayoutReader : public BigEndianReads<LayoutReader> {
 public:
  // What a position is read as; subtables add their lookup type to kSubtable.
  enum Kind : std::uint32_t { kCoverage = 1, kClassDef = 2, kSubtable = 0x100 };

  explicit LayoutReader(BigEndianBinaryReader& reader);

  BigEndianBinaryReader& Stream() { return reader_; }
  ByteReader& Cursor() { return reader_.Cursor(); }
  std::uint64_t Position() const { return reader_.Position(); }
  void Seek(std::uint64_t position) { reader_.Seek(position); }

  // Throws EndOfStreamException unless count elements of elementSize bytes remain,
  // and InvalidOperationException when the table has read far more than its font
  // holds.
  void Require(std::uint64_t count, std::uint64_t elementSize);
  // Arrays are charged to the budget (this hides the unbudgeted read).
  std::vector<std::uint16_t> ReadUInt16Array(std::uint64_t count);
  // A count followed by that many 16-bit values.
  std::vector<std::uint16_t> ReadCountedUInt16Array() { return ReadUInt16Array(ReadUInt16()); }

  // The object read at position as kind, reading it with read() (the reader already
  // at position) the first time.
  template <class T, class Read>
  std::shared_ptr<T> Shared(std::uint32_t kind, std::uint64_t position, Read&& read) {
    auto key = std::make_pair(kind, position);
    auto found = shared_.find(key);
    using Stored = std::remove_const_t<T>;
    if (found != shared_.end()) return std::static_pointer_cast<Stored>(found->second);
    Seek(position);
    std::shared_ptr<T> object = read();
    shared_.emplace(key, std::const_pointer_cast<Stored>(object));
    return object;
  }

 private:
  BigEndianBinaryReader& reader_;
  std::map<std::pair<std::uint32_t, std::uint64_t>, std::shared_ptr<void>> shared_;
  std::uint64_t budget_;
};

}  // namespace torvi::fonts
