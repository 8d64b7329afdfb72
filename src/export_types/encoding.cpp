// The Encoding family: text encodings by code page and name, the standard encodings,
// conversions between texts and bytes and between encodings, and their names, flags and
// fallbacks. The encodings themselves are the foundation's, over ICU converters.

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "export/export_call.h"
#include "export/latebound/registration.h"
#include "foundation/encoding/encoding.h"
#include "foundation/text/utf.h"
#include "torvi/types_encoding.h"

namespace torvi::types {
namespace {

namespace latebound = exports::latebound;
using exports::ByteList;
using exports::Handle;
using exports::Helper;
using EncodingPtr = std::shared_ptr<Encoding>;

// A decoder of an encoding: what it reads bytes with.
class EncodingDecoder final : public Object {
 public:
  explicit EncodingDecoder(std::shared_ptr<const Encoding> encoding) : encoding_(std::move(encoding)) {}
  std::shared_ptr<const DecoderFallback> Fallback() const { return encoding_->GetDecoderFallback(); }
  std::int32_t CodePage() const { return encoding_->CodePage(); }

 private:
  std::shared_ptr<const Encoding> encoding_;
};

// Every handle holds its own encoding object: lookups give read-only copies of the
// shared encodings.
EncodingPtr Handed(const EncodingRef& encoding) { return std::make_shared<Encoding>(*encoding); }

Encoding& Of(Handle handle) {
  EncodingPtr encoding = Helper<Encoding>::PtrToObject(handle);
  if (!encoding) throw NullReferenceException("Arg_NullReferenceException");
  return *encoding;  // the handle table keeps it alive for the call
}

[[noreturn]] void Utf7Disabled() { throw NotSupportedException("Encoding_UTF7_Disabled, README.md#text-encodings"); }

// The caller's bytes, copied once; the length is checked before the pointer.
std::vector<std::uint8_t> CopyIn(const std::uint8_t* bytes, std::int32_t length) {
  if (length < 0) throw OverflowException("Arg_OverflowException");
  if (bytes == nullptr) throw ArgumentNullException("ArgumentNull_Generic", "source");
  return std::vector<std::uint8_t>(bytes, bytes + length);
}

void* Converted(const Encoding& source, const Encoding& destination, std::span<const std::uint8_t> bytes) {
  return exports::ByteArrayToPtr(destination.GetBytes(source.GetString(bytes)));
}

struct NLEncoding {
  static EncodingPtr GetEncoding(std::int32_t codePage) {
    if (EncodingRef encoding = Encodings::TryGetEncoding(codePage)) return Handed(encoding);
    if (codePage == 65000) Utf7Disabled();
    if (codePage == 1 || codePage == 2 || codePage == 3 || codePage == 42) {
      throw ArgumentException("Argument_CodepageNotSupported, " + std::to_string(codePage), "codepage");
    }
    if (codePage < 0 || codePage > 65535)
      throw ArgumentOutOfRangeException("ArgumentOutOfRange_Range, 0, 65535", "codepage");
    throw NotSupportedException("NotSupported_NoCodepageData, " + std::to_string(codePage));
  }
  static EncodingPtr GetEncodingN(std::u16string name) {
    if (EncodingRef encoding = Encodings::TryGetEncoding(name)) return Handed(encoding);
    if (Encodings::IsUtf7Name(name)) Utf7Disabled();
    throw ArgumentException("Argument_EncodingNotSupported, " + text::Utf16ToUtf8(name), "name");
  }

