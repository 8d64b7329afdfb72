#pragma once
// The GDI font: the LOGFONT of a CREATEFONTINDIRECT or EXTCREATEFONTINDIRECTW record,
// resolved to a sized font through the playback's FontResolver when text is drawn.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/byte_reader.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/gdi/gdi_object.h"
#include "metafile/gdi/text_decoder.h"

namespace torvi::metafile {

class FontObject final : public GdiObject {
 public:
  // The face name of a font object that no record filled.
  static const std::u16string& DefaultFaceName();
  // The family asked for when the face name finds nothing.
  static const std::u16string& FallbackFamily();
  // The decoder of WMF face names: the default ANSI code page.
  static TextDecoder& FaceNameDecoder();

  explicit FontObject(std::shared_ptr<FontResolver> fontSource);
  std::int32_t Kind() const override { return kGdiFont; }

  // META_CREATEFONTINDIRECT parameters. The 32 face-name bytes are read as far as the
  // data goes.
  static std::shared_ptr<FontObject> ReadWmf(ByteReader& reader, std::shared_ptr<FontResolver> fontSource);
  // EMR_EXTCREATEFONTINDIRECTW parameters (after the 8-byte record header).
  static std::shared_ptr<FontObject> ReadEmf(ByteReader& reader, std::shared_ptr<FontResolver> fontSource);

  // 1 bold (weight 700 or more), 2 italic, 4 underline, 8 strikeout.
  std::int32_t StyleFlags();
  // The font of the face name (or the fallback family) at EmSize; ArgumentNullException
  // when neither finds a font.
  MetafileSizedFont CreateSizedFont();
  // The em size for this LOGFONT height on the font: 12 for 0, -height for a character
  // height, the cell height scaled by unitsPerEm / (ascent + descent) otherwise.
  float EmSize(const ResolvedFont& font) const;
  // The horizontal stretch of the glyphs that the LOGFONT width asks for.
  float WidthScale(const MetafileSizedFont& font) const;

  const std::shared_ptr<TextDecoder>& Decoder() const { return decoder_; }
  const std::shared_ptr<FontResolver>& FontSource() const { return fontSource_; }

  std::u16string faceName;
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;  // tenths of a degree
  std::int32_t weight = 0;
  std::int32_t charset = 0;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;

 private:
  void SetCharset(std::int32_t value);
  void SetFaceName(std::u16string name);

  std::shared_ptr<TextDecoder> decoder_;
  std::shared_ptr<FontResolver> fontSource_;
  std::int32_t styleCache_ = 0;
};

}  // namespace torvi::metafile
