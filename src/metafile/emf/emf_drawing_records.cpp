// The EMF records that draw lines, shapes, regions and gradients.

#include "foundation/errors.h"
#include "imaging/image/render_budget.h"
#include "metafile/emf/emf_player.h"
#include "metafile/emf/gradient_fill_builder.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/region_object.h"
#include "metafile/gdi/shape_paths.h"

namespace torvi::metafile {

namespace {

// Two 32-bit coordinates and four 16-bit channels: 8 + 8 bytes.
constexpr std::uint64_t kTriVertexBytes = 16;

std::vector<PointF> ReadPoints(ByteReader& r, std::int32_t count, bool shortPoints) {
  return shortPoints ? EmfFieldReader::ReadPointSArray(r, count) : EmfFieldReader::ReadPointLArray(r, count);
}

// The region data of a region record: RgnDataSize bytes from the reader's position,
// which must lie inside the record.
std::shared_ptr<RegionObject> ReadRecordRegion(ByteReader& r, std::int32_t dataSize) {
  // Checked before the cast below, which would turn a negative size into a huge unsigned length.
  if (dataSize < 0) throw OverflowException("The region data size of the record is negative.");
  ByteReader data = r.Slice(r.Position(), static_cast<std::uint64_t>(dataSize));
  return RegionObject::ReadEmf(data);
}

// The 16-bit colour channel of a gradient vertex as a byte.
std::uint32_t GradientChannel(std::uint16_t value) { return std::min<std::uint32_t>(value / 255u, 255u); }

}  // namespace

// The two "To" shapes begin at the current position and leave it at their last point; the other
// three neither use nor move it.
void EmfPlayer::PolyPoints(PolyShape shape, ByteReader& r, bool shortPoints) {
  EmfFieldReader::ReadRectL(r);  // Bounds
  const std::int32_t count = r.I32LE();
  std::vector<PointF> points = ReadPoints(r, count, shortPoints);
  // Besides having nothing to draw, an empty list has no last point for the current position to
  // take below.
  if (points.empty()) return;
  DeviceContext& dc = Dc();
  switch (shape) {
    case PolyShape::kBezier: Target.DrawPolyBezier(points); break;
    case PolyShape::kPolygon: Target.DrawPolygon(points); break;
    case PolyShape::kPolyline: Target.DrawPolyline(points); break;
    case PolyShape::kBezierTo:
    case PolyShape::kPolylineTo: {
      // The current position becomes the first point, so three Bezier points from the record make
      // the four that one curve needs.
      std::vector<PointF> from;
      from.reserve(points.size() + 1);
      from.push_back(dc.CurrentPosition);
      from.insert(from.end(), points.begin(), points.end());
      if (shape == PolyShape::kBezierTo) {
        Target.DrawPolyBezier(from);
      } else {
        Target.DrawPolyline(from);
      }
      dc.CurrentPosition = points.back();
      break;
    }
  }
}

// Draws several point lists from one record; the current position is neither read nor changed.
void EmfPlayer::PolyPolyPoints(bool polygons, ByteReader& r, bool shortPoints) {
  EmfFieldReader::ReadRectL(r);  // Bounds
  DrawingTarget::PointLists lists =
      shortPoints ? EmfFieldReader::ReadPolyPointSArrays(r) : EmfFieldReader::ReadPolyPointLArrays(r);
  if (polygons) {
    Target.DrawPolyPolygon(lists);
  } else {
    Target.DrawPolyPolyline(lists);
  }
}

// Walks two parallel arrays, the points and then one type byte for each. Moves, lines and curves
// all hand on the current position, so every step starts where the last one ended.
void EmfPlayer::PolyDraw(ByteReader& r, bool shortPoints) {
  EmfFieldReader::ReadRectL(r);  // Bounds
  const std::int32_t count = r.I32LE();
  const std::vector<PointF> points = ReadPoints(r, count, shortPoints);
  const std::vector<std::int32_t> types = EmfFieldReader::ReadByteArray(r, count);
  DeviceContext& dc = Dc();
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t kind = types[i];
    // PT_MOVETO is 6, which holds both the line bit (2) and the Bezier bit (4). It is therefore
    // compared as a whole and tested first; a plain bit test for lines would take a move for a
    // line.
    if ((kind & PT_MOVETO) == PT_MOVETO) {
      dc.CurrentPosition = points[i];
    } else if ((kind & PT_LINETO) != 0) {
      // The line starts at the old current position, so that is updated only after the call.
      Target.LineTo(points[i]);
      dc.CurrentPosition = points[i];
      if ((kind & PT_CLOSEFIGURE) != 0) dc.PathBracket.CloseFigure();
    } else if ((kind & PT_BEZIERTO) != 0) {
      // A Bezier run takes three points; one cut short by the end of the arrays ends
      // the walk.
      if (n - i < 3) break;
      // The run's start is the current position. With i at 2 the curve uses points 2, 3 and 4, and
      // the loop goes on at 5.
      const PointF bezier[4] = {dc.CurrentPosition, points[i], points[i + 1], points[i + 2]};
      Target.DrawPolyBezier(bezier);
      dc.CurrentPosition = points[i + 2];
      i += 2;
      // By now i stands on the run's third point, whose type carries the close flag.
      if ((types[i] & PT_CLOSEFIGURE) != 0) dc.PathBracket.CloseFigure();
    }
  }
}

