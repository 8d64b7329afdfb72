/*
 * Turns the three pen-creating records into a pen object, and that object into a drawing-model pen
 * on demand. Each reader takes the fields in record order, keeps the style word whole, and ends
 * with ApplyNullStyle, which can override the brush kind chosen before it. CreatePen later picks a
 * brush from that kind, then reads dash, end cap and join out of the style word, so bad cap or
 * join bits go unnoticed until that point.
 */
#include "metafile/gdi/pen_object.h"

#include "foundation/errors.h"
#include "imaging/drawing/brush.h"
#include "imaging/image/dib_header.h"
#include "metafile/gdi/dib_bounds.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/wmf_field_reader.h"

namespace torvi::metafile {

using imaging::ArgbColor;

namespace {
constexpr std::int32_t kBrushSolid = 0;
constexpr std::int32_t kBrushHatched = 2;
constexpr std::int32_t kBrushDibPatternPt = 6;
}  // namespace

void PenObject::ApplyNullStyle() {
  // Only the low four bits count, so 0x00010005 makes a null pen just as 5 does. This has to run
  // after the brush kind is set, or a hatched or patterned pen with the null style would still
  // draw.
  if ((style & 0x0F) == kStyleNull) brushKind = kNullPen;
}

std::shared_ptr<PenObject> PenObject::ReadWmf(ByteReader& reader) {
  auto pen = std::make_shared<PenObject>();
  pen->style = reader.I16LE();
  const std::int16_t width = reader.I16LE();
  pen->width = PenWidthOf(width);
  // Tested on the raw width, because PenWidthOf has already turned 0 and negative values into 1.
  pen->cosmetic = width <= 0;
  reader.I16LE();  // Width.y
  pen->color = ReadColorRef(reader);
  pen->ApplyNullStyle();
  return pen;
}

std::shared_ptr<PenObject> PenObject::ReadEmf(ByteReader& reader) {
  auto pen = std::make_shared<PenObject>();
  pen->SetIndex(reader.I32LE());
  pen->style = reader.I32LE();
  const std::int32_t width = reader.I32LE();
  pen->width = PenWidthOf(width);
  pen->cosmetic = width <= 0;
  reader.I32LE();  // Width.y
  pen->color = EmfFieldReader::ReadRgbColor(reader);
  pen->ApplyNullStyle();
  return pen;
}

std::shared_ptr<PenObject> PenObject::ReadEmfExtended(ByteReader& reader) {
  auto pen = std::make_shared<PenObject>();
  // A copy of the reader as it stood before the first field. The DIB offsets count from the
  // record's start, which can no longer be told from the reader once the fields are consumed.
  const ByteReader atParameters = reader;
  pen->SetIndex(reader.I32LE());
  const std::uint32_t offBmi = reader.U32LE();
  const std::int32_t cbBmi = reader.I32LE();
  const std::uint32_t offBits = reader.U32LE();
  const std::int32_t cbBits = reader.I32LE();
  pen->style = reader.I32LE();
  pen->width = PenWidthOf(reader.I32LE());
  // GDI makes no cosmetic pen wider than one unit.
  pen->cosmetic = (pen->style & kTypeMask) != kTypeGeometric && pen->width <= 1;
  const std::int32_t brushStyle = reader.I32LE();
  const imaging::ColorRef color = EmfFieldReader::ReadRgbColor(reader);
  // The colour is read in every case to keep the reader in step, but other brush styles leave the
  // pen at its default black.
  if (brushStyle == kBrushSolid || brushStyle == kBrushHatched) pen->color = color;
  pen->hatch = reader.I32LE();
  const std::int32_t entryCount = reader.I32LE();
  pen->styleEntries = EmfFieldReader::ReadInt32Array(reader, entryCount);
  // Both 2 and 6 have this bit set. For 6 the block below replaces the kind with kPatternPen once
  // the DIB has been read.
  if ((brushStyle & 2) != 0) pen->brushKind = kHatchedPen;
  if (brushStyle == kBrushDibPatternPt) {
    // The DIB lies where offBmi and offBits put it, counted from the record's start, as
    // in every other bitmap record; producers place it right after the style entries.
    const EmfRecordExtent record = EmfRecordExtent::At(reader, EmfRecordStart(atParameters));
    // Keeps the distance from header to bits, passed on below, from going negative. With offBmi 56
    // and offBits 96 it is 40.
    if (offBits < offBmi) throw ArgumentException("The bits of the pen's pattern lie before its header.");
    record.SeekTo(reader, offBits, 0, cbBits);
    // This seek comes last because the header check and the DIB read both start at the header.
    record.SeekTo(reader, offBmi, cbBmi, 0);
    CheckPatternHeader(reader);
    pen->pattern = std::make_shared<const Bytes>(
        imaging::DibFiles::ReadDibAsBmp(reader, std::int64_t{offBits} - std::int64_t{offBmi}, cbBits));
    pen->brushKind = kPatternPen;
  }
  pen->ApplyNullStyle();
  return pen;
}

std::vector<float> PenObject::ScaleDashEntries() const {
  std::vector<float> dashes;
  if (!styleEntries) return dashes;
  dashes.reserve(styleEntries->size());
  // The readers set width through PenWidthOf, so it is at least 1 and the division is defined.
  // Entries 6 and 3 on a pen 3 wide give 2 and 1.
  for (std::int32_t entry : *styleEntries) dashes.push_back(static_cast<float>(entry) / width);
  return dashes;
}

std::shared_ptr<imaging::Pen> PenObject::CreatePen(const imaging::ColorRef& backgroundColor) const {
  std::shared_ptr<imaging::Brush> brush;
  switch (brushKind) {
    // Returns before the style bits are looked at, so a null pen with undefined cap or join bits
    // raises no error.
    case kNullPen: return nullptr;
    case kHatchedPen:
      if (StandsIn()) {
        brush = std::make_shared<imaging::SolidBrush>(color);
      } else {
        brush = std::make_shared<imaging::HatchBrush>(hatch, color, backgroundColor);
      }
      break;
    case kPatternPen:
      brush = std::make_shared<imaging::TextureBrush>(pattern ? pattern : std::make_shared<const Bytes>(),
                                                      imaging::kWrapTile);
      break;
    default: brush = std::make_shared<imaging::SolidBrush>(color); break;
  }
  auto pen = std::make_shared<imaging::Pen>(std::move(brush), cosmetic ? 0.0f : width);
  ApplyDashStyle(*pen);
  ApplyEndCap(*pen);
  ApplyLineJoin(*pen);
  return pen;
}

void PenObject::ApplyDashStyle(imaging::Pen& pen) const {
  const std::int32_t dash = style & kStyleDashMask;
  // Values 0 to 4 go through unchanged, so the drawing model's dash numbers must stay equal to the
  // GDI ones.
  if (dash <= 4) {
    pen.SetDashStyle(dash);
  } else if (dash == kStyleUserStyle) {
    pen.SetDashStyle(imaging::kDashCustom);
    pen.SetDashPattern(std::make_shared<const imaging::FloatList>(ScaleDashEntries()));
  }
  // PS_INSIDEFRAME and PS_ALTERNATE draw with the pen's default dash.
}

void PenObject::ApplyEndCap(imaging::Pen& pen) const {
  std::int32_t cap;
  switch (style & kStyleEndCapMask) {
    case kStyleEndCapRound: cap = imaging::kLineCapRound; break;
    case kStyleEndCapSquare: cap = imaging::kLineCapSquare; break;
    case kStyleEndCapFlat: cap = imaging::kLineCapFlat; break;
    default: throw InvalidOperationException("The pen style has an unknown end cap.");
  }
  pen.startCap = cap;
  pen.endCap = cap;
}

void PenObject::ApplyLineJoin(imaging::Pen& pen) const {
  switch (style & kStyleJoinMask) {
    case kStyleJoinRound: pen.lineJoin = imaging::kJoinRound; break;
    case kStyleJoinBevel: pen.lineJoin = imaging::kJoinBevel; break;
    case kStyleJoinMiter: pen.lineJoin = imaging::kJoinMiter; break;
    default: throw InvalidOperationException("The pen style has an unknown line join.");
  }
}

}  // namespace torvi::metafile
