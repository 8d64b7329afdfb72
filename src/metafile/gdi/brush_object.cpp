/*
 * Turns WMF and EMF brush records into brush objects, and those objects into the fills a device
 * context paints with. The readers settle what the record alone decides: the style, a colour, or
 * the pattern bytes. What depends on the device context waits for CreateBrush, so one object can
 * give different fills over time. A two-colour pattern that must follow the text and background
 * colours gets a fixed palette when it is read, and the remap table made at fill time replaces
 * those palette colours. The EMF readers also store the record's index on the object; the WMF
 * records carry none.
 */
#include "metafile/gdi/brush_object.h"

#include "foundation/errors.h"
#include "imaging/image/dib_header.h"
#include "metafile/gdi/dib_bounds.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/wmf_field_reader.h"

namespace torvi::metafile {

using imaging::ArgbColor;
using imaging::ColorRef;

namespace {
constexpr std::int32_t kMonochromeTableBytes = 8;  // two four-byte entries

// Shared by the WMF and EMF indirect readers, so both formats map styles alike. It never returns
// null, which the EMF reader relies on when it sets the index on the result.
std::shared_ptr<BrushObject> BrushOfStyle(std::int32_t style, const ColorRef& color, std::int32_t hatch) {
  switch (style) {
    case BrushRecords::kSolid: return std::make_shared<SolidBrushObject>(color);
    case BrushRecords::kNull: return std::make_shared<NullBrushObject>();
    case BrushRecords::kHatched:
      // A style without a pattern fills with the hatch colour, as an unknown brush style
      // fills with a fixed one.
      if (!imaging::HatchBrush::IsKnownStyle(hatch)) return std::make_shared<SolidBrushObject>(color, true);
      return std::make_shared<HatchBrushObject>(hatch, color);
    // The pattern styles 3, 5 and 6 also end here and become solid black, since an indirect record
    // brings no bitmap.
    default: return std::make_shared<SolidBrushObject>(ArgbColor::Black());
  }
}

std::shared_ptr<const PatternBrushObject::Bytes> Share(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const PatternBrushObject::Bytes>(std::move(bytes));
}
}  // namespace

// The transparent branch does more than drop alpha: GetBackgroundColor would keep the device
// context's red, green and blue at alpha 0, while this gives white at alpha 0.
std::shared_ptr<imaging::Brush> HatchBrushObject::CreateBrush(const BrushSurroundings& dc) const {
  ColorRef background = dc.IsBackgroundOpaque() ? dc.GetBackgroundColor() : ArgbColor::TransparentWhite();
  return std::make_shared<imaging::HatchBrush>(hatchStyle_, color_, std::move(background));
}

// The transform is asked for on every call because the device context's mapping can change between
// fills. A singular mapping throws here, and the exception passes out through both CreateBrush
// overrides.
std::shared_ptr<imaging::TextureBrush> PatternBrushObject::CreateTexture(const BrushSurroundings& dc) const {
  auto brush = std::make_shared<imaging::TextureBrush>(pattern_, imaging::kWrapTile);
  brush->SetTransform(*dc.DeviceToPixelTransform());
  return brush;
}

std::shared_ptr<imaging::Brush> PatternBrushObject::CreateBrush(const BrushSurroundings& dc) const {
  return CreateTexture(dc);
}

// The remap matches exact ARGB values, so it depends on the pattern having pure black and white as
// its palette. With red text on an opaque blue background, black pattern pixels come out red and
// white ones blue. In transparent mode the background colour has alpha 0, so the white pixels let
// the picture show through.
std::shared_ptr<imaging::Brush> MonochromePatternBrushObject::CreateBrush(const BrushSurroundings& dc) const {
  auto brush = CreateTexture(dc);
  brush->SetRemapTable(std::make_shared<const imaging::ColorRemapTable>(imaging::ColorRemapTable{
      {ArgbColor::Black()->Value(), dc.GetTextColor()->Value()},
      {ArgbColor::White()->Value(), dc.GetBackgroundColor()->Value()},
  }));
  return brush;
}

// A plain channel sum, not perceived brightness: pure blue (255) counts as darker than the grey
// 100, 100, 100 (300). The comparison is strict, so two equal sums are not darker either way.
bool BrushRecords::IsDarker(const ArgbColor& a, const ArgbColor& b) {
  return a.Red() + a.Green() + a.Blue() < b.Red() + b.Green() + b.Blue();
}

// Keeps the order of the two table entries, because the pattern bits are indexes into it. Entries
// of 10, 10, 10 and 200, 0, 0 have sums 30 and 200 and give black, white; swapped, they give
// white, black. Equal sums also give white, black.
std::vector<std::uint32_t> BrushRecords::BlackWhitePalette(const ArgbColor& c1, const ArgbColor& c2) {
  const std::uint32_t black = ArgbColor::Black()->Value();
  const std::uint32_t white = ArgbColor::White()->Value();
  if (IsDarker(c1, c2)) return {black, white};
  return {white, black};
}

std::shared_ptr<BrushObject> BrushRecords::ReadWmfBrushIndirect(ByteReader& reader) {
  const std::int32_t style = reader.I16LE();
  const ColorRef color = ReadColorRef(reader);
  const std::int32_t hatch = reader.I16LE();
  return BrushOfStyle(style, color, hatch);
}

std::shared_ptr<BrushObject> BrushRecords::ReadEmfBrushIndirect(ByteReader& reader) {
  const std::int32_t index = reader.I32LE();
  const std::int32_t style = reader.I32LE();
  const ColorRef color = EmfFieldReader::ReadRgbColor(reader);
  const std::int32_t hatch = reader.I32LE();
  auto brush = BrushOfStyle(style, color, hatch);
  brush->SetIndex(index);
  return brush;
}

std::shared_ptr<BrushObject> BrushRecords::ReadWmfPatternBrush(ByteReader& reader, std::int64_t bytesLeft) {
  // Must come before the cast below, which would turn a negative length into a huge unsigned one.
  CheckDibLengths(reader, 0, bytesLeft);
  const auto bytes = reader.ReadBytes(static_cast<std::uint64_t>(bytesLeft));
  return std::make_shared<PatternBrushObject>(Share({bytes.begin(), bytes.end()}));
}

std::shared_ptr<BrushObject> BrushRecords::ReadWmfDibPatternBrush(ByteReader& reader, std::int64_t recordBytes) {
  const std::int32_t style = reader.I16LE();
  reader.I16LE();  // ColorUsage
  // The two 16-bit words just read take 4 bytes. A record shorter than that gives a negative
  // length, which the next check rejects.
  const std::int64_t dibLength = recordBytes - 4;
  CheckDibLengths(reader, 0, dibLength);
  const std::uint64_t dibStart = reader.Position();
  CheckPatternHeader(reader);
  const imaging::DibHeader header = imaging::DibHeader::Read(reader);
  // Other 1-bit DIBs, such as one of style 5, keep the colours of their own table and ignore the
  // text colour.
  if (style == kPattern && header.bitCount == 1 && header.PaletteSize() == kMonochromeTableBytes) {
    // A DIB table stores blue first and a COLORREF red first, but swapping red and blue leaves the
    // channel sum that picks the palette unchanged.
    const ColorRef c1 = ReadColorRef(reader);
    const ColorRef c2 = ReadColorRef(reader);
    const std::vector<std::uint32_t> palette = BlackWhitePalette(*c1, *c2);
    // Measured from the reader, so it covers the header and both table entries. For an 8 by 8
    // pattern with a 40-byte header, recordBytes is 84, dibLength 80 and headerBytes 48, which
    // leaves 32 bytes of bits: 8 rows of 4 bytes. If header and table outgrow the DIB, bitsLength
    // turns negative and the check throws.
    const auto headerBytes = static_cast<std::int64_t>(reader.Position() - dibStart);
    const std::int64_t bitsLength = dibLength - headerBytes;
    CheckDibLengths(reader, 0, bitsLength);
    return std::make_shared<MonochromePatternBrushObject>(
        Share(header.ToBmpFile(imaging::DibFiles::PaletteToBytes(palette), reader, bitsLength)));
  }
  // Reading the header moved the reader, and the packed DIB has to be read from its first byte.
  reader.Seek(dibStart);
  return std::make_shared<PatternBrushObject>(Share(imaging::DibFiles::ReadPackedDibAsBmp(reader, dibLength)));
}

namespace {
// The parameters that the two EMF pattern records share. Offsets are unsigned and count from the
// record start; lengths stay signed so that a negative one can be told apart and rejected.
struct EmfDibBrushFields {
  std::int32_t index = 0;
  std::uint32_t offBmi = 0;
  std::int32_t cbBmi = 0;
  std::uint32_t offBits = 0;
  std::int32_t cbBits = 0;
  EmfRecordExtent record;

