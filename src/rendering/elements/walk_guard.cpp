/*
 * Per-thread counters stand behind the guards: construction checks a limit and then raises a
 * depth, destruction lowers it, and Count charges elements to the walk in progress.
 */
#include "rendering/elements/walk_guard.h"

#include <string>

#include "foundation/errors.h"

namespace torvi::imaging {
namespace {
thread_local std::int32_t walkDepth = 0;
thread_local std::int64_t walkElements = 0;
thread_local std::int32_t pictureDepth = 0;
thread_local std::int64_t elementLimit = WalkLimits::kMaxElements;
}  // namespace

WalkGuard::WalkGuard() {
  // Checked before the increment, since a constructor that throws gets no destructor call to undo
  // it.
  if (walkDepth >= WalkLimits::kMaxDepth) {
    throw InvalidOperationException("The drawing nests groups more than 256 levels deep.");
  }
  // Nested guards leave the count alone, so sibling groups share one budget.
  if (walkDepth == 0) walkElements = 0;
  ++walkDepth;
}

WalkGuard::~WalkGuard() { --walkDepth; }

void WalkGuard::Count(std::int64_t n) {
  walkElements += n;
  // Reaching the limit exactly still passes; the next element throws.
  if (walkElements > elementLimit) {
    throw InvalidOperationException("The drawing has more than " + std::to_string(elementLimit) + " elements.");
  }
}

std::int32_t WalkGuard::Depth() { return walkDepth; }

std::int64_t WalkGuard::SetElementLimit(std::int64_t limit) {
  const std::int64_t previous = elementLimit;
  elementLimit = limit;
  return previous;
}

PictureNestingGuard::PictureNestingGuard() {
  if (pictureDepth >= WalkLimits::kMaxPictureDepth) {
    throw InvalidOperationException("The drawing embeds pictures more than 16 levels deep.");
  }
  ++pictureDepth;
}

PictureNestingGuard::~PictureNestingGuard() { --pictureDepth; }

}  // namespace torvi::imaging
