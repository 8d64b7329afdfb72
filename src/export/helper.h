#pragma once
// Moving values across the C boundary: handles to objects and back, wide strings in,
// UTF-8 buffers out, handle arrays and byte copies.
//
// Reference types derive from torvi::Object and travel as themselves; any other type is
// a value type and travels boxed (torvi::Box<T>), so converting a handle back yields a
// copy and requires exactly that type.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "export/handle_table.h"
#include "foundation/errors.h"
#include "foundation/object.h"

namespace torvi::exports {

template <class T>
concept ReferenceType = std::is_class_v<T> && std::is_base_of_v<Object, T>;

template <class T>
concept ValueType = !ReferenceType<T> && !std::is_reference_v<T> && !std::is_pointer_v<T>;

inline constexpr const char* kInvalidCast = "Arg_InvalidCastException";

// Strings and buffers: the same for every T.
std::u16string PtrToString(const wchar_t* text);
char* StringToPtr(std::u16string_view text);
char* OptionalStringToPtr(const std::optional<std::u16string>& text);  // none fails
char* Utf8ToPtr(std::string_view utf8);
void* ByteArrayToPtr(std::span<const std::uint8_t> bytes);  // empty gives 0

template <class T>
struct Helper;

template <ReferenceType T>
struct Helper<T> {
  static Handle ObjectToPtr(std::shared_ptr<T> object) { return HandleTable::Instance().Register(std::move(object)); }
  // Null for 0 and unknown handles; an object of another type fails.
  static std::shared_ptr<T> PtrToObject(Handle handle) {
    auto object = HandleTable::Instance().Lookup(handle);
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return object;
    } else {
      auto typed = std::dynamic_pointer_cast<T>(object);
      if (!typed) throw InvalidCastException(kInvalidCast);
      return typed;
    }
  }
  static std::vector<std::shared_ptr<T>> PtrToObjectArray(const Handle* handles, std::int32_t count) {
    if (count < 0) throw ArgumentOutOfRangeException("ArgumentOutOfRange_NeedNonNegNum", "count");
    if (count > 0 && handles == nullptr) throw ArgumentNullException("ArgumentNull_Generic", "array");
    std::vector<std::shared_ptr<T>> out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) out.push_back(PtrToObject(handles[i]));
    return out;
  }
};

template <ValueType T>
struct Helper<T> {
  static Handle ObjectToPtr(T value) {
    return HandleTable::Instance().Register(std::make_shared<Box<T>>(std::move(value)));
  }
  // The default value for 0 and unknown handles; a value of another type fails.
  static T PtrToObject(Handle handle) {
    auto object = HandleTable::Instance().Lookup(handle);
    if (!object) return T{};
    if (auto* box = dynamic_cast<Box<T>*>(object.get())) return box->value;
    // An enumeration value also counts as its underlying integer type.
    if constexpr (std::is_integral_v<T>) {
      if (auto* enumeration = dynamic_cast<EnumBox<T>*>(object.get())) return enumeration->UnderlyingValue();
    }
    throw InvalidCastException(kInvalidCast);
  }
  // True when the handle holds a value of exactly this type.
  static bool Holds(Handle handle) {
    auto object = HandleTable::Instance().Lookup(handle);
    return object && dynamic_cast<Box<T>*>(object.get()) != nullptr;
  }
};

}  // namespace torvi::exports
