/*
 * Reads size and resolution from an image's header without decoding its pixels. ReadImageInfo
 * picks a reader by format code; metafiles go to the metafile services, the other known formats
 * through WithBytes, which lends a reader over the whole stream and restores the position. BMP,
 * GIF and PNG seek to absolute offsets, while JPEG, PICT and icons read on from the stream's
 * position. Results that carry a resolution are built by Sized or FromBounds, which replace a
 * missing one with 96 dpi and record that they did.
 */
#include "imaging/image/image_info.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/errors.h"
#include "foundation/values/saturate.h"
#include "imaging/image/dib_header.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/metafile_services.h"
#include "imaging/image/stream_util.h"
#include "imaging/image/tiff_tag_reader.h"

namespace torvi::imaging {
namespace {

// Converts pixels per metre to dots per inch by division: 3780 per metre is about 96 dpi.
constexpr double kInchesPerMeter = 39.37007874015748;

// One missing axis discards both, so 300 x 0 becomes 96 x 96. The flag is set but never cleared
// here, so callers have to clear it beforehand.
void ApplyRule(double& dpiX, double& dpiY, bool& defaulted) {
  if (dpiX == 0 || dpiY == 0) {
    dpiX = dpiY = 96.0;
    defaulted = true;
  }
}

ImageInfo Sized(std::int32_t width, std::int32_t height, double dpiX, double dpiY) {
  ImageInfo info;
  info.width = width;
  info.height = height;
  info.dpiX = dpiX;
  info.dpiY = dpiY;
  // A new ImageInfo starts out as defaulted, which ReadGif relies on, so the flag is cleared
  // before the rule decides.
  info.dpiDefaulted = false;
  info.ApplyResolutionRule();
  return info;
}

ImageInfo ReadBmp(ByteReader& r) {
  // The DIB header follows the 14-byte file header.
  r.Seek(14);
  DibHeader header = DibHeader::Read(r);
  // This value has no positive counterpart in 32 bits, so it must be caught before std::abs.
  if (header.height == std::numeric_limits<std::int32_t>::min()) {
    throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  }
  // A negative height marks rows stored from the top down; -480 is reported as 480.
  return Sized(header.width, std::abs(header.height), header.xPelsPerMeter / kInchesPerMeter,
               header.yPelsPerMeter / kInchesPerMeter);
}

ImageInfo ReadGif(ByteReader& r) {
  r.Seek(6);
  ImageInfo info;
  info.width = r.U16LE();
  info.height = r.U16LE();
  return info;  // 96 dpi, defaulted: GIF carries no resolution
}

ImageInfo ReadPng(ByteReader& r) {
  r.Seek(8);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  double dpiX = 0;
  double dpiY = 0;
  // Lengths are unsigned 32-bit and positions 64-bit, so a hostile length moves the
  // walk forward (and off the end) instead of looping it.
  while (r.Position() < r.Size()) {
    const std::uint32_t length = r.U32BE();
    auto type = r.ReadBytes(4);
    const std::string name(type.begin(), type.end());
    const std::uint64_t data = r.Position();
    if (name == "IHDR") {
      width = r.U32BE();
      height = r.U32BE();
      r.Seek(data);
    } else if (name == "pHYs") {
      const std::uint32_t perUnitX = r.U32BE();
      const std::uint32_t perUnitY = r.U32BE();
      // Unit 1 means per metre. With another unit the two numbers give just an aspect ratio, so
      // the resolution stays 0 and becomes 96.
      if (r.U8() == 1) {
        dpiX = perUnitX / kInchesPerMeter;
        dpiY = perUnitY / kInchesPerMeter;
      }
      // PNG puts IHDR first, so the size is already known here. The walk can also end at IDAT,
      // because pHYs has to precede the pixel data.
      break;
    } else if (name == "IDAT") {
      break;
    }
    // Skips the chunk's data and its 4-byte checksum: IHDR has its data at 16 and length 13, so
    // the next chunk starts at 16 + 13 + 4 = 33.
    const std::uint64_t next = data + std::uint64_t{length} + 4;
    if (next >= r.Size()) break;
    r.Seek(next);
  }
  // The file's sides are unsigned, so values above 2147483647 are pinned to that instead of
  // turning negative.
  return Sized(ClampTo<std::int32_t>(width), ClampTo<std::int32_t>(height), dpiX, dpiY);
}

// Walks the segments up to the first frame header, which holds the size. Any failure on the way,
// such as truncated data, gives a default ImageInfo and not an exception.
ImageInfo ReadJpeg(ByteReader& r) {
  try {
    r.Skip(2);
    std::int32_t width = 0;
    std::int32_t height = 0;
    double dpiX = 0;
    double dpiY = 0;
    for (;;) {
      while (r.U8() != 0xFF) {}
      std::uint8_t byte = r.U8();
      // FF 00 is a data byte and repeated FF bytes are fill, so neither names a marker. The loop
      // goes on to the next FF that is followed by something else.
      while (byte == 0x00 || byte == 0xFF) {
        if (byte == 0x00) {
          while (r.U8() != 0xFF) {}
        }
        byte = r.U8();
      }
      // Markers without a segment: TEM and the restart markers stand alone, SOI is not
      // expected again, and EOI ends an image that had no frame.
      if (byte == 0x01 || (byte >= 0xD0 && byte <= 0xD8)) continue;
      if (byte == 0xD9) return ImageInfo{};
      const std::uint16_t marker = static_cast<std::uint16_t>(0xFF00 | byte);
      const std::uint16_t length = r.U16BE();
      const std::uint64_t afterLength = r.Position();
      // C0 to CF are frame headers, except C4 and CC, which define coding tables.
      if (marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFCC) {
        r.Skip(1);
        height = r.U16BE();
        width = r.U16BE();
        // The walk ends here, so a resolution counts only if its segment came before the frame
        // header.
        break;
      }
      if (marker == 0xFFE0) {
        // Passes over the five-byte JFIF identifier and the two-byte version.
        r.Skip(7);
        const std::uint8_t units = r.U8();
        const std::uint16_t densityX = r.U16BE();
        const std::uint16_t densityY = r.U16BE();
        if (units == 1) {
          dpiX = densityX, dpiY = densityY;
        } else if (units == 2) {
          // Unit 2 is dots per centimetre: 118 becomes 299.72 dpi. With unit 0 neither branch runs
          // and the resolution is left as it was.
          dpiX = densityX * 2.54, dpiY = densityY * 2.54;
        }
      } else if (marker == 0xFFE1) {
        BigEndianReader big(r);
        if (big.ReadChars(6).starts_with(u"Exif")) {
          // Offsets in an Exif block count from its own TIFF header, so the tag reader gets a
          // slice beginning there, not the whole file.
          ByteReader tiff = r.SliceFrom(r.Position());
          TiffTagReader tags(tiff);
          // Both values must be present to replace a JFIF resolution read earlier.
          if (tags.xResolution > 0 && tags.yResolution > 0) {
            const double scale = tags.resolutionUnit == 3 ? 2.54 : 1.0;
            dpiX = tags.xResolution * scale;
            dpiY = tags.yResolution * scale;
          }
        }
      }
      // The length includes its own two bytes: a length of 16 read at offset 4 leaves afterLength
      // at 6, and the next marker is at 20.
      r.Seek(afterLength + length - 2);
    }
    return Sized(width, height, dpiX, dpiY);
  } catch (...) {
    return ImageInfo{};
  }
}

ImageInfo ReadTiff(ByteReader& r) {
  TiffTagReader tags(r);
  // A missing size tag reads as 0 and is reported as 100 pixels.
  const std::int32_t width = tags.imageWidth == 0 ? 100 : ClampTo<std::int32_t>(tags.imageWidth);
  const std::int32_t height = tags.imageLength == 0 ? 100 : ClampTo<std::int32_t>(tags.imageLength);
  return Sized(width, height, tags.xResolution, tags.yResolution);
}

ImageInfo ReadPict(ByteReader& r) {
  r.Skip(2);
  const std::int16_t top = r.I16BE();
  const std::int16_t left = r.I16BE();
  const std::int16_t bottom = r.I16BE();
  const std::int16_t right = r.I16BE();
  // 12700 is 914400 / 72, so a frame unit counts as 1/72 inch. A width of 612 gives 7772400, which
  // FromFrame turns into 8.5 inches and 72 dpi.
  const double extentX = std::round((right - left) * 12700.0);
  const double extentY = std::round((bottom - top) * 12700.0);
  return ImageInfo::FromFrame(left, top, right, bottom, extentX, extentY);
}

ImageInfo ReadIcon(ByteReader& r, std::int32_t index) {
  r.U16LE();
  r.U16LE();
  const std::uint16_t count = r.U16LE();
  if (index < 0 || index >= count) {
    throw ArgumentException("The icon index " + std::to_string(index) + " is outside the directory of " +
                            std::to_string(count) + " images.");
  }
  ImageInfo info;
  // Entries are 16 bytes long and read in turn, so the last pass leaves the size of the requested
  // one.
  for (std::int32_t i = 0; i <= index; ++i) {
    info.width = r.U8();
    info.height = r.U8();
    r.Skip(2 + 2 + 2 + 4 + 4);
  }
  info.dpiDefaulted = false;
  return info;
}

// The stream's bytes from 0, in place for an in-memory stream; the stream is left where
// it was.
template <class Body>
ImageInfo WithBytes(Stream& stream, Body&& body) {
  // The guard restores the position even when body throws. The span points into the memory stream
  // or into copy, so body must not keep the reader beyond the call.
  const StreamPositionGuard back(stream);
  const std::int64_t position = back.Position();
  std::vector<std::uint8_t> copy;
  std::span<const std::uint8_t> bytes;
  if (auto* memory = dynamic_cast<MemoryStream*>(&stream)) {
    bytes = memory->Data();
  } else {
    stream.SetPosition(0);
    copy = StreamUtil::ReadBytes(stream, stream.Length());
    bytes = copy;
  }
  ByteReader reader(bytes);
  // A position past the end is pulled back to the end, where the reader has nothing left.
  reader.Seek(std::min<std::uint64_t>(static_cast<std::uint64_t>(position), bytes.size()));
  return body(reader);
}

}  // namespace

ImageInfo ImageInfo::FromBounds(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                double dpiX, double dpiY) {
  ImageInfo info;
  info.x = left;
  info.y = top;
  // The subtraction runs in 64 bits because the difference of two 32-bit bounds can overflow a
  // 32-bit integer.
  info.width = static_cast<std::int32_t>(static_cast<std::int64_t>(right) - left);
  info.height = static_cast<std::int32_t>(static_cast<std::int64_t>(bottom) - top);
  info.dpiX = dpiX;
  info.dpiY = dpiY;
  info.dpiDefaulted = false;
  info.ApplyResolutionRule();
  return info;
}

// The extents are in units of 1/914400 inch: 1000 units across an extent of 9144000 are 10 inches,
// thus 100 dpi. A zero extent gives 0 dpi instead of a division by zero, and the resolution rule
// then resets both axes.
ImageInfo ImageInfo::FromFrame(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                               double extentX, double extentY) {
  const double dpiX = extentX == 0 ? 0 : (static_cast<double>(right) - left) / (extentX / 914400.0);
  const double dpiY = extentY == 0 ? 0 : (static_cast<double>(bottom) - top) / (extentY / 914400.0);
  return FromBounds(left, top, right, bottom, dpiX, dpiY);
}

void ImageInfo::ApplyResolutionRule() { ApplyRule(dpiX, dpiY, dpiDefaulted); }

ImageInfo ImageInfoReader::ReadImageInfo(Stream& stream, std::int32_t formatCode) {
  using F = ImageFormatCode;
  switch (static_cast<F>(formatCode)) {
    case F::Emf:
    case F::Wmf: {
      // The header is read straight from the stream here, without WithBytes, so this case needs a
      // guard of its own.
      const StreamPositionGuard back(stream);
      const MetafileHeader header = MetafileServices::Get().ReadHeader(stream);
      return ImageInfo::FromBounds(header.x, header.y, header.x + header.width, header.y + header.height, header.dpiX,
                                   header.dpiY);
    }
    case F::Pict: return WithBytes(stream, ReadPict);
    case F::Jpeg: return WithBytes(stream, ReadJpeg);
    case F::Png: return WithBytes(stream, ReadPng);
    case F::Bmp: return WithBytes(stream, ReadBmp);
    case F::Tiff: return WithBytes(stream, ReadTiff);
    case F::Gif: return WithBytes(stream, ReadGif);
    case F::Icon: return ReadIconInfo(stream, 0);
    default: {
      ImageInfo info;
      // Codes without a reader, such as PDF or marked text, get a nominal 100 x 100 size that is
      // not flagged as defaulted.
      info.width = info.height = 100;
      info.dpiDefaulted = false;
      return info;
    }
  }
}

// An index outside the icon's directory throws an ArgumentException; the stream's position is
// restored in that case too.
ImageInfo ImageInfoReader::ReadIconInfo(Stream& stream, std::int32_t index) {
  return WithBytes(stream, [index](ByteReader& r) { return ReadIcon(r, index); });
}

}  // namespace torvi::imaging
