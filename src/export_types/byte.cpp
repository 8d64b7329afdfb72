// The Byte family: an unsigned 8-bit value behind a handle.

#include "export_types/byte.h"

#include <memory>
#include <string>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "export_types/formatting.h"
#include "foundation/text/utf.h"
#include "torvi/types_byte.h"

namespace torvi::types {
namespace {

// Backs the Byte exports: each one goes through Invoke to an NLByte method, which receives the
// handle's value as a plain uint8_t. Two kinds of comparison exist side by side, one against any
// object, which must hold exactly a byte, and one against an int32, which need not fit in a byte.
// Reading text is left to ParseByte, which turns the status from ParseInteger into a value or an
// exception. Nothing is stored between calls.
struct NLByte {
  static exports::Boxed<std::uint8_t> Create() { return {0}; }
  static exports::Boxed<std::uint8_t> CreateV(std::uint8_t value) { return {value}; }
  static std::uint8_t Value(std::uint8_t value) { return value; }
  static std::int32_t GetHashCode(std::uint8_t value) { return value; }
  static std::int32_t GetTypeCode(std::uint8_t) { return 6; }
  static bool Equals(std::uint8_t value, std::shared_ptr<Object> other) { return EqualsObject(value, other); }
  // The byte is widened to int32 rather than other being narrowed, so 5 does not equal 261,
  // although both have the same low eight bits.
  static bool EqualsO(std::uint8_t value, std::int32_t other) { return value == other; }
  static std::int32_t CompareTo(std::uint8_t value, std::shared_ptr<Object> other) {
    // No object sorts before every byte, 0 included. This test has to come before Unbox, whose
    // null result is then left to mean a wrong type.
    if (!other) return 1;
    const std::uint8_t* byte = Unbox<std::uint8_t>(other);
    if (byte == nullptr) throw ArgumentException("Arg_MustBeByte");
    // Both bytes promote to int before the subtraction, so the result runs from -255 to 255 and
    // cannot wrap: 3 against 10 gives -7.
    return value - *byte;
  }
  // The difference, worked out in 64 bits: it leaves the int32 range only when the
  // other number is within 255 of INT32_MIN, and then saturates, so the sign stays right.
  static std::int32_t CompareToV(std::uint8_t value, std::int32_t other) {
    // Widening value first makes the whole subtraction 64-bit; in 32 bits, 5 minus -2147483648
    // would overflow.
    const std::int64_t difference = std::int64_t{value} - other;
    // That example gives 2147483653, which is cut to 2147483647. No lower limit is needed, because
    // the smallest difference, 0 minus 2147483647, still fits.
    return static_cast<std::int32_t>(std::min<std::int64_t>(difference, std::numeric_limits<std::int32_t>::max()));
  }
  static std::uint8_t Parse(std::u16string text) { return ParseByte(text); }
  static std::u16string ToString(std::uint8_t value) { return FormatInteger(value, NumberFormatInfo::Invariant()); }
  static std::u16string ToStringF(std::uint8_t value, std::u16string format) { return FormatInteger(value, format, 8); }
  static std::uint8_t MaxValue() { return 255; }
  static std::uint8_t MinValue() { return 0; }
};

}  // namespace

std::uint8_t ParseByte(std::u16string_view text) {
  std::int64_t value = 0;
  switch (ParseInteger(text, 0, 255, value)) {
    // The narrowing cast loses nothing, since the range passed to ParseInteger is 0 to 255.
    case ParseStatus::Ok: return static_cast<std::uint8_t>(value);
    case ParseStatus::Overflow: throw OverflowException("Overflow_Byte");
    // A bad format leaves the switch for the throw below, so no path reaches the end of the
    // function without a result.
    case ParseStatus::BadFormat: break;
  }
  throw FormatException("Format_InvalidStringWithValue, " + text::Utf16ToUtf8(text));
}

}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Byte_Create(TorviErrorSlot e) { return Invoke<&NLByte::Create>(e); }
TORVI_API TorviHandle Byte_CreateV(uint8_t value, TorviErrorSlot e) { return Invoke<&NLByte::CreateV>(e, value); }
TORVI_API uint8_t Byte_Value(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLByte::Value>(e, H{self}); }
TORVI_API int32_t Byte_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLByte::GetHashCode>(e, H{self});
}
TORVI_API int32_t Byte_GetTypeCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLByte::GetTypeCode>(e, H{self});
}
TORVI_API TorviBool Byte_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLByte::Equals>(e, H{self}, H{obj});
}
TORVI_API TorviBool Byte_EqualsO(TorviHandle self, int32_t obj, TorviErrorSlot e) {
  // obj is passed at its full int32 width, so a number outside the byte range compares unequal
  // instead of being truncated.
  return Invoke<&NLByte::EqualsO>(e, H{self}, obj);
}
TORVI_API int32_t Byte_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLByte::CompareTo>(e, H{self}, H{value});
}
TORVI_API int32_t Byte_CompareToV(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLByte::CompareToV>(e, H{self}, value);
}
TORVI_API uint8_t Byte_Parse(const wchar_t* s, TorviErrorSlot e) { return Invoke<&NLByte::Parse>(e, s); }
TORVI_API char* Byte_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLByte::ToString>(e, H{self}); }
TORVI_API char* Byte_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot e) {
  return Invoke<&NLByte::ToStringF>(e, H{self}, format);
}
TORVI_API uint8_t Byte_MaxValue(TorviErrorSlot e) { return Invoke<&NLByte::MaxValue>(e); }
TORVI_API uint8_t Byte_MinValue(TorviErrorSlot e) { return Invoke<&NLByte::MinValue>(e); }
}
