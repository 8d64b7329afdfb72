/*
 * Checks DIB lengths, offsets and headers against the data at hand before the pen and brush
 * readers use them. Sums are made in 64 bits after the signs are checked, so a bad length ends in
 * an exception and not in a wrapped number.
 */
#include "metafile/gdi/dib_bounds.h"

#include <algorithm>

#include "foundation/errors.h"
#include "imaging/image/dib_header.h"

namespace torvi::metafile {

namespace {
void RequireNonNegative(std::int64_t length) {
  if (length < 0) throw OverflowException("A DIB length of the record is negative.");
}
}  // namespace

void CheckDibLengths(const ByteReader& reader, std::int64_t headerLength, std::int64_t bitsLength) {
  RequireNonNegative(headerLength);
  RequireNonNegative(bitsLength);
  // Both are below 2^31, so the sum cannot wrap.
  reader.Require(static_cast<std::uint64_t>(headerLength + bitsLength));
}

void CheckPatternHeader(const ByteReader& reader) {
  // A second reader does the parsing, which keeps the caller's position.
  ByteReader peek = reader.SliceFrom(reader.Position());
  CheckPatternHeader(imaging::DibHeader::Read(peek));
}

void CheckPatternHeader(const imaging::DibHeader& header) {
  switch (header.bitCount) {
    case 0:
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: throw ArgumentException("The pattern bitmap has an undefined bit count.");
  }
  if (header.ExpectedBitsSize() > kMaxPatternBitsBytes) {
    throw ArgumentException("The pattern bitmap is larger than a brush pattern may be.");
  }
}

std::uint64_t EmfRecordStart(const ByteReader& reader) {
  // Without this, the unsigned subtraction would wrap to a huge start.
  if (reader.Position() < 8) ThrowEndOfStream();
  return reader.Position() - 8;
}

EmfRecordExtent EmfRecordExtent::At(const ByteReader& reader, std::uint64_t recordStart) {
  ByteReader sizeField = reader.SliceFrom(recordStart);
  sizeField.Skip(4);  // iType
  const std::uint64_t size = sizeField.U32LE();
  // A record at 100 with size 60 in data of 140 bytes ends at 140, not 160.
  return {recordStart, std::min<std::uint64_t>(recordStart + size, reader.Size())};
}

void EmfRecordExtent::SeekTo(ByteReader& reader, std::uint32_t offset, std::int64_t headerLength,
                             std::int64_t bitsLength) const {
  RequireNonNegative(headerLength);
  RequireNonNegative(bitsLength);
  const std::uint64_t from = start + offset;
  const auto length = static_cast<std::uint64_t>(headerLength + bitsLength);
  // Testing from first keeps end - from from wrapping. With start 100, end 160 and offset 40, 20
  // bytes remain, so a length of 30 throws.
  if (from > end || length > end - from) ThrowEndOfStream();
  reader.Seek(from);
}

}  // namespace torvi::metafile