// Reads the record in stages, as far as its type needs: pixel and line records have no box and
// return first, box shapes return next, and the arc family goes on to read its start and end
// points.
void EmfPlayer::Shape(std::int32_t type, ByteReader& r) {
  DeviceContext& dc = Dc();
  switch (type) {
    case EMR_SETPIXELV: {
      const PointF pixel = ToPointF(EmfFieldReader::ReadPointL(r));
      Target.SetPixel(pixel, EmfFieldReader::ReadRgbColor(r)->Value());
      return;
    }
    case EMR_LINETO: {
      const PointF point = ToPointF(EmfFieldReader::ReadPointL(r));
      Target.LineTo(point);
      dc.CurrentPosition = point;
      return;
    }
    default: break;
  }
  const RectangleF box = EmfFieldReader::ReadRectL(r);
  switch (type) {
    case EMR_ELLIPSE: Target.DrawEllipse(box); return;
    case EMR_RECTANGLE: Target.DrawRectangle(box); return;
    case EMR_ROUNDRECT: {
      const Size corner = EmfFieldReader::ReadSizeL(r);
      Target.DrawRoundRect(box, {static_cast<float>(corner.width), static_cast<float>(corner.height)});
      return;
    }
    default: break;
  }
  const PointF start = ToPointF(EmfFieldReader::ReadPointL(r));
  const PointF end = ToPointF(EmfFieldReader::ReadPointL(r));
  switch (type) {
    case EMR_ARC: Target.DrawArc(box, start, end); break;
    case EMR_CHORD: Target.DrawChord(box, start, end); break;
    case EMR_PIE: Target.DrawPie(box, start, end); break;
    case EMR_ARCTO: {
      if (!dc.PathBracket.IsOpen()) {
        Target.DrawArc(box, start, end);
        dc.CurrentPosition = end;
        break;
      }
      // In a path the figure goes on as GDI builds it: a line from the current position
      // to the arc's start, the arc, and the current position at the arc's end.
      const auto arc = ShapePaths::ArcByPoints(box, start, end, dc.ArcSweepMode());
      // An arc without segments draws nothing and leaves the current position alone. The test also
      // guards the front() calls that follow.
      if (arc->FigureCount() == 0 || arc->GetFigures().front()->GetSegments().empty()) break;
      const imaging::PathFigure& figure = *arc->GetFigures().front();
      // The computed arc serves only to find where the figure starts and ends; DrawArc draws it
      // from the box and points again.
      Target.LineTo(figure.GetSegments().front()->GetStartPoint());
      Target.DrawArc(box, start, end);
      dc.CurrentPosition = figure.GetEndPoint();
      break;
    }
    default: break;
  }
}

