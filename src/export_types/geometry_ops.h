#pragma once
// What every geometry family offers alike: its zero value, equality (with its own type
// and with any object), hash and text.

#include <cstdint>
#include <memory>
#include <string>

#include "export_types/boxed.h"
#include "export_types/geometry_text.h"
#include "foundation/values/geometry.h"

namespace torvi::types {

template <class T>
struct GeometryOps {
  static T Create() { return {}; }
  static bool Equality(const T& a, const T& b) { return a == b; }
  static bool Inequality(const T& a, const T& b) { return a != b; }
  static bool Equals(const T& value, std::shared_ptr<Object> other) { return EqualsObject(value, other); }
  static std::int32_t GetHashCode(const T& value) { return HashOf(value); }
  static std::u16string ToString(const T& value) { return ToText(value); }
};

}  // namespace torvi::types
