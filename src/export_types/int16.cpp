// The Int16 family: a signed 16-bit value behind a handle. Its constants and parse
// result are handles, and its second operands are handles too.

#include <memory>
#include <string>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "export_types/formatting.h"
#include "export_types/numbers.h"
#include "foundation/text/utf.h"
#include "torvi/types_int16.h"

namespace torvi::types {

// Reads under the calling thread's current culture, as ParseInteger gets no format here. " -32768
// " gives -32768, "40000" throws OverflowException, and "1.5" or an empty text throws
// FormatException.
std::int16_t ParseInt16(std::u16string_view text) {
  std::int64_t value = 0;
  // These bounds make the narrowing cast in the Ok case lossless; widening them would let the cast
  // change the value.
  switch (ParseInteger(text, -32768, 32767, value)) {
    case ParseStatus::Ok: return static_cast<std::int16_t>(value);
    case ParseStatus::Overflow: throw OverflowException("Overflow_Int16");
    case ParseStatus::BadFormat: break;
  }
  // The message carries the text as the caller passed it, white space included, since ParseInteger
  // trims only its own view.
  throw FormatException("Format_InvalidStringWithValue, " + text::Utf16ToUtf8(text));
}

namespace {

// The functions the exports below bind as template arguments of Invoke. A Boxed result goes out as
// a handle, a plain integer as itself.
struct NLInt16 {
  static exports::Boxed<std::int16_t> Create() { return {0}; }
  static exports::Boxed<std::int16_t> CreateV(std::int16_t value) { return {value}; }
  static std::int16_t Value(std::int16_t value) { return value; }
  // Differences of two 16-bit values fit an int32 (-65535 to 65535).
  static std::int32_t CompareTo(std::int16_t value, std::shared_ptr<Object> other) {
    // A null object orders before every value, even -32768.
    if (!other) return 1;
    const std::int16_t* v = Unbox<std::int16_t>(other);
    // Only a boxed 16-bit value compares; an object of another type throws, even if it holds an
    // equal number.
    if (v == nullptr) throw ArgumentException("Arg_MustBeInt16");
    // The result is the difference itself, not -1, 0 or 1: 5 against 12 gives -7, so callers may
    // rely only on its sign.
    return std::int32_t{value} - *v;
  }
  static std::int32_t CompareToV(std::int16_t value, std::int16_t other) { return std::int32_t{value} - other; }
  static bool Equals(std::int16_t value, std::shared_ptr<Object> other) { return EqualsObject(value, other); }
  static bool EqualsO(std::int16_t value, std::int16_t other) { return value == other; }
  // The value is its own hash, sign-extended, so -1 hashes to -1 and distinct values never
  // collide.
  static std::int32_t GetHashCode(std::int16_t value) { return value; }
  // The negative sign is the current culture's, the same one ParseInt16 accepts, so a text should
  // be parsed under the culture that wrote it.
  static std::u16string ToString(std::int16_t value) { return FormatInteger(value); }
  static exports::Boxed<std::int16_t> Parse(std::u16string text) { return {ParseInt16(text)}; }
  static std::int32_t GetTypeCode(std::int16_t) { return 7; }
  static exports::Boxed<std::int16_t> MaxValue() { return {32767}; }
  static exports::Boxed<std::int16_t> MinValue() { return {-32768}; }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Int16_Create(TorviErrorSlot e) { return Invoke<&NLInt16::Create>(e); }
TORVI_API TorviHandle Int16_CreateV(int16_t value, TorviErrorSlot e) { return Invoke<&NLInt16::CreateV>(e, value); }
TORVI_API int16_t Int16_Value(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLInt16::Value>(e, H{self}); }
TORVI_API int32_t Int16_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLInt16::CompareTo>(e, H{self}, H{value});
}
// Takes the same arguments as Int16_CompareTo; the bound method's parameter type makes the second
// handle a 16-bit value here and an object there.
TORVI_API int32_t Int16_CompareToV(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLInt16::CompareToV>(e, H{self}, H{value});
}
TORVI_API TorviBool Int16_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLInt16::Equals>(e, H{self}, H{obj});
}
TORVI_API TorviBool Int16_EqualsO(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLInt16::EqualsO>(e, H{self}, H{obj});
}
TORVI_API int32_t Int16_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLInt16::GetHashCode>(e, H{self});
}
TORVI_API char* Int16_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLInt16::ToString>(e, H{self}); }
TORVI_API TorviHandle Int16_Parse(const wchar_t* s, TorviErrorSlot e) { return Invoke<&NLInt16::Parse>(e, s); }
TORVI_API int32_t Int16_GetTypeCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLInt16::GetTypeCode>(e, H{self});
}
TORVI_API TorviHandle Int16_MaxValue(TorviErrorSlot e) { return Invoke<&NLInt16::MaxValue>(e); }
TORVI_API TorviHandle Int16_MinValue(TorviErrorSlot e) { return Invoke<&NLInt16::MinValue>(e); }
}
