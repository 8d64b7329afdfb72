#include "foundation/encoding/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <mutex>
#include <string_view>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"
#include "foundation/text/text_case.h"
#include "foundation/text/utf.h"
#include "foundation/util/c_ptr.h"

namespace torvi {

namespace {

std::atomic<bool> gCodePagesRegistered{false};
std::atomic<bool> gUtf7Allowed{false};

using Converter = CPtr<UConverter, ucnv_close>;

// A character of a code page that ICU's table of it leaves unassigned.
struct TableHole {
  std::uint8_t byte;
  char16_t character;
};

std::span<const TableHole> HolesOf(std::int32_t codePage) {
  // IBM's table of 852 has no NOT SIGN, which the code page puts at 0xAA.
  static constexpr TableHole k852[] = {{0xAA, 0x00AC}};
  if (codePage == 852) return k852;
  return {};
}

// What a converter's callbacks fill in: first the code page's own characters that ICU's
// table lacks, then the fallback's replacement.
struct Fill {
  const std::u16string* replacement;
  std::span<const TableHole> holes;
};

// Every undecodable byte sequence becomes the decoder fallback's replacement, whatever
// the converter's own substitution (some single-byte tables would give U+001A).
void ToUnicodeReplacement(const void* context, UConverterToUnicodeArgs* args, const char* codeUnits, int32_t length,
                          UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close and clone need nothing
  *error = U_ZERO_ERROR;
  const auto* fill = static_cast<const Fill*>(context);
  if (reason == UCNV_UNASSIGNED && length == 1) {
    for (const TableHole& hole : fill->holes) {
      if (static_cast<std::uint8_t>(codeUnits[0]) == hole.byte) {
        ucnv_cbToUWriteUChars(args, &hole.character, 1, 0, error);
        return;
      }
    }
  }
  const std::u16string& replacement = *fill->replacement;
  if (!replacement.empty()) {
    ucnv_cbToUWriteUChars(args, replacement.data(), static_cast<int32_t>(replacement.size()), 0, error);
  }
}

// Every character the encoding can't write becomes the encoder fallback's replacement,
// itself encoded; a replacement the encoding can't write either is dropped.
void FromUnicodeReplacement(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                            UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;
  *error = U_ZERO_ERROR;
  const auto* fill = static_cast<const Fill*>(context);
  if (reason == UCNV_UNASSIGNED) {
    for (const TableHole& hole : fill->holes) {
      if (codePoint == hole.character) {
        ucnv_cbFromUWriteBytes(args, reinterpret_cast<const char*>(&hole.byte), 1, 0, error);
        return;
      }
    }
  }
  const std::u16string& replacement = *fill->replacement;
  // Writing the replacement runs this callback again for its own unwritable characters;
  // those are dropped rather than replaced without end.
  thread_local bool writing = false;
  if (replacement.empty() || writing) return;
  writing = true;
  const UChar* source = replacement.data();
  ucnv_cbFromUWriteUChars(args, &source, source + replacement.size(), 0, error);
  writing = false;
  if (U_FAILURE(*error) && *error != U_BUFFER_OVERFLOW_ERROR) *error = U_ZERO_ERROR;
}

const std::u16string kReplacementCharacter = u"\uFFFD";
const std::u16string kQuestionMark = u"?";

// The fills must outlive the converter.
Converter Open(const std::string& name, const Fill* decode, const Fill* encode) {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter(ucnv_open(name.c_str(), &error));
  if (U_FAILURE(error) || !converter) throw NotSupportedException("No data is available for encoding '" + name + "'.");
  error = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter.get(), ToUnicodeReplacement, decode, nullptr, nullptr, &error);
  error = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter.get(), FromUnicodeReplacement, encode, nullptr, nullptr, &error);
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

// Whether HZ bytes end inside a "~{" run of GB 2312 pairs.
bool EndsInHzGbMode(std::span<const std::uint8_t> bytes) {
  bool gb = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '~' && i + 1 < bytes.size()) {
      const std::uint8_t next = bytes[i + 1];
      if (!gb && next == '{') gb = true;
      if (gb && next == '}') gb = false;
      i += 2;
    } else {
      i += gb ? 2 : 1;
    }
  }
  return gb;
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

