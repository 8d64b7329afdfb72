#pragma once
// Device-independent bitmaps: the info header, its reader and writer, and the
// functions that wrap a DIB (header, colour table, bits) into a complete BMP file so
// that a decoder that only reads whole files can take it.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/byte_reader.h"

namespace torvi::imaging {

class DibHeader {
 public:
  virtual ~DibHeader() = default;
  DibHeader() = default;
  DibHeader(const DibHeader&) = default;
  DibHeader& operator=(const DibHeader&) = default;

  // Reads a header at the reader's position and leaves it just past the header, also
  // for the longer header forms, whose extra fields are not kept.
  static DibHeader Read(ByteReader& reader);

  virtual void WriteTo(std::vector<std::uint8_t>& out) const;
  virtual std::int32_t HeaderSize() const { return 40; }
  // Bytes of colour table (or bit-field masks) that follow the header in the file.
  virtual std::int32_t PaletteSize() const;

  class DibV4Header ToV4Header() const;

  // The BMP file: file header, this header, the palette, then bitsLength bytes read from
  // the reader (zeros where the data ends first).
  std::vector<std::uint8_t> ToBmpFile(std::span<const std::uint8_t> palette, ByteReader& reader,
                                      std::int64_t bitsLength) const;

  // Bytes of pixel data the header describes (rows padded to 4 bytes); 0 when it
  // describes none. Throws when the image is larger than the pixel cap.
  std::uint64_t ExpectedBitsSize() const;

  std::int32_t width = 0;
  std::int32_t height = 0;  // negative for top-down rows
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t colorsImportant = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  // A 12-byte core header, whose colour table has three-byte entries.
  bool coreHeader = false;
};

class DibV4Header final : public DibHeader {
 public:
  void WriteTo(std::vector<std::uint8_t>& out) const override;
  std::int32_t HeaderSize() const override { return 108; }

  std::uint32_t redMask = 0;
  std::array<std::uint8_t, 36> endpoints{};
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
  std::uint32_t alphaMask = 0;
  std::uint32_t colorSpaceType = 0;
  std::uint32_t gammaRed = 0;
  std::uint32_t gammaGreen = 0;
  std::uint32_t gammaBlue = 0;
};

class DibFiles {
 public:
  // A packed DIB of length bytes at the reader's position.
  static std::vector<std::uint8_t> ReadPackedDibAsBmp(ByteReader& reader, std::int64_t length);
  // A DIB whose bits start bitsOffset bytes after the start of its header.
  static std::vector<std::uint8_t> ReadDibAsBmp(ByteReader& reader, std::int64_t bitsOffset, std::int64_t bitsLength);
  // The same, written with a 32-bit bit-field header whose fourth byte is alpha.
  static std::vector<std::uint8_t> ReadDibAsBmpConverted(ByteReader& reader, std::int64_t bitsOffset,
                                                         std::int64_t bitsLength);
  // A colour table: blue, green, red, 0 for each 32-bit ARGB colour.
  static std::vector<std::uint8_t> PaletteToBytes(std::span<const std::uint32_t> colors);
};

// The most pixels any decoded or wrapped image may have.
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 28;

}  // namespace torvi::imaging
