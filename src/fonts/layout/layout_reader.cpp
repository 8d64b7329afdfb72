#include "fonts/layout/layout_reader.h"

#include "fonts/sfnt/sfnt_read_helpers.h"
#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

// Each distinct structure is read once, so an honest table reads about its own size.
// The factor leaves room for structures that honestly overlap.
constexpr std::uint64_t kBudgetPerFontByte = 16;
constexpr std::uint64_t kBudgetBase = 1 << 20;

}  // namespace

LayoutReader::LayoutReader(BigEndianBinaryReader& reader)
    : reader_(reader), budget_(reader.Length() * kBudgetPerFontByte + kBudgetBase) {}

void LayoutReader::Require(std::uint64_t count, std::uint64_t elementSize) {
  reader_.RequireElements(count, elementSize);
  std::uint64_t bytes = count * elementSize;
  if (bytes > budget_) throw InvalidOperationException("The layout table reads far more data than the font holds.");
  budget_ -= bytes;
}

std::vector<std::uint16_t> LayoutReader::ReadUInt16Array(std::uint64_t count) {
  Require(count, 2);
  return SfntReadHelpers::ReadUInt16Array(reader_, count);
}

}  // namespace torvi::fonts
