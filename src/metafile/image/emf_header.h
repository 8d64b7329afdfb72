#pragma once
// The EMR_HEADER record at offset 0 of every EMF: the picture's bounds and frame and
// the reference device it was recorded for. All fields little-endian.

#include <cstdint>
#include <memory>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"

namespace torvi::metafile {

class EmfPageTransform;

class EmfHeader {
 public:
  // The record's size up to nPalEntries and the reference sizes.
  static constexpr std::uint32_t kBaseSize = 88;
  // With the pixel-format fields and the micrometre size.
  static constexpr std::uint32_t kExtendedSize = 108;

  std::uint32_t Size = 0;             // the record's size in bytes
  Rectangle Bounds;                   // inclusive bounds in device pixels, as (left, top, width, height)
  Rectangle Frame;                    // inclusive frame in 0.01 mm, as (left, top, width, height)
  std::uint32_t RecordSignature = 0;  // " EMF"
  std::uint32_t Version = 0;          // 0x10000
  std::uint32_t Bytes = 0;            // the whole metafile's size
  std::uint32_t Records = 0;          // the number of records
  std::uint16_t Handles = 0;          // object table size, index 0 reserved
  std::uint32_t nDescription = 0;     // UTF-16 units of the description
  std::uint32_t offDescription = 0;   // from the record's start
  std::uint32_t nPalEntries = 0;      // in the EOF record's palette
  torvi::Size Device;                 // the reference device in pixels
  torvi::Size Millimeters;            // the reference device in millimetres
  torvi::Size Micrometers;            // the reference device in micrometres
  Rectangle DeviceBounds;             // Frame in reference-device pixels, both edges counted

  // Reads the record at the reader's position and leaves the reader at its end (the
  // position Size gives). A Size below 88 still reads the 88 bytes of the base layout;
  // a Size past the end of the data is an EndOfStreamException.
  static EmfHeader Read(ByteReader& reader);

  // Pixels per inch of the reference device; 96 when the header's sizes give none
  // (a zero or non-finite ratio).
  float DpiX() const;
  float DpiY() const;
  std::unique_ptr<EmfPageTransform> CreatePageTransform() const;

 private:
  // Reference-device pixels per millimetre on each axis, 96 dpi when undefined.
  double PixelsPerMillimeterX() const;
  double PixelsPerMillimeterY() const;
  void ComputeDeviceBounds(std::int32_t frameRight, std::int32_t frameBottom);
};

}  // namespace torvi::metafile
