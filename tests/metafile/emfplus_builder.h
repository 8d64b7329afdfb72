#pragma once
// Byte builders for EMF+ objects and records, written from the published EMF+ format:
// every object is laid out field by field as a file would hold it, so the readers can
// be checked against the values written.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/values/geometry.h"
#include "metafile_builder.h"

namespace torvi::metafile::testing {

inline constexpr std::uint32_t kEmfPlusVersion = 0xDBC01002;

// Colours as ARGB values, stored blue, green, red, alpha.
inline Bytes& Color(Bytes& b, std::uint32_t argb) {
  return b.U8(argb & 0xFF).U8((argb >> 8) & 0xFF).U8((argb >> 16) & 0xFF).U8(argb >> 24);
}

inline Bytes& RectF(Bytes& b, float x, float y, float w, float h) { return b.F32(x).F32(y).F32(w).F32(h); }

inline Bytes& Matrix(Bytes& b, std::initializer_list<float> m) {
  for (float v : m) b.F32(v);
  return b;
}

// One EMF+ integer of a relative point: 7 bits when it fits, else 15 bits, high byte
// first with bit 7 set.
inline Bytes& RelativeInteger(Bytes& b, std::int32_t v) {
  if (v >= -64 && v <= 63) return b.U8(static_cast<std::uint8_t>(v & 0x7F));
  const auto u = static_cast<std::uint16_t>(0x8000 | (v & 0x7FFF));
  return b.U8(static_cast<std::uint8_t>(u >> 8)).U8(static_cast<std::uint8_t>(u & 0xFF));
}

// An EmfPlusPath object: float points, int16 points (flag 0x4000) or relative points
// (flag 0x0800, given as whole-number deltas in points), then the point type bytes,
// padded to a multiple of 4.
inline Bytes PathObject(const std::vector<PointF>& points, const std::vector<std::uint8_t>& types,
                        std::uint16_t flags = 0) {
  Bytes b;
  b.U32(kEmfPlusVersion).I32(static_cast<std::int32_t>(points.size())).U16(flags).U16(0);
  for (const PointF& p : points) {
    if (flags & 0x0800) {
      RelativeInteger(b, static_cast<std::int32_t>(p.x));
      RelativeInteger(b, static_cast<std::int32_t>(p.y));
    } else if (flags & 0x4000) {
      b.I16(static_cast<std::int16_t>(p.x)).I16(static_cast<std::int16_t>(p.y));
    } else {
      b.F32(p.x).F32(p.y);
    }
  }
  for (std::uint8_t t : types) b.U8(t);
  while (b.Size() % 4 != 0) b.U8(0);
  return b;
}

// Brush objects.
inline Bytes SolidBrushObject(std::uint32_t argb) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(0);
  return Color(b, argb);
}

inline Bytes HatchBrushObject(std::int32_t style, std::uint32_t fore, std::uint32_t back) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(1).I32(style);
  Color(b, fore);
  return Color(b, back);
}

// Linear gradient with the fixed fields only; the caller appends the optional data
// that its flags announce.
inline Bytes LinearGradientObject(std::int32_t flags, std::int32_t wrap, RectangleF r, std::uint32_t start,
                                  std::uint32_t end) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(4).I32(flags).I32(wrap);
  RectF(b, r.x, r.y, r.width, r.height);
  Color(b, start);
  Color(b, end);
  return b.U32(0).U32(0);
}

// Path gradient bounded by points (flag 0x01 clear).
inline Bytes PathGradientPointsObject(std::int32_t flags, std::uint32_t center, PointF centerPoint,
                                      const std::vector<std::uint32_t>& surround, const std::vector<PointF>& boundary) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(3).I32(flags).I32(0);
  Color(b, center);
  b.F32(centerPoint.x).F32(centerPoint.y).I32(static_cast<std::int32_t>(surround.size()));
  for (auto c : surround) Color(b, c);
  b.I32(static_cast<std::int32_t>(boundary.size()));
  for (const PointF& p : boundary) b.F32(p.x).F32(p.y);
  return b;
}

// Image objects.
inline Bytes BitmapPixelsImage(std::int32_t width, std::int32_t height, std::int32_t stride, std::int32_t pixelFormat,
                               const std::vector<std::uint8_t>& pixels) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(1).I32(width).I32(height).I32(stride).I32(pixelFormat).I32(0);
  return b.Raw(pixels);
}

inline Bytes CompressedImage(const std::vector<std::uint8_t>& encoded, std::int32_t width = 0,
                             std::int32_t height = 0) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(1).I32(width).I32(height).I32(0).I32(0).I32(1);
  return b.Raw(encoded);
}

