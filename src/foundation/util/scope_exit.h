#pragma once
// Runs a function when the scope ends, however it ends: the guard for a temporary
// change that has no owner type of its own (a parent pointer, a matrix, a stack depth).
// Save/restore pairs of the canvas have AutoCanvasRestore, stream positions
// StreamPositionGuard, C library objects CPtr.

#include <utility>

namespace torvi {

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

}  // namespace torvi
