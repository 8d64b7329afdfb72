/*
 * Reads runs of bytes from a stream: the peeks put the position back, while ReadBytes and
 * ReadAllBytes leave it after what they consumed. BigEndianReader checks its input before passing
 * the call to the ByteReader it borrows.
 */
#include "imaging/image/stream_util.h"

#include <algorithm>

namespace torvi::imaging {

std::vector<std::uint8_t> StreamUtil::PeekBytes(Stream& stream, std::int32_t n) {
  if (n < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "n");
  const StreamPositionGuard back(stream);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
  stream.Read(bytes);
  return bytes;
}

std::vector<std::uint8_t> StreamUtil::PeekAvailable(Stream& stream, std::uint64_t n) {
  const StreamPositionGuard back(stream);
  const std::int64_t position = back.Position();
  const std::int64_t length = stream.Length();
  // At or past the end this is 0, as a negative difference would wrap to a huge unsigned count. At
  // position 90 of 100 with n = 16, 10 bytes are allocated.
  const std::uint64_t remaining = position < length ? static_cast<std::uint64_t>(length - position) : 0;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(n, remaining)));
  bytes.resize(stream.ReadFully(bytes));
  return bytes;
}

std::vector<std::uint8_t> StreamUtil::ReadBytes(Stream& stream, std::int64_t n) {
  std::vector<std::uint8_t> bytes;
  if (n <= 0) return bytes;
  // Grow with what arrives instead of trusting n: a count from a file may be huge.
  constexpr std::size_t kChunk = 1 << 16;
  while (static_cast<std::int64_t>(bytes.size()) < n) {
    // For n = 100000, full reads take 65536 bytes and then 34464.
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n - bytes.size(), kChunk));
    const std::size_t old = bytes.size();
    bytes.resize(old + want);
    const std::size_t got = stream.Read({bytes.data() + old, want});
    // Drops the undelivered tail before the end test, so no padding is returned and a short read
    // is continued by the next pass.
    bytes.resize(old + got);
    if (got == 0) break;
  }
  return bytes;
}

std::vector<std::uint8_t> StreamUtil::ReadAllBytes(Stream* stream) {
  if (stream == nullptr) throw ArgumentNullException("Value cannot be null.", "stream");
  const std::int64_t length = stream->Length();
  stream->SetPosition(0);
  std::vector<std::uint8_t> bytes;
  // The length only sizes the reservation; the loop ends when a read gives 0 bytes.
  bytes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
  std::vector<std::uint8_t> buffer(4096);
  for (;;) {
    const std::size_t got = stream->Read(buffer);
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return bytes;
}

std::int32_t BigEndianReader::ReadUInt24() {
  if (reader_.Remaining() < 3) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  return static_cast<std::int32_t>(reader_.U24BE());
}

std::u16string BigEndianReader::ReadChars(std::int32_t n) {
  if (n < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "n");
  // The check above matters here: a negative count would become a huge unsigned one.
  return reader_.ReadChars(static_cast<std::uint64_t>(n));
}

}  // namespace torvi::imaging
