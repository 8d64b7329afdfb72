#include "platform/skia/sk_path_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/skia/sk_path_measure.h"

namespace torvi::sk {
namespace {

// More dashes than this for one path is no dash at all: the path is drawn solid
// rather than spending unbounded time and memory on it.
constexpr double kMaxDashes = 1e6;

}  // namespace

std::shared_ptr<PathEffect> PathEffect::MakeDash(std::span<const float> intervals, float phase) {
  if (intervals.size() < 2 || intervals.size() % 2 != 0 || !std::isfinite(phase)) return nullptr;
  double sum = 0;
  for (float v : intervals) {
    if (!(v >= 0) || !std::isfinite(v)) return nullptr;
    sum += v;
  }
  if (!(sum > 0) || !std::isfinite(sum)) return nullptr;
  std::shared_ptr<PathEffect> effect(new PathEffect());
  effect->intervals_.assign(intervals.begin(), intervals.end());
  // A negative phase runs the pattern backwards from its start.
  double p = std::fmod(static_cast<double>(phase), sum);
  if (p < 0) p += sum;
  effect->phase_ = static_cast<float>(p);
  return effect;
}

std::shared_ptr<PathEffect> PathEffect::MakeSum(std::shared_ptr<PathEffect> first, std::shared_ptr<PathEffect> second) {
  if (!first) return second;
  if (!second) return first;
  std::shared_ptr<PathEffect> effect(new PathEffect());
  effect->first_ = std::move(first);
  effect->second_ = std::move(second);
  return effect;
}

bool PathEffect::FilterPath(const Path& src, Path& dst, float resScale) const {
  if (first_) {
    // Non-short-circuit: both effects contribute.
    const bool a = first_->FilterPath(src, dst, resScale);
    const bool b = second_->FilterPath(src, dst, resScale);
    return a || b;
  }
  return Dash(src, dst, resScale);
}

bool PathEffect::Dash(const Path& src, Path& dst, float resScale) const {
  double intervalLength = 0;
  for (float v : intervals_) intervalLength += v;
  PathMeasure measure(src, false, resScale);
  // Count first, so that a long path with a tiny pattern is refused before any work.
  double dashes = 0;
  do {
    dashes += measure.Length() / intervalLength * static_cast<double>(intervals_.size()) / 2;
  } while (measure.NextContour());
  if (dashes > kMaxDashes) return false;

  PathMeasure contours(src, false, resScale);
  bool measured = false;
  do {
    const double length = contours.Length();
    if (!(length > 0)) continue;
    measured = true;
    // Each contour starts the pattern afresh at the phase.
    std::size_t index = 0;
    double into = phase_;
    while (into >= intervals_[index]) {
      into -= intervals_[index];
      index = (index + 1) % intervals_.size();
    }
    double distance = 0;
    while (distance < length) {
      const double run = intervals_[index] - into;
      into = 0;
      if (index % 2 == 0 && run > 0) {
        const double stop = std::min(distance + run, length);
        contours.GetSegment(static_cast<float>(distance), static_cast<float>(stop), dst, true);
      }
      distance += run;
      index = (index + 1) % intervals_.size();
    }
  } while (contours.NextContour());
  // A path with nothing to measure keeps its own geometry.
  return measured;
}

}  // namespace torvi::sk
