/*
 * Picks a text decoder for a font's charset and turns record bytes into UTF-16. The symbol decoder
 * maps bytes straight into the private-use range, while the code-page decoder uses its encoding
 * and falls back to Windows-1252 if that leaves undecoded bytes.
 */
#include "metafile/gdi/text_decoder.h"

#include "foundation/encoding/encoding_table.h"
#include "foundation/text/code_points.h"

namespace torvi::metafile {

namespace {
// Symbol fonts place their glyphs in the private-use range from here.
constexpr char16_t kSymbolBase = 0xF000;
constexpr std::int32_t kWindows1252 = 1252;
// The text that marks bytes the code page did not decode.
constexpr char16_t kUndecodedMarker = u'\uFFFD';
}  // namespace

std::unique_ptr<TextDecoder> TextDecoder::ForCharset(std::int32_t charset) {
  constexpr std::int32_t kSymbolCharset = 2;
  if (charset == kSymbolCharset) return std::make_unique<SymbolTextDecoder>();
  CodePageEncodings::GetCodePageEncoding();
  const std::int32_t codePage = EncodingTable::GetByCodePage(charset, kWindows1252);
  EncodingRef encoding = Encodings::TryGetEncoding(codePage);
  // Keeps the decoder from being built with a null encoding, which its methods dereference
  // unchecked.
  if (!encoding) encoding = CodePageEncodings::GetWindows1252();
  return std::make_unique<CodePageTextDecoder>(std::move(encoding));
}

std::u16string SymbolTextDecoder::DecodeAnsi(std::span<const std::uint8_t> bytes) {
  return GetEncoding()->GetString(bytes);
}

std::u16string SymbolTextDecoder::Decode(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  // One character per byte: 0x41 becomes U+F041.
  for (std::uint8_t b : bytes) text.push_back(static_cast<char16_t>(kSymbolBase + b));
  return text;
}

EncodingRef SymbolTextDecoder::GetEncoding() { return CodePageEncodings::GetWindows1252(); }
EncodingRef SymbolTextDecoder::GetFallbackEncoding() { return CodePageEncodings::GetWindows1252(); }

CodePageTextDecoder::CodePageTextDecoder(EncodingRef encoding) : encoding_(std::move(encoding)) {}

std::u16string CodePageTextDecoder::DecodeAnsi(std::span<const std::uint8_t> bytes) {
  return encoding_->GetString(bytes);
}

std::u16string CodePageTextDecoder::Decode(std::span<const std::uint8_t> bytes) {
  std::u16string text = encoding_->GetString(bytes);
  // The fallback is this same code page, so a second pass would change nothing.
  if (encoding_->CodePage() == kWindows1252) return text;
  if (text.find(kUndecodedMarker) == std::u16string::npos) return text;
  // One marker is enough to decode the whole string again, not just the bytes that failed, so the
  // result never mixes two code pages.
  return GetFallbackEncoding()->GetString(bytes);
}

std::int32_t CodePageTextDecoder::ByteCount(std::int32_t codePoint) {
  return encoding_->GetByteCount(CodePoints::ToString(codePoint));
}

EncodingRef CodePageTextDecoder::GetFallbackEncoding() {
  // Fetched on first use and then kept for the decoder's lifetime.
  if (!windows1252_) windows1252_ = CodePageEncodings::GetWindows1252();
  return windows1252_;
}

}  // namespace torvi::metafile
