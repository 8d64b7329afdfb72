#pragma once
// Text encodings by code page, all served by ICU converters. The Unicode encodings,
// US-ASCII and ISO-8859-1 are always there; the legacy single- and double-byte code
// pages (Windows, DOS, Mac, CJK) only once CodePageEncodings has registered them, and
// from then on for every lookup of the process.
//
// Conversions go through the encoding's fallbacks: by default undecodable bytes become
// U+FFFD, and characters an encoding can't write (a lone surrogate, a character a code
// page lacks) become U+FFFD in the Unicode encodings and '?' in the others. Encodings
// from the lookups are read-only; a clone is writable, and only its fallbacks change.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/encoding/encoding_fallback.h"
#include "foundation/object.h"

namespace torvi {

class Encoding : public Object {
 public:
  Encoding(std::int32_t codePage, std::string converterName, bool emitsPreamble);

  std::int32_t CodePage() const { return codePage_; }
  bool IsUnicode() const;  // UTF-7, -8, -16 or -32
  // The name the encoding is registered under ("utf-8", "windows-1252", "shift_jis"):
  // a name that finds this code page again, and no other.
  const std::u16string& WebName() const { return webName_; }
  bool IsSingleByte() const { return singleByte_; }

  std::u16string GetString(std::span<const std::uint8_t> bytes) const;
  std::vector<std::uint8_t> GetBytes(std::u16string_view text) const;
  std::int32_t GetByteCount(std::u16string_view text) const;
  // The byte-order mark the encoding writes first, empty for most code pages.
  std::vector<std::uint8_t> GetPreamble() const;

  // The names and flags callers choose an encoding by.
  std::u16string BodyName() const;
  std::u16string HeaderName() const;
  std::u16string EncodingName() const;  // the display name
  std::int32_t WindowsCodePage() const;
  bool IsBrowserDisplay() const;
  bool IsBrowserSave() const;
  bool IsMailNewsDisplay() const;
  bool IsMailNewsSave() const;
  // Whether every decoded text is in the normalization form (1 C, 2 D, 5 KC, 6 KD).
  bool IsAlwaysNormalized(std::int32_t form) const;
  // The most bytes so many characters can give, and the most characters so many bytes
  // can give; a negative count or a result beyond int32 is out of range.
  std::int32_t GetMaxByteCount(std::int32_t charCount) const;
  std::int32_t GetMaxCharCount(std::int32_t byteCount) const;

  const std::shared_ptr<const EncoderFallback>& GetEncoderFallback() const { return encoderFallback_; }
  const std::shared_ptr<const DecoderFallback>& GetDecoderFallback() const { return decoderFallback_; }
  // Read-only encodings refuse; no fallback is an argument-null failure.
  void SetEncoderFallback(std::shared_ptr<const EncoderFallback> fallback);
  void SetDecoderFallback(std::shared_ptr<const DecoderFallback> fallback);
  bool IsReadOnly() const { return readOnly_; }
  // A writable copy.
  std::shared_ptr<Encoding> Clone() const;

  // Code page, byte-order mark and fallbacks.
  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override;

 private:
  const std::string& ConverterName() const { return converterName_; }
  std::int32_t codePage_;
  std::string converterName_;
  bool emitsPreamble_;
  bool singleByte_ = false;
  // ICU's tables of the IBM PC code pages rotate three controls (0x1A U+001C, 0x1C
  // U+007F, 0x7F U+001A); the code pages themselves map them to themselves.
  bool rotatedControls_ = false;
  bool readOnly_ = true;
  std::u16string webName_;
  std::shared_ptr<const EncoderFallback> encoderFallback_;
  std::shared_ptr<const DecoderFallback> decoderFallback_;
};

using EncodingRef = std::shared_ptr<const Encoding>;

class Encodings {
 public:
  // 0 is the default encoding: UTF-8 without a byte-order mark. A code page outside
  // 0..65535 is out of range; one that is not available is not supported.
  static EncodingRef GetEncoding(std::int32_t codePage);
  // Null when the code page is not available (yet).
  static EncodingRef TryGetEncoding(std::int32_t codePage);
  // By name, case-insensitively: the registered code pages first (by the registry's
  // names, "windows-N" and "ibm-N", and ICU's aliases), then the names of the standard
  // encodings. Null when unknown.
  static EncodingRef TryGetEncoding(std::u16string_view name);

  static EncodingRef Utf8();     // code page 65001, with its byte-order mark
  static EncodingRef Default();  // code page 0: UTF-8 without its byte-order mark
  // UTF-7 exists always, but the lookups give it only while the process allows it,
  // which it does not unless it says so.
  static EncodingRef Utf7();
  // Whether the name is one of UTF-7's, which the lookups refuse while UTF-7 is off.
  static bool IsUtf7Name(std::u16string_view name);
  static bool Utf7Allowed();
  static void SetUtf7Allowed(bool allowed);
};

class CodePageEncodings {
 public:
  // Makes the legacy code pages available to every lookup, permanently. Called for its
  // effect; calling it again does nothing.
  static void GetCodePageEncoding();
  static bool IsRegistered();
  // Code page 1252, registering the legacy code pages when the first lookup fails.
  static EncodingRef GetWindows1252();
};

}  // namespace torvi
