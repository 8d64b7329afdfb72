#pragma once
// Path simplification: the area a path fills, as contours that never overlap or cross;
// and the area a paint's stroke of a path covers, as such contours.

#include <cstddef>
#include <cstdint>

#include "platform/skia/sk_paint.h"
#include "platform/skia/sk_path.h"

namespace torvi::sk {

// The most flattened points, and the most crossings between their segments (pairs
// that cross, or touch or overlap other than at a shared end), a path may have to be
// simplified or outlined. The polygon library's cost grows with the square of the points (0.06 s
// for 8,192 on a circle) and faster than the square of the crossings (0.2 s at
// 10,000; a thousand stacked squares, which only overlap, take seconds), while a
// glyph or a region honestly has a few dozen crossings. The pairs of segments examined
// while counting are bounded too. Past a bound a simplified path loses nothing
// visible: it fills the same area by the non-zero rule, only not as separate contours.
constexpr std::size_t kMaxSimplifyPoints = 8192;
constexpr std::uint64_t kMaxSimplifyCrossings = 2000;
constexpr std::uint64_t kMaxCrossingPairs = 1 << 23;

// out becomes the union of the path's contours under its fill rule (winding or even-odd;
// an inverse rule is read as its plain one), flattened to straight lines within a
// hundredth of a unit, as closed, non-overlapping contours with winding fill. A path
// past the bounds above is copied as it stands with winding fill: the area the
// non-zero rule gives, unsimplified. Returns false and leaves out empty for a path
// with non-finite points.
bool Simplify(const Path& path, Path& out);

// out becomes the outline of the paint's stroke of the path (its path effect applied
// first, then its width, join, miter limit and cap; closed contours stroked all round),
// flattened as Simplify flattens, as closed, non-overlapping contours with winding fill.
// A hairline is outlined one unit wide. Returns false and leaves out empty for a path
// with non-finite points or a non-finite width, and for one whose flattened stroke
// (dashes cut, open contours left open) is past the bounds above: the outline is a
// union, and would cost what simplifying such a path costs.
bool FillPathWithPaint(const Path& path, const Paint& paint, Path& out);

}  // namespace torvi::sk
