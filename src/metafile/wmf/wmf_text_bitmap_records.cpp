// The WMF player's text records (TEXTOUT, EXTTEXTOUT) and bitmap records (PATBLT,
// DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB).

#include <algorithm>
#include <string>

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "imaging/image/dib_header.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/dib_bounds.h"
#include "metafile/gdi/gdi_codes.h"
#include "metafile/playback/device_context.h"
#include "metafile/wmf/wmf_player.h"

namespace torvi::metafile {

namespace {

// The record sizes of the blits without a bitmap.
constexpr std::int64_t kBitBltWithoutBitmap = 24;
// Both sizes count the 6-byte header. A DIBBITBLT without a bitmap has 4 bytes of raster
// operation, 4 of source position, 2 reserved and 8 of destination, 24 in all; DIBSTRETCHBLT adds
// a source width and height for 28.
constexpr std::int64_t kStretchBltWithoutBitmap = 28;

// The table of a 1-bit DIB: two four-byte entries.
constexpr std::int32_t kMonochromeTableBytes = 8;

}  // namespace

void WmfPlayer::TextOut() {
  ByteReader& r = Reader();
  DeviceContext& dc = Dc();
  const std::int32_t n = r.U16LE();
  const std::u16string text = dc.SelectedFont->Decoder()->Decode(r.ReadBytes(static_cast<std::uint64_t>(n)));
  // The string is padded to a whole 16-bit word: with 5 bytes of text the reference point starts
  // after the sixth.
  if (n % 2 != 0) r.Skip(1);
  const PointF reference = WmfFieldReader::ReadPoint(r);
  Target().DrawText(reference, text, nullptr, 1, static_cast<float>(dc.SignX()), static_cast<float>(dc.SignY()),
                    nullptr);
}

void WmfPlayer::ExtTextOut() {
  ByteReader& r = Reader();
  DeviceContext& dc = Dc();
  const PointF reference = WmfFieldReader::ReadPoint(r);
  const std::int32_t n = r.U16LE();
  const std::int32_t options = r.I16LE();
  RectangleF rect{0, 0, 0, 0};
  // The record holds this rectangle only when one of the two flags is set; reading it without them
  // would consume the first 8 bytes of the text.
  if ((options & (kEtoOpaque | kEtoClipped)) != 0) rect = WmfFieldReader::ReadRectLtrb(r);
  std::u16string text;
  if ((options & kEtoGlyphIndex) != 0) {
    text = GlyphIndicesToText(WmfFieldReader::ReadInt16Array(r, n));
  } else {
    text = dc.SelectedFont->Decoder()->Decode(r.ReadBytes(static_cast<std::uint64_t>(n)));
  }
  if (n % 2 != 0) r.Skip(1);
  const std::unique_ptr<PointList> advances = ReadAdvances(n, text, options);
  // The background goes first, or it would cover the text. The advances are already read by now,
  // so a failure while reading them leaves no lone rectangle behind.
  if ((options & kEtoOpaque) != 0) Target().FillOpaqueRectangle(rect);
  std::unique_ptr<imaging::VectorPath> clip;
  if ((options & kEtoClipped) != 0) clip = imaging::VectorPath::FromRectangle(rect);
  Target().DrawText(reference, text, advances.get(), 1, static_cast<float>(dc.SignX()), static_cast<float>(dc.SignY()),
                    clip.get());
}

std::unique_ptr<PointList> WmfPlayer::ReadAdvances(std::int32_t n, const std::u16string& text, std::int32_t options) {
  // An entry is one 16-bit dx, or a dx and dy pair with kEtoPdy. For n = 5 that is 10 or 20 bytes;
  // with fewer left the result is null, and the caller passes that on to DrawText.
  const std::int64_t entrySize = (options & kEtoPdy) != 0 ? 4 : 2;
  // Without a whole Dx array the text keeps its natural advances.
  if (static_cast<std::int64_t>(Reader().Remaining()) < entrySize * n) return nullptr;
  advanceEntriesLeft_ = n;
  auto advances = std::make_unique<PointList>();
  const std::shared_ptr<TextDecoder>& decoder = Dc().SelectedFont->Decoder();
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    // One advance is made per code point, not per UTF-16 unit: a surrogate pair moves the index by
    // two but adds a single point.
    const std::int32_t codePoint = CodePoints::ConvertAt(text, i);
    i += CodePoints::IsSurrogatePairAt(text, i) ? 2 : 1;
    // A double-byte character takes two Dx entries.
    const std::int32_t k = (options & kEtoGlyphIndex) != 0 ? 1 : decoder->ByteCount(codePoint);
    advances->Add(SumAdvanceEntries(options, k));
  }
  return advances;
}

