/*
 * Holds a list of byte strings as one data block plus offsets, and converts it from and to the CFF
 * INDEX form. Building from items and reading from a font both leave offsets that start at 1 and
 * never decrease, which item access depends on for its unchecked cuts. An empty INDEX keeps no
 * offsets and takes only its two count bytes.
 */
#include "fonts/cff/cff_index.h"

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

constexpr std::uint64_t kMaxItems = 0xFFFF;

[[noreturn]] void ThrowBadIndex() { throw InvalidOperationException("The CFF INDEX is malformed."); }

// With at most four bytes the value fits 32 bits; the bytes 01 2C give 300.
std::uint32_t ReadOffset(FontDataReader& reader, int offSize) {
  std::uint32_t value = 0;
  for (int i = 0; i < offSize; ++i) value = (value << 8) | reader.ReadByte();
  return value;
}

}  // namespace

// Items of lengths 3, 0 and 2 give the offsets 1, 4, 4, 6; the repeated 4 marks the empty item.
CffIndex::CffIndex(const std::vector<std::vector<std::uint8_t>>& items) {
  if (items.size() > kMaxItems) throw ArgumentOutOfRangeException("A CFF INDEX holds at most 65535 items.", "items");
  count_ = static_cast<std::uint16_t>(items.size());
  if (count_ == 0) return;
  std::uint64_t total = 0;
  for (const auto& item : items) total += item.size();
  // The last offset is total + 1, so the limit leaves room for it in 32 bits.
  if (total > 0xFFFFFFFEull) throw ArgumentOutOfRangeException("The CFF INDEX data is too large.", "items");
  offsets_.reserve(items.size() + 1);
  data_.reserve(static_cast<std::size_t>(total));
  offsets_.push_back(1);
  for (const auto& item : items) {
    data_.insert(data_.end(), item.begin(), item.end());
    offsets_.push_back(static_cast<std::uint32_t>(data_.size() + 1));
  }
}

CffIndex CffIndex::Read(FontDataReader& reader) {
  CffIndex index;
  index.count_ = reader.ReadUInt16();
  if (index.count_ == 0) return index;
  int offSize = reader.ReadByte();
  if (offSize < 1 || offSize > 4) ThrowBadIndex();
  // Widened first, because 65535 + 1 does not fit the 16-bit count.
  std::uint64_t offsetCount = std::uint64_t{index.count_} + 1;
  reader.RequireElements(offsetCount, static_cast<std::uint64_t>(offSize));
  index.offsets_.resize(static_cast<std::size_t>(offsetCount));
  std::uint32_t previous = 1;
  for (std::size_t i = 0; i < index.offsets_.size(); ++i) {
    std::uint32_t offset = ReadOffset(reader, offSize);
    // Items are cut as [offsets[i] - 1, offsets[i + 1] - 1): a first offset other than 1
    // or a decreasing one would cut outside the data or give a negative length.
    if ((i == 0 && offset != 1) || offset < previous) ThrowBadIndex();
    index.offsets_[i] = previous = offset;
  }
  // The last offset points one past the data in 1-based terms, so subtracting 1 gives the data
  // length.
  auto data = reader.ReadBytes(index.offsets_.back() - 1);
  index.data_.assign(data.begin(), data.end());
  return index;
}

// The span views data_ and is valid only while this INDEX lives and is not reassigned.
std::span<const std::uint8_t> CffIndex::GetItem(std::int32_t index) const {
  if (index < 0 || index >= count_) throw ArgumentOutOfRangeException("Index was out of range.", "index");
  auto start = offsets_[static_cast<std::size_t>(index)] - 1;
  auto end = offsets_[static_cast<std::size_t>(index) + 1] - 1;
  return std::span<const std::uint8_t>(data_).subspan(start, end - start);
}

// The limits allow for the largest offset being dataLength + 1: 254 bytes need offset 255, which
// fits one byte, while 255 bytes need 256.
int CffIndex::OffSizeFor(std::uint64_t dataLength) {
  if (dataLength < 255) return 1;
  if (dataLength < 65535) return 2;
  if (dataLength < 16777215) return 3;
  return 4;
}

std::uint64_t CffIndex::Size() const {
  if (count_ == 0) return 2;
  return 3 + static_cast<std::uint64_t>(OffSizeFor(data_.size())) * (std::uint64_t{count_} + 1) + data_.size();
}

// Uses the smallest offset width whatever width was read, and Size assumes the same choice.
void CffIndex::Write(FontDataWriter& writer) const {
  writer.WriteUInt16(count_);
  if (count_ == 0) return;
  int offSize = OffSizeFor(data_.size());
  writer.WriteByte(static_cast<std::uint8_t>(offSize));
  for (std::uint32_t offset : offsets_) {
    for (int i = offSize - 1; i >= 0; --i) writer.WriteByte(static_cast<std::uint8_t>(offset >> (8 * i)));
  }
  writer.WriteBytes(data_);
}

}  // namespace torvi::fonts
