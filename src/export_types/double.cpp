// The Double family: a 64-bit float behind a handle, kept to the bit (NaN payloads and
// the sign of zero survive), with the comparisons, hash, text and parsing of doubles.

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "export_types/formatting.h"
#include "export_types/numbers.h"
#include "foundation/text/utf.h"
#include "foundation/values/culture_info.h"
#include "torvi/types_double.h"

namespace torvi::types {

std::int32_t CompareDoubles(double v, double w) {
  if (v < w) return -1;
  if (v > w) return 1;
  if (v == w) return 0;
  if (std::isnan(v)) return std::isnan(w) ? 0 : -1;
  return 1;
}

bool EqualDoubles(double v, double w) { return v == w || (std::isnan(v) && std::isnan(w)); }

std::int32_t HashDouble(double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  if (std::isnan(value) || value == 0) bits &= 0x7FF0000000000000ull;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

std::shared_ptr<const NumberFormatInfo> NumberFormatOf(const std::shared_ptr<FormatProvider>& provider) {
  if (const auto* culture = dynamic_cast<const CultureInfo*>(provider.get())) return culture->NumberFormat();
  if (auto format = std::dynamic_pointer_cast<const NumberFormatInfo>(provider)) return format;
  return CurrentNumberFormat();
}

double ParseDoubleText(std::u16string_view text) {
  double value = 0;
  if (!ParseDouble(text, value)) throw FormatException("Format_InvalidStringWithValue, " + text::Utf16ToUtf8(text));
  return value;
}

namespace {

using Provider = std::shared_ptr<FormatProvider>;

struct NLDouble {
  static exports::Boxed<double> Create() { return {0.0}; }
  static exports::Boxed<double> CreateV(double value) { return {value}; }
  static double Value(double value) { return value; }
  static bool IsInfinity(double d) { return std::isinf(d); }
  static bool IsPositiveInfinity(double d) { return std::isinf(d) && d > 0; }
  static bool IsNegativeInfinity(double d) { return std::isinf(d) && d < 0; }
  static bool IsNaN(double d) { return std::isnan(d); }
  static std::int32_t CompareTo(double value, std::shared_ptr<Object> other) {
    if (!other) return 1;
    const double* d = Unbox<double>(other);
    if (d == nullptr) throw ArgumentException("Arg_MustBeDouble");
    return CompareDoubles(value, *d);
  }
  static std::int32_t CompareToV(double value, double other) { return CompareDoubles(value, other); }
  static bool Equals(double value, std::shared_ptr<Object> other) {
    const double* d = Unbox<double>(other);
    return d != nullptr && EqualDoubles(value, *d);
  }
  static bool EqualsO(double value, double other) { return EqualDoubles(value, other); }
  static bool Equality(double a, double b) { return a == b; }
  static bool Inequality(double a, double b) { return a != b; }
  static bool LessThan(double a, double b) { return a < b; }
  static bool GreaterThan(double a, double b) { return a > b; }
  static bool LessThanOrEqual(double a, double b) { return a <= b; }
  static bool GreaterThanOrEqual(double a, double b) { return a >= b; }
  static std::int32_t GetHashCode(double value) { return HashDouble(value); }
  static std::int32_t GetTypeCode(double) { return 14; }
  static std::u16string ToString(double value) { return FormatDouble(value); }
  static std::u16string ToStringF(double value, std::u16string format) { return FormatDouble(value, format); }
  static std::u16string ToStringP(double value, Provider provider) {
    return FormatDouble(value, *NumberFormatOf(provider));
  }
  static std::u16string ToStringFP(double value, std::u16string format, Provider provider) {
    return FormatDouble(value, format, *NumberFormatOf(provider));
  }
  static double Parse(std::u16string text) { return ParseDoubleText(text); }
  static double MinValue() { return std::numeric_limits<double>::lowest(); }
  static double MaxValue() { return std::numeric_limits<double>::max(); }
  static double Epsilon() { return std::numeric_limits<double>::denorm_min(); }
  static double NegativeInfinity() { return -std::numeric_limits<double>::infinity(); }
  static double PositiveInfinity() { return std::numeric_limits<double>::infinity(); }
  // Sign set, every exponent bit set, only the top fraction bit set.
  static double NaN() { return std::bit_cast<double>(0xFFF8000000000000ull); }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Double_Create(TorviErrorSlot e) { return Invoke<&NLDouble::Create>(e); }
TORVI_API TorviHandle Double_CreateV(double value, TorviErrorSlot e) { return Invoke<&NLDouble::CreateV>(e, value); }
TORVI_API double Double_Value(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLDouble::Value>(e, H{self}); }
TORVI_API TorviBool Double_IsInfinity(double d, TorviErrorSlot e) { return Invoke<&NLDouble::IsInfinity>(e, d); }
TORVI_API TorviBool Double_IsPositiveInfinity(double d, TorviErrorSlot e) {
  return Invoke<&NLDouble::IsPositiveInfinity>(e, d);
}
TORVI_API TorviBool Double_IsNegativeInfinity(double d, TorviErrorSlot e) {
  return Invoke<&NLDouble::IsNegativeInfinity>(e, d);
}
TORVI_API TorviBool Double_IsNaN(double d, TorviErrorSlot e) { return Invoke<&NLDouble::IsNaN>(e, d); }
TORVI_API int32_t Double_CompareTo(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLDouble::CompareTo>(e, H{self}, H{value});
}
TORVI_API int32_t Double_CompareToV(TorviHandle self, double value, TorviErrorSlot e) {
  return Invoke<&NLDouble::CompareToV>(e, H{self}, value);
}
TORVI_API TorviBool Double_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLDouble::Equals>(e, H{self}, H{obj});
}
TORVI_API TorviBool Double_EqualsO(TorviHandle self, double obj, TorviErrorSlot e) {
  return Invoke<&NLDouble::EqualsO>(e, H{self}, obj);
}
TORVI_API TorviBool Double_op_Equality(double left, double right, TorviErrorSlot e) {
  return Invoke<&NLDouble::Equality>(e, left, right);
}
TORVI_API TorviBool Double_op_Inequality(double left, double right, TorviErrorSlot e) {
  return Invoke<&NLDouble::Inequality>(e, left, right);
}
TORVI_API TorviBool Double_op_LessThan(double left, double right, TorviErrorSlot e) {
  return Invoke<&NLDouble::LessThan>(e, left, right);
}
TORVI_API TorviBool Double_op_GreaterThan(double left, double right, TorviErrorSlot e) {
  return Invoke<&NLDouble::GreaterThan>(e, left, right);
}
TORVI_API TorviBool Double_op_LessThanOrEqual(double left, double right, TorviErrorSlot e) {
  return Invoke<&NLDouble::LessThanOrEqual>(e, left, right);
}
TORVI_API TorviBool Double_op_GreaterThanOrEqual(double left, double right, TorviErrorSlot e) {
  return Invoke<&NLDouble::GreaterThanOrEqual>(e, left, right);
}
TORVI_API int32_t Double_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLDouble::GetHashCode>(e, H{self});
}
TORVI_API int32_t Double_GetTypeCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLDouble::GetTypeCode>(e, H{self});
}
TORVI_API char* Double_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLDouble::ToString>(e, H{self}); }
TORVI_API char* Double_ToStringF(TorviHandle self, const wchar_t* format, TorviErrorSlot e) {
  return Invoke<&NLDouble::ToStringF>(e, H{self}, format);
}
TORVI_API char* Double_ToStringP(TorviHandle self, TorviHandle provider, TorviErrorSlot e) {
  return Invoke<&NLDouble::ToStringP>(e, H{self}, H{provider});
}
TORVI_API char* Double_ToStringFP(TorviHandle self, const wchar_t* format, TorviHandle provider, TorviErrorSlot e) {
  return Invoke<&NLDouble::ToStringFP>(e, H{self}, format, H{provider});
}
TORVI_API double Double_Parse(const wchar_t* s, TorviErrorSlot e) { return Invoke<&NLDouble::Parse>(e, s); }
TORVI_API double Double_MinValue(TorviErrorSlot e) { return Invoke<&NLDouble::MinValue>(e); }
TORVI_API double Double_MaxValue(TorviErrorSlot e) { return Invoke<&NLDouble::MaxValue>(e); }
TORVI_API double Double_Epsilon(TorviErrorSlot e) { return Invoke<&NLDouble::Epsilon>(e); }
TORVI_API double Double_NegativeInfinity(TorviErrorSlot e) { return Invoke<&NLDouble::NegativeInfinity>(e); }
TORVI_API double Double_PositiveInfinity(TorviErrorSlot e) { return Invoke<&NLDouble::PositiveInfinity>(e); }
TORVI_API double Double_NaN(TorviErrorSlot e) { return Invoke<&NLDouble::NaN>(e); }
}