  static void* Convert(Handle source, Handle destination, const std::uint8_t* bytes, std::int32_t length) {
    const Encoding& from = Of(source);
    const Encoding& to = Of(destination);
    return Converted(from, to, CopyIn(bytes, length));
  }
  static void* ConvertSDBIC(Handle source, Handle destination, const std::uint8_t* bytes, std::int32_t length,
                            std::int32_t index, std::int32_t count) {
    const Encoding& from = Of(source);
    const Encoding& to = Of(destination);
    const std::vector<std::uint8_t> copy = CopyIn(bytes, length);
    if (index < 0) throw ArgumentOutOfRangeException("ArgumentOutOfRange_NeedNonNegNum", "index");
    if (count < 0) throw ArgumentOutOfRangeException("ArgumentOutOfRange_NeedNonNegNum", "count");
    if (static_cast<std::int64_t>(copy.size()) - index < count) {
      throw ArgumentOutOfRangeException("ArgumentOutOfRange_IndexCountBuffer", "bytes");
    }
    return Converted(
        from, to,
        std::span<const std::uint8_t>(copy).subspan(static_cast<std::size_t>(index), static_cast<std::size_t>(count)));
  }

  static std::u16string get_BodyName(Handle self) { return Of(self).BodyName(); }
  static std::u16string get_HeaderName(Handle self) { return Of(self).HeaderName(); }
  static std::u16string get_WebName(Handle self) { return Of(self).WebName(); }
  static std::u16string get_EncodingName(Handle self) { return Of(self).EncodingName(); }
  static std::int32_t get_WindowsCodePage(Handle self) { return Of(self).WindowsCodePage(); }
  static bool get_IsBrowserDisplay(Handle self) { return Of(self).IsBrowserDisplay(); }
  static bool get_IsBrowserSave(Handle self) { return Of(self).IsBrowserSave(); }
  static bool get_IsMailNewsDisplay(Handle self) { return Of(self).IsMailNewsDisplay(); }
  static bool get_IsMailNewsSave(Handle self) { return Of(self).IsMailNewsSave(); }
  static bool get_IsSingleByte(Handle self) { return Of(self).IsSingleByte(); }
  static std::int32_t get_CodePage(Handle self) { return Of(self).CodePage(); }
  static bool get_IsReadOnly(Handle self) { return Of(self).IsReadOnly(); }

  static std::shared_ptr<EncoderFallback> get_EncoderFallback(Handle self) {
    return std::make_shared<EncoderFallback>(*Of(self).GetEncoderFallback());
  }
  static std::shared_ptr<DecoderFallback> get_DecoderFallback(Handle self) {
    return std::make_shared<DecoderFallback>(*Of(self).GetDecoderFallback());
  }
  static void set_EncoderFallback(Handle self, Handle fallback) {
    Encoding& encoding = Of(self);
    encoding.SetEncoderFallback(Helper<EncoderFallback>::PtrToObject(fallback));
  }
  static void set_DecoderFallback(Handle self, Handle fallback) {
    Encoding& encoding = Of(self);
    encoding.SetDecoderFallback(Helper<DecoderFallback>::PtrToObject(fallback));
  }
  static EncodingPtr Clone(Handle self) { return Of(self).Clone(); }
  static std::shared_ptr<EncodingDecoder> GetDecoder(Handle self) {
    return std::make_shared<EncodingDecoder>(Of(self).Clone());
  }

  static EncodingPtr get_ASCII() { return Handed(Encodings::GetEncoding(20127)); }
  static EncodingPtr get_Default() { return Handed(Encodings::Default()); }
  static EncodingPtr get_Unicode() { return Handed(Encodings::GetEncoding(1200)); }
  static EncodingPtr get_BigEndianUnicode() { return Handed(Encodings::GetEncoding(1201)); }
  static EncodingPtr get_UTF7() { return Handed(Encodings::Utf7()); }
  static EncodingPtr get_UTF8() { return Handed(Encodings::Utf8()); }
  static EncodingPtr get_UTF32() { return Handed(Encodings::GetEncoding(12000)); }

