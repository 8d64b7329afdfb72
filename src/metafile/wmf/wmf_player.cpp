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

// Record functions.
enum : std::int32_t {
  kEof = 0x0000,
  kRealizePalette = 0x0035,
  kSetPalEntries = 0x0037,
  kCreatePalette = 0x00F7,
  kSaveDc = 0x001E,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kSetRelAbs = 0x0105,
  kSetPolyFillMode = 0x0106,
  kSetStretchBltMode = 0x0107,
  kSetTextCharExtra = 0x0108,
  kRestoreDc = 0x0127,
  kInvertRegion = 0x012A,
  kPaintRegion = 0x012B,
  kSelectClipRegion = 0x012C,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kResizePalette = 0x0139,
  kSetLayout = 0x0149,
  kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetTextJustification = 0x020A,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D,
  kSetViewportExt = 0x020E,
  kOffsetWindowOrg = 0x020F,
  kOffsetViewportOrg = 0x0211,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kOffsetClipRgn = 0x0220,
  kFillRegion = 0x0228,
  kSetMapperFlags = 0x0231,
  kSelectPalette = 0x0234,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kScaleWindowExt = 0x0410,
  kScaleViewportExt = 0x0412,
  kExcludeClipRect = 0x0415,
  kIntersectClipRect = 0x0416,
  kEllipse = 0x0418,
  kFloodFill = 0x0419,
  kRectangle = 0x041B,
  kSetPixel = 0x041F,
  kFrameRegion = 0x0429,
  kAnimatePalette = 0x0436,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kExtFloodFill = 0x0548,
  kRoundRect = 0x061C,
  kPatBlt = 0x061D,
  kEscape = 0x0626,
  kCreateRegion = 0x06FF,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
  kDibBitBlt = 0x0940,
  kExtTextOut = 0x0A32,
  kDibStretchBlt = 0x0B41,
  kSetDibToDev = 0x0D33,
  kStretchDib = 0x0F43,
};

// A context for one pass over the image: WMF semantics, the render's font source.
std::unique_ptr<PlaybackContext> NewContext(const MetafileImage& image, const RenderOptions& options) {
  return std::make_unique<PlaybackContext>(image, false, options.FontSource);
}

// The target field is cleared and the context disposed however the pass ends.
class PassScope {
 public:
  PassScope(DrawingTarget*& field, DrawingTarget& target) : field_(field), target_(target) { field_ = &target; }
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
  MetafileImage::SetWmfBoundsMeasure(&MeasureWmfBounds);
  return true;
}();
}  // namespace

WmfPlayer::WmfPlayer(RenderOptions& options, const MetafileImage& image) : MetafilePlayer(options, image) {}

DrawingTarget& WmfPlayer::Target() {
  if (target_ == nullptr) throw InvalidOperationException("The WMF player has no drawing target outside a pass.");
  return *target_;
}

DeviceContext& WmfPlayer::Dc() { return Target().Context().GetDeviceContext(); }

std::unique_ptr<imaging::GroupElement> WmfPlayer::Play() {
  SkiaDrawingTarget target(NewContext(Image, Options));
  PassScope scope(target_, target);
  PlayOnto(target);
  if (target.Context().ElementsRefused()) Options.HadError = true;
  // The target ends here: its tree is handed over rather than copied.
  return target.Context().TreeBuilder().TakeRoot();
}

RectangleF WmfPlayer::MeasureBounds() {
  BoundsDrawingTarget target(NewContext(Image, Options));
  PassScope scope(target_, target);
  PlayOnto(target);
  if (firstWindowExtent_.width != 0 || firstWindowExtent_.height != 0) {
    return {0, 0, std::fabs(firstWindowExtent_.width), std::fabs(firstWindowExtent_.height)};
  }
  return {target.left, target.top, target.right - target.left, target.bottom - target.top};
}

void WmfPlayer::PlayOnto(DrawingTarget& target) {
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
  reader_ = Image.OpenReader();
  while (!reader_.AtEnd()) {
    if (Options.HadError && StopOnError) break;
    if (reader_.Remaining() < static_cast<std::uint64_t>(WmfRecordHeader::kHeaderSize)) break;
    header_.Read();
    // A record below its own header or reaching past the data ends the pass quietly.
    if (!header_.IsWithinData()) break;
    try {
      if (!PlayRecord()) break;
    } catch (const Exception& error) {
      // A record whose own fields are bad costs that record alone: what was drawn
      // stays and the next record plays.
      Options.NoteFailedRecord(DescribeRecord() + ": " + error.Message());
    } catch (const std::exception& error) {
      // Out of memory and the like end the pass, naming where.
      throw InvalidOperationException(DescribeRecord() + ": " + error.what());
    }
    reader_.Seek(static_cast<std::uint64_t>(header_.NextPosition()));
  }
}

