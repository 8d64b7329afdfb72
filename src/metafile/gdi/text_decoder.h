#pragma once
// Turning the 8-bit texts of WMF and EMF records into Unicode by the GDI charset of
// the font they are drawn with (the LOGFONT CharSet byte).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "foundation/encoding/encoding.h"

namespace torvi::metafile {

class TextDecoder {
 public:
  virtual ~TextDecoder() = default;

  // The bytes in the decoder's plain encoding.
  virtual std::u16string DecodeAnsi(std::span<const std::uint8_t> bytes) = 0;
  // The bytes as they are to be drawn.
  virtual std::u16string Decode(std::span<const std::uint8_t> bytes) = 0;
  // How many bytes the code point takes in this charset.
  virtual std::int32_t ByteCount(std::int32_t codePoint) = 0;
  virtual EncodingRef GetEncoding() = 0;
  // Windows-1252.
  virtual EncodingRef GetFallbackEncoding() = 0;

  // SYMBOL_CHARSET (2) gets the symbol decoder; any other charset the code page the
  // encoding table gives it, 1252 when it has none or when that code page is not
  // available.
  static std::unique_ptr<TextDecoder> ForCharset(std::int32_t charset);
};

// SYMBOL_CHARSET: symbol fonts map their glyphs to U+F000 + byte.
class SymbolTextDecoder final : public TextDecoder {
 public:
  std::u16string DecodeAnsi(std::span<const std::uint8_t> bytes) override;
  std::u16string Decode(std::span<const std::uint8_t> bytes) override;
  std::int32_t ByteCount(std::int32_t) override { return 1; }
  EncodingRef GetEncoding() override;
  EncodingRef GetFallbackEncoding() override;
};

class CodePageTextDecoder final : public TextDecoder {
 public:
  explicit CodePageTextDecoder(EncodingRef encoding);

  std::u16string DecodeAnsi(std::span<const std::uint8_t> bytes) override;
  // As DecodeAnsi, except that bytes this code page can't decode (the text would hold
  // U+FFFD) are taken as Windows-1252: a program that wrote a Western text with a
  // font of another charset.
  std::u16string Decode(std::span<const std::uint8_t> bytes) override;
  std::int32_t ByteCount(std::int32_t codePoint) override;
  EncodingRef GetEncoding() override { return encoding_; }
  EncodingRef GetFallbackEncoding() override;

 private:
  EncodingRef encoding_;
  EncodingRef windows1252_;  // made on first use
};

}  // namespace torvi::metafile
