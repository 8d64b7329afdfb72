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

const char* EmfRecordName(std::int32_t type) {
  // Types 1 to 122 in order; the three the format leaves undefined are null.
  static constexpr const char* kNames[] = {"EMR_HEADER",
                                           "EMR_POLYBEZIER",
                                           "EMR_POLYGON",
                                           "EMR_POLYLINE",
                                           "EMR_POLYBEZIERTO",
                                           "EMR_POLYLINETO",
                                           "EMR_POLYPOLYLINE",
                                           "EMR_POLYPOLYGON",
                                           "EMR_SETWINDOWEXTEX",
                                           "EMR_SETWINDOWORGEX",
                                           "EMR_SETVIEWPORTEXTEX",
                                           "EMR_SETVIEWPORTORGEX",
                                           "EMR_SETBRUSHORGEX",
                                           "EMR_EOF",
                                           "EMR_SETPIXELV",
                                           "EMR_SETMAPPERFLAGS",
                                           "EMR_SETMAPMODE",
                                           "EMR_SETBKMODE",
                                           "EMR_SETPOLYFILLMODE",
                                           "EMR_SETROP2",
                                           "EMR_SETSTRETCHBLTMODE",
                                           "EMR_SETTEXTALIGN",
                                           "EMR_SETCOLORADJUSTMENT",
                                           "EMR_SETTEXTCOLOR",
                                           "EMR_SETBKCOLOR",
                                           "EMR_OFFSETCLIPRGN",
                                           "EMR_MOVETOEX",
                                           "EMR_SETMETARGN",
                                           "EMR_EXCLUDECLIPRECT",
                                           "EMR_INTERSECTCLIPRECT",
                                           "EMR_SCALEVIEWPORTEXTEX",
                                           "EMR_SCALEWINDOWEXTEX",
                                           "EMR_SAVEDC",
                                           "EMR_RESTOREDC",
                                           "EMR_SETWORLDTRANSFORM",
                                           "EMR_MODIFYWORLDTRANSFORM",
                                           "EMR_SELECTOBJECT",
                                           "EMR_CREATEPEN",
                                           "EMR_CREATEBRUSHINDIRECT",
                                           "EMR_DELETEOBJECT",
                                           "EMR_ANGLEARC",
                                           "EMR_ELLIPSE",
                                           "EMR_RECTANGLE",
                                           "EMR_ROUNDRECT",
                                           "EMR_ARC",
                                           "EMR_CHORD",
                                           "EMR_PIE",
                                           "EMR_SELECTPALETTE",
                                           "EMR_CREATEPALETTE",
                                           "EMR_SETPALETTEENTRIES",
                                           "EMR_RESIZEPALETTE",
                                           "EMR_REALIZEPALETTE",
                                           "EMR_EXTFLOODFILL",
                                           "EMR_LINETO",
                                           "EMR_ARCTO",
                                           "EMR_POLYDRAW",
                                           "EMR_SETARCDIRECTION",
                                           "EMR_SETMITERLIMIT",
                                           "EMR_BEGINPATH",
                                           "EMR_ENDPATH",
                                           "EMR_CLOSEFIGURE",
                                           "EMR_FILLPATH",
                                           "EMR_STROKEANDFILLPATH",
                                           "EMR_STROKEPATH",
                                           "EMR_FLATTENPATH",
                                           "EMR_WIDENPATH",
                                           "EMR_SELECTCLIPPATH",
                                           "EMR_ABORTPATH",
                                           nullptr,
                                           "EMR_COMMENT",
                                           "EMR_FILLRGN",
                                           "EMR_FRAMERGN",
                                           "EMR_INVERTRGN",
                                           "EMR_PAINTRGN",
                                           "EMR_EXTSELECTCLIPRGN",
                                           "EMR_BITBLT",
                                           "EMR_STRETCHBLT",
                                           "EMR_MASKBLT",
                                           "EMR_PLGBLT",
                                           "EMR_SETDIBITSTODEVICE",
                                           "EMR_STRETCHDIBITS",
                                           "EMR_EXTCREATEFONTINDIRECTW",
                                           "EMR_EXTTEXTOUTA",
                                           "EMR_EXTTEXTOUTW",
                                           "EMR_POLYBEZIER16",
                                           "EMR_POLYGON16",
                                           "EMR_POLYLINE16",
                                           "EMR_POLYBEZIERTO16",
                                           "EMR_POLYLINETO16",
                                           "EMR_POLYPOLYLINE16",
                                           "EMR_POLYPOLYGON16",
                                           "EMR_POLYDRAW16",
                                           "EMR_CREATEMONOBRUSH",
                                           "EMR_CREATEDIBPATTERNBRUSHPT",
                                           "EMR_EXTCREATEPEN",
                                           "EMR_POLYTEXTOUTA",
                                           "EMR_POLYTEXTOUTW",
                                           "EMR_SETICMMODE",
                                           "EMR_CREATECOLORSPACE",
                                           "EMR_SETCOLORSPACE",
                                           "EMR_DELETECOLORSPACE",
                                           "EMR_GLSRECORD",
                                           "EMR_GLSBOUNDEDRECORD",
                                           "EMR_PIXELFORMAT",
                                           "EMR_DRAWESCAPE",
                                           "EMR_EXTESCAPE",
                                           nullptr,
                                           "EMR_SMALLTEXTOUT",
                                           "EMR_FORCEUFIMAPPING",
                                           "EMR_NAMEDESCAPE",
                                           "EMR_COLORCORRECTPALETTE",
                                           "EMR_SETICMPROFILEA",
                                           "EMR_SETICMPROFILEW",
                                           "EMR_ALPHABLEND",
                                           "EMR_SETLAYOUT",
                                           "EMR_TRANSPARENTBLT",
                                           nullptr,
                                           "EMR_GRADIENTFILL",
                                           "EMR_SETLINKEDUFIS",
                                           "EMR_SETTEXTJUSTIFICATION",
                                           "EMR_COLORMATCHTOTARGETW",
                                           "EMR_CREATECOLORSPACEW"};
  if (type < 1 || type > static_cast<std::int32_t>(std::size(kNames))) return nullptr;
  return kNames[type - 1];
}

