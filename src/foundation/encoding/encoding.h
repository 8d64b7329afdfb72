#pragma once
// Text encodings by code page, all served by ICU converters. The Unicode encodings,
// US-ASCII and ISO-8859-1 are always there; the legacy single- and double-byte code
// pages (Windows, DOS, Mac, CJK) only once CodePageEncodings has registered them, and
// from then on for every lookup of the process.
//
// Undecodable bytes become U+FFFD; characters a code page lacks become '?'.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object.h"

namespace torvi {

class Encoding : public Object {
 public:
  Encoding(std::int32_t codePage, std::string converterName, bool emitsPreamble);

  std::int32_t CodePage() const { return codePage_; }
  // The name the encoding is registered under ("utf-8", "windows-1252", "shift_jis").
  const std::u16string& WebName() const { return webName_; }
  bool IsSingleByte() const { return singleByte_; }

  std::u16string GetString(std::span<const std::uint8_t> bytes) const;
  std::vector<std::uint8_t> GetBytes(std::u16string_view text) const;
  std::int32_t GetByteCount(std::u16string_view text) const;
  // The byte-order mark the encoding writes first, empty for most code pages.
  std::vector<std::uint8_t> GetPreamble() const;

  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override { return codePage_; }

 private:
  std::int32_t codePage_;
  std::string converterName_;
  bool emitsPreamble_;
  bool singleByte_ = false;
  std::u16string webName_;
};

using EncodingRef = std::shared_ptr<const Encoding>;

class Encodings {
 public:
  // 0 is the default encoding: UTF-8 without a byte-order mark. A code page outside
  // 0..65535 is out of range; one that is not available is not supported.
  static EncodingRef GetEncoding(std::int32_t codePage);
  // Null when the code page is not available (yet).
  static EncodingRef TryGetEncoding(std::int32_t codePage);
  // By name, case-insensitively: the registered code pages first, then the names of the
  // standard encodings. Null when unknown.
  static EncodingRef TryGetEncoding(std::u16string_view name);

  static EncodingRef Utf8();  // code page 65001, with its byte-order mark
  static EncodingRef Default();  // code page 0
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
