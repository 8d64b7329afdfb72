#pragma once
// What the value-export tests share: an error slot that is reset per call, and reading
// texts and values back from what the exports return.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "export/helper.h"
#include "foundation/values/geometry.h"
#include "torvi/torvi.h"

namespace torvi {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "Point(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const PointF& p, std::ostream* os) { *os << "PointF(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << "Size(" << s.width << ", " << s.height << ")"; }
inline void PrintTo(const SizeF& s, std::ostream* os) { *os << "SizeF(" << s.width << ", " << s.height << ")"; }
inline void PrintTo(const Rectangle& r, std::ostream* os) {
  *os << "Rectangle(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline void PrintTo(const RectangleF& r, std::ostream* os) {
  *os << "RectangleF(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace torvi

namespace torvi::types::testing {

// The same float to the bit that matters: NaN matches NaN, -0 does not match +0.
inline bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

class ExportTest : public ::testing::Test {
 protected:
  void TearDown() override { Torvi_FreeAllAllocated(); }

  // The slot as the caller passes it: 0 before the call.
  TorviErrorSlot Slot() {
    slot_ = nullptr;
    return &slot_;
  }
  bool Failed() const { return slot_ != nullptr; }
  std::string SlotText() const { return slot_ ? std::string(slot_) : std::string(); }
  // A failure's message: the slot text up to the ':' before the (empty) stack text.
  std::string Message() const {
    const std::string text = SlotText();
    return text.substr(0, text.rfind(':'));
  }

  // Copies a text result and releases its buffer.
  static std::string Take(char* text) {
    if (text == nullptr) return "<null>";
    std::string copy(text);
    Torvi_FreeHGlobal(text);
    return copy;
  }

  template <class T>
  static T Read(TorviHandle handle) {
    return exports::Helper<T>::PtrToObject(handle);
  }
  template <class T>
  static TorviHandle Make(T value) {
    return exports::Helper<T>::ObjectToPtr(value);
  }

  char* slot_ = nullptr;
};

}  // namespace torvi::types::testing
