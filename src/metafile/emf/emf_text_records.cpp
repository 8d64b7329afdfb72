// The EMF text records: EXTTEXTOUTA/W, POLYTEXTOUTA/W and SMALLTEXTOUT. Every offset
// and length a record gives is checked against the record before anything is read.

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "metafile/emf/emf_player.h"
#include "metafile/gdi/emf_field_reader.h"

namespace torvi::metafile {

namespace {

// The fixed part of one text entry: reference point 8, character count 4, string offset 4, options
// 4, rectangle 16, advance offset 4.
constexpr std::uint64_t kEmrTextBytes = 40;
// The first EmrText follows cStrings.
constexpr std::uint64_t kPolyTextFirstOffset = 40;

// Moves to offset from the record start after checking that length bytes from there
// lie inside the record.
void SeekInRecord(ByteReader& r, std::uint32_t offset, std::uint64_t length) {
  // Testing the offset first keeps the subtraction from wrapping, and no sum is formed that could
  // overflow. In a record of 100 bytes, offset 96 with length 8 fails because 8 is more than the 4
  // bytes left.
  if (offset > r.Size() || length > r.Size() - offset) ThrowEndOfStream();
  r.Seek(offset);
}

// A code of the font's map as text: a code below U+10000 stands as its unit, whatever
// it is.
void AppendCodePoint(std::u16string& text, std::int32_t code) {
  if (code > 0xFFFF && code <= 0x10FFFF) {
    text::AppendUtf16(text, static_cast<char32_t>(code));
  } else {
    text.push_back(static_cast<char16_t>(code));
  }
}

// The text reversed code point by code point; surrogate pairs stay in order.
std::u16string ReverseCodePoints(const std::u16string& text) {
  std::u16string reversed;
  reversed.reserve(text.size());
  for (std::size_t end = text.size(); end > 0;) {
    std::size_t start = end - 1;
    // Steps back over the high half as well, so a pair is copied as one piece. A lone surrogate
    // moves as a single unit.
    if (start > 0 && text::IsLowSurrogate(text[start]) && text::IsHighSurrogate(text[start - 1])) --start;
    reversed.append(text, start, end - start);
    end = start;
  }
  return reversed;
}

}  // namespace

std::u16string EmfPlayer::ReadText(ByteReader& r, std::int32_t chars, std::int32_t options, bool ansi) {
  if (chars < 0) throw OverflowException("The character count of the record is negative.");
  // Glyph indices win over both byte forms, so an ANSI record with this option still holds 16-bit
  // values.
  if ((options & kEtoGlyphIndex) != 0) return GlyphIndicesToText(EmfFieldReader::ReadInt16Array(r, chars));
  if (ansi || (options & kEtoSmallChars) != 0) {
    r.Require(static_cast<std::uint64_t>(chars));
    return EmfFieldReader::ReadAnsiString(r, chars);
  }
  r.RequireElements(static_cast<std::uint64_t>(chars), 2);
  return EmfFieldReader::ReadUtf16String(r, chars);
}

// Maps each index back to a character through the selected font, giving one code point per index
// so that advances still line up. Without a font, or with an empty character map, the text is
// empty and nothing but an opaque background is drawn.
std::u16string EmfPlayer::GlyphIndicesToText(const std::vector<std::int32_t>& glyphs) {
  std::u16string text;
  DeviceContext& dc = Dc();
  if (!dc.SelectedFont) return text;
  const ResolvedFontRef& font = dc.GetFont().program;
  if (!font || !font->program || font->program->charMap.GlyphCount() == 0) return text;
  const fonts::CharToGlyphMap& map = font->program->charMap;
  const fonts::GlyphRecord* space = map.GetGlyph(0x20);
  for (std::int32_t index : glyphs) {
    // The cast keeps the low 16 bits, so an index held as -1 looks up glyph 65535.
    const fonts::GlyphRecord* glyph = map.GlyphById(static_cast<std::uint16_t>(index));
    // An unknown glyph becomes a space instead of being left out, which would shift the later
    // characters against their advances.
    if (glyph == nullptr) glyph = space;
    AppendCodePoint(text, glyph != nullptr ? glyph->GetFirstChar() : 0x20);
  }
  return text;
}

void EmfPlayer::OutputText(PointF reference, std::u16string text, PointList* advances, std::int32_t options,
                           RectangleF rect, std::int32_t graphicsMode, float xScale, float yScale) {
  // An opaque rectangle is filled even without text: writers clear backgrounds so.
  if ((options & kEtoOpaque) != 0) Target.FillOpaqueRectangle(rect);
  if (text.empty()) return;
  if ((options & kEtoRtlReading) != 0) {
    text = ReverseCodePoints(text);
    // The advances hold one entry per code point, so they turn round with the text: "AB" with 10
    // and 7 becomes "BA" with 7 and 10.
    if (advances != nullptr) {
      std::vector<PointF> reversed(advances->Items().begin(), advances->Items().end());
      std::reverse(reversed.begin(), reversed.end());
      *advances = PointList(std::move(reversed));
    }
  }
  std::unique_ptr<imaging::VectorPath> clip;
  if ((options & kEtoClipped) != 0) clip = imaging::VectorPath::FromRectangle(rect);
  Target.DrawText(reference, text, advances, graphicsMode, xScale, yScale, clip.get());
}

void EmfPlayer::PlayEmrText(ByteReader& r, std::uint64_t textStart, bool ansi, std::int32_t graphicsMode, float xScale,
                            float yScale) {
  // textStart counts from the record start, as do the string and advance offsets read below.
  r.Seek(textStart);
  const Point referenceL = EmfFieldReader::ReadPointL(r);
  const PointF reference{static_cast<float>(referenceL.x), static_cast<float>(referenceL.y)};
  const std::int32_t chars = r.I32LE();
  const std::uint32_t offString = r.U32LE();
  const std::int32_t options = r.I32LE();
  const RectangleF rect = EmfFieldReader::ReadRectL(r);
  const std::uint32_t offDx = r.U32LE();
  if (chars < 0) throw OverflowException("The character count of the record is negative.");
  // An empty string still goes to OutputText for its opaque rectangle, and its offsets are not
  // checked because nothing is read through them.
  if (chars == 0) {
    OutputText(reference, {}, nullptr, options, rect, graphicsMode, xScale, yScale);
    return;
  }

  const bool glyphs = (options & kEtoGlyphIndex) != 0;
  const bool bytes = !glyphs && (ansi || (options & kEtoSmallChars) != 0);
  // The product is formed in 64 bits from a count already known not to be negative, so it cannot
  // overflow. Three UTF-16 characters need 6 bytes, three ANSI characters 3.
  SeekInRecord(r, offString, static_cast<std::uint64_t>(chars) * (bytes ? 1 : 2));
  std::u16string text = ReadText(r, chars, options, ansi);

  // One advance per code point; one above U+FFFF takes two entries, summed. A record
  // without an advance array (offset 0) leaves the spacing to the font.
  std::unique_ptr<PointList> advances;
  if (offDx != 0 && !text.empty()) {
    const bool pdy = (options & kEtoPdy) != 0;
    const std::uint64_t entryBytes = pdy ? 8 : 4;
    // Glyph strings have one entry per index, other strings one per UTF-16 unit. A single glyph
    // whose character lies above U+FFFF gives two units but has one entry, so text.size() would
    // ask for too many.
    const std::uint64_t entries = glyphs ? static_cast<std::uint64_t>(chars) : text.size();
    SeekInRecord(r, offDx, entries * entryBytes);
    advances = std::make_unique<PointList>();
    auto readEntry = [&]() {
      const float dx = static_cast<float>(r.I32LE());
      const float dy = pdy ? -static_cast<float>(r.I32LE()) : 0.0f;
      return PointF{dx, dy};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
      PointF advance = readEntry();
      if (text::IsHighSurrogate(text[i]) && i + 1 < text.size() && text::IsLowSurrogate(text[i + 1])) {
        ++i;
        // A pair made from a glyph index used up its only entry above; reading another would take
        // the next glyph's advance.
        if (!glyphs) {
          const PointF second = readEntry();
          advance = {advance.x + second.x, advance.y + second.y};
        }
      }
      advances->Add(advance);
    }
  }
  OutputText(reference, std::move(text), advances.get(), options, rect, graphicsMode, xScale, yScale);
}

void EmfPlayer::ExtTextOut(ByteReader& r, bool ansi) {
  EmfFieldReader::ReadRectL(r);  // Bounds
  const std::int32_t graphicsMode = r.I32LE();
  const float xScale = r.F32LE();
  const float yScale = r.F32LE();
  // The text entry follows the two scales directly, so its start is simply where the reader now
  // stands.
  PlayEmrText(r, r.Position(), ansi, graphicsMode, xScale, yScale);
}

void EmfPlayer::PolyTextOut(ByteReader& r, bool ansi) {
  EmfFieldReader::ReadRectL(r);  // Bounds
  const std::int32_t graphicsMode = r.I32LE();
  const float xScale = r.F32LE();
  const float yScale = r.F32LE();
  const std::int32_t strings = r.I32LE();
  // Bounds the count by what the record can hold before the loop trusts it.
  CheckArrayCount(r, strings, kEmrTextBytes);
  for (std::int32_t k = 0; k < strings; ++k) {
    // Each start is computed afresh because PlayEmrText leaves the reader in the string or advance
    // data. Entry 2 starts at 40 + 2 * 40 = 120.
    PlayEmrText(r, kPolyTextFirstOffset + kEmrTextBytes * static_cast<std::uint64_t>(k), ansi, graphicsMode, xScale,
                yScale);
  }
}

void EmfPlayer::SmallTextOut(ByteReader& r) {
  const std::int32_t x = r.I32LE();
  const std::int32_t y = r.I32LE();
  const std::int32_t chars = r.I32LE();
  const std::int32_t options = r.I32LE();
  const std::int32_t graphicsMode = r.I32LE();
  const float xScale = r.F32LE();
  const float yScale = r.F32LE();
  RectangleF bounds{};
  // With the no-rectangle option the characters follow the scales at once; reading a rectangle
  // would swallow the first of them.
  if ((options & kEtoNoRect) == 0) bounds = EmfFieldReader::ReadRectL(r);
  // The characters are read in place, without an offset, and are 16-bit unless the options say
  // otherwise. The record has no advances, hence the null below.
  std::u16string text = ReadText(r, chars, options, false);
  OutputText({static_cast<float>(x), static_cast<float>(y)}, std::move(text), nullptr, options, bounds, graphicsMode,
             xScale, yScale);
}

}  // namespace torvi::metafile
