#pragma once
// The info header of a device-independent bitmap, read in one place for the BMP codec,
// the DIBs inside icons and the DIBs inside metafiles. Fields are named as the format
// names them.
//
// The header announces its own length, biSize:
// - 12: BITMAPCOREHEADER, 16-bit dimensions, palette entries of three bytes;
// - 16 to 64: OS/2 2.x headers, which may stop after any whole field (16 bytes hold
//   only the dimensions, planes and bit count), and BITMAPINFOHEADER (40);
// - 52 and 56: BITMAPINFOHEADER followed by three or four bit-field masks;
// - 108 and 124: the version 4 and 5 headers, whose colour-space fields are not kept.
// Fields the header is too short to hold read as 0.

#include <array>
#include <cstdint>

#include "foundation/byte_reader.h"

namespace torvi {

struct BitmapInfoHeader {
  static constexpr std::uint32_t kCoreSize = 12;
  static constexpr std::uint32_t kShortestInfoSize = 16;

  std::uint32_t biSize = 0;  // length of this header in bytes
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // negative: rows run top-down
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;  // BI_RGB 0, BI_RLE8 1, BI_RLE4 2, BI_BITFIELDS 3, ...
  std::uint32_t biSizeImage = 0;    // bytes of pixel data; may be 0 for BI_RGB
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;  // palette entries; 0 means 2^biBitCount
  std::uint32_t biClrImportant = 0;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha bit fields held in the header
  std::uint32_t maskCount = 0;           // how many of masks the header itself held

  bool IsCore() const { return biSize == kCoreSize; }

  // Reads the header at the reader's position and leaves the reader just past it
  // (biSize bytes after where it started). A biSize below 16 other than 12 reads the
  // dimensions, planes and bit count of a 16-byte header and still moves only biSize
  // bytes: callers that can't use such a header refuse it by its size.
  static BitmapInfoHeader Read(ByteReader& reader);
};

}  // namespace torvi