// The data size comes first in the record but the data itself last, so each case reads its own
// fields before it calls ReadRecordRegion, which starts at the reader's position.
void EmfPlayer::RegionRecord(std::int32_t type, ByteReader& r) {
  EmfFieldReader::ReadRectL(r);  // Bounds
  const std::int32_t dataSize = r.I32LE();
  DeviceContext& dc = Dc();
  switch (type) {
    case EMR_FILLRGN: {
      const std::int32_t brushIndex = r.I32LE();
      auto region = ReadRecordRegion(r, dataSize);
      // A null pen with a brush fills the region; a pen with a null brush, as in the next two
      // cases, outlines it.
      Target.DrawRegion(*region, nullptr, dc.BrushOfObject(brushIndex));
      break;
    }
    case EMR_FRAMERGN: {
      const std::int32_t brushIndex = r.I32LE();
      const std::int32_t width = r.I32LE();
      // The pen has a single width, taken from the field before; this one is read to bring the
      // reader to the region data.
      r.I32LE();  // Height
      auto region = ReadRecordRegion(r, dataSize);
      auto pen = std::make_shared<imaging::Pen>(dc.BrushOfObject(brushIndex), static_cast<float>(width));
      Target.DrawRegion(*region, std::move(pen), nullptr);
      break;
    }
    case EMR_INVERTRGN: {
      auto region = ReadRecordRegion(r, dataSize);
      // Magenta stands out on light and dark backgrounds alike.
      auto brush = std::make_shared<imaging::SolidBrush>(imaging::ArgbColor::Make(0xFFFF00FF));
      Target.DrawRegion(*region, std::make_shared<imaging::Pen>(std::move(brush), 1.0f), nullptr);
      break;
    }
    case EMR_PAINTRGN: {
      auto region = ReadRecordRegion(r, dataSize);
      Target.DrawRegion(*region, nullptr, dc.GetBrush());
      break;
    }
    default: break;
  }
}

void EmfPlayer::GradientFill(ByteReader& r) {
  EmfFieldReader::ReadRectL(r);  // Bounds
  const std::int32_t vertexCount = r.I32LE();
  const std::int32_t meshCount = r.I32LE();
  const std::int32_t mode = r.I32LE();
  // The count is checked before it sizes the two reserves and drives the loop: 1000 vertices need
  // 16000 bytes of record.
  CheckArrayCount(r, vertexCount, kTriVertexBytes);
  std::vector<PointF> positions;
  std::vector<imaging::ColorRef> colors;
  positions.reserve(static_cast<std::size_t>(vertexCount));
  colors.reserve(static_cast<std::size_t>(vertexCount));
  for (std::int32_t i = 0; i < vertexCount; ++i) {
    positions.push_back(ToPointF(EmfFieldReader::ReadPointL(r)));
    // Dividing by 255 brings 0x8000 to 128, but 0xFF00 to 256, which would spill into the
    // neighbouring channel when packed; hence the cap at 255 in GradientChannel.
    const std::uint32_t red = GradientChannel(r.U16LE());
    const std::uint32_t green = GradientChannel(r.U16LE());
    const std::uint32_t blue = GradientChannel(r.U16LE());
    // Read only to reach the next vertex; the colours are made opaque.
    r.U16LE();  // Alpha
    colors.push_back(imaging::ArgbColor::Make(0xFF000000u | red << 16 | green << 8 | blue));
  }
  // The mesh follows the vertices directly, so the reader must stand here when it is played.
  // Positions and colours share one index per vertex.
  PlayGradientMesh(r, mode, meshCount, positions, colors);
}

void EmfPlayer::PlayGradientMesh(ByteReader& r, std::int32_t mode, std::int32_t meshCount,
                                 const std::vector<PointF>& positions, const std::vector<imaging::ColorRef>& colors) {
  std::unique_ptr<GradientFillBuilder> builder = GradientFillBuilder::ForMode(mode);
  // Rectangles take 8 bytes, triangles 12: a count the record cannot hold is refused
  // before the mesh is read.
  CheckArrayCount(r, meshCount, mode == GradientFillBuilder::kTriangle ? 12 : 8);
  // Each triangle is shaded tile by tile, so the render's budget pays for them first;
  // past it the record is left out.
  if (mode == GradientFillBuilder::kTriangle &&
      !imaging::TakeFromRenderBudget(imaging::BudgetKind::kGradientTriangles, static_cast<std::uint64_t>(meshCount))) {
    Unsupported = true;
    return;
  }
  // The mesh is read into the builder before BuildGroup joins it with the vertices.
  builder->ReadMesh(r, static_cast<std::uint32_t>(meshCount));
  Target.AddElement(builder->BuildGroup(positions, colors));
}

}  // namespace torvi::metafile