// The code pages known by the registry's names, each name naming one page. Pages that
// ICU keeps under another name than "windows-N" or "ibm-N" carry their converter.
struct NamedPage {
  const char16_t* webName;
  const char* converter;  // null: ICU's "windows-N", else its "ibm-N"
};

const std::map<std::int32_t, NamedPage>& NamedPages() {
  static const std::map<std::int32_t, NamedPage> table = {
      {0, {u"utf-8", nullptr}},
      {37, {u"IBM037", nullptr}},
      {437, {u"IBM437", nullptr}},
      {500, {u"IBM500", nullptr}},
      {708, {u"ASMO-708", "ibm-1089"}},
      {720, {u"DOS-720", nullptr}},
      {737, {u"ibm737", nullptr}},
      {775, {u"ibm775", nullptr}},
      {850, {u"ibm850", nullptr}},
      {852, {u"ibm852", nullptr}},
      {855, {u"IBM855", nullptr}},
      {857, {u"ibm857", nullptr}},
      {858, {u"IBM00858", nullptr}},
      {860, {u"IBM860", nullptr}},
      {861, {u"ibm861", nullptr}},
      {862, {u"DOS-862", nullptr}},
      {863, {u"IBM863", nullptr}},
      {864, {u"IBM864", nullptr}},
      {865, {u"IBM865", nullptr}},
      {866, {u"cp866", nullptr}},
      {869, {u"ibm869", nullptr}},
      {870, {u"IBM870", nullptr}},
      {874, {u"windows-874", nullptr}},
      {875, {u"cp875", nullptr}},
      {932, {u"shift_jis", nullptr}},
      {936, {u"gb2312", nullptr}},
      {949, {u"ks_c_5601-1987", nullptr}},
      {950, {u"big5", nullptr}},
      {1026, {u"IBM1026", nullptr}},
      {1047, {u"IBM01047", nullptr}},
      {1140, {u"IBM01140", nullptr}},
      {1141, {u"IBM01141", nullptr}},
      {1142, {u"IBM01142", nullptr}},
      {1143, {u"IBM01143", nullptr}},
      {1144, {u"IBM01144", nullptr}},
      {1145, {u"IBM01145", nullptr}},
      {1146, {u"IBM01146", nullptr}},
      {1147, {u"IBM01147", nullptr}},
      {1148, {u"IBM01148", nullptr}},
      {1149, {u"IBM01149", nullptr}},
      {1200, {u"utf-16", nullptr}},
      {1201, {u"utf-16BE", nullptr}},
      {1250, {u"windows-1250", nullptr}},
      {1251, {u"windows-1251", nullptr}},
      {1252, {u"windows-1252", nullptr}},
      {1253, {u"windows-1253", nullptr}},
      {1254, {u"windows-1254", nullptr}},
      {1255, {u"windows-1255", nullptr}},
      {1256, {u"windows-1256", nullptr}},
      {1257, {u"windows-1257", nullptr}},
      {1258, {u"windows-1258", nullptr}},
      {10000, {u"macintosh", nullptr}},
      {10006, {u"x-mac-greek", nullptr}},
      {10007, {u"x-mac-cyrillic", nullptr}},
      {10029, {u"x-mac-ce", nullptr}},
      {10081, {u"x-mac-turkish", nullptr}},
      {12000, {u"utf-32", nullptr}},
      {12001, {u"utf-32BE", nullptr}},
      {20127, {u"us-ascii", nullptr}},
      {20273, {u"IBM273", "ibm-273"}},
      {20277, {u"IBM277", "ibm-277"}},
      {20278, {u"IBM278", "ibm-278"}},
      {20280, {u"IBM280", "ibm-280"}},
      {20284, {u"IBM284", "ibm-284"}},
      {20285, {u"IBM285", "ibm-285"}},
      {20290, {u"IBM290", "ibm-290"}},
      {20297, {u"IBM297", "ibm-297"}},
      {20866, {u"koi8-r", nullptr}},
      // The registry names 20932 "EUC-JP" too, which is 51932's name.
      {20932, {u"x-cp20932", "euc-jp-2007"}},
      {21866, {u"koi8-u", nullptr}},
      {28591, {u"iso-8859-1", nullptr}},
      {28592, {u"iso-8859-2", nullptr}},
      {28593, {u"iso-8859-3", nullptr}},
      {28594, {u"iso-8859-4", nullptr}},
      {28595, {u"iso-8859-5", nullptr}},
      {28596, {u"iso-8859-6", nullptr}},
      {28597, {u"iso-8859-7", nullptr}},
      {28598, {u"iso-8859-8", nullptr}},
      {28599, {u"iso-8859-9", nullptr}},
      {28603, {u"iso-8859-13", nullptr}},
      {28605, {u"iso-8859-15", nullptr}},
      {50220, {u"iso-2022-jp", "ISO_2022,locale=ja,version=0"}},
      {50221, {u"csISO2022JP", "ISO_2022,locale=ja,version=1"}},
      // One-byte katakana between SO and SI; the registry's name is 50220's.
      {50222, {u"x-cp50222", "ISO_2022,locale=ja,version=3"}},
      {51932, {u"euc-jp", "euc-jp-2007"}},
      {51936, {u"EUC-CN", "ibm-1383"}},
      {51949, {u"euc-kr", nullptr}},
      {52936, {u"hz-gb-2312", "HZ"}},
      {54936, {u"GB18030", nullptr}},
      {57002, {u"x-iscii-de", nullptr}},
      {57003, {u"x-iscii-be", nullptr}},
      {57004, {u"x-iscii-ta", nullptr}},
      {57005, {u"x-iscii-te", nullptr}},
      {57006, {u"x-iscii-as", nullptr}},
      {57007, {u"x-iscii-or", nullptr}},
      {57008, {u"x-iscii-ka", nullptr}},
      {57009, {u"x-iscii-ma", nullptr}},
      {57010, {u"x-iscii-gu", nullptr}},
      {57011, {u"x-iscii-pa", nullptr}},
      {65000, {u"utf-7", nullptr}},
      {65001, {u"utf-8", nullptr}},
  };
  return table;
}

