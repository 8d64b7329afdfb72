#include "foundation/encoding/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <mutex>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"
#include "foundation/text/text_case.h"
#include "foundation/text/utf.h"

namespace torvi {

namespace {

std::atomic<bool> gCodePagesRegistered{false};
std::atomic<bool> gUtf7Allowed{false};

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Every undecodable byte sequence becomes the decoder fallback's replacement, whatever
// the converter's own substitution (some single-byte tables would give U+001A).
void ToUnicodeReplacement(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                          UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close and clone need nothing
  *error = U_ZERO_ERROR;
  const auto* replacement = static_cast<const std::u16string*>(context);
  if (!replacement->empty()) {
    ucnv_cbToUWriteUChars(args, replacement->data(), static_cast<int32_t>(replacement->size()), 0, error);
  }
}

// Every character the encoding can't write becomes the encoder fallback's replacement,
// itself encoded; a replacement the encoding can't write either is dropped.
void FromUnicodeReplacement(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                            UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;
  *error = U_ZERO_ERROR;
  const auto* replacement = static_cast<const std::u16string*>(context);
  // Writing the replacement runs this callback again for its own unwritable characters;
  // those are dropped rather than replaced without end.
  thread_local bool writing = false;
  if (replacement->empty() || writing) return;
  writing = true;
  const UChar* source = replacement->data();
  ucnv_cbFromUWriteUChars(args, &source, source + replacement->size(), 0, error);
  writing = false;
  if (U_FAILURE(*error) && *error != U_BUFFER_OVERFLOW_ERROR) *error = U_ZERO_ERROR;
}

const std::u16string kReplacementCharacter = u"\uFFFD";
const std::u16string kQuestionMark = u"?";

Converter Open(const std::string& name, const std::u16string* decodeReplacement = &kReplacementCharacter,
               const std::u16string* encodeReplacement = &kQuestionMark) {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter(ucnv_open(name.c_str(), &error));
  if (U_FAILURE(error) || !converter) throw NotSupportedException("No data is available for encoding '" + name + "'.");
  error = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter.get(), ToUnicodeReplacement, decodeReplacement, nullptr, nullptr, &error);
  error = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter.get(), FromUnicodeReplacement, encodeReplacement, nullptr, nullptr, &error);
  return converter;
}

// The rotation of three controls in ICU's IBM PC tables, and its undoing.
char16_t Unrotate(char16_t c) {
  switch (c) {
    case 0x1C: return 0x1A;
    case 0x7F: return 0x1C;
    case 0x1A: return 0x7F;
    default: return c;
  }
}
char16_t Rotate(char16_t c) {
  switch (c) {
    case 0x1A: return 0x1C;
    case 0x1C: return 0x7F;
    case 0x7F: return 0x1A;
    default: return c;
  }
}

bool RotatesControls(UConverter* converter) {
  const char bytes[] = {0x1A, 0x1C, 0x7F};
  UChar decoded[8] = {};
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter, decoded, 8, bytes, 3, &error);
  ucnv_resetToUnicode(converter);
  return U_SUCCESS(error) && length == 3 && decoded[0] == 0x1C && decoded[1] == 0x7F && decoded[2] == 0x1A;
}

std::int32_t CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(INT32_MAX)) throw ArgumentOutOfRangeException("The input is too long.", "bytes");
  return static_cast<std::int32_t>(size);
}

// The code pages that exist before the legacy ones are registered.
const std::map<std::int32_t, const char*>& StandardConverters() {
  static const std::map<std::int32_t, const char*> table = {
      {1200, "UTF-16LE"},  {1201, "UTF-16BE"},    {12000, "UTF-32LE"}, {12001, "UTF-32BE"},
      {20127, "US-ASCII"}, {28591, "ISO-8859-1"}, {65001, "UTF-8"},
  };
  return table;
}

const std::map<std::int32_t, const char16_t*>& WebNames() {
  static const std::map<std::int32_t, const char16_t*> table = {
      {0, u"utf-8"},        {1200, u"utf-16"},    {1201, u"utf-16BE"},    {12000, u"utf-32"},
      {12001, u"utf-32BE"}, {20127, u"us-ascii"}, {28591, u"iso-8859-1"}, {65001, u"utf-8"},
      {65000, u"utf-7"},    {932, u"shift_jis"},  {936, u"gb2312"},       {949, u"ks_c_5601-1987"},
      {950, u"big5"},       {437, u"IBM437"},     {850, u"ibm850"},       {10000, u"macintosh"},
  };
  return table;
}

