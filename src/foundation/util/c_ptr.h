#pragma once
// The one owner of C library objects (cairo, FreeType, fontconfig, ICU, libtiff, PCRE2,
// giflib): a unique pointer whose deleter is the library's own free function, so every
// way out of a scope releases the object and nothing is freed by hand.
//
//   using PatternPtr = CPtr<FcPattern, FcPatternDestroy>;
//   const PatternPtr pattern(FcPatternCreate());
//
// A free function of another shape (one taking more arguments, or one that must hold a
// lock) is wrapped first in a function of the one pointer.

#include <memory>

namespace torvi {

template <auto Free>
struct CFree {
  template <class T>
  void operator()(T* object) const {
    static_cast<void>(Free(object));
  }
};

template <class T, auto Free>
using CPtr = std::unique_ptr<T, CFree<Free>>;

}  // namespace torvi
