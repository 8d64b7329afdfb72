/*
 * Plays the records of a WMF in order, each one either changing the device context, filling the
 * object table or calling the drawing target. Play and MeasureBounds differ only in the target
 * they make and the result they take from it; both go through PlayOnto, which sets the current
 * target and starts the record loop. The loop reads a header, cuts the record's bytes into
 * record_, and hands control to the virtual PlayRecord inside a guard. Handlers reach the target
 * and device context through Target and Dc, which work only during a pass.
 */
#include "metafile/wmf/wmf_player.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/errors.h"
#include "imaging/drawing/region.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/gdi/region_object.h"
#include "metafile/playback/device_context.h"
#include "metafile/playback/playback_context.h"
#include "metafile/target/bounds_drawing_target.h"
#include "metafile/target/skia_drawing_target.h"
#include "metafile/wmf/wmf_bounds.h"

namespace torvi::metafile {

namespace {

// A context for one pass over the image: WMF semantics, the render's font source.
std::unique_ptr<PlaybackContext> NewContext(const MetafileImage& image, const RenderOptions& options) {
  return std::make_unique<PlaybackContext>(image, false, options.FontSource);
}

// The target field is cleared and the context disposed however the pass ends.
class PassScope {
 public:
  PassScope(DrawingTarget*& field, DrawingTarget& target) : field_(field), target_(target) { field_ = &target; }
  // The target is held by reference, so the scope must be declared after it: locals are destroyed
  // in reverse order, and Dispose then runs while the target still exists.
  ~PassScope() {
    field_ = nullptr;
    target_.Dispose();
  }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  DrawingTarget*& field_;
  DrawingTarget& target_;
};

// The image measures a standard WMF by playing it; whatever can play one lends it the
// measure, so a program that links the player has it whether or not it links the
// whole library.
const bool wmfBoundsMeasureLent = [] {
  // Runs during static initialisation for its side effect; the bool only gives the lambda
  // something to initialise.
  MetafileImage::SetWmfBoundsMeasure(&MeasureWmfBounds);
  return true;
}();
}  // namespace

WmfPlayer::WmfPlayer(RenderOptions& options, const MetafileImage& image) : MetafilePlayer(options, image) {}

// Handlers and Dc come through here, so a call outside a pass throws instead of following a null
// pointer.
DrawingTarget& WmfPlayer::Target() {
  if (target_ == nullptr) throw InvalidOperationException("The WMF player has no drawing target outside a pass.");
  return *target_;
}

DeviceContext& WmfPlayer::Dc() { return Target().Context().GetDeviceContext(); }

std::unique_ptr<imaging::GroupElement> WmfPlayer::Play() {
  SkiaDrawingTarget target(NewContext(Image, Options));
  PassScope scope(target_, target);
  PlayOnto(target);
  // Raised after the record loop, so refused elements do not cut the pass short even with
  // StopOnError. This test and TakeRoot both need the context before the scope disposes of the
  // target on return.
  if (target.Context().ElementsRefused()) Options.HadError = true;
  // The target ends here: its tree is handed over rather than copied.
  return target.Context().TreeBuilder().TakeRoot();
}

RectangleF WmfPlayer::MeasureBounds() {
  BoundsDrawingTarget target(NewContext(Image, Options));
  PassScope scope(target_, target);
  PlayOnto(target);
  // A stored window extent wins over the drawn box. Its sign only gives the direction of an axis,
  // so the size is taken without it: (-800, 600) gives the box (0, 0, 800, 600).
  if (firstWindowExtent_.width != 0 || firstWindowExtent_.height != 0) {
    return {0, 0, std::fabs(firstWindowExtent_.width), std::fabs(firstWindowExtent_.height)};
  }
  return {target.left, target.top, target.right - target.left, target.bottom - target.top};
}

void WmfPlayer::PlayOnto(DrawingTarget& target) {
  // Under a PassScope this is the same target; for a subclass that calls PlayOnto directly it is
  // null. It is put back on both ways out, so no pointer to a finished target stays behind.
  DrawingTarget* const previous = target_;
  target_ = &target;
  try {
    target.BeginPlayback();
    PlayRecords();
  } catch (...) {
    target_ = previous;
    throw;
  }
  target_ = previous;
}

void WmfPlayer::PlayRecords() {
  // header_ holds a reference to the member reader_, so assigning a new reader is enough to make
  // the header reads follow it.
  reader_ = Image.OpenReader();
  while (!reader_.AtEnd()) {
    // Tested before each record, so an error raised by one handler stops the pass ahead of the
    // next. The flag lives in the options and this loop does not clear it.
    if (Options.HadError && StopOnError) break;
    // Up to five stray bytes after the last record cannot hold a header and end the pass without
    // an error.
    if (reader_.Remaining() < static_cast<std::uint64_t>(WmfRecordHeader::kHeaderSize)) break;
    header_.Read();
    // A record below its own header or reaching past the data ends the pass quietly.
    if (!header_.IsWithinData()) break;
    record_ = header_.Record();
    // Starts as true so that a record whose handler throws before the assignment does not end the
    // pass.
    bool more = true;
    PlayRecordGuarded([&] { more = PlayRecord(); }, [&] { return DescribeRecord(); });
    if (!more) break;
    // The next record is found from the declared size, not from what the handler consumed, so
    // handlers may leave fields unread. IsWithinData has made that size at least 6 bytes, so the
    // loop moves forward on every turn.
    reader_.Seek(static_cast<std::uint64_t>(header_.NextPosition()));
  }
}

std::string WmfPlayer::DescribeRecord() const {
  // The prefix, four hex digits and the terminator take 7 bytes; the function is read as 16 bits,
  // so it never needs more digits.
  char function[8];
  std::snprintf(function, sizeof function, "0x%04X", static_cast<unsigned>(header_.Function()));
  return std::string("WMF record ") + function + " at offset " + std::to_string(header_.Start());
}

// An object that stands in for an unsupported style is reported but still added, because later
// records name objects by their index in the table.
void WmfPlayer::AddObject(std::shared_ptr<GdiObject> object) {
  if (object && object->StandsIn()) {
    Options.Report("A WMF object asks for a style that is not drawn exactly.");
    Options.HadError = true;
  }
  Dc().ObjectTable().Add(std::move(object));
}

// Only META_EOF ends the pass here; every other function, known or not, returns true. The reader
// is a reference to record_, so the text and bitmap handlers, which use Reader(), continue at the
// same position. Fields must be read in the order in which the record stores them.
bool WmfPlayer::PlayRecord() {
  ByteReader& r = record_;
  DeviceContext& dc = Dc();
  DrawingTarget& target = Target();
  switch (header_.Function()) {
    case META_EOF: return false;

    // State.
    case META_SAVEDC: target.Context().SaveState(); break;
    case META_RESTOREDC: target.Context().RestoreState(); break;
    case META_SETBKMODE: dc.BackgroundMode = r.I16LE(); break;
    case META_SETMAPMODE: dc.GetPageTransform().SetMapMode(r.I16LE()); break;
    case META_SETROP2: {
      const std::int32_t mode = r.U16LE();
      // The cached pens are dropped only when the mode really changes, so a repeated SETROP2 keeps
      // them.
      if (mode != dc.Rop2) {
        dc.Rop2 = mode;
        dc.ClearPenCache();
      }
      break;
    }
    case META_SETPOLYFILLMODE: dc.PolyFillMode = r.U16LE(); break;
    case META_SETTEXTCHAREXTRA: dc.CharacterExtra = r.I16LE(); break;
    case META_SETTEXTALIGN: dc.TextAlign = r.U16LE(); break;
    case META_SETBKCOLOR: dc.BackgroundColor = WmfFieldReader::ReadColorRef(r); break;
    case META_SETTEXTCOLOR: dc.TextColor = WmfFieldReader::ReadColorRef(r); break;
    case META_SETWINDOWORG: dc.GetPageTransform().SetWindowOrg(WmfFieldReader::ReadPoint(r)); break;
    case META_SETWINDOWEXT: {
      const SizeF extent = WmfFieldReader::ReadSize(r);
      dc.GetPageTransform().SetWindowExt(extent);
      // An extent of (0, 0) means that none has been kept yet. After (1000, 500), a later (200,
      // 200) still changes the page transform but leaves the measured size at 1000 by 500. An
      // unusable extent is passed over, so a later one can still become the first.
      const bool first = firstWindowExtent_.width == 0 && firstWindowExtent_.height == 0;
      if (first && PageTransform::IsUsableExtent(extent)) firstWindowExtent_ = extent;
      break;
    }
    case META_SETVIEWPORTORG: dc.GetPageTransform().SetViewportOrg(WmfFieldReader::ReadPoint(r)); break;
    case META_SETVIEWPORTEXT: dc.GetPageTransform().SetViewportExt(WmfFieldReader::ReadSize(r)); break;
    case META_OFFSETWINDOWORG: {
      const SizeF offset = WmfFieldReader::ReadSize(r);
      dc.GetPageTransform().OffsetWindowOrg({offset.width, offset.height});
      break;
    }
    case META_OFFSETVIEWPORTORG: {
      const SizeF offset = WmfFieldReader::ReadSize(r);
      dc.GetPageTransform().OffsetViewportOrg({offset.width, offset.height});
      break;
    }
    case META_SCALEWINDOWEXT: dc.GetPageTransform().ScaleWindowExt(WmfFieldReader::ReadExtentScale(r)); break;
    case META_SCALEVIEWPORTEXT: dc.GetPageTransform().ScaleViewportExt(WmfFieldReader::ReadExtentScale(r)); break;
    case META_MOVETO: dc.CurrentPosition = WmfFieldReader::ReadPoint(r); break;

    // Clipping.
    case META_OFFSETCLIPRGN: {
      const SizeF offset = WmfFieldReader::ReadSize(r);
      dc.OffsetClip({offset.width, offset.height});
      break;
    }
    case META_EXCLUDECLIPRECT: dc.ExcludeClipRect(WmfFieldReader::ReadRect(r)); break;
    case META_INTERSECTCLIPRECT: dc.IntersectClipRect(WmfFieldReader::ReadRect(r)); break;
    case META_SELECTCLIPREGION: SelectClipRegion(r.U16LE()); break;

    // Objects.
    case META_SELECTOBJECT: dc.SelectObject(r.U16LE()); break;
    case META_DELETEOBJECT: dc.ObjectTable().ClearSlot(r.U16LE()); break;
    case META_CREATEPENINDIRECT: AddObject(PenObject::ReadWmf(r)); break;
    case META_CREATEFONTINDIRECT: AddObject(FontObject::ReadWmf(r, target.Context().FontSource())); break;
    case META_CREATEBRUSHINDIRECT: AddObject(BrushRecords::ReadWmfBrushIndirect(r)); break;
    case META_CREATEPATTERNBRUSH:
      // The remaining bytes of the record are given as the length, which leaves out the header and
      // anything already read.
      AddObject(BrushRecords::ReadWmfPatternBrush(r, static_cast<std::int64_t>(r.Remaining())));
      break;
    case META_DIBCREATEPATTERNBRUSH:
      AddObject(BrushRecords::ReadWmfDibPatternBrush(r, static_cast<std::int64_t>(r.Remaining())));
      break;
    case META_CREATEREGION: AddObject(RegionObject::ReadWmf(r)); break;
    // The palette is not read; a pen holds its index so later objects get theirs.
    case META_CREATEPALETTE: AddObject(std::make_shared<PenObject>()); break;

    // Shapes.
    case META_LINETO: {
      const PointF point = WmfFieldReader::ReadPoint(r);
      // The target receives only the end point, so the current position must not move until the
      // line has been drawn.
      target.LineTo(point);
      dc.CurrentPosition = point;
      break;
    }
    case META_POLYGON: {
      // The count is unsigned, so it ranges from 0 to 65535 and is never negative.
      const std::int32_t n = r.U16LE();
      target.DrawPolygon(WmfFieldReader::ReadPoints(r, n));
      break;
    }
    case META_POLYLINE: {
      const std::int32_t n = r.U16LE();
      target.DrawPolyline(WmfFieldReader::ReadPoints(r, n));
      break;
    }
    case META_POLYPOLYGON: target.DrawPolyPolygon(WmfFieldReader::ReadPolyPolygon(r)); break;
    case META_RECTANGLE: target.DrawRectangle(WmfFieldReader::ReadRect(r)); break;
    case META_ROUNDRECT: {
      // Read into a local because the corner precedes the rectangle in the record, and C++ does
      // not fix the order in which call arguments are evaluated.
      const SizeF corner = WmfFieldReader::ReadSize(r);
      target.DrawRoundRect(WmfFieldReader::ReadRect(r), corner);
      break;
    }
    case META_ELLIPSE: target.DrawEllipse(WmfFieldReader::ReadRect(r)); break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
      // The second point comes first in the record.
      const PointF second = WmfFieldReader::ReadPoint(r);
      const PointF first = WmfFieldReader::ReadPoint(r);
      const RectangleF rect = WmfFieldReader::ReadRect(r);
      if (header_.Function() == META_ARC) {
        target.DrawArc(rect, first, second);
      } else if (header_.Function() == META_PIE) {
        target.DrawPie(rect, first, second);
      } else {
        target.DrawChord(rect, first, second);
      }
      break;
    }
    case META_SETPIXEL: {
      // The colour precedes the point in the record, so it too is read in a statement of its own.
      const imaging::ColorRef color = WmfFieldReader::ReadColorRef(r);
      target.SetPixel(WmfFieldReader::ReadPoint(r), color->Value());
      break;
    }

    // Regions.
    case META_FILLREGION: {
      const std::int32_t region = r.U16LE();
      const std::int32_t brush = r.U16LE();
      target.DrawRegion(RegionAt(region), nullptr, dc.BrushOfObject(brush));
      break;
    }
    case META_FRAMEREGION: {
      const std::int32_t region = r.U16LE();
      const std::int32_t brushIndex = r.U16LE();
      r.I16LE();  // Height: the frame is as wide as Width in both directions
      const std::int32_t width = r.I16LE();
      const RegionObject& object = RegionAt(region);
      // A null brush frames nothing.
      if (std::shared_ptr<imaging::Brush> brush = dc.BrushOfObject(brushIndex)) {
        target.DrawRegion(object, std::make_shared<imaging::Pen>(std::move(brush), static_cast<float>(width)), nullptr);
      }
      break;
    }
    case META_INVERTREGION: {
      // Outlined in black: inverting what is drawn is not modelled.
      const RegionObject& object = RegionAt(r.U16LE());
      auto black = std::make_shared<imaging::SolidBrush>(imaging::ArgbColor::Black());
      target.DrawRegion(object, std::make_shared<imaging::Pen>(std::move(black), 1.0f), nullptr);
      break;
    }
    // FILLREGION names its brush by object index; this record has only the region and uses the
    // brush of the device context.
    case META_PAINTREGION: target.DrawRegion(RegionAt(r.U16LE()), nullptr, dc.GetBrush()); break;

    // Text and bitmaps.
    case META_TEXTOUT: TextOut(); break;
    case META_EXTTEXTOUT: ExtTextOut(); break;
    case META_PATBLT: PatBlt(); break;
    case META_DIBBITBLT: DibBitBlt(); break;
    case META_DIBSTRETCHBLT: DibStretchBlt(); break;
    case META_STRETCHDIB: StretchDib(); break;

    // The escape data is skipped by the loop.
    case META_ESCAPE:
      r.U16LE();  // EscapeFunction
      r.U16LE();  // ByteCount
      break;

    // Known records without effect.
    case META_REALIZEPALETTE:
    case META_SETPALENTRIES:
    case META_SETRELABS:
    case META_SETSTRETCHBLTMODE:
    case META_RESIZEPALETTE:
    case META_SETLAYOUT:
    case META_SETTEXTJUSTIFICATION:
    case META_SETMAPPERFLAGS:
    case META_SELECTPALETTE:
    case META_FLOODFILL:
    case META_ANIMATEPALETTE:
    case META_EXTFLOODFILL:
    case META_SETDIBTODEV: break;

    // Every other function (META_BITBLT and META_STRETCHBLT with their device-dependent
    // bitmaps among them) has no effect either.
    default: break;
  }
  return true;
}

