#pragma once
// The common base of every object the library hands across its C boundary, and the
// box that lets a plain value (a bool, a point, a colour) travel the same way.

#include <utility>

namespace torvi {

class Object {
 public:
  virtual ~Object() = default;

 protected:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
};

// A value held as an object of its own. The box's run-time type names the exact value
// type, so an Int32 box is never taken for a UInt32 one.
template <class T>
class Box final : public Object {
 public:
  explicit Box(T v) : value(std::move(v)) {}
  T value;
};

}  // namespace torvi
