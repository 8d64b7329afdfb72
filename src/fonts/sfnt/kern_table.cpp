#include "fonts/sfnt/kern_table.h"

#include <algorithm>

namespace torvi::fonts {

namespace {

constexpr std::uint16_t kHorizontal = 0x0001;
constexpr std::uint16_t kMinimum = 0x0002;
constexpr std::uint16_t kCrossStream = 0x0004;
// version, length, coverage
constexpr std::uint16_t kSubtableHeaderSize = 6;

}  // namespace

KernPairs KernPairs::Read(FontDataReader& reader) {
  KernPairs kern;
  reader.Skip(2);  // version
  std::uint16_t nTables = reader.ReadUInt16();
  for (unsigned i = 0; i < nTables; ++i) {
    std::uint64_t start = reader.Position();
    reader.Skip(2);  // version
    std::uint16_t length = reader.ReadUInt16();
    std::uint16_t coverage = reader.ReadUInt16();
    // A length shorter than the header would place the next subtable on or inside
    // this one; nothing after it can be located.
    if (length < kSubtableHeaderSize) break;
    std::uint64_t next = start + length;
    bool formatZero = (coverage >> 8) == 0;
    if (formatZero && (coverage & kHorizontal) && !(coverage & (kMinimum | kCrossStream))) {
      std::uint16_t nPairs = reader.ReadUInt16();
      reader.Skip(6);  // searchRange, entrySelector, rangeShift
      reader.RequireElements(nPairs, 6);
      for (unsigned p = 0; p < nPairs; ++p) {
        std::uint16_t left = reader.ReadUInt16();
        std::uint16_t right = reader.ReadUInt16();
        std::int16_t value = reader.ReadInt16();
        kern.Set(left, right, value);
      }
      // Large subtables overflow the 16-bit length; and a short length must not make
      // the next subtable re-read these pairs. Either way, go on after them.
      next = std::max(next, reader.Position());
    }
    reader.Seek(next);
  }
  return kern;
}

std::int32_t KernPairs::Get(std::int32_t left, std::int32_t right) const {
  auto found = pairs_.find({left, right});
  return found == pairs_.end() ? 0 : found->second;
}

}  // namespace torvi::fonts