// The local shared pointer ends with the call, so the reference is good only while the object
// table keeps the object; use it before the slot is cleared or replaced. Either exception, thrown
// from a handler, is caught by the record guard and costs only that record.
const RegionObject& WmfPlayer::RegionAt(std::int32_t index) {
  const std::shared_ptr<GdiObject> object = Dc().ObjectTable().Get(index);
  if (!object) throw InvalidOperationException("The region record names no region object.");
  if (object->Kind() != kGdiRegion) throw InvalidCastException("The object of the region record is not a region.");
  return static_cast<const RegionObject&>(*object);
}

void WmfPlayer::SelectClipRegion(std::int32_t index) {
  const std::shared_ptr<GdiObject> object = Dc().ObjectTable().Get(index);
  // Unlike RegionAt, a missing object or one of another kind is no error here: the clip stays as
  // it was.
  if (!object || object->Kind() != kGdiRegion) return;
  const auto& region = static_cast<const RegionObject&>(*object);
  // The rectangles are taken as they are, without the page transform.
  auto united = std::make_unique<imaging::Region>();
  united->Reset();
  // One union of all rectangles: one at a time costs a pass over everything so far.
  if (!united->UnionRects(region.rectangles)) {
    // Past the render's budget the clip is the region's bounds, not nothing.
    united = std::make_unique<imaging::Region>(region.bounds);
  }
  // The region replaces the earlier clip rather than narrowing it, so a clip path goes too. The
  // notification comes last, when both parts have their new state.
  ClipState& clip = Dc().ClipState;
  clip.SetClipRegion(std::move(united));
  clip.DropClipPath();
  clip.NotifyClipChanged();
}

}  // namespace torvi::metafile