PointF WmfPlayer::SumAdvanceEntries(std::int32_t options, std::int32_t k) {
  ByteReader& r = Reader();
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  for (std::int32_t i = 0; i < k; ++i) {
    // Entries the decoder counts beyond the record's array are not read from whatever
    // follows it: they add nothing.
    if (advanceEntriesLeft_ <= 0) break;
    --advanceEntriesLeft_;
    const std::int32_t x = r.I16LE();
    // For a character of two entries, 7 and 5, the advance is 12, or -12 with kEtoRtlReading. A dy
    // follows its dx in the record, so the two must be read in turn; its sign is turned as well,
    // and 3 and 2 sum to -5.
    dx += (options & kEtoRtlReading) != 0 ? -x : x;
    if ((options & kEtoPdy) != 0) dy -= r.I16LE();
  }
  return {static_cast<float>(dx), static_cast<float>(dy)};
}

std::u16string WmfPlayer::GlyphIndicesToText(const std::vector<std::int32_t>& indexes) {
  const MetafileSizedFont& font = Dc().GetFont();
  // Without a loaded font program there is no map to look glyphs up in, so the text is empty.
  if (!font.program || !font.program->program) return {};
  const fonts::CharToGlyphMap& map = font.program->program->charMap;
  std::u16string text;
  for (std::int32_t index : indexes) {
    const fonts::GlyphRecord* glyph = map.GlyphById(index);
    // A glyph the font does not have reads as a space.
    if (glyph == nullptr) glyph = map.GetGlyph(0x20);
    if (glyph == nullptr) glyph = &map.GetDefaultGlyph();
    // The glyph is turned back into a character so that indexes can take the same path as decoded
    // text. An unusable code becomes a NUL instead of being dropped: each index still yields one
    // character, and ReadAdvances gives each character one Dx entry.
    const std::int32_t codePoint = glyph->GetFirstChar();
    text += codePoint >= 0 && codePoint <= 0x10FFFF ? CodePoints::ToString(codePoint) : std::u16string(1, u'\0');
  }
  return text;
}

void WmfPlayer::PatBlt() {
  ByteReader& r = Reader();
  r.U32LE();  // every raster operation fills with the current brush
  Target().FillRectangle(WmfFieldReader::ReadBlitRect(r));
}

void WmfPlayer::DibBitBlt() {
  ByteReader& r = Reader();
  // The total size alone tells whether a bitmap follows. The form without one has a reserved word
  // before the destination, which would otherwise be read two bytes too early.
  const bool hasBitmap = Header().Size() != kBitBltWithoutBitmap;
  const auto rop = static_cast<std::int32_t>(r.U32LE());
  const float ySource = r.U16LE();
  const float xSource = r.U16LE();
  if (!hasBitmap) r.Skip(2);  // Reserved
  const RectangleF destination = WmfFieldReader::ReadBlitRect(r);
  // The record gives only a source position; the copy is not scaled, so the source takes its size
  // from the destination.
  Blit(rop, {xSource, ySource, destination.width, destination.height}, destination, hasBitmap);
}

void WmfPlayer::DibStretchBlt() {
  ByteReader& r = Reader();
  const bool hasBitmap = Header().Size() != kStretchBltWithoutBitmap;
  const auto rop = static_cast<std::int32_t>(r.U32LE());
  const RectangleF source = WmfFieldReader::ReadBlitRect(r);
  if (!hasBitmap) r.Skip(2);  // Reserved
  const RectangleF destination = WmfFieldReader::ReadBlitRect(r);
  Blit(rop, source, destination, hasBitmap);
}

void WmfPlayer::StretchDib() {
  ByteReader& r = Reader();
  const auto rop = static_cast<std::int32_t>(r.U32LE());
  r.U16LE();  // ColorUsage
  const RectangleF source = WmfFieldReader::ReadBlitRect(r);
  const RectangleF destination = WmfFieldReader::ReadBlitRect(r);
  Blit(rop, source, destination, true);
}

