// The EMF bitmap records: BITBLT, STRETCHBLT, MASKBLT, SETDIBITSTODEVICE, STRETCHDIBITS
// and ALPHABLEND. The bitmap of a record is read from the ranges its offsets and
// lengths name, checked against the record first.

#include <cmath>
#include <span>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/drawing/color_matrix.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/dib_header.h"
#include "imaging/image/image_attributes.h"
#include "imaging/image/image_formats.h"
#include "metafile/emf/emf_player.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/gdi_codes.h"

namespace torvi::metafile {

namespace {

RectangleF Rect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

void CheckRange(const ByteReader& record, std::uint32_t offset, std::int32_t length) {
  if (length < 0) throw OverflowException("A bitmap length of the record is negative.");
  if (offset > record.Size() || static_cast<std::uint64_t>(length) > record.Size() - offset) ThrowEndOfStream();
}

// The source fields that BITBLT, STRETCHBLT, MASKBLT and ALPHABLEND share after xSrc.
struct BlitSource {
  std::int32_t xSrc = 0;
  std::int32_t ySrc = 0;
  std::unique_ptr<imaging::Matrix2D> transform;
  std::uint32_t offBmi = 0;
  std::int32_t cbBmi = 0;
  std::uint32_t offBits = 0;
  std::int32_t cbBits = 0;

  static BlitSource Read(ByteReader& r) {
    BlitSource s;
    s.xSrc = r.I32LE();
    s.ySrc = r.I32LE();
    s.transform = EmfFieldReader::ReadXForm(r);
    EmfFieldReader::ReadRgbColor(r);  // BkColorSrc
    r.U32LE();                        // UsageSrc
    s.offBmi = r.U32LE();
    s.cbBmi = r.I32LE();
    s.offBits = r.U32LE();
    s.cbBits = r.I32LE();
    return s;
  }
};

// The fields STRETCHDIBITS and SETDIBITSTODEVICE share after their bounds, up to and
// including UsageSrc.
struct DibRecordFields {
  std::int32_t xDest = 0, yDest = 0, xSrc = 0, ySrc = 0, cxSrc = 0, cySrc = 0;
  std::uint32_t offBmi = 0;
  std::int32_t cbBmi = 0;
  std::uint32_t offBits = 0;
  std::int32_t cbBits = 0;

  static DibRecordFields Read(ByteReader& r) {
    EmfFieldReader::ReadRectL(r);  // Bounds
    DibRecordFields f;
    f.xDest = r.I32LE();
    f.yDest = r.I32LE();
    f.xSrc = r.I32LE();
    f.ySrc = r.I32LE();
    f.cxSrc = r.I32LE();
    f.cySrc = r.I32LE();
    f.offBmi = r.U32LE();
    f.cbBmi = r.I32LE();
    f.offBits = r.U32LE();
    f.cbBits = r.I32LE();
    r.U32LE();  // UsageSrc
    return f;
  }
};

struct BlitDestination {
  std::int32_t x = 0, y = 0, width = 0, height = 0;

  static BlitDestination Read(ByteReader& r) {
    EmfFieldReader::ReadRectL(r);  // Bounds
    BlitDestination d;
    d.x = r.I32LE();
    d.y = r.I32LE();
    d.width = r.I32LE();
    d.height = r.I32LE();
    return d;
  }
  RectangleF Rectangle() const { return Rect(x, y, width, height); }
};

// The bits of a MASKBLT mask, a monochrome DIB: bit 1 picks the foreground operation.
class MonochromeMask {
 public:
  // The DIB whose header is at offBmi and bits at offBits of the record. A mask that is
  // not one bit deep, or whose rows the bits do not hold, is no mask (Valid false).
  static MonochromeMask Read(const ByteReader& record, std::uint32_t offBmi, std::int32_t cbBmi, std::uint32_t offBits,
                             std::int32_t cbBits) {
    CheckRange(record, offBmi, cbBmi);
    CheckRange(record, offBits, cbBits);
    MonochromeMask mask;
    ByteReader headerReader = record.Slice(offBmi, static_cast<std::uint64_t>(cbBmi));
    const imaging::DibHeader header = imaging::DibHeader::Read(headerReader);
    if (header.bitCount != 1 || header.compression != 0 || header.width <= 0 || header.height == 0) return mask;
    mask.width_ = header.width;
    mask.height_ = header.height > 0 ? header.height : -static_cast<std::int64_t>(header.height);
    mask.bottomUp_ = header.height > 0;
    mask.stride_ = (static_cast<std::uint64_t>(mask.width_) + 31) / 32 * 4;
    if (mask.stride_ * static_cast<std::uint64_t>(mask.height_) > static_cast<std::uint64_t>(cbBits)) return {};
    mask.bits_ = record.Slice(offBits, static_cast<std::uint64_t>(cbBits)).Bytes();
    return mask;
  }

