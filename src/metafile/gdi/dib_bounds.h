#pragma once
// Checks on the DIB lengths and offsets that pen and brush records carry, made before
// anything seeks or reads: a negative length or one past the record is a bad record,
// never a huge read or an allocation of what the data does not hold.

#include <cstdint>

#include "foundation/byte_reader.h"
#include "imaging/image/dib_header.h"

namespace torvi::metafile {

// headerLength (header and colour table) and bitsLength at the reader's position must
// both be non-negative (else OverflowException) and fit in the bytes that remain
// (else EndOfStreamException).
void CheckDibLengths(const ByteReader& reader, std::int64_t headerLength, std::int64_t bitsLength);

// Pattern DIBs are small tiles. The DIB header at the reader's position (the reader does
// not move) must have a bit count the format defines and describe at most
// kMaxPatternBitsBytes of bits, else ArgumentException: the wrapping into a BMP file
// pads short bits to whole rows, so a header alone could ask for a gigabyte.
inline constexpr std::uint64_t kMaxPatternBitsBytes = std::uint64_t{64} << 20;
void CheckPatternHeader(const ByteReader& reader);
void CheckPatternHeader(const imaging::DibHeader& header);

// The start of the EMF record whose parameters (after the 8-byte header) the reader
// stands at.
std::uint64_t EmfRecordStart(const ByteReader& reader);

// The extent of the EMF record that starts at recordStart, by its nSize field, cut to
// the end of the data.
struct EmfRecordExtent {
  std::uint64_t start = 0;
  std::uint64_t end = 0;

  static EmfRecordExtent At(const ByteReader& reader, std::uint64_t recordStart);
  // Moves the reader to start + offset after checking that headerLength + bitsLength
  // bytes from there lie inside the record (EndOfStreamException otherwise; a negative
  // length is an OverflowException).
  void SeekTo(ByteReader& reader, std::uint32_t offset, std::int64_t headerLength, std::int64_t bitsLength) const;
};

}  // namespace torvi::metafile
