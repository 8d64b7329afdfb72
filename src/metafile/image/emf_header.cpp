#include "metafile/image/emf_header.h"

#include <algorithm>
#include <cmath>

#include "foundation/values/numeric.h"
#include "foundation/values/saturate.h"
#include "metafile/playback/emf_page_transform.h"

namespace torvi::metafile {

namespace {

constexpr double kMillimetersPerInch = 25.4;
constexpr double kDefaultDpi = 96;

Rectangle ReadRectLtrb(ByteReader& reader, std::int32_t& right, std::int32_t& bottom) {
  Rectangle r;
  r.x = reader.I32LE();
  r.y = reader.I32LE();
  right = reader.I32LE();
  bottom = reader.I32LE();
  r.width = WrapSub(right, r.x);
  r.height = WrapSub(bottom, r.y);
  return r;
}

Size ReadSize(ByteReader& reader) {
  Size s;
  s.width = reader.I32LE();
  s.height = reader.I32LE();
  return s;
}

double PixelsPerMillimeter(std::int32_t pixels, std::int32_t millimeters) {
  const double ratio = static_cast<double>(pixels) / millimeters;
  // A zero millimetre size would make every later coordinate infinite or NaN.
  if (!std::isfinite(ratio) || ratio == 0) return kDefaultDpi / kMillimetersPerInch;
  return ratio;
}

std::int32_t RoundToInt32(double value) {
  return TruncateSaturated<std::int32_t>(RoundIntegral(value, Rounding::Round));
}

}  // namespace

EmfHeader EmfHeader::Read(ByteReader& reader) {
  const std::uint64_t start = reader.Position();
  EmfHeader h;
  reader.U32LE();  // Type, checked by the kind detection
  h.Size = reader.U32LE();
  std::int32_t boundsRight = 0, boundsBottom = 0, frameRight = 0, frameBottom = 0;
  h.Bounds = ReadRectLtrb(reader, boundsRight, boundsBottom);
  h.Frame = ReadRectLtrb(reader, frameRight, frameBottom);
  h.RecordSignature = reader.U32LE();
  h.Version = reader.U32LE();
  h.Bytes = reader.U32LE();
  h.Records = reader.U32LE();
  h.Handles = reader.U16LE();
  reader.U16LE();  // Reserved
  h.nDescription = reader.U32LE();
  h.offDescription = reader.U32LE();
  h.nPalEntries = reader.U32LE();
  h.Device = ReadSize(reader);
  h.Millimeters = ReadSize(reader);
  // The extension's fields are only there when the description does not begin inside
  // them: some writers give a large Size with the description right after the base
  // fields, and its characters read as a micrometre size would distort every
  // isotropic mapping.
  std::uint64_t fieldsEnd = h.Size;
  if (h.nDescription != 0 && h.offDescription >= kBaseSize) {
    fieldsEnd = std::min<std::uint64_t>(fieldsEnd, h.offDescription);
  }
  if (fieldsEnd >= kExtendedSize) {
    reader.I32LE();  // cbPixelFormat
    reader.I32LE();  // offPixelFormat
    reader.I32LE();  // bOpenGL
    h.Micrometers = ReadSize(reader);
  } else {
    // In 64 bits: a millimetre size above 2147483 would wrap in 32.
    h.Micrometers = {ClampTo<std::int32_t>(std::int64_t{h.Millimeters.width} * 1000),
                     ClampTo<std::int32_t>(std::int64_t{h.Millimeters.height} * 1000)};
  }
  reader.Seek(start + h.Size);
  h.ComputeDeviceBounds(frameRight, frameBottom);
  return h;
}

double EmfHeader::PixelsPerMillimeterX() const { return PixelsPerMillimeter(Device.width, Millimeters.width); }
double EmfHeader::PixelsPerMillimeterY() const { return PixelsPerMillimeter(Device.height, Millimeters.height); }

void EmfHeader::ComputeDeviceBounds(std::int32_t frameRight, std::int32_t frameBottom) {
  // The frame is in 0.01 mm.
  const double px = PixelsPerMillimeterX();
  const double py = PixelsPerMillimeterY();
  const std::int64_t x0 = RoundToInt32(px * (Frame.x / 100.0));
  const std::int64_t y0 = RoundToInt32(py * (Frame.y / 100.0));
  const std::int64_t x1 = RoundToInt32(frameRight / 100.0 * px);
  const std::int64_t y1 = RoundToInt32(frameBottom / 100.0 * py);
  DeviceBounds.x = static_cast<std::int32_t>(std::min(x0, x1));
  DeviceBounds.y = static_cast<std::int32_t>(std::min(y0, y1));
  DeviceBounds.width = ClampTo<std::int32_t>(std::max(x0, x1) - std::min(x0, x1) + 1);
  DeviceBounds.height = ClampTo<std::int32_t>(std::max(y0, y1) - std::min(y0, y1) + 1);
}

float EmfHeader::DpiX() const { return static_cast<float>(PixelsPerMillimeterX() * kMillimetersPerInch); }
float EmfHeader::DpiY() const { return static_cast<float>(PixelsPerMillimeterY() * kMillimetersPerInch); }

std::unique_ptr<EmfPageTransform> EmfHeader::CreatePageTransform() const {
  return std::make_unique<EmfPageTransform>(Device, Millimeters, Micrometers);
}

}  // namespace torvi::metafile