std::string WmfPlayer::DescribeRecord() const {
  char function[8];
  std::snprintf(function, sizeof function, "0x%04X", static_cast<unsigned>(header_.Function()));
  return std::string("WMF record ") + function + " at offset " + std::to_string(header_.Start());
}

void WmfPlayer::AddObject(std::shared_ptr<GdiObject> object) {
  if (object && object->StandsIn()) {
    Options.Report("A WMF object asks for a style that is not drawn exactly.");
    Options.HadError = true;
  }
  Dc().ObjectTable().Add(std::move(object));
}

bool WmfPlayer::PlayRecord() {
  ByteReader& r = reader_;
  DeviceContext& dc = Dc();
  DrawingTarget& target = Target();
  switch (header_.Function()) {
    case kEof: return false;

    // State.
    case kSaveDc: target.Context().SaveState(); break;
    case kRestoreDc: target.Context().RestoreState(); break;
    case kSetBkMode: dc.backgroundMode = r.I16LE(); break;
    case kSetMapMode: dc.GetPageTransform().SetMapMode(r.I16LE()); break;
    case kSetRop2: {
      const std::int32_t mode = r.U16LE();
      if (mode != dc.rop2) {
        dc.rop2 = mode;
        dc.ClearPenCache();
      }
      break;
    }
    case kSetPolyFillMode: dc.polyFillMode = r.U16LE(); break;
    case kSetTextCharExtra: dc.characterExtra = r.I16LE(); break;
    case kSetTextAlign: dc.textAlign = r.U16LE(); break;
    case kSetBkColor: dc.backgroundColor = WmfFieldReader::ReadColorRef(r); break;
    case kSetTextColor: dc.textColor = WmfFieldReader::ReadColorRef(r); break;
    case kSetWindowOrg: dc.GetPageTransform().SetWindowOrg(WmfFieldReader::ReadPoint(r)); break;
    case kSetWindowExt: {
      const SizeF extent = WmfFieldReader::ReadSize(r);
      dc.GetPageTransform().SetWindowExt(extent);
      const bool first = firstWindowExtent_.width == 0 && firstWindowExtent_.height == 0;
      if (first && PageTransform::IsUsableExtent(extent)) firstWindowExtent_ = extent;
      break;
    }
    case kSetViewportOrg: dc.GetPageTransform().SetViewportOrg(WmfFieldReader::ReadPoint(r)); break;
    case kSetViewportExt: dc.GetPageTransform().SetViewportExt(WmfFieldReader::ReadSize(r)); break;
    case kOffsetWindowOrg: {
      const SizeF offset = WmfFieldReader::ReadSize(r);
      dc.GetPageTransform().OffsetWindowOrg({offset.width, offset.height});
      break;
    }
    case kOffsetViewportOrg: {
      const SizeF offset = WmfFieldReader::ReadSize(r);
      dc.GetPageTransform().OffsetViewportOrg({offset.width, offset.height});
      break;
    }
    case kScaleWindowExt: dc.GetPageTransform().ScaleWindowExt(WmfFieldReader::ReadExtentScale(r)); break;
    case kScaleViewportExt: dc.GetPageTransform().ScaleViewportExt(WmfFieldReader::ReadExtentScale(r)); break;
    case kMoveTo: dc.currentPosition = WmfFieldReader::ReadPoint(r); break;

    // Clipping.
    case kOffsetClipRgn: {
      const SizeF offset = WmfFieldReader::ReadSize(r);
      dc.OffsetClip({offset.width, offset.height});
      break;
    }
    case kExcludeClipRect: dc.ExcludeClipRect(WmfFieldReader::ReadRect(r)); break;
    case kIntersectClipRect: dc.IntersectClipRect(WmfFieldReader::ReadRect(r)); break;
    case kSelectClipRegion: SelectClipRegion(r.U16LE()); break;

    // Objects.
    case kSelectObject: dc.SelectObject(r.U16LE()); break;
    case kDeleteObject: dc.ObjectTable().ClearSlot(r.U16LE()); break;
    case kCreatePenIndirect: AddObject(PenObject::ReadWmf(r)); break;
    case kCreateFontIndirect: AddObject(FontObject::ReadWmf(r, target.Context().FontSource())); break;
    case kCreateBrushIndirect: AddObject(BrushRecords::ReadWmfBrushIndirect(r)); break;
    case kCreatePatternBrush: AddObject(BrushRecords::ReadWmfPatternBrush(r, header_.BytesLeft())); break;
    case 0x0142:  // META_DIBCREATEPATTERNBRUSH
      AddObject(BrushRecords::ReadWmfDibPatternBrush(r, header_.Size() - WmfRecordHeader::kHeaderSize));
      break;
    case kCreateRegion: AddObject(RegionObject::ReadWmf(r)); break;
    // The palette is not read; a pen holds its index so later objects get theirs.
    case kCreatePalette: AddObject(std::make_shared<PenObject>()); break;

    // Shapes.
    case kLineTo: {
      const PointF point = WmfFieldReader::ReadPoint(r);
      target.LineTo(point);
      dc.currentPosition = point;
      break;
    }
    case kPolygon: {
      const std::int32_t n = r.U16LE();
      target.DrawPolygon(WmfFieldReader::ReadPoints(r, n));
      break;
    }
    case kPolyline: {
      const std::int32_t n = r.U16LE();
      target.DrawPolyline(WmfFieldReader::ReadPoints(r, n));
      break;
    }
    case kPolyPolygon: target.DrawPolyPolygon(WmfFieldReader::ReadPolyPolygon(r)); break;
    case kRectangle: target.DrawRectangle(WmfFieldReader::ReadRect(r)); break;
    case kRoundRect: {
      const SizeF corner = WmfFieldReader::ReadSize(r);
      target.DrawRoundRect(WmfFieldReader::ReadRect(r), corner);
      break;
    }
    case kEllipse: target.DrawEllipse(WmfFieldReader::ReadRect(r)); break;
    case kArc:
    case kPie:
    case kChord: {
      // The second point comes first in the record.
      const PointF second = WmfFieldReader::ReadPoint(r);
      const PointF first = WmfFieldReader::ReadPoint(r);
      const RectangleF rect = WmfFieldReader::ReadRect(r);
      if (header_.Function() == kArc) {
        target.DrawArc(rect, first, second);
      } else if (header_.Function() == kPie) {
        target.DrawPie(rect, first, second);
      } else {
        target.DrawChord(rect, first, second);
      }
      break;
    }
    case kSetPixel: {
      const imaging::ColorRef color = WmfFieldReader::ReadColorRef(r);
      target.SetPixel(WmfFieldReader::ReadPoint(r), color->Value());
      break;
    }

    // Regions.
    case kFillRegion: {
      const std::int32_t region = r.U16LE();
      const std::int32_t brush = r.U16LE();
      target.DrawRegion(RegionAt(region), nullptr, dc.BrushOfObject(brush));
      break;
    }
    case kFrameRegion: {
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
    case kInvertRegion: {
      // Outlined in black: inverting what is drawn is not modelled.
      const RegionObject& object = RegionAt(r.U16LE());
      auto black = std::make_shared<imaging::SolidBrush>(imaging::ArgbColor::Black());
      target.DrawRegion(object, std::make_shared<imaging::Pen>(std::move(black), 1.0f), nullptr);
      break;
    }
    case kPaintRegion: target.DrawRegion(RegionAt(r.U16LE()), nullptr, dc.GetBrush()); break;

    // Text and bitmaps.
    case kTextOut: TextOut(); break;
    case kExtTextOut: ExtTextOut(); break;
    case kPatBlt: PatBlt(); break;
    case kDibBitBlt: DibBitBlt(); break;
    case kDibStretchBlt: DibStretchBlt(); break;
    case kStretchDib: StretchDib(); break;

    // The escape data is skipped by the loop.
    case kEscape:
      r.U16LE();  // EscapeFunction
      r.U16LE();  // ByteCount
      break;

    // Known records without effect.
    case kRealizePalette:
    case kSetPalEntries:
    case kSetRelAbs:
    case kSetStretchBltMode:
    case kResizePalette:
    case kSetLayout:
    case kSetTextJustification:
    case kSetMapperFlags:
    case kSelectPalette:
    case kFloodFill:
    case kAnimatePalette:
    case kExtFloodFill:
    case kSetDibToDev: break;

    // Every other function (META_BITBLT and META_STRETCHBLT with their device-dependent
    // bitmaps among them) has no effect either.
    default: break;
  }
  return true;
}

const RegionObject& WmfPlayer::RegionAt(std::int32_t index) {
  const std::shared_ptr<GdiObject> object = Dc().ObjectTable().Get(index);
  if (!object) throw InvalidOperationException("The region record names no region object.");
  if (object->Kind() != kGdiRegion) throw InvalidCastException("The object of the region record is not a region.");
  return static_cast<const RegionObject&>(*object);
}

void WmfPlayer::SelectClipRegion(std::int32_t index) {
  const std::shared_ptr<GdiObject> object = Dc().ObjectTable().Get(index);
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
  ClipState& clip = Dc().clipState;
  clip.SetClipRegion(std::move(united));
  clip.DropClipPath();
  clip.NotifyClipChanged();
}

}  // namespace torvi::metafile