  static EmfDibBrushFields Read(ByteReader& reader) {
    EmfDibBrushFields f;
    // Has to run before any field is read, since it takes the record start to be 8 bytes before
    // the reader's position.
    const std::uint64_t recordStart = EmfRecordStart(reader);
    f.index = reader.I32LE();
    reader.I32LE();  // Usage
    f.offBmi = reader.U32LE();
    f.cbBmi = reader.I32LE();
    f.offBits = reader.U32LE();
    f.cbBits = reader.I32LE();
    f.record = EmfRecordExtent::At(reader, recordStart);
    return f;
  }
};
}  // namespace

std::shared_ptr<BrushObject> BrushRecords::ReadEmfDibPatternBrush(ByteReader& reader) {
  const EmfDibBrushFields f = EmfDibBrushFields::Read(reader);
  f.record.SeekTo(reader, f.offBmi, f.cbBmi, f.cbBits);
  CheckPatternHeader(reader);
  auto brush = std::make_shared<PatternBrushObject>(Share(imaging::DibFiles::ReadDibAsBmp(reader, f.cbBmi, f.cbBits)));
  brush->SetIndex(f.index);
  return brush;
}

std::shared_ptr<BrushObject> BrushRecords::ReadEmfMonoBrush(ByteReader& reader) {
  const EmfDibBrushFields f = EmfDibBrushFields::Read(reader);
  // Zero lengths check just that the offset lies inside the record; the bits get their own check
  // below, once the header shows they are needed.
  f.record.SeekTo(reader, f.offBmi, 0, 0);
  const imaging::DibHeader header = imaging::DibHeader::Read(reader);
  std::shared_ptr<BrushObject> brush;
  if (header.bitCount == 1) {
    CheckPatternHeader(header);
    // ToBmpFile takes the bits from the reader's position, so the reader must stand at offBits by
    // then. The record's own colour table is not read; the fixed monochrome palette takes its
    // place.
    f.record.SeekTo(reader, f.offBits, 0, f.cbBits);
    const auto& monochrome = ArgbColor::MonochromePalette();
    const std::uint32_t palette[] = {monochrome[0]->Value(), monochrome[1]->Value()};
    brush = std::make_shared<MonochromePatternBrushObject>(
        Share(header.ToBmpFile(imaging::DibFiles::PaletteToBytes(palette), reader, f.cbBits)));
  } else {
    // Any other bit count gives plain white, and the bits are left unread.
    brush = std::make_shared<SolidBrushObject>(ArgbColor::White());
  }
  brush->SetIndex(f.index);
  return brush;
}

}  // namespace torvi::metafile
