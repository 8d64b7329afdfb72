// The small value families: Int32, Int64, Single, UInt16, UInt32, UInt64 and String,
// each made and read back through a handle. Every handle is tagged with its exact type,
// so an Int32 handle is no UInt32 or Int64.

#include <memory>
#include <string>

#include "export/export_call.h"
#include "torvi/types_values.h"

namespace torvi::types {
namespace {

template <class T>
struct Scalar {
  static exports::Boxed<T> Create() { return {T{}}; }
  static exports::Boxed<T> CreateV(T value) { return {value}; }
  static T Value(T value) { return value; }
};

struct NLString {
  static exports::Boxed<std::u16string> Create() { return {}; }
  static exports::Boxed<std::u16string> CreateV(std::u16string value) { return {std::move(value)}; }
  // Any handle is read: no text is a missing argument, another object a wrong type.
  static std::u16string Value(std::shared_ptr<Object> object) {
    if (!object) throw ArgumentNullException("ArgumentNull_Generic", "s");
    const auto* box = dynamic_cast<const Box<std::u16string>*>(object.get());
    if (box == nullptr) throw InvalidCastException(exports::kInvalidCast);
    return box->value;
  }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Int32_Create(TorviErrorSlot e) { return Invoke<&Scalar<int32_t>::Create>(e); }
TORVI_API TorviHandle Int32_CreateV(int32_t value, TorviErrorSlot e) {
  return Invoke<&Scalar<int32_t>::CreateV>(e, value);
}
TORVI_API int32_t Int32_Value(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&Scalar<int32_t>::Value>(e, H{self});
}
TORVI_API TorviHandle Int64_Create(TorviErrorSlot e) { return Invoke<&Scalar<int64_t>::Create>(e); }
TORVI_API TorviHandle Int64_CreateV(int64_t value, TorviErrorSlot e) {
  return Invoke<&Scalar<int64_t>::CreateV>(e, value);
}
TORVI_API int64_t Int64_Value(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&Scalar<int64_t>::Value>(e, H{self});
}
TORVI_API TorviHandle Single_Create(TorviErrorSlot e) { return Invoke<&Scalar<float>::Create>(e); }
TORVI_API TorviHandle Single_CreateV(float value, TorviErrorSlot e) {
  return Invoke<&Scalar<float>::CreateV>(e, value);
}
TORVI_API float Single_Value(TorviHandle self, TorviErrorSlot e) { return Invoke<&Scalar<float>::Value>(e, H{self}); }
TORVI_API TorviHandle UInt16_Create(TorviErrorSlot e) { return Invoke<&Scalar<uint16_t>::Create>(e); }
TORVI_API TorviHandle UInt16_CreateV(uint16_t value, TorviErrorSlot e) {
  return Invoke<&Scalar<uint16_t>::CreateV>(e, value);
}
TORVI_API uint16_t UInt16_Value(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&Scalar<uint16_t>::Value>(e, H{self});
}
TORVI_API TorviHandle UInt32_Create(TorviErrorSlot e) { return Invoke<&Scalar<uint32_t>::Create>(e); }
TORVI_API TorviHandle UInt32_CreateV(uint32_t value, TorviErrorSlot e) {
  return Invoke<&Scalar<uint32_t>::CreateV>(e, value);
}
TORVI_API uint32_t UInt32_Value(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&Scalar<uint32_t>::Value>(e, H{self});
}
TORVI_API TorviHandle UInt64_Create(TorviErrorSlot e) { return Invoke<&Scalar<uint64_t>::Create>(e); }
TORVI_API TorviHandle UInt64_CreateV(uint64_t value, TorviErrorSlot e) {
  return Invoke<&Scalar<uint64_t>::CreateV>(e, value);
}
TORVI_API uint64_t UInt64_Value(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&Scalar<uint64_t>::Value>(e, H{self});
}
TORVI_API TorviHandle String_Create(TorviErrorSlot e) { return Invoke<&NLString::Create>(e); }
TORVI_API TorviHandle String_CreateV(const wchar_t* value, TorviErrorSlot e) {
  return Invoke<&NLString::CreateV>(e, value);
}
TORVI_API char* String_Value(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLString::Value>(e, H{self}); }
}
