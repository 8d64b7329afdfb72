#pragma once
// Limits on walks of the element tree that the data drives: how deeply groups (and the
// pictures embedded in pictures) nest, and how many elements one walk may touch. A tree
// read from a file can be arbitrarily deep or large; past these limits a walk fails
// with InvalidOperationException instead of exhausting the stack or the clock.

#include <cstdint>

namespace torvi::imaging {

struct WalkLimits {
  static constexpr std::int32_t kMaxDepth = 256;
  static constexpr std::int64_t kMaxElements = 4'000'000;
  static constexpr std::int32_t kMaxPictureDepth = 16;
};

// One level of nesting for as long as it lives. The outermost guard of a thread starts
// a new walk, whose element count starts at 0.
class WalkGuard {
 public:
  WalkGuard();
  ~WalkGuard();
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

  // Counts n elements against the walk's budget.
  static void Count(std::int64_t n = 1);
  static std::int32_t Depth();
  // The element budget of the walks of this thread (WalkLimits::kMaxElements unless
  // changed); returns the previous one.
  static std::int64_t SetElementLimit(std::int64_t limit);
};

// One level of picture nesting (an embedded picture expanded inside another).
class PictureNestingGuard {
 public:
  PictureNestingGuard();
  ~PictureNestingGuard();
  PictureNestingGuard(const PictureNestingGuard&) = delete;
  PictureNestingGuard& operator=(const PictureNestingGuard&) = delete;
};

}  // namespace torvi::imaging