inline Bytes MetafileImage(std::int32_t type, const std::vector<std::uint8_t>& data) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(2).I32(type).I32(static_cast<std::int32_t>(data.size()));
  return b.Raw(data);
}

inline Bytes TextureBrushObject(std::int32_t wrap, const Bytes& image) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(2).I32(0).I32(wrap);
  return b.Raw(image.Data());
}

// An EmfPlusPen object: pen data with the optional fields the caller appends after
// PenWidth (in flag order), then a brush.
inline Bytes PenObject(std::int32_t flags, std::int32_t unit, float width, const Bytes& optional, const Bytes& brush) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(0).I32(flags).I32(unit).F32(width);
  b.Raw(optional.Data());
  return b.Raw(brush.Data());
}

// A custom line cap with its size field: the default kind with an optional fill path
// and line path, or the adjustable arrow.
inline Bytes DefaultCustomCap(float baseInset, float widthScale, const Bytes* fillPath, const Bytes* linePath) {
  Bytes cap;
  cap.U32(kEmfPlusVersion).I32(0);
  cap.I32((fillPath ? 1 : 0) | (linePath ? 2 : 0)).I32(0).F32(baseInset).I32(0).I32(0).I32(0).F32(10);
  cap.F32(widthScale).F32(0).F32(0).F32(0).F32(0);
  if (fillPath) cap.I32(static_cast<std::int32_t>(fillPath->Size())).Raw(fillPath->Data());
  if (linePath) cap.I32(static_cast<std::int32_t>(linePath->Size())).Raw(linePath->Data());
  Bytes b;
  b.I32(static_cast<std::int32_t>(cap.Size()));
  return b.Raw(cap.Data());
}

inline Bytes ArrowCustomCap() {
  Bytes cap;
  // Width, height, middle inset, fill state, line caps and join, miter limit, width
  // scale, hot spots.
  cap.U32(kEmfPlusVersion).I32(1).F32(3).F32(3).F32(0).I32(1).I32(0).I32(0).I32(0).F32(10);
  cap.F32(1).F32(0).F32(0).F32(0).F32(0);
  Bytes b;
  b.I32(static_cast<std::int32_t>(cap.Size()));
  return b.Raw(cap.Data());
}

// Region nodes.
inline Bytes& RegionRectNode(Bytes& b, float x, float y, float w, float h) {
  b.U32(0x10000000);
  return RectF(b, x, y, w, h);
}

inline Bytes RegionObject(const Bytes& root, std::uint32_t nodeCount) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(nodeCount);
  return b.Raw(root.Data());
}

inline Bytes FontObject(float emSize, std::int32_t unit, std::int32_t style, const std::u16string& name) {
  Bytes b;
  b.U32(kEmfPlusVersion).F32(emSize).I32(unit).I32(style).U32(0).I32(static_cast<std::int32_t>(name.size()));
  for (char16_t c : name) b.U16(c);
  while (b.Size() % 4 != 0) b.U8(0);
  return b;
}

struct StringFormatFields {
  std::uint32_t flags = 0;
  std::int32_t alignment = 0;
  std::int32_t lineAlignment = 0;
  float leadingMargin = 0;
  float trailingMargin = 0;
  float tracking = 1;
  std::int32_t trimming = 0;
};

inline Bytes StringFormatObject(const StringFormatFields& f) {
  Bytes b;
  b.U32(kEmfPlusVersion).U32(f.flags).U32(0x0409).I32(f.alignment).I32(f.lineAlignment);
  b.I32(0).U32(0).F32(0).I32(0);
  b.F32(f.leadingMargin).F32(f.trailingMargin).F32(f.tracking).I32(f.trimming);
  return b.I32(0).I32(0);  // no tab stops, no character ranges
}

// An EmfPlusObject record (type 0x4008). With continued, bit 15 is set; TotalObjectSize
// precedes the data when totalSize is not negative.
inline Bytes ObjectRecord(std::int32_t id, std::int32_t type, const std::vector<std::uint8_t>& data,
                          bool continued = false, std::int64_t totalSize = -1) {
  const bool withTotal = totalSize >= 0;
  const auto dataSize = static_cast<std::uint32_t>(data.size() + (withTotal ? 4 : 0));
  const auto flags = static_cast<std::uint16_t>((id & 0xFF) | ((type & 0x7F) << 8) | (continued ? 0x8000 : 0));
  Bytes b;
  b.U16(0x4008).U16(flags).U32(12 + dataSize).U32(dataSize);
  if (withTotal) b.I32(static_cast<std::int32_t>(totalSize));
  return b.Raw(data);
}

}  // namespace torvi::metafile::testing
