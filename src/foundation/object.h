#pragma once
// The common base of every object the library hands across its C boundary, and the
// box that lets a plain value (a bool, a point, a colour) travel the same way.

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace torvi {

class Object {
 public:
  virtual ~Object() = default;

  // Value equality where a type defines it; identity otherwise. Maps and sets keyed by
  // objects use these two, so an override of one needs the other.
  virtual bool Equals(const Object* other) const { return other == this; }
  virtual std::int32_t GetHashCode() const { return IdentityHash(this); }

  // A non-negative hash of an address, the same for the object's whole life.
  static std::int32_t IdentityHash(const void* address) {
    auto bits = static_cast<std::uint64_t>(std::hash<const void*>{}(address));
    bits ^= bits >> 31;
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::int32_t>((bits >> 33) & 0x7FFFFFFF);
  }

 protected:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
};

// A value held as an object of its own. The box's run-time type names the exact value
// type, so an Int32 box is never taken for a UInt32 one.
// Boxes of a type with == are equal when their values are (a boxed 7 equals another
// boxed 7, as collections that look elements up expect); others keep identity.
template <class T>
class Box final : public Object {
 public:
  explicit Box(T v) : value(std::move(v)) {}
  T value;

  bool Equals(const Object* other) const override {
    if constexpr (std::equality_comparable<T>) {
      const auto* box = dynamic_cast<const Box*>(other);
      return box != nullptr && box->value == value;
    } else {
      return Object::Equals(other);
    }
  }
  std::int32_t GetHashCode() const override {
    if constexpr (!std::equality_comparable<T>) {
      return Object::GetHashCode();
    } else if constexpr (requires { std::hash<T>{}(value); }) {
      return static_cast<std::int32_t>(std::hash<T>{}(value)&0x7FFFFFFF);
    } else {
      return 0;  // equal values must hash alike; without a hash all do
    }
  }
};

// What a boxed enumeration value offers besides itself: its underlying integer, so a
// caller that takes the integer type accepts it.
template <class Underlying>
class EnumBox : public Object {
 public:
  virtual Underlying UnderlyingValue() const = 0;
};

template <class T>
requires std::is_enum_v<T>
class Box<T> final : public EnumBox<std::underlying_type_t<T>> {
 public:
  explicit Box(T v) : value(v) {}
  std::underlying_type_t<T> UnderlyingValue() const override { return static_cast<std::underlying_type_t<T>>(value); }
  T value;
};

}  // namespace torvi