// Names of the standard encodings (lower case) and their code pages.
const std::map<std::u16string, std::int32_t>& StandardNames() {
  static const std::map<std::u16string, std::int32_t> table = {
      {u"ansi_x3.4-1968", 20127},
      {u"ansi_x3.4-1986", 20127},
      {u"ascii", 20127},
      {u"cp367", 20127},
      {u"cp819", 28591},
      {u"csascii", 20127},
      {u"csisolatin1", 28591},
      {u"csunicode11utf7", 65000},
      {u"ibm367", 20127},
      {u"ibm819", 28591},
      {u"iso-10646-ucs-2", 1200},
      {u"iso-8859-1", 28591},
      {u"iso-ir-100", 28591},
      {u"iso-ir-6", 20127},
      {u"iso646-us", 20127},
      {u"iso8859-1", 28591},
      {u"iso_646.irv:1991", 20127},
      {u"iso_8859-1", 28591},
      {u"iso_8859-1:1987", 28591},
      {u"l1", 28591},
      {u"latin1", 28591},
      {u"ucs-2", 1200},
      {u"unicode", 1200},
      {u"unicode-1-1-utf-7", 65000},
      {u"unicode-1-1-utf-8", 65001},
      {u"unicode-2-0-utf-7", 65000},
      {u"unicode-2-0-utf-8", 65001},
      {u"unicodefffe", 1201},
      {u"us", 20127},
      {u"us-ascii", 20127},
      {u"utf-16", 1200},
      {u"utf-16be", 1201},
      {u"utf-16le", 1200},
      {u"utf-32", 12000},
      {u"utf-32be", 12001},
      {u"utf-32le", 12000},
      {u"utf-7", 65000},
      {u"utf-8", 65001},
      {u"x-unicode1-1-utf-7", 65000},
      {u"x-unicode2-0-utf-7", 65000},
      {u"x-unicode2-0-utf-8", 65001},
  };
  return table;
}

bool ConverterExists(const std::string& name) {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter(ucnv_open(name.c_str(), &error));
  return U_SUCCESS(error) && converter != nullptr;
}

// The ICU converter of a code page: its "windows-N" alias names the Windows mapping
// where ICU has several tables under one number.
std::string LegacyConverterName(std::int32_t codePage) { return "windows-" + std::to_string(codePage); }

// The code page an ICU converter name stands for, from the converter's aliases.
std::int32_t CodePageOfConverter(const char* name) {
  UErrorCode error = U_ZERO_ERROR;
  const std::uint16_t count = ucnv_countAliases(name, &error);
  if (U_FAILURE(error)) return -1;
  for (std::uint16_t i = 0; i < count; ++i) {
    error = U_ZERO_ERROR;
    const char* alias = ucnv_getAlias(name, i, &error);
    if (U_FAILURE(error) || alias == nullptr) continue;
    const std::string text(alias);
    if (text.rfind("windows-", 0) == 0 && text.size() > 8 &&
        std::all_of(text.begin() + 8, text.end(), [](char c) { return c >= '0' && c <= '9'; }) && text.size() <= 13) {
      return std::stoi(text.substr(8));
    }
  }
  return -1;
}

std::mutex gCacheMutex;
std::map<std::int32_t, EncodingRef>& Cache() {
  static std::map<std::int32_t, EncodingRef> cache;
  return cache;
}

EncodingRef MakeEncoding(std::int32_t codePage) {
  const auto& standard = StandardConverters();
  if (codePage == 0) return std::make_shared<Encoding>(65001, "UTF-8", false);
  if (auto found = standard.find(codePage); found != standard.end()) {
    // The Unicode encodings write their byte-order marks; ASCII and Latin-1 have none.
    const bool bom =
        codePage == 1200 || codePage == 1201 || codePage == 12000 || codePage == 12001 || codePage == 65001;
    return std::make_shared<Encoding>(codePage, found->second, bom);
  }
  if (codePage == 65000 || !gCodePagesRegistered.load()) return nullptr;
  // The Windows table where ICU has one under the number, else IBM's (the DOS, EBCDIC
  // and other IBM code pages).
  for (const std::string& name : {LegacyConverterName(codePage), "ibm-" + std::to_string(codePage)}) {
    if (ConverterExists(name)) return std::make_shared<Encoding>(codePage, name, false);
  }
  return nullptr;
}

}  // namespace

