#pragma once
// Path effects that change the geometry before it is stroked or filled: dashes, and
// the sum of two effects (both results drawn together).

#include <memory>
#include <span>
#include <vector>

#include "foundation/object.h"
#include "platform/skia/sk_path.h"

namespace torvi::sk {

class PathEffect : public Object {
 public:
  // On-off intervals, starting phase into the pattern. An odd count, fewer than two
  // entries, a negative or non-finite entry or a zero sum is no dash: null, and the
  // pen draws solid.
  static std::shared_ptr<PathEffect> MakeDash(std::span<const float> intervals, float phase);
  // Both effects' results together; with one of them null, the other.
  static std::shared_ptr<PathEffect> MakeSum(std::shared_ptr<PathEffect> first, std::shared_ptr<PathEffect> second);

  // Appends the effect's geometry for src to dst. False when the effect gives
  // nothing for this path; the caller then draws src unchanged. resScale > 1 refines
  // curves that will be drawn enlarged.
  bool FilterPath(const Path& src, Path& dst, float resScale) const;

 private:
  PathEffect() = default;
  bool Dash(const Path& src, Path& dst, float resScale) const;

  std::vector<float> intervals_;
  float phase_ = 0;
  std::shared_ptr<PathEffect> first_;
  std::shared_ptr<PathEffect> second_;
};

}  // namespace torvi::sk