void EmfPlayer::PlayRecord(std::int32_t type, ByteReader& r) {
  switch (type) {
    case 2:                                           // POLYBEZIER
    case 3:                                           // POLYGON
    case 4:                                           // POLYLINE
    case 5:                                           // POLYBEZIERTO
    case 6: PolyPoints(type, r, false); return;       // POLYLINETO
    case 85:                                          // POLYBEZIER16
    case 86:                                          // POLYGON16
    case 87:                                          // POLYLINE16
    case 88:                                          // POLYBEZIERTO16
    case 89: PolyPoints(type - 83, r, true); return;  // POLYLINETO16
    case 7:
    case 8: PolyPolyPoints(type, r, false); return;
    case 90:
    case 91: PolyPolyPoints(type - 83, r, true); return;
    case 56: PolyDraw(r, false); return;
    case 92: PolyDraw(r, true); return;
    case 15:                          // SETPIXELV
    case 42:                          // ELLIPSE
    case 43:                          // RECTANGLE
    case 44:                          // ROUNDRECT
    case 45:                          // ARC
    case 46:                          // CHORD
    case 47:                          // PIE
    case 54:                          // LINETO
    case 55: Shape(type, r); return;  // ARCTO
    case 71:
    case 72:
    case 73:
    case 74: RegionRecord(type, r); return;
    case 76: BitBlt(r, false); return;
    case 77: BitBlt(r, true); return;
    case 78: MaskBlt(r); return;
    case 80: SetDibitsToDevice(r); return;
    case 81: StretchDibits(r); return;
    case 83: ExtTextOut(r, true); return;
    case 84: ExtTextOut(r, false); return;
    case 96: PolyTextOut(r, true); return;
    case 97: PolyTextOut(r, false); return;
    case 108: SmallTextOut(r); return;
    case 114: AlphaBlend(r); return;
    case 118: GradientFill(r); return;
    case 41:   // ANGLEARC
    case 53:   // EXTFLOODFILL
    case 79:   // PLGBLT
    case 116:  // TRANSPARENTBLT
      Unsupported = true;
      return;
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
    case 9: page.SetWindowExt(ToSizeF(EmfFieldReader::ReadSizeL(r))); break;
    case 10: page.SetWindowOrg(ToPointF(EmfFieldReader::ReadPointL(r))); break;
    case 11: page.SetViewportExt(ToSizeF(EmfFieldReader::ReadSizeL(r))); break;
    case 12: page.SetViewportOrg(ToPointF(EmfFieldReader::ReadPointL(r))); break;
    case 17: page.SetMapMode(static_cast<std::int32_t>(r.U32LE())); break;
    case 18: dc.backgroundMode = r.I32LE(); break;
    case 19: dc.polyFillMode = r.I32LE(); break;
    case 20: {
      const std::int32_t rop2 = r.I32LE();
      if (rop2 != dc.rop2) {
        dc.rop2 = rop2;
        dc.ClearPenCache();
      }
      break;
    }
    case 22: dc.textAlign = r.I32LE(); break;
    case 24: dc.textColor = EmfFieldReader::ReadRgbColor(r); break;
    case 25: dc.backgroundColor = EmfFieldReader::ReadRgbColor(r); break;
    case 26: dc.OffsetClip(ToPointF(EmfFieldReader::ReadPointL(r))); break;
    case 27: dc.currentPosition = ToPointF(EmfFieldReader::ReadPointL(r)); break;
    case 28: dc.clipState.SetMetaRegion(); break;
    case 29: dc.ExcludeClipRect(EmfFieldReader::ReadRectL(r)); break;
    case 30: dc.IntersectClipRect(EmfFieldReader::ReadRectL(r)); break;
    case 31: page.ScaleViewportExt(EmfFieldReader::ReadExtentScale(r)); break;
    case 32: page.ScaleWindowExt(EmfFieldReader::ReadExtentScale(r)); break;
    case 33:
      // A save past the stack's cap is refused: the later restores then miss a level.
      if (!context.SaveState()) Unsupported = true;
      break;
    case 34:
      // SavedDC as GDI reads it: -n goes n levels back, n to the n-th save. A level that
      // was never saved changes nothing.
      context.RestoreState(r.I32LE());
      break;
    case 35: page.ModifyWorldTransform(EmfFieldReader::ReadXForm(r), 4); break;
    case 36: {
      std::shared_ptr<imaging::Matrix2D> matrix = EmfFieldReader::ReadXForm(r);
      page.ModifyWorldTransform(std::move(matrix), static_cast<std::int32_t>(r.U32LE()));
      break;
    }
    case 37: dc.SelectObject(r.I32LE()); break;
    case 38: context.ObjectTable().Add(PenObject::ReadEmf(r)); break;
    case 39: AddObject(BrushRecords::ReadEmfBrushIndirect(r)); break;
    case 40: {
      const std::int32_t index = r.I32LE();
      if (index >= 0) context.ObjectTable().Remove(index);
      break;
    }
    case 49: context.ObjectTable().Add(PaletteObject::ReadEmf(r)); break;
    case 57: dc.arcDirection = r.I32LE(); break;
    case 59: dc.pathBracket.Begin(); break;
    case 60: dc.pathBracket.End(); break;
    case 61: dc.pathBracket.CloseFigure(); break;
    case 62: Target.FillPath(); break;
    case 63: Target.StrokeAndFillPath(); break;
    case 64: Target.StrokePath(); break;
    case 66: WidenPath(); break;
    case 67: Target.SelectClipPath(static_cast<std::int32_t>(r.U32LE())); break;
    case 68: dc.pathBracket.Abort(); break;
    case 75: ExtSelectClipRegion(r); break;
    case 82: context.ObjectTable().Add(FontObject::ReadEmf(r, FontSource)); break;
    case 93: context.ObjectTable().Add(BrushRecords::ReadEmfMonoBrush(r)); break;
    case 94: context.ObjectTable().Add(BrushRecords::ReadEmfDibPatternBrush(r)); break;
    case 95: AddObject(PenObject::ReadEmfExtended(r)); break;
    default:
      // Skipped records (brush origin, stretch mode, miter limit, flattening, comments,
      // colour management, pixel format, justification) and types outside the table:
      // nothing to do.
      break;
  }
}

void EmfPlayer::WidenPath() {
  DeviceContext& dc = Dc();
  PathBracket& bracket = dc.pathBracket;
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
    // An outline of non-finite points or width cannot be made: the path stays as it is.
    Unsupported = true;
    return;
  }
  bracket.finishedPath = rendering::PathConverter::FromSkPath(outline);
}

void EmfPlayer::ExtSelectClipRegion(ByteReader& r) {
  const std::int32_t dataSize = r.I32LE();
  const std::int32_t mode = r.I32LE();
  if (dataSize == 0) {
    if (mode == ClipState::kRgnCopy) Dc().clipState.ResetClip();
    return;
  }
  if (dataSize < 0) throw OverflowException("The region data size of the record is negative.");
  // The region data is read from its own bytes, which must lie inside the record.
  ByteReader data = r.Slice(r.Position(), static_cast<std::uint64_t>(dataSize));
  std::unique_ptr<imaging::Region> region = ReadRegionData(data);
  Dc().clipState.CombineRegion(*region, mode);
}

}  // namespace torvi::metafile
