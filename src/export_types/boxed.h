#pragma once
// Reading an argument that may hold any object: the value families compare only with
// a value of exactly their own type (an Int16 7 is no Byte 7, a Size is no Point).

#include <memory>

#include "foundation/object.h"

namespace torvi::types {

// The value the object holds when it is a T, else null (also for no object).
template <class T>
const T* Unbox(const std::shared_ptr<Object>& object) {
  const auto* box = dynamic_cast<const Box<T>*>(object.get());
  return box ? &box->value : nullptr;
}

// Equality with any object: true only for a T equal to value.
template <class T>
bool EqualsObject(const T& value, const std::shared_ptr<Object>& object) {
  const T* other = Unbox<T>(object);
  return other != nullptr && *other == value;
}

}  // namespace torvi::types
