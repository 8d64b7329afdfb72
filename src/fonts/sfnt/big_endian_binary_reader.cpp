/*
 * Gives the layout tables a cursor over font bytes that can also keep those bytes alive. Reads go
 * through Cursor() and the const queries through Open(), so the closed flag is checked before the
 * wrapped ByteReader is used. Closing is final.
 */
#include "fonts/sfnt/big_endian_binary_reader.h"

#include <algorithm>

namespace torvi::fonts {

BigEndianBinaryReader::BigEndianBinaryReader(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    : owner_(std::move(bytes)) {
  if (!owner_) throw ArgumentNullException("The font bytes are null.", "bytes");
  reader_ = ByteReader(std::span<const std::uint8_t>(*owner_));
}

std::vector<std::uint8_t> BigEndianBinaryReader::ReadBytes(std::uint64_t count) {
  auto view = Cursor().ReadBytes(count);
  return std::vector<std::uint8_t>(view.begin(), view.end());
}

std::size_t BigEndianBinaryReader::Read(std::span<std::uint8_t> buffer) {
  ByteReader& reader = Cursor();
  // Clamping to what remains turns a short read into a smaller count instead of an error: with 10
  // bytes wanted and 4 left, 4 are copied and the rest of buffer stays untouched.
  std::uint64_t count = std::min<std::uint64_t>(buffer.size(), reader.Remaining());
  auto view = reader.ReadBytes(count);
  std::copy(view.begin(), view.end(), buffer.begin());
  return static_cast<std::size_t>(count);
}

bool BigEndianBinaryReader::ReadBoolean() { throw NotImplementedException("A font reader does not read booleans."); }
std::int64_t BigEndianBinaryReader::ReadInt64() {
  throw NotImplementedException("A font reader does not read 64-bit integers.");
}
float BigEndianBinaryReader::ReadSingle() {
  throw NotImplementedException("A font reader does not read floating-point values.");
}

void BigEndianBinaryReader::Close() {
  if (closed_) return;
  closed_ = true;
  // The view goes before its owner, so reader_ never points at released bytes.
  reader_ = ByteReader();
  owner_.reset();
}

ByteReader& BigEndianBinaryReader::Cursor() {
  if (closed_) throw ObjectDisposedException("Cannot read from a closed font reader.");
  return reader_;
}
const ByteReader& BigEndianBinaryReader::Open() const {
  if (closed_) throw ObjectDisposedException("Cannot read from a closed font reader.");
  return reader_;
}

}  // namespace torvi::fonts