std::u16string FoldAscii(std::u16string_view name) {
  std::u16string lower(name);
  for (char16_t& c : lower) c = TextCase::FoldUnit(c);
  return lower;
}

// The registry's names, folded, and their pages. Code page 0 shares 65001's name.
const std::map<std::u16string, std::int32_t>& PagesByWebName() {
  static const std::map<std::u16string, std::int32_t> table = [] {
    std::map<std::u16string, std::int32_t> byName;
    for (const auto& [codePage, named] : NamedPages()) {
      if (codePage != 0) byName.emplace(FoldAscii(named.webName), codePage);
    }
    return byName;
  }();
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

// The ICU converter of a legacy code page, or "" when ICU has none: the registry's page
// under its own converter, else the "windows-N" alias (the Windows mapping where ICU has
// several tables under one number), else IBM's table of that number (the DOS, EBCDIC
// and other IBM code pages).
std::string LegacyConverter(std::int32_t codePage) {
  const auto named = NamedPages().find(codePage);
  if (named != NamedPages().end() && named->second.converter != nullptr) {
    return ConverterExists(named->second.converter) ? named->second.converter : "";
  }
  for (const std::string& name : {"windows-" + std::to_string(codePage), "ibm-" + std::to_string(codePage)}) {
    if (ConverterExists(name)) return name;
  }
  return "";
}

// The number of a name "<prefix>N" (N decimal, at most five digits), or -1.
std::int32_t NumberAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 5 || name.substr(0, prefix.size()) != prefix) {
    return -1;
  }
  std::int32_t number = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

bool Offered(std::int32_t codePage) {
  if (codePage == 0 || StandardConverters().count(codePage) != 0) return true;
  return codePage >= 0 && codePage <= 65535 && codePage != 65000 && gCodePagesRegistered.load() &&
         !LegacyConverter(codePage).empty();
}