Encoding::Encoding(std::int32_t codePage, std::string converterName, bool emitsPreamble)
    : codePage_(codePage), converterName_(std::move(converterName)), emitsPreamble_(emitsPreamble) {
  Converter converter = Open(converterName_);
  encoderFallback_ = std::make_shared<const EncoderFallback>(IsUnicode() ? kReplacementCharacter : kQuestionMark);
  decoderFallback_ = std::make_shared<const DecoderFallback>(kReplacementCharacter);
  singleByte_ = ucnv_getMaxCharSize(converter.get()) == 1;
  rotatedControls_ = RotatesControls(converter.get());
  if (auto found = WebNames().find(codePage); found != WebNames().end()) {
    webName_ = found->second;
  } else if (codePage >= 1250 && codePage <= 1258) {
    webName_ = u"windows-" + text::Utf8ToUtf16(std::to_string(codePage));
  } else {
    UErrorCode error = U_ZERO_ERROR;
    const char* standard = ucnv_getStandardName(converterName_.c_str(), "IANA", &error);
    std::string name = U_SUCCESS(error) && standard ? standard : converterName_;
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    webName_ = text::Utf8ToUtf16(name);
  }
}

std::u16string Encoding::GetString(std::span<const std::uint8_t> bytes) const {
  const std::int32_t length = CheckedLength(bytes.size());
  if (length == 0) return {};
  Converter converter = Open(converterName_, &decoderFallback_->DefaultString(), &encoderFallback_->DefaultString());
  const char* source = reinterpret_cast<const char*>(bytes.data());
  // Two units per byte covers every table but a few multi-character mappings; those
  // fall back to asking ICU for the exact length.
  std::u16string out(std::min<std::size_t>(std::size_t{2} * bytes.size() + 16, INT32_MAX), u'\0');
  UErrorCode error = U_ZERO_ERROR;
  std::int32_t produced =
      ucnv_toUChars(converter.get(), out.data(), static_cast<std::int32_t>(out.size()), source, length, &error);
  if (error == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(static_cast<std::size_t>(produced), u'\0');
    error = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter.get());
    produced = ucnv_toUChars(converter.get(), out.data(), produced, source, length, &error);
  }
  if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING) {
    throw InvalidOperationException(std::string("Decoding failed: ") + u_errorName(error));
  }
  out.resize(static_cast<std::size_t>(produced));
  if (rotatedControls_) {
    for (char16_t& c : out) c = Unrotate(c);
  }
  return out;
}

std::vector<std::uint8_t> Encoding::GetBytes(std::u16string_view input) const {
  std::u16string rotated;
  if (rotatedControls_) {
    rotated.assign(input);
    for (char16_t& c : rotated) c = Rotate(c);
    input = rotated;
  }
  const std::u16string_view text = input;
  const std::int32_t length = CheckedLength(text.size());
  if (length == 0) return {};
  Converter converter = Open(converterName_, &decoderFallback_->DefaultString(), &encoderFallback_->DefaultString());
  const auto maxBytes = static_cast<std::size_t>(
      UCNV_GET_MAX_BYTES_FOR_STRING(std::int64_t{length}, ucnv_getMaxCharSize(converter.get())));
  // A replacement longer than one character may take more room per character.
  const std::size_t perReplacement = std::max<std::size_t>(1, encoderFallback_->DefaultString().size());
  std::vector<std::uint8_t> out(std::min<std::size_t>(maxBytes * perReplacement, INT32_MAX));
  UErrorCode error = U_ZERO_ERROR;
  const std::int32_t produced = ucnv_fromUChars(converter.get(), reinterpret_cast<char*>(out.data()),
                                                static_cast<std::int32_t>(out.size()), text.data(), length, &error);
  if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING) {
    throw InvalidOperationException(std::string("Encoding failed: ") + u_errorName(error));
  }
  out.resize(static_cast<std::size_t>(produced));
  return out;
}

std::int32_t Encoding::GetByteCount(std::u16string_view text) const {
  return static_cast<std::int32_t>(GetBytes(text).size());
}

std::vector<std::uint8_t> Encoding::GetPreamble() const {
  if (!emitsPreamble_) return {};
  switch (codePage_) {
    case 65001: return {0xEF, 0xBB, 0xBF};
    case 1200: return {0xFF, 0xFE};
    case 1201: return {0xFE, 0xFF};
    case 12000: return {0xFF, 0xFE, 0x00, 0x00};
    case 12001: return {0x00, 0x00, 0xFE, 0xFF};
    default: return {};
  }
}

