#pragma once
// The two headers a WMF can start with: the optional 22-byte placeable header (key
// 0x9AC6CDD7) that gives the picture's box and resolution, and the 18-byte standard
// header every WMF has. All fields little-endian.

#include <cstdint>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"

namespace torvi::metafile {

class PlaceableWmfHeader {
 public:
  static constexpr std::uint32_t kKey = 0x9AC6CDD7;
  static constexpr std::uint64_t kSize = 22;

  std::uint32_t Key = 0;  // always kKey
  std::int16_t HWmf = 0;  // metafile handle, 0 in files
  std::int16_t Left = 0;  // BoundingBox, in logical units
  std::int16_t Top = 0;
  std::int16_t Right = 0;
  std::int16_t Bottom = 0;
  std::int16_t Inch = 0;       // logical units per inch
  std::uint32_t Reserved = 0;  // 0 in files
  std::int16_t Checksum = 0;   // XOR of the ten 16-bit words before it

  // Reads the 22 bytes and verifies the checksum: a mismatch is an
  // InvalidOperationException, a short stream an EndOfStreamException.
  static PlaceableWmfHeader Read(ByteReader& reader);
  // The XOR of the ten words before Checksum.
  std::int16_t ComputeChecksum() const;
  // (Left, Top, Right - Left, Bottom - Top).
  Rectangle GetBounds() const;
};

class WmfHeader {
 public:
  static constexpr std::uint64_t kSize = 18;

  std::uint16_t Type = 0;             // 1 in memory, 2 on disk (0 is seen too)
  std::uint16_t HeaderSize = 0;       // in 16-bit words, 9
  std::uint16_t Version = 0;          // 0x0100 or 0x0300
  std::uint32_t Size = 0;             // whole metafile, in 16-bit words
  std::uint16_t NumberOfObjects = 0;  // the object table's size
  std::uint32_t MaxRecord = 0;        // largest record, in 16-bit words
  std::uint16_t NumberOfMembers = 0;  // unused, 0

  static WmfHeader Read(ByteReader& reader);
};

}  // namespace torvi::metafile