  static std::int32_t GetByteCountS(Handle self, std::u16string text) { return Of(self).GetByteCount(text); }
  static ByteList GetBytesS(Handle self, std::u16string text) { return ByteList{Of(self).GetBytes(text)}; }
  static std::u16string GetString(Handle self, const std::uint8_t* bytes, std::int32_t length) {
    const Encoding& encoding = Of(self);
    return encoding.GetString(CopyIn(bytes, length));
  }
  static bool IsAlwaysNormalized(Handle self) { return Of(self).IsAlwaysNormalized(1); }
  static bool IsAlwaysNormalizedF(Handle self, std::int32_t form) { return Of(self).IsAlwaysNormalized(form); }
  static bool Equals(Handle self, Handle other) {
    const Encoding& encoding = Of(self);
    const std::shared_ptr<Object> object = Helper<Object>::PtrToObject(other);
    return object != nullptr && encoding.Equals(object.get());
  }
  static std::int32_t GetHashCode(Handle self) { return Of(self).GetHashCode(); }
  static std::int32_t GetMaxByteCount(Handle self, std::int32_t charCount) {
    return Of(self).GetMaxByteCount(charCount);
  }
  static std::int32_t GetMaxCharCount(Handle self, std::int32_t byteCount) {
    return Of(self).GetMaxCharCount(byteCount);
  }
};

const latebound::Registration<Encoding> kEncodingMembers([](auto& type) {
  type.Property(u"CodePage", &Encoding::CodePage)
      .Property(u"WebName", [](const Encoding& encoding) { return encoding.WebName(); })
      .Property(u"EncodingName", &Encoding::EncodingName)
      .Property(u"IsSingleByte", &Encoding::IsSingleByte)
      .Property(u"IsReadOnly", &Encoding::IsReadOnly);
});
const latebound::Registration<EncoderFallback> kEncoderFallbackMembers([](auto& type) {
  type.Property(u"DefaultString", [](const EncoderFallback& fallback) { return fallback.DefaultString(); })
      .Property(u"MaxCharCount", &EncoderFallback::MaxCharCount);
});
const latebound::Registration<DecoderFallback> kDecoderFallbackMembers([](auto& type) {
  type.Property(u"DefaultString", [](const DecoderFallback& fallback) { return fallback.DefaultString(); })
      .Property(u"MaxCharCount", &DecoderFallback::MaxCharCount);
});
const latebound::Registration<EncodingDecoder> kDecoderMembers([](auto& type) {
  type.Property(
          u"Fallback",
          [](const EncodingDecoder& decoder) { return std::const_pointer_cast<DecoderFallback>(decoder.Fallback()); })
      .Property(u"CodePage", &EncodingDecoder::CodePage);
});

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::Invoke;

extern "C" {
TORVI_API void* Encoding_Convert(TorviHandle srcEncoding, TorviHandle dstEncoding, const uint8_t* bytes, int32_t length,
                                 TorviErrorSlot e) {
  return Invoke<&NLEncoding::Convert>(e, srcEncoding, dstEncoding, bytes, length);
}
TORVI_API TorviHandle Encoding_GetEncoding(int32_t codepage, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetEncoding>(e, codepage);
}
TORVI_API TorviHandle Encoding_GetEncodingN(const wchar_t* name, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetEncodingN>(e, name);
}
TORVI_API char* Encoding_get_BodyName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_BodyName>(e, self);
}
TORVI_API char* Encoding_get_HeaderName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_HeaderName>(e, self);
}
TORVI_API char* Encoding_get_WebName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_WebName>(e, self);
}
TORVI_API int32_t Encoding_get_WindowsCodePage(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_WindowsCodePage>(e, self);
}
TORVI_API TorviBool Encoding_get_IsBrowserDisplay(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_IsBrowserDisplay>(e, self);
}
TORVI_API TorviBool Encoding_get_IsBrowserSave(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_IsBrowserSave>(e, self);
}
TORVI_API TorviBool Encoding_get_IsMailNewsDisplay(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_IsMailNewsDisplay>(e, self);
}
TORVI_API TorviBool Encoding_get_IsMailNewsSave(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_IsMailNewsSave>(e, self);
}
TORVI_API TorviBool Encoding_get_IsSingleByte(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_IsSingleByte>(e, self);
}
TORVI_API TorviHandle Encoding_get_EncoderFallback(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_EncoderFallback>(e, self);
}
TORVI_API void Encoding_set_EncoderFallback(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  Invoke<&NLEncoding::set_EncoderFallback>(e, self, value);
}
TORVI_API TorviHandle Encoding_get_DecoderFallback(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_DecoderFallback>(e, self);
}
TORVI_API void Encoding_set_DecoderFallback(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  Invoke<&NLEncoding::set_DecoderFallback>(e, self, value);
}
TORVI_API TorviHandle Encoding_Clone(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLEncoding::Clone>(e, self); }
TORVI_API TorviBool Encoding_get_IsReadOnly(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_IsReadOnly>(e, self);
}
TORVI_API TorviHandle Encoding_get_ASCII(TorviErrorSlot e) { return Invoke<&NLEncoding::get_ASCII>(e); }
TORVI_API int32_t Encoding_GetByteCountS(TorviHandle self, const wchar_t* s, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetByteCountS>(e, self, s);
}
TORVI_API TorviIntPtrArray Encoding_GetBytesS(TorviHandle self, const wchar_t* s, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetBytesS>(e, self, s);
}
TORVI_API char* Encoding_GetString(TorviHandle self, const uint8_t* bytes, int32_t length, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetString>(e, self, bytes, length);
}
TORVI_API int32_t Encoding_get_CodePage(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_CodePage>(e, self);
}
TORVI_API TorviBool Encoding_IsAlwaysNormalized(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::IsAlwaysNormalized>(e, self);
}
TORVI_API TorviBool Encoding_IsAlwaysNormalizedF(TorviHandle self, int32_t form, TorviErrorSlot e) {
  return Invoke<&NLEncoding::IsAlwaysNormalizedF>(e, self, form);
}
TORVI_API TorviHandle Encoding_GetDecoder(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetDecoder>(e, self);
}
TORVI_API TorviHandle Encoding_get_Default(TorviErrorSlot e) { return Invoke<&NLEncoding::get_Default>(e); }
TORVI_API TorviHandle Encoding_get_Unicode(TorviErrorSlot e) { return Invoke<&NLEncoding::get_Unicode>(e); }
TORVI_API TorviHandle Encoding_get_BigEndianUnicode(TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_BigEndianUnicode>(e);
}
TORVI_API TorviHandle Encoding_get_UTF7(TorviErrorSlot e) { return Invoke<&NLEncoding::get_UTF7>(e); }
TORVI_API TorviHandle Encoding_get_UTF8(TorviErrorSlot e) { return Invoke<&NLEncoding::get_UTF8>(e); }
TORVI_API TorviHandle Encoding_get_UTF32(TorviErrorSlot e) { return Invoke<&NLEncoding::get_UTF32>(e); }
TORVI_API TorviBool Encoding_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLEncoding::Equals>(e, self, value);
}
TORVI_API int32_t Encoding_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetHashCode>(e, self);
}
TORVI_API void* Encoding_ConvertSDBIC(TorviHandle srcEncoding, TorviHandle dstEncoding, const uint8_t* bytes,
                                      int32_t length, int32_t index, int32_t count, TorviErrorSlot e) {
  return Invoke<&NLEncoding::ConvertSDBIC>(e, srcEncoding, dstEncoding, bytes, length, index, count);
}
TORVI_API char* Encoding_get_EncodingName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLEncoding::get_EncodingName>(e, self);
}
TORVI_API int32_t Encoding_GetMaxByteCount(TorviHandle self, int32_t charCount, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetMaxByteCount>(e, self, charCount);
}
TORVI_API int32_t Encoding_GetMaxCharCount(TorviHandle self, int32_t byteCount, TorviErrorSlot e) {
  return Invoke<&NLEncoding::GetMaxCharCount>(e, self, byteCount);
}
}