  bool Valid() const { return !bits_.empty(); }
  // Whether the mask's bit at (x, y), rows counted from the top, is set; outside the
  // mask, clear.
  bool IsSet(std::int64_t x, std::int64_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const std::int64_t row = bottomUp_ ? height_ - 1 - y : y;
    const std::uint8_t byte = bits_[static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(x / 8)];
    return (byte & (0x80 >> (x % 8))) != 0;
  }

 private:
  std::span<const std::uint8_t> bits_;
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
  std::uint64_t stride_ = 0;
  bool bottomUp_ = false;
};

// The source bitmap as a PNG whose pixels are transparent where the mask is clear;
// source pixel (x, y) is under mask pixel (x - dx, y - dy). Empty when the source does
// not decode or the mask is none.
std::vector<std::uint8_t> MaskedSource(const std::vector<std::uint8_t>& bmp, const MonochromeMask& mask,
                                       std::int64_t dx, std::int64_t dy) {
  if (!mask.Valid()) return {};
  MemoryStream input(bmp, false);
  imaging::Bitmap decoded(input, false);
  const sk::Bitmap* pixels = decoded.Pixels();
  if (pixels == nullptr || !pixels->HasPixels() || decoded.DecodeFailure()) return {};
  sk::Bitmap out;
  if (!out.TryAllocPixels(sk::ImageInfo::MakeN32Premul(pixels->Width(), pixels->Height()))) return {};
  for (std::int32_t y = 0; y < pixels->Height(); ++y) {
    for (std::int32_t x = 0; x < pixels->Width(); ++x) {
      out.SetPixel(x, y, mask.IsSet(x - dx, y - dy) ? pixels->GetPixel(x, y) : sk::kColorTransparent);
    }
  }
  MemoryStream output;
  imaging::BitmapEncoder::EncodeBitmapToStream(out, output, imaging::BitmapEncoder::kPng, 100);
  return output.ToArray();
}

// The bitmap drawn with a constant opacity: decoded, its alpha scaled by the colour
// matrix, encoded again as PNG. Bytes that do not decode give the placeholder picture.
std::vector<std::uint8_t> WithConstantAlpha(const std::vector<std::uint8_t>& bmp, std::uint8_t constantAlpha) {
  try {
    MemoryStream input(bmp, false);
    imaging::Bitmap bitmap(input, false);
    if (bitmap.Pixels() == nullptr || bitmap.DecodeFailure()) return imaging::ImageFormats::CopyBuiltInBytes();
    imaging::ColorMatrix5x5 matrix(imaging::ColorMatrix5x5::Identity()->m);
    matrix.m[3][3] = static_cast<float>(constantAlpha) / 255.0f;
    imaging::BitmapPtr faded = imaging::ImageAttributes::ApplyColorMatrix(&matrix, bitmap.TakePixels());
    if (!faded) return imaging::ImageFormats::CopyBuiltInBytes();
    MemoryStream output;
    imaging::BitmapEncoder::EncodeBitmapToStream(*faded, output, imaging::BitmapEncoder::kPng, 100);
    return output.ToArray();
  } catch (const Exception&) {
    return imaging::ImageFormats::CopyBuiltInBytes();
  }
}

}  // namespace

std::vector<std::uint8_t> ReadEmfDib(const ByteReader& record, std::uint32_t offBmi, std::int32_t cbBmi,
                                     std::uint32_t offBits, std::int32_t cbBits, bool converted) {
  CheckRange(record, offBmi, cbBmi);
  CheckRange(record, offBits, cbBits);
  if (offBits < offBmi) throw ArgumentException("The bits of the bitmap lie before its header.");
  // The DIB is read from the record's own bytes: its header, colour table and bits
  // cannot reach past the record whatever the header says.
  ByteReader dib = record.SliceFrom(offBmi);
  const std::int64_t bitsOffset = static_cast<std::int64_t>(offBits) - static_cast<std::int64_t>(offBmi);
  return converted ? imaging::DibFiles::ReadDibAsBmpConverted(dib, bitsOffset, cbBits)
                   : imaging::DibFiles::ReadDibAsBmp(dib, bitsOffset, cbBits);
}

void EmfPlayer::RasterOperation(ByteReader& r, std::uint32_t rop, RectangleF source, RectangleF destination,
                                const imaging::Matrix2D& sourceTransform, std::uint32_t offBmi, std::int32_t cbBmi,
                                std::uint32_t offBits, std::int32_t cbBits) {
  switch (rop) {
    case kPatCopy: Target.FillRectangle(destination); return;
    case kPatInvert:
    case kDestAndPattern:
      Target.FillRectangle(destination);
      Unsupported = true;
      return;
    case kDestination: return;
    case kSrcCopy:
    case kSrcErase:
    case kSrcInvert:
    case kSrcAnd:
    case kSrcPaint: break;
    default: Unsupported = true; return;
  }
  if (cbBits <= 0) {
    if (cbBits < 0) throw OverflowException("A bitmap length of the record is negative.");
    return;
  }
  const std::vector<std::uint8_t> bmp = ReadEmfDib(r, offBmi, cbBmi, offBits, cbBits);
  if (rop != kSrcCopy && EmulateRasterOps) {
    Target.DrawImageRop(source, destination, bmp, static_cast<std::int32_t>(rop));
    return;
  }
  Target.DrawImageTransformed(source, destination, sourceTransform, bmp);
  if (rop != kSrcCopy) Unsupported = true;
}

void EmfPlayer::BitBlt(ByteReader& r, bool stretch) {
  const BlitDestination d = BlitDestination::Read(r);
  const std::uint32_t rop = r.U32LE();
  const BlitSource s = BlitSource::Read(r);
  std::int32_t sourceWidth = d.width;
  std::int32_t sourceHeight = d.height;
  if (stretch) {
    sourceWidth = r.I32LE();
    sourceHeight = r.I32LE();
  }
  RasterOperation(r, rop, Rect(s.xSrc, s.ySrc, sourceWidth, sourceHeight), d.Rectangle(), *s.transform, s.offBmi,
                  s.cbBmi, s.offBits, s.cbBits);
}

void EmfPlayer::MaskBlt(ByteReader& r) {
  // The mask picks between the foreground operation (its bit set) and the background
  // one, pixel by pixel. The masked copy producers write (the source where the mask is
  // set, what lies below elsewhere) is drawn as the source with the rest transparent;
  // any other pair draws the source with the foreground operation, not exactly.
  const BlitDestination d = BlitDestination::Read(r);
  const std::uint32_t rop4 = r.U32LE();
  const BlitSource s = BlitSource::Read(r);
  const std::int32_t xMask = r.I32LE();
  const std::int32_t yMask = r.I32LE();
  r.U32LE();  // UsageMask
  const std::uint32_t offBmiMask = r.U32LE();
  const std::int32_t cbBmiMask = r.I32LE();
  const std::uint32_t offBitsMask = r.U32LE();
  const std::int32_t cbBitsMask = r.I32LE();
  const std::uint32_t foreground = rop4 & 0x00FFFFFFu;
  // The background operation's index byte stands in the top byte of the ROP4.
  const bool keepsBackground = (rop4 >> 24) == (kDestination >> 16);
  const RectangleF source = Rect(s.xSrc, s.ySrc, d.width, d.height);
  if (foreground == kSrcCopy && keepsBackground && s.cbBits > 0 && cbBitsMask > 0) {
    const std::vector<std::uint8_t> bmp = ReadEmfDib(r, s.offBmi, s.cbBmi, s.offBits, s.cbBits);
    const MonochromeMask mask = MonochromeMask::Read(r, offBmiMask, cbBmiMask, offBitsMask, cbBitsMask);
    std::vector<std::uint8_t> masked = MaskedSource(bmp, mask, s.xSrc - xMask, s.ySrc - yMask);
    if (!masked.empty()) {
      Target.DrawImageTransformed(source, d.Rectangle(), *s.transform, masked);
      return;
    }
  }
  RasterOperation(r, foreground, source, d.Rectangle(), *s.transform, s.offBmi, s.cbBmi, s.offBits, s.cbBits);
  Unsupported = true;
}

void EmfPlayer::StretchDibits(ByteReader& r) {
  const DibRecordFields f = DibRecordFields::Read(r);
  const std::uint32_t rop = r.U32LE();
  const std::int32_t cxDest = r.I32LE();
  const std::int32_t cyDest = r.I32LE();
  const imaging::Matrix2D identity;
  RasterOperation(r, rop, Rect(f.xSrc, f.ySrc, f.cxSrc, f.cySrc), Rect(f.xDest, f.yDest, cxDest, cyDest), identity,
                  f.offBmi, f.cbBmi, f.offBits, f.cbBits);
}

void EmfPlayer::SetDibitsToDevice(ByteReader& r) {
  const auto [xDest, yDest, xSrc, ySrc, cxSrc, cySrc, offBmi, cbBmi, offBits, cbBits] = DibRecordFields::Read(r);
  const std::int32_t startScan = r.I32LE();
  const std::int32_t scans = r.I32LE();
  if (cbBits <= 0 || cbBmi <= 0) {
    if (cbBits < 0 || cbBmi < 0) throw OverflowException("A bitmap length of the record is negative.");
    return;
  }
  CheckRange(r, offBmi, cbBmi);
  ByteReader headerReader = r.SliceFrom(offBmi);
  const imaging::DibHeader header = imaging::DibHeader::Read(headerReader);
  const std::vector<std::uint8_t> bmp = ReadEmfDib(r, offBmi, cbBmi, offBits, cbBits);
  // The source origin of a bottom-up DIB is its lower-left corner; the drawn image
  // counts rows from the top. The bits hold the scans from startScan on, which is the
  // whole bitmap only when they start at 0 and cover its height.
  const std::int32_t height = header.height;
  const std::int32_t top = height > 0 ? height - ySrc - cySrc : ySrc;
  const imaging::Matrix2D identity;
  Target.DrawImageTransformed(Rect(xSrc, top, cxSrc, cySrc), Rect(xDest, yDest, cxSrc, cySrc), identity, bmp);
  if (startScan != 0 || static_cast<std::int64_t>(scans) < std::llabs(static_cast<std::int64_t>(height))) {
    Unsupported = true;
  }
}

void EmfPlayer::AlphaBlend(ByteReader& r) {
  const BlitDestination d = BlitDestination::Read(r);
  r.U8();  // BlendOperation
  r.U8();  // BlendFlags
  const std::uint8_t constantAlpha = r.U8();
  const std::uint8_t alphaFormat = r.U8();
  const BlitSource s = BlitSource::Read(r);
  const std::int32_t cxSrc = r.I32LE();
  const std::int32_t cySrc = r.I32LE();
  if (s.cbBmi <= 0 || s.cbBits < 0) {
    if (s.cbBmi < 0 || s.cbBits < 0) throw OverflowException("A bitmap length of the record is negative.");
    return;
  }
  std::vector<std::uint8_t> bmp = ReadEmfDib(r, s.offBmi, s.cbBmi, s.offBits, s.cbBits, alphaFormat == 1);
  if (bmp.empty()) return;
  if (constantAlpha != 255) bmp = WithConstantAlpha(bmp, constantAlpha);
  Target.DrawImageTransformed(Rect(s.xSrc, s.ySrc, cxSrc, cySrc), d.Rectangle(), *s.transform, bmp);
}

}  // namespace torvi::metafile
