/*
 * Reads a LOGFONT from either record format and turns it into a sized font on request. The two
 * read functions take the fields in record order and pass charset and face name through setters,
 * which choose the decoder and map the name. CreateSizedFont then folds weight and flags into a
 * style, asks the font source for a program, and derives the em size from the height and that
 * program's metrics, so the size can't be known before the font is found.
 */
#include "metafile/gdi/font_object.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fonts/lookup/font_name_aliases.h"
#include "foundation/encoding/encoding_table.h"
#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "metafile/gdi/emf_field_reader.h"

namespace torvi::metafile {

namespace {
constexpr std::uint64_t kWmfFaceNameBytes = 32;
constexpr std::int32_t kEmfFaceNameUnits = 32;
constexpr float kDefaultEmSize = 12;

std::shared_ptr<TextDecoder> DecoderOfCharset(std::int32_t charset) {
  return std::shared_ptr<TextDecoder>(TextDecoder::ForCharset(charset));
}
}  // namespace

const std::u16string& FontObject::DefaultFaceName() {
  static const std::u16string name = u"Sans Serif";
  return name;
}

const std::u16string& FontObject::FallbackFamily() {
  static const std::u16string name = u"Sans Serif";
  return name;
}

TextDecoder& FontObject::FaceNameDecoder() {
  // Built once, on the first call, and shared by every later one; Windows-1252 stands in when the
  // default code page has no encoding.
  static CodePageTextDecoder decoder = [] {
    EncodingRef encoding = Encodings::TryGetEncoding(EncodingTable::DefaultAnsiCodePage());
    if (!encoding) encoding = CodePageEncodings::GetWindows1252();
    return CodePageTextDecoder(std::move(encoding));
  }();
  return decoder;
}

FontObject::FontObject(std::shared_ptr<FontResolver> fontSource)
    : faceName(DefaultFaceName()), decoder_(DecoderOfCharset(0)), fontSource_(std::move(fontSource)) {}

void FontObject::SetCharset(std::int32_t value) {
  // charset is public, but assigning it directly would leave decoder_ on the previous charset.
  charset = value;
  decoder_ = DecoderOfCharset(value);
}

void FontObject::SetFaceName(std::u16string name) {
  faceName = fonts::FontNameAliases::Map(CodePoints::TrimAtNul(name));
}

std::shared_ptr<FontObject> FontObject::ReadWmf(ByteReader& reader, std::shared_ptr<FontResolver> fontSource) {
  auto font = std::make_shared<FontObject>(std::move(fontSource));
  font->height = reader.I16LE();
  font->width = reader.I16LE();
  font->escapement = reader.I16LE();
  reader.I16LE();  // Orientation
  font->weight = reader.I16LE();
  font->italic = reader.U8() != 0;
  font->underline = reader.U8() != 0;
  font->strikeout = reader.U8() != 0;
  font->SetCharset(reader.U8());
  reader.Skip(4);  // OutPrecision, ClipPrecision, Quality, PitchAndFamily
  // A record that ends inside the name field gives a shorter name instead of a failed read.
  const auto nameBytes = reader.ReadBytes(std::min(kWmfFaceNameBytes, reader.Remaining()));
  font->SetFaceName(FaceNameDecoder().Decode(nameBytes));
  return font;
}

std::shared_ptr<FontObject> FontObject::ReadEmf(ByteReader& reader, std::shared_ptr<FontResolver> fontSource) {
  auto font = std::make_shared<FontObject>(std::move(fontSource));
  // The EMF record carries the object's own index, which GdiObjectTable::Add uses once the stock
  // entries are in place.
  font->SetIndex(reader.I32LE());
  font->height = reader.I32LE();
  font->width = reader.I32LE();
  font->escapement = reader.I32LE();
  reader.I32LE();  // Orientation
  font->weight = reader.I32LE();
  font->italic = reader.U8() != 0;
  font->underline = reader.U8() != 0;
  font->strikeout = reader.U8() != 0;
  font->SetCharset(reader.U8());
  reader.Skip(4);
  font->SetFaceName(EmfFieldReader::ReadUtf16String(reader, kEmfFaceNameUnits));
  return font;
}

std::int32_t FontObject::StyleFlags() {
  // 0 means not yet computed, so a plain font is worked out again each time. A nonzero result is
  // kept, so weight and the flags must be set before the first call. Weight 700 with italic and
  // underline gives 1 + 2 + 4 = 7.
  if (styleCache_ != 0) return styleCache_;
  std::int32_t flags = 0;
  if (weight >= 700) flags |= 1;
  if (italic) flags |= 2;
  if (underline) flags |= 4;
  if (strikeout) flags |= 8;
  styleCache_ = flags;
  return flags;
}

MetafileSizedFont FontObject::CreateSizedFont() {
  const std::int32_t style = StyleFlags();
  ResolvedFontRef program;
  if (fontSource_) {
    program = fontSource_->FindFont(faceName, style);
    if (!program) program = fontSource_->FindFont(FallbackFamily(), style);
  }
  // Reached without a font source too, since program then stays null.
  if (!program) throw ArgumentNullException("Value cannot be null.", "program");
  return {EmSize(*program), style, program};
}

float FontObject::EmSize(const ResolvedFont& font) const {
  if (height == 0) return kDefaultEmSize;
  // 64-bit: -(-2^31) and height x unitsPerEm both pass 32 bits.
  if (height < 0) return static_cast<float>(-static_cast<std::int64_t>(height));
  const std::int64_t cellHeight = static_cast<std::int64_t>(font.ascent) + font.descent;
  // Without a usable ascent plus descent the cell height is taken as the em size.
  if (cellHeight <= 0) return static_cast<float>(height);
  // Height 20 with ascent 1854, descent 434 and 2048 units per em gives 20 x 2048 / 2288, about
  // 17.9; height -20 would have given 20 above.
  return static_cast<float>(static_cast<double>(height) * font.unitsPerEm / static_cast<double>(cellHeight));
}

float FontObject::WidthScale(const MetafileSizedFont& font) const {
  if (width == 0 || !font.program) return 1.0f;
  // In floating point, a unitsPerEm of 0 gives infinity or NaN, which the check below catches,
  // where an integer division would be undefined.
  const double averageWidth =
      static_cast<double>(font.emSize) * font.program->averageCharWidth / font.program->unitsPerEm;
  // No average width (or em size) to compare with: the glyphs keep their shape.
  if (!(averageWidth > 0) || !std::isfinite(averageWidth)) return 1.0f;
  // The sign of width is ignored, and widening first keeps -2^31 representable. At em size 16, an
  // average of 904 in 2048 units is 7.0625, so width 14 or -14 stretches by about 1.98.
  const double scale = static_cast<double>(std::llabs(static_cast<long long>(width))) / averageWidth;
  return std::isfinite(static_cast<float>(scale)) ? static_cast<float>(scale) : 1.0f;
}

}  // namespace torvi::metafile
