// The names, flags and size bounds of the encodings.

#include <unicode/ucnv.h>

#include <climits>
#include <map>

#include "foundation/encoding/encoding.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "foundation/util/c_ptr.h"

namespace torvi {

namespace {

using Converter = CPtr<UConverter, ucnv_close>;

// Where browsers and mail clients may display and save with an encoding.
enum Flags : unsigned { kMailNews = 1, kBrowser = 2, kSaveMailNews = 4, kSaveBrowser = 8 };

// One row of facts about a code page. The strings are literals, so a row owns nothing and can be
// copied freely.
struct Info {
  const char16_t* bodyName;
  const char16_t* headerName;
  const char16_t* displayName;
  std::int32_t windowsCodePage;
  unsigned flags;
};

// Built on the first call and never changed afterwards, which lets Find hand out pointers into it.
// Body and header names may differ: 1251 has koi8-r for the body and windows-1251 for the header.
const std::map<std::int32_t, Info>& Infos() {
  constexpr unsigned kAll = kMailNews | kBrowser | kSaveMailNews | kSaveBrowser;
  static const std::map<std::int32_t, Info> table = {
      {1200, {u"utf-16", u"utf-16", u"Unicode", 1200, kSaveBrowser}},
      {1201, {u"unicodeFFFE", u"unicodeFFFE", u"Unicode (Big-Endian)", 1200, 0}},
      {12000, {u"utf-32", u"utf-32", u"Unicode (UTF-32)", 1200, 0}},
      {12001, {u"utf-32BE", u"utf-32BE", u"Unicode (UTF-32 Big-Endian)", 1200, 0}},
      {20127, {u"us-ascii", u"us-ascii", u"US-ASCII", 1252, kMailNews | kSaveMailNews}},
      {28591, {u"iso-8859-1", u"iso-8859-1", u"Western European (ISO)", 1252, kAll}},
      {65000, {u"utf-7", u"utf-7", u"Unicode (UTF-7)", 1200, kMailNews | kSaveMailNews}},
      {65001, {u"utf-8", u"utf-8", u"Unicode (UTF-8)", 1200, kAll}},
      {1250, {u"iso-8859-2", u"windows-1250", u"Central European (Windows)", 1250, kAll}},
      {1251, {u"koi8-r", u"windows-1251", u"Cyrillic (Windows)", 1251, kAll}},
      {1252, {u"iso-8859-1", u"Windows-1252", u"Western European (Windows)", 1252, kAll}},
      {1253, {u"iso-8859-7", u"windows-1253", u"Greek (Windows)", 1253, kAll}},
      {1254, {u"iso-8859-9", u"windows-1254", u"Turkish (Windows)", 1254, kAll}},
      {1255, {u"windows-1255", u"windows-1255", u"Hebrew (Windows)", 1255, kAll}},
      {1256, {u"windows-1256", u"windows-1256", u"Arabic (Windows)", 1256, kAll}},
      {1257, {u"windows-1257", u"windows-1257", u"Baltic (Windows)", 1257, kAll}},
      {1258, {u"windows-1258", u"windows-1258", u"Vietnamese (Windows)", 1258, kAll}},
      {874, {u"windows-874", u"windows-874", u"Thai (Windows)", 874, kAll}},
      {932, {u"iso-2022-jp", u"iso-2022-jp", u"Japanese (Shift-JIS)", 932, kBrowser | kSaveBrowser}},
      {936, {u"gb2312", u"gb2312", u"Chinese Simplified (GB2312)", 936, kAll}},
      {949, {u"ks_c_5601-1987", u"euc-kr", u"Korean", 949, kAll}},
      {950, {u"big5", u"big5", u"Chinese Traditional (Big5)", 950, kAll}},
  };
  return table;
}

// Null means the code page has no row; each caller then supplies its own default.
const Info* Find(std::int32_t codePage) {
  const auto found = Infos().find(codePage);
  return found == Infos().end() ? nullptr : &found->second;
}

// Narrows a bound computed in 64 bits. Only the upper end is tested, because the callers have
// already refused negative counts. The error names the caller's argument.
std::int32_t Checked(std::int64_t value, const char* parameter) {
  if (value > INT32_MAX) throw ArgumentOutOfRangeException("ArgumentOutOfRange_GetByteCountOverflow", parameter);
  return static_cast<std::int32_t>(value);
}

}  // namespace

// A code page without a row, such as 437, falls back to its web name.
std::u16string Encoding::BodyName() const {
  const Info* info = Find(codePage_);
  return info ? info->bodyName : webName_;
}

std::u16string Encoding::HeaderName() const {
  const Info* info = Find(codePage_);
  return info ? info->headerName : webName_;
}

// The row's display name wins. Without a row the web name is the starting value, and it stays if
// ICU can't open the converter or has no name to give.
std::u16string Encoding::EncodingName() const {
  if (const Info* info = Find(codePage_)) return info->displayName;
  // Other code pages are named as ICU names their converter.
  UErrorCode error = U_ZERO_ERROR;
  const Converter converter(ucnv_open(converterName_.c_str(), &error));
  std::u16string name = webName_;
  if (U_SUCCESS(error) && converter) {
    UChar buffer[128];
    error = U_ZERO_ERROR;
    const int32_t length = ucnv_getDisplayName(converter.get(), "en", buffer, 128, &error);
    // A name longer than 128 units sets ICU's buffer-overflow error and so leaves the web name in
    // place. One of exactly 128 succeeds without a terminator, which is why the text is taken by
    // length.
    if (U_SUCCESS(error) && length > 0) name.assign(buffer, buffer + std::min(length, 128));
  }
  return name;
}

std::int32_t Encoding::WindowsCodePage() const {
  if (const Info* info = Find(codePage_)) return info->windowsCodePage;
  return 1252;
}

// The four flag queries share one rule: a code page without a row answers false. 1200 carries
// kSaveBrowser alone, so it is false here and true in IsBrowserSave; 932 is true for both browser
// queries and false for both mail ones.
bool Encoding::IsBrowserDisplay() const {
  const Info* info = Find(codePage_);
  return info && (info->flags & kBrowser);
}
bool Encoding::IsBrowserSave() const {
  const Info* info = Find(codePage_);
  return info && (info->flags & kSaveBrowser);
}
bool Encoding::IsMailNewsDisplay() const {
  const Info* info = Find(codePage_);
  return info && (info->flags & kMailNews);
}
bool Encoding::IsMailNewsSave() const {
  const Info* info = Find(codePage_);
  return info && (info->flags & kSaveMailNews);
}

bool Encoding::IsAlwaysNormalized(std::int32_t form) const {
  // ASCII texts are in every form; Latin-1 has no combining marks, so its texts are in
  // form C but not D (it has precomposed letters) nor the compatibility forms (it has
  // compatibility characters).
  const bool known = form == 1 || form == 2 || form == 5 || form == 6;
  // A form outside the four, such as 3, gives false here, not an error.
  if (codePage_ == 20127) return known;
  if (codePage_ == 28591) return form == 1;
  return false;
}

// Except for UTF-7, the bound is (charCount + 1) times the widest character times the fallback's
// length, since every character may have to be replaced. With a converter maximum of 2 bytes and a
// one-unit fallback, 10 characters give 11 * 2 * 1 = 22.
std::int32_t Encoding::GetMaxByteCount(std::int32_t charCount) const {
  if (charCount < 0) throw ArgumentOutOfRangeException("ArgumentOutOfRange_NeedNonNegNum", "charCount");
  const std::int64_t chars = std::int64_t{charCount} + 1;  // a surrogate left over from a previous call
  // At least 1: an empty replacement would otherwise turn the whole bound into zero, although
  // writable characters still take bytes.
  const std::int64_t replacement = std::max<std::int64_t>(1, encoderFallback_->MaxCharCount());
  switch (codePage_) {
    // With a one-unit replacement the largest charCount that passes is 715827881, as 715827882 * 3
    // = 2147483646; one more gives 2147483649 and throws.
    case 65001: return Checked(chars * 3 * replacement, "charCount");
    case 1200:
    case 1201: return Checked(chars * 2 * replacement, "charCount");
    case 12000:
    case 12001: return Checked(chars * 4 * replacement, "charCount");
    // Neither the extra character nor the fallback counts here: 10 characters give 10 * 3 + 2 =
    // 32.
    case 65000: return Checked(std::int64_t{charCount} * 3 + 2, "charCount");
    default: {
      UErrorCode error = U_ZERO_ERROR;
      const Converter converter(ucnv_open(converterName_.c_str(), &error));
      // A converter that can't be opened raises no error; 4 bytes per character are assumed
      // instead.
      const std::int64_t perChar = U_SUCCESS(error) && converter ? ucnv_getMaxCharSize(converter.get()) : 4;
      return Checked(chars * perChar * replacement, "charCount");
    }
  }
}

std::int32_t Encoding::GetMaxCharCount(std::int32_t byteCount) const {
  if (byteCount < 0) throw ArgumentOutOfRangeException("ArgumentOutOfRange_NeedNonNegNum", "byteCount");
  const std::int64_t bytes = byteCount;
  const std::int64_t replacement = std::max<std::int64_t>(1, decoderFallback_->MaxCharCount());
  switch (codePage_) {
    case 65001: return Checked((bytes + 1) * replacement, "byteCount");
    case 1200:
    // Two bytes make one unit and an odd byte counts as another: 5 bytes give 2 + 1 + 1 = 4 with a
    // one-unit replacement.
    case 1201: return Checked((bytes / 2 + bytes % 2 + 1) * replacement, "byteCount");
    case 12000:
    // Four bytes can decode to a surrogate pair, which is two units, hence the division by 2: 8
    // bytes give 4 + 2 = 6.
    case 12001: return Checked((bytes / 2 + 2) * replacement, "byteCount");
    case 65000: return Checked(std::max<std::int64_t>(bytes, 1), "byteCount");
    // A single-byte code page can't leave a character half read, so it goes without the extra one:
    // 10 bytes give 10, against 11 in a multi-byte code page.
    default: return Checked((singleByte_ ? bytes : bytes + 1) * replacement, "byteCount");
  }
}

}  // namespace torvi
