#pragma once
// The EMF record player: one record at a time, read with the EMF field readers, turned
// into changes of the device context, the page transform, the clip and the object
// table, and into calls of the drawing target for every drawing record.
//
// A record arrives as a reader over the record's own bytes (type and size included),
// positioned after the 8-byte header: every field, offset and count is bounded by the
// record, so no record reaches into the next one or past the data. A record shorter
// than its fields, an offset outside the record or a count the record cannot hold is a
// bad record (EndOfStreamException or OverflowException): the record loop skips it with
// the error flag set. Content the player cannot draw exactly sets Unsupported; either
// way the playback goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "metafile/emf/emf_records.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/gdi/gdi_codes.h"
#include "metafile/gdi/gdi_object.h"
#include "metafile/player/metafile_player.h"
#include "metafile/target/drawing_target.h"

namespace torvi::metafile {

class EmfPlayer {
 public:
  // The target and options must outlive the player.
  EmfPlayer(DrawingTarget& target, const RenderOptions& options, bool emulateRasterOps);

  // Plays the record of that type from record, a reader over the whole record
  // positioned after its header. Types the player does not know do nothing.
  void PlayRecord(std::int32_t type, ByteReader& record);

  DrawingTarget& Target;
  std::shared_ptr<FontResolver> FontSource;
  bool EmulateRasterOps = false;
  // Set when a record could not be drawn exactly; never cleared.
  bool Unsupported = false;

 private:
  DeviceContext& Dc() { return Target.Context().GetDeviceContext(); }

  // State, objects, paths and clipping.
  void PlayStateRecord(std::int32_t type, ByteReader& r);
  // Stores a brush or pen that may stand in for a style not drawn exactly.
  void AddObject(std::shared_ptr<GdiObject> object);
  void ExtSelectClipRegion(ByteReader& r);
  // WIDENPATH: the finished path becomes the outline of its stroke with the current pen.
  void WidenPath();

  // Lines and shapes.
  // What a poly-point record draws; the 16-bit records draw the same from short points.
  enum class PolyShape { kBezier, kPolygon, kPolyline, kBezierTo, kPolylineTo };
  void PolyPoints(PolyShape shape, ByteReader& r, bool shortPoints);
  void PolyPolyPoints(bool polygons, ByteReader& r, bool shortPoints);
  void PolyDraw(ByteReader& r, bool shortPoints);
  void Shape(std::int32_t type, ByteReader& r);
  void RegionRecord(std::int32_t type, ByteReader& r);
  void GradientFill(ByteReader& r);
  // Reads the mesh entries of a GRADIENTFILL record and adds the group of its fills.
  void PlayGradientMesh(ByteReader& r, std::int32_t mode, std::int32_t meshCount, const std::vector<PointF>& positions,
                        const std::vector<imaging::ColorRef>& colors);

  // Text.
  void ExtTextOut(ByteReader& r, bool ansi);
  void PolyTextOut(ByteReader& r, bool ansi);
  void SmallTextOut(ByteReader& r);
  void PlayEmrText(ByteReader& r, std::uint64_t textStart, bool ansi, std::int32_t graphicsMode, float xScale,
                   float yScale);
  std::u16string ReadText(ByteReader& r, std::int32_t chars, std::int32_t options, bool ansi);
  std::u16string GlyphIndicesToText(const std::vector<std::int32_t>& glyphs);
  void OutputText(PointF reference, std::u16string text, PointList* advances, std::int32_t options, RectangleF rect,
                  std::int32_t graphicsMode, float xScale, float yScale);

  // Bitmaps.
  void BitBlt(ByteReader& r, bool stretch);
  void MaskBlt(ByteReader& r);
  void StretchDibits(ByteReader& r);
  void SetDibitsToDevice(ByteReader& r);
  void AlphaBlend(ByteReader& r);
  void RasterOperation(ByteReader& r, std::uint32_t rop, RectangleF source, RectangleF destination,
                       const imaging::Matrix2D& sourceTransform, std::uint32_t offBmi, std::int32_t cbBmi,
                       std::uint32_t offBits, std::int32_t cbBits);
};

// The bitmap of an EMF bitmap record as a BMP file: the DIB whose info (header and
// colour table, cbBmi bytes) starts at offBmi and whose bits (cbBits bytes) start at
// offBits, both from the record start. Both ranges must lie inside the record and the
// lengths must not be negative, else the record is bad (EndOfStreamException,
// OverflowException); the DIB header must describe at most the library's largest image
// (ArgumentException). converted: a 32-bit header with an alpha mask.
std::vector<std::uint8_t> ReadEmfDib(const ByteReader& record, std::uint32_t offBmi, std::int32_t cbBmi,
                                     std::uint32_t offBits, std::int32_t cbBits, bool converted = false);

}  // namespace torvi::metafile
