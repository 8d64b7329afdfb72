// The dispatch of the EMF player and its records that change state: mapping, colours
// and modes, saved states, objects, the path bracket and the clip.

#include "metafile/emf/emf_player.h"

#include <cmath>
#include <iterator>

#include "foundation/errors.h"
#include "imaging/drawing/region.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/gdi/region_object.h"
#include "platform/skia/sk_path_ops.h"
#include "rendering/paint/sk_conversions.h"
#include "rendering/paint/stroke_paint.h"

namespace torvi::metafile {

EmfPlayer::EmfPlayer(DrawingTarget& target, const RenderOptions& options, bool emulateRasterOps)
    : Target(target),
      // Without a font source of its own the render uses the playback's (the installed fonts).
      FontSource(options.FontSource ? options.FontSource : target.Context().FontSource()),
      EmulateRasterOps(emulateRasterOps) {}

void EmfPlayer::PlayRecord(std::int32_t type, ByteReader& r) {
  switch (type) {
    case EMR_POLYBEZIER: PolyPoints(PolyShape::kBezier, r, false); return;
    case EMR_POLYGON: PolyPoints(PolyShape::kPolygon, r, false); return;
    case EMR_POLYLINE: PolyPoints(PolyShape::kPolyline, r, false); return;
    case EMR_POLYBEZIERTO: PolyPoints(PolyShape::kBezierTo, r, false); return;
    case EMR_POLYLINETO: PolyPoints(PolyShape::kPolylineTo, r, false); return;
    case EMR_POLYBEZIER16: PolyPoints(PolyShape::kBezier, r, true); return;
    case EMR_POLYGON16: PolyPoints(PolyShape::kPolygon, r, true); return;
    case EMR_POLYLINE16: PolyPoints(PolyShape::kPolyline, r, true); return;
    case EMR_POLYBEZIERTO16: PolyPoints(PolyShape::kBezierTo, r, true); return;
    case EMR_POLYLINETO16: PolyPoints(PolyShape::kPolylineTo, r, true); return;
    case EMR_POLYPOLYLINE: PolyPolyPoints(false, r, false); return;
    case EMR_POLYPOLYGON: PolyPolyPoints(true, r, false); return;
    case EMR_POLYPOLYLINE16: PolyPolyPoints(false, r, true); return;
    case EMR_POLYPOLYGON16: PolyPolyPoints(true, r, true); return;
    case EMR_POLYDRAW: PolyDraw(r, false); return;
    case EMR_POLYDRAW16: PolyDraw(r, true); return;
    case EMR_SETPIXELV:
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_ROUNDRECT:
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_LINETO:
    case EMR_ARCTO: Shape(type, r); return;
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: RegionRecord(type, r); return;
    case EMR_BITBLT: BitBlt(r, false); return;
    case EMR_STRETCHBLT: BitBlt(r, true); return;
    case EMR_MASKBLT: MaskBlt(r); return;
    case EMR_SETDIBITSTODEVICE: SetDibitsToDevice(r); return;
    case EMR_STRETCHDIBITS: StretchDibits(r); return;
    case EMR_EXTTEXTOUTA: ExtTextOut(r, true); return;
    case EMR_EXTTEXTOUTW: ExtTextOut(r, false); return;
    case EMR_POLYTEXTOUTA: PolyTextOut(r, true); return;
    case EMR_POLYTEXTOUTW: PolyTextOut(r, false); return;
    case EMR_SMALLTEXTOUT: SmallTextOut(r); return;
    case EMR_ALPHABLEND: AlphaBlend(r); return;
    case EMR_GRADIENTFILL: GradientFill(r); return;
    case EMR_ANGLEARC:
    case EMR_EXTFLOODFILL:
    case EMR_PLGBLT:
    case EMR_TRANSPARENTBLT: Unsupported = true; return;
    default: PlayStateRecord(type, r); return;
  }
}

void EmfPlayer::AddObject(std::shared_ptr<GdiObject> object) {
  if (object->StandsIn()) Unsupported = true;
  Target.Context().ObjectTable().Add(std::move(object));
}

void EmfPlayer::PlayStateRecord(std::int32_t type, ByteReader& r) {
  DeviceContext& dc = Dc();
  PageTransform& page = dc.GetPageTransform();
  PlaybackContext& context = Target.Context();
  switch (type) {
    case EMR_SETWINDOWEXTEX: page.SetWindowExt(ToSizeF(EmfFieldReader::ReadSizeL(r))); break;
    case EMR_SETWINDOWORGEX: page.SetWindowOrg(ToPointF(EmfFieldReader::ReadPointL(r))); break;
    case EMR_SETVIEWPORTEXTEX: page.SetViewportExt(ToSizeF(EmfFieldReader::ReadSizeL(r))); break;
    case EMR_SETVIEWPORTORGEX: page.SetViewportOrg(ToPointF(EmfFieldReader::ReadPointL(r))); break;
    case EMR_SETMAPMODE: page.SetMapMode(static_cast<std::int32_t>(r.U32LE())); break;
    case EMR_SETBKMODE: dc.BackgroundMode = r.I32LE(); break;
    case EMR_SETPOLYFILLMODE: dc.PolyFillMode = r.I32LE(); break;
    case EMR_SETROP2: {
      const std::int32_t rop2 = r.I32LE();
      if (rop2 != dc.Rop2) {
        dc.Rop2 = rop2;
        dc.ClearPenCache();
      }
      break;
    }
    case EMR_SETTEXTALIGN: dc.TextAlign = r.I32LE(); break;
    case EMR_SETTEXTCOLOR: dc.TextColor = EmfFieldReader::ReadRgbColor(r); break;
    case EMR_SETBKCOLOR: dc.BackgroundColor = EmfFieldReader::ReadRgbColor(r); break;
    case EMR_OFFSETCLIPRGN: dc.OffsetClip(ToPointF(EmfFieldReader::ReadPointL(r))); break;
    case EMR_MOVETOEX: dc.CurrentPosition = ToPointF(EmfFieldReader::ReadPointL(r)); break;
    case EMR_SETMETARGN: dc.ClipState.SetMetaRegion(); break;
    case EMR_EXCLUDECLIPRECT: dc.ExcludeClipRect(EmfFieldReader::ReadRectL(r)); break;
    case EMR_INTERSECTCLIPRECT: dc.IntersectClipRect(EmfFieldReader::ReadRectL(r)); break;
    case EMR_SCALEVIEWPORTEXTEX: page.ScaleViewportExt(EmfFieldReader::ReadExtentScale(r)); break;
    case EMR_SCALEWINDOWEXTEX: page.ScaleWindowExt(EmfFieldReader::ReadExtentScale(r)); break;
    case EMR_SAVEDC:
      // A save past the stack's cap is refused: the later restores then miss a level.
      if (!context.SaveState()) Unsupported = true;
      break;
    case EMR_RESTOREDC:
      // SavedDC as GDI reads it: -n goes n levels back, n to the n-th save. A level that
      // was never saved changes nothing.
      context.RestoreState(r.I32LE());
      break;
    case EMR_SETWORLDTRANSFORM: page.ModifyWorldTransform(EmfFieldReader::ReadXForm(r), PageTransform::kMwtSet); break;
    case EMR_MODIFYWORLDTRANSFORM: {
      std::shared_ptr<imaging::Matrix2D> matrix = EmfFieldReader::ReadXForm(r);
      page.ModifyWorldTransform(std::move(matrix), static_cast<std::int32_t>(r.U32LE()));
      break;
    }
    case EMR_SELECTOBJECT: dc.SelectObject(r.I32LE()); break;
    case EMR_CREATEPEN: context.ObjectTable().Add(PenObject::ReadEmf(r)); break;
    case EMR_CREATEBRUSHINDIRECT: AddObject(BrushRecords::ReadEmfBrushIndirect(r)); break;
    case EMR_DELETEOBJECT: {
      const std::int32_t index = r.I32LE();
      if (index >= 0) context.ObjectTable().Remove(index);
      break;
    }
    case EMR_CREATEPALETTE: context.ObjectTable().Add(PaletteObject::ReadEmf(r)); break;
    case EMR_SETARCDIRECTION: dc.ArcDirection = r.I32LE(); break;
    case EMR_BEGINPATH: dc.PathBracket.Begin(); break;
    case EMR_ENDPATH: dc.PathBracket.End(); break;
    case EMR_CLOSEFIGURE: dc.PathBracket.CloseFigure(); break;
    case EMR_FILLPATH: Target.FillPath(); break;
    case EMR_STROKEANDFILLPATH: Target.StrokeAndFillPath(); break;
    case EMR_STROKEPATH: Target.StrokePath(); break;
    case EMR_WIDENPATH: WidenPath(); break;
    case EMR_SELECTCLIPPATH: Target.SelectClipPath(static_cast<std::int32_t>(r.U32LE())); break;
    case EMR_ABORTPATH: dc.PathBracket.Abort(); break;
    case EMR_EXTSELECTCLIPRGN: ExtSelectClipRegion(r); break;
    case EMR_EXTCREATEFONTINDIRECTW: context.ObjectTable().Add(FontObject::ReadEmf(r, FontSource)); break;
    case EMR_CREATEMONOBRUSH: context.ObjectTable().Add(BrushRecords::ReadEmfMonoBrush(r)); break;
    case EMR_CREATEDIBPATTERNBRUSHPT: context.ObjectTable().Add(BrushRecords::ReadEmfDibPatternBrush(r)); break;
    case EMR_EXTCREATEPEN: AddObject(PenObject::ReadEmfExtended(r)); break;
    default:
      // Skipped records (brush origin, stretch mode, miter limit, flattening, comments,
      // colour management, pixel format, justification) and types outside the table:
      // nothing to do.
      break;
  }
}

void EmfPlayer::WidenPath() {
  DeviceContext& dc = Dc();
  PathBracket& bracket = dc.PathBracket;
  const std::shared_ptr<imaging::Pen> pen = dc.GetPen();
  // Without a finished path or a pen there is nothing to widen, and the path stays.
  if (!bracket.finishedPath || !pen) return;
  // The path holds device units and the pen logical ones: the pen is widened by the
  // page's scale (its dashes with it), and a cosmetic or thinner pen outlines one
  // device unit.
  const auto page = dc.GetPageTransform().GetTransform();
  const double det = static_cast<double>(page->M11()) * page->M22() - static_cast<double>(page->M12()) * page->M21();
  std::unique_ptr<imaging::Pen> devicePen = pen->Clone();
  devicePen->width = static_cast<float>(pen->width * std::sqrt(std::fabs(det)));
  const sk::Paint stroke = rendering::StrokePaint::FromPen(devicePen.get(), 1.0f);
  const std::unique_ptr<sk::Path> path = rendering::PathConverter::CreateSkPath(*bracket.finishedPath);
  sk::Path outline;
  if (!sk::FillPathWithPaint(*path, stroke, outline)) {
    // No outline is made of non-finite points or width, nor of a path whose stroke has
    // more points or crossings than a union can afford: the path stays as it is.
    Unsupported = true;
    return;
  }
  bracket.finishedPath = rendering::PathConverter::FromSkPath(outline);
}

void EmfPlayer::ExtSelectClipRegion(ByteReader& r) {
  const std::int32_t dataSize = r.I32LE();
  const std::int32_t mode = r.I32LE();
  if (dataSize == 0) {
    if (mode == ClipState::kRgnCopy) Dc().ClipState.ResetClip();
    return;
  }
  if (dataSize < 0) throw OverflowException("The region data size of the record is negative.");
  // The region data is read from its own bytes, which must lie inside the record.
  ByteReader data = r.Slice(r.Position(), static_cast<std::uint64_t>(dataSize));
  std::unique_ptr<imaging::Region> region = ReadRegionData(data);
  Dc().ClipState.CombineRegion(*region, mode);
}

}  // namespace torvi::metafile