// Callers must have read all the fixed fields first, because whatever is left of the record counts
// as the DIB. Operations that only fill, or do nothing, leave those bytes unread.
void WmfPlayer::Blit(std::int32_t rop, RectangleF source, RectangleF destination, bool hasBitmap) {
  // The DIB fills the rest of the record.
  const std::int64_t dibLength = static_cast<std::int64_t>(Reader().Remaining());
  switch (rop) {
    case kPatCopy: Target().FillRectangle(destination); break;
    case kSrcCopy:
      if (hasBitmap) {
        Target().DrawImage(source, destination, ReadBlitBitmap(dibLength));
      } else {
        ReportUnsupportedRop(rop);
      }
      break;
    case kSrcErase:
    case kSrcInvert:
    case kSrcAnd:
    case kMergePaint:
    case kSrcPaint:
      if (!hasBitmap) {
        ReportUnsupportedRop(rop);
      } else if (EmulateRasterOps) {
        Target().DrawImageRop(source, destination, ReadBlitBitmap(dibLength), rop);
      } else {
        // Without emulation the bitmap is drawn as a plain copy and the difference is reported,
        // whereas the emulated path above reports nothing.
        Target().DrawImage(source, destination, ReadBlitBitmap(dibLength));
        ReportUnsupportedRop(rop);
      }
      break;
    case kPatInvert:
    case kDestAndPattern:
      // Drawn as a plain fill with the current brush, which is only an approximation, hence the
      // report.
      Target().FillRectangle(destination);
      ReportUnsupportedRop(rop);
      break;
    case kDestination: break;
    default: ReportUnsupportedRop(rop); break;
  }
}

std::vector<std::uint8_t> WmfPlayer::ReadBlitBitmap(std::int64_t dibLength) {
  ByteReader& r = Reader();
  // A negative length (the fixed fields ran past the record) or one past the data is a
  // bad record; the DIB is read from its own bytes only.
  CheckDibLengths(r, 0, dibLength);
  // The DIB gets a reader of its own over the same bytes, so r stays here until it is moved past
  // the whole DIB at the end.
  const std::uint64_t start = r.Position();
  ByteReader dib = r.Slice(start, static_cast<std::uint64_t>(dibLength));
  const imaging::DibHeader header = imaging::DibHeader::Read(dib);
  // More pixels than any image may have is refused before anything is made of them.
  header.ExpectedBitsSize();
  std::vector<std::uint8_t> image;
  // Such a bitmap takes its two colours from the device context. A core header is left out because
  // its table has three-byte entries, not the four-byte ones read here.
  if (header.bitCount == 1 && !header.coreHeader && header.PaletteSize() == kMonochromeTableBytes) {
    DeviceContext& dc = Dc();
    const imaging::ColorRef first = WmfFieldReader::ReadColorRef(dib);
    const imaging::ColorRef second = WmfFieldReader::ReadColorRef(dib);
    const imaging::ColorRef text = dc.TextColor;
    const imaging::ColorRef background = dc.GetBackgroundColor();
    // The bitmap's own table only decides which index is the darker one, and that index gets the
    // text colour. With red text on yellow, a table of black and white becomes red and yellow, and
    // one of white and black becomes yellow and red.
    const bool firstDarker = BrushRecords::IsDarker(*first, *second);
    const std::uint32_t palette[2] = {firstDarker ? text->Value() : background->Value(),
                                      firstDarker ? background->Value() : text->Value()};
    // Reading the two entries has moved the reader past the table, so only the pixel bits remain.
    const auto bitsLength = static_cast<std::int64_t>(dib.Remaining());
    image = header.ToBmpFile(imaging::DibFiles::PaletteToBytes(palette), dib, bitsLength);
  } else {
    // Reading the header has moved the reader, and the packed form is read from its header on.
    dib.Seek(0);
    image = imaging::DibFiles::ReadPackedDibAsBmp(dib, dibLength);
  }
  r.Seek(start + static_cast<std::uint64_t>(dibLength));
  return image;
}

// This draws nothing and does not throw: the record counts as played, but with StopOnError the
// flag ends the pass before the next one. The code is printed unsigned, so one with its top bit
// set does not appear negative.
void WmfPlayer::ReportUnsupportedRop(std::int32_t rop) {
  Options.Report("A WMF bitmap record uses a raster operation that is not drawn exactly.",
                 std::to_string(static_cast<std::uint32_t>(rop)).c_str());
  Options.HadError = true;
}

}  // namespace torvi::metafile