bool Encoding::Equals(const Object* other) const {
  const auto* encoding = dynamic_cast<const Encoding*>(other);
  return encoding != nullptr && encoding->codePage_ == codePage_ && encoding->emitsPreamble_ == emitsPreamble_ &&
         encoding->encoderFallback_->Equals(encoderFallback_.get()) &&
         encoding->decoderFallback_->Equals(decoderFallback_.get());
}

std::int32_t Encoding::GetHashCode() const {
  return codePage_ ^ encoderFallback_->GetHashCode() ^ decoderFallback_->GetHashCode() ^ (emitsPreamble_ ? 1 : 0);
}

bool Encoding::IsUnicode() const {
  return codePage_ == 1200 || codePage_ == 1201 || codePage_ == 12000 || codePage_ == 12001 || codePage_ == 65000 ||
         codePage_ == 65001;
}

std::shared_ptr<Encoding> Encoding::Clone() const {
  auto copy = std::make_shared<Encoding>(*this);
  copy->readOnly_ = false;
  return copy;
}

void Encoding::SetEncoderFallback(std::shared_ptr<const EncoderFallback> fallback) {
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  if (!fallback) throw ArgumentNullException("ArgumentNull_Generic", "value");
  encoderFallback_ = std::move(fallback);
}

void Encoding::SetDecoderFallback(std::shared_ptr<const DecoderFallback> fallback) {
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  if (!fallback) throw ArgumentNullException("ArgumentNull_Generic", "value");
  decoderFallback_ = std::move(fallback);
}

EncodingRef Encodings::TryGetEncoding(std::int32_t codePage) {
  if (codePage < 0 || codePage > 65535) return nullptr;
  if (codePage == 65000) return Utf7Allowed() ? Utf7() : nullptr;
  std::lock_guard lock(gCacheMutex);
  auto& cache = Cache();
  if (auto found = cache.find(codePage); found != cache.end()) return found->second;
  EncodingRef made = MakeEncoding(codePage);
  // Misses are not cached: the legacy pages may be registered later.
  if (made) cache.emplace(codePage, made);
  return made;
}

EncodingRef Encodings::GetEncoding(std::int32_t codePage) {
  ArgChecks::ThrowIfOutOfRange(codePage, 0, 65535, "codepage");
  EncodingRef encoding = TryGetEncoding(codePage);
  if (!encoding) throw NotSupportedException("No data is available for encoding " + std::to_string(codePage) + ".");
  return encoding;
}

EncodingRef Encodings::TryGetEncoding(std::u16string_view name) {
  if (name.empty()) return nullptr;
  if (CodePageEncodings::IsRegistered() &&
      std::all_of(name.begin(), name.end(), [](char16_t c) { return c > 0x20 && c < 0x7F; })) {
    const std::string ascii = text::Utf16ToUtf8(name);
    UErrorCode error = U_ZERO_ERROR;
    const char* canonical = ucnv_getAlias(ascii.c_str(), 0, &error);
    if (U_SUCCESS(error) && canonical != nullptr) {
      const std::int32_t codePage = CodePageOfConverter(canonical);
      if (codePage >= 0) {
        if (EncodingRef found = TryGetEncoding(codePage)) return found;
      }
    }
  }
  std::u16string lower(name);
  for (char16_t& c : lower) c = TextCase::FoldUnit(c);
  const auto& names = StandardNames();
  if (auto found = names.find(lower); found != names.end()) return TryGetEncoding(found->second);
  return nullptr;
}

EncodingRef Encodings::Utf8() { return GetEncoding(65001); }

EncodingRef Encodings::Utf7() {
  static const EncodingRef utf7 = std::make_shared<const Encoding>(65000, "UTF-7", false);
  return utf7;
}
bool Encodings::IsUtf7Name(std::u16string_view name) {
  std::u16string lower(name);
  for (char16_t& c : lower) c = TextCase::FoldUnit(c);
  const auto found = StandardNames().find(lower);
  return found != StandardNames().end() && found->second == 65000;
}
bool Encodings::Utf7Allowed() { return gUtf7Allowed.load(); }
void Encodings::SetUtf7Allowed(bool allowed) { gUtf7Allowed.store(allowed); }
EncodingRef Encodings::Default() { return GetEncoding(0); }

void CodePageEncodings::GetCodePageEncoding() { gCodePagesRegistered.store(true); }

bool CodePageEncodings::IsRegistered() { return gCodePagesRegistered.load(); }

EncodingRef CodePageEncodings::GetWindows1252() {
  if (EncodingRef encoding = Encodings::TryGetEncoding(1252)) return encoding;
  GetCodePageEncoding();
  return Encodings::GetEncoding(1252);
}

}  // namespace torvi