// The legacy code page a name stands for, or -1: a registry name; "windows-N" or "ibm-N"
// naming its own page; a name of a standard encoding (which is that encoding, not one
// of IBM's numbers for it); else any name ICU knows, as the page of its converter (its
// "windows-N" alias first, then its "ibm-N" alias).
std::int32_t LegacyCodePageOfName(std::u16string_view name) {
  if (!gCodePagesRegistered.load() ||
      !std::all_of(name.begin(), name.end(), [](char16_t c) { return c > 0x20 && c < 0x7F; })) {
    return -1;
  }
  const std::u16string folded = FoldAscii(name);
  if (auto found = PagesByWebName().find(folded); found != PagesByWebName().end()) return found->second;
  const std::string ascii = text::Utf16ToUtf8(folded);
  for (std::string_view prefix : {"windows-", "ibm-"}) {
    const std::int32_t number = NumberAfter(ascii, prefix);
    if (number >= 0 && Offered(number)) return number;
  }
  if (auto found = StandardNames().find(folded); found != StandardNames().end()) return found->second;
  UErrorCode error = U_ZERO_ERROR;
  const char* canonical = ucnv_getAlias(ascii.c_str(), 0, &error);
  if (U_FAILURE(error) || canonical == nullptr) return -1;
  error = U_ZERO_ERROR;
  const std::uint16_t count = ucnv_countAliases(canonical, &error);
  if (U_FAILURE(error)) return -1;
  for (std::string_view prefix : {"windows-", "ibm-"}) {
    for (std::uint16_t i = 0; i < count; ++i) {
      error = U_ZERO_ERROR;
      const char* alias = ucnv_getAlias(canonical, i, &error);
      if (U_FAILURE(error) || alias == nullptr) continue;
      const std::int32_t number = NumberAfter(alias, prefix);
      if (number >= 0 && Offered(number)) return number;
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
  const std::string converter = LegacyConverter(codePage);
  if (converter.empty()) return nullptr;
  return std::make_shared<Encoding>(codePage, converter, false);
}

}  // namespace

Encoding::Encoding(std::int32_t codePage, std::string converterName, bool emitsPreamble)
    : codePage_(codePage), converterName_(std::move(converterName)), emitsPreamble_(emitsPreamble) {
  const Fill decode{&kReplacementCharacter, {}};
  const Fill encode{&kQuestionMark, {}};
  Converter converter = Open(converterName_, &decode, &encode);
  encoderFallback_ = std::make_shared<const EncoderFallback>(IsUnicode() ? kReplacementCharacter : kQuestionMark);
  decoderFallback_ = std::make_shared<const DecoderFallback>(kReplacementCharacter);
  singleByte_ = ucnv_getMaxCharSize(converter.get()) == 1;
  rotatedControls_ = RotatesControls(converter.get());
  // Every page's name finds the page again: the registry's name, else the IANA name of
  // its converter where that name is not another page's, else the converter's own name.
  if (auto found = NamedPages().find(codePage); found != NamedPages().end()) {
    webName_ = found->second.webName;
  } else {
    UErrorCode error = U_ZERO_ERROR;
    const char* standard = ucnv_getStandardName(converterName_.c_str(), "IANA", &error);
    webName_ = FoldAscii(text::Utf8ToUtf16(U_SUCCESS(error) && standard ? standard : ""));
    if (webName_.empty() || LegacyCodePageOfName(webName_) != codePage) webName_ = text::Utf8ToUtf16(converterName_);
  }
}

std::u16string Encoding::GetString(std::span<const std::uint8_t> bytes) const {
  const std::int32_t length = CheckedLength(bytes.size());
  if (length == 0) return {};
  const Fill decode{&decoderFallback_->DefaultString(), HolesOf(codePage_)};
  const Fill encode{&encoderFallback_->DefaultString(), HolesOf(codePage_)};
  Converter converter = Open(converterName_, &decode, &encode);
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
  const Fill decode{&decoderFallback_->DefaultString(), HolesOf(codePage_)};
  const Fill encode{&encoderFallback_->DefaultString(), HolesOf(codePage_)};
  Converter converter = Open(converterName_, &decode, &encode);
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
  // ICU leaves HZ text in GB mode at its end; the text after it would be read as GB.
  if (converterName_ == "HZ" && EndsInHzGbMode(out)) out.insert(out.end(), {'~', '}'});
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
  if (const std::int32_t codePage = LegacyCodePageOfName(name); codePage >= 0) {
    if (EncodingRef found = TryGetEncoding(codePage)) return found;
  }
  const auto& names = StandardNames();
  if (auto found = names.find(FoldAscii(name)); found != names.end()) return TryGetEncoding(found->second);
  return nullptr;
}

EncodingRef Encodings::Utf8() { return GetEncoding(65001); }

EncodingRef Encodings::Utf7() {
  static const EncodingRef utf7 = std::make_shared<const Encoding>(65000, "UTF-7", false);
  return utf7;
}
bool Encodings::IsUtf7Name(std::u16string_view name) {
  const auto found = StandardNames().find(FoldAscii(name));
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
