/*
 * Reads serialised points and paths and rebuilds them as figures of polylines and cubic curves.
 * ReadPath takes the header, the points and the type bytes in stream order, then BuildPath walks
 * points and types side by side. The readers share one position, so each must consume exactly its
 * own bytes.
 */
#include "metafile/emfplus/emfplus_path_reader.h"

#include "foundation/errors.h"
#include "metafile/emfplus/emfplus_context.h"

namespace torvi::metafile {

using imaging::PathFigure;
using imaging::VectorPath;

namespace {

// Runs before the point vectors are allocated. The sign is tested first because a negative count
// would become a huge one in the unsigned cast.
void RequireCount(ByteReader& reader, std::int32_t n, std::uint64_t elementSize) {
  if (n < 0) throw OverflowException("The point count is negative.");
  reader.RequireElements(static_cast<std::uint64_t>(n), elementSize);
}

}  // namespace

std::vector<PointF> EmfPlusPathReader::ReadPointsF(std::int32_t n) {
  RequireCount(*reader_, n, 8);
  std::vector<PointF> points(static_cast<std::size_t>(n));
  for (PointF& p : points) {
    p.x = reader_->F32LE();
    p.y = reader_->F32LE();
  }
  return points;
}

std::vector<PointF> EmfPlusPathReader::ReadPointsS(std::int32_t n) {
  RequireCount(*reader_, n, 4);
  std::vector<PointF> points(static_cast<std::size_t>(n));
  for (PointF& p : points) {
    p.x = reader_->I16LE();
    p.y = reader_->I16LE();
  }
  return points;
}

// The top bit of the first byte selects the length. One byte 0x7F gives 127 - 128 = -1; the bytes
// 0x81 0x05 give (1 << 8) | 5 = 261.
std::int32_t EmfPlusPathReader::ReadRelativeInteger() {
  const std::uint8_t b = reader_->U8();
  if ((b & 0x80) == 0) {
    // 7 bits, bit 6 the sign.
    return (b & 0x40) != 0 ? static_cast<std::int32_t>(b) - 0x80 : b;
  }
  const std::int32_t v = ((b & 0x7F) << 8) | reader_->U8();
  // 15 bits, bit 14 the sign.
  return (v & 0x4000) != 0 ? v - 0x8000 : v;
}

// The first pair is relative to (0, 0), each later one to the point before: deltas (5, -1) and (2,
// 3) give the points (5, -1) and (7, 2).
std::vector<PointF> EmfPlusPathReader::ReadPointsRelative(std::int32_t n) {
  // Each point takes two bytes at least.
  RequireCount(*reader_, n, 2);
  std::vector<PointF> points(static_cast<std::size_t>(n));
  // Summed in 64 bits: a long run of deltas cannot wrap.
  std::int64_t x = 0;
  std::int64_t y = 0;
  for (PointF& p : points) {
    x += ReadRelativeInteger();
    y += ReadRelativeInteger();
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
  }
  return points;
}

// The relative flag wins when both are set.
std::vector<PointF> EmfPlusPathReader::ReadPoints(std::int32_t n, std::uint16_t flags) {
  if ((flags & kRelative) != 0) return ReadPointsRelative(n);
  if ((flags & kInt16) != 0) return ReadPointsS(n);
  return ReadPointsF(n);
}

std::unique_ptr<VectorPath> EmfPlusPathReader::ReadPath() {
  auto path = std::make_unique<VectorPath>();
  reader_->U32LE();  // version
  const std::int32_t count = reader_->I32LE();
  if (count == 0 || count == 1) return path;
  const std::uint16_t flags = reader_->U16LE();
  if ((flags & kRunLengthTypes) != 0) {
    if (context_) context_->MarkUnsupported("path with run-length compressed point types");
    return path;
  }
  reader_->U16LE();  // reserved
  const std::vector<PointF> points = ReadPoints(count, flags);
  const std::span<const std::uint8_t> types = reader_->ReadBytes(static_cast<std::uint64_t>(count));
  // The type bytes may end off a 4-byte boundary: from position 30 the reader moves to 32, but not
  // past the end of the buffer, where the padding may be absent.
  const std::uint64_t misalignment = reader_->Position() % 4;
  if (misalignment != 0)
    reader_->Seek(std::min<std::uint64_t>(reader_->Size(), reader_->Position() + 4 - misalignment));
  return BuildPath(points, types);
}

std::unique_ptr<VectorPath> EmfPlusPathReader::BuildPath(std::span<const PointF> points,
                                                         std::span<const std::uint8_t> types) {
  auto path = std::make_unique<VectorPath>();
  const std::size_t n = std::min(points.size(), types.size());
  if (n == 0) return path;
  auto figure = std::make_shared<PathFigure>();
  // Never empty: its first point is where the next straight run starts, so a single point means
  // there is no line to add yet.
  std::vector<PointF> line{points[0]};
  std::vector<PointF> bezier;  // the pending control points of one cubic
  auto flushLine = [&] {
    if (line.size() > 1) figure->AddSegment(std::make_shared<imaging::PolylineSegment>(line));
    line.assign(1, line.back());
  };
  // Adds whichever figure is current, so it has to be called before figure is replaced.
  auto endFigure = [&](bool closed) {
    flushLine();
    figure->SetClosed(closed);
    path->AddFigure(figure);
  };
  PointF last = points[0];
  for (std::size_t k = 1; k < n; ++k) {
    const std::uint8_t type = types[k] & 0x0F;
    const PointF p = points[k];
    // A cubic cut short by another point type is dropped.
    if (type != kTypeBezier) bezier.clear();
    switch (type) {
      case kTypeStart:
        // The close flag sits on a figure's last point, which is the one before this start point.
        endFigure((types[k - 1] & kCloseFlag) != 0);
        figure = std::make_shared<PathFigure>();
        line.assign(1, p);
        break;
      case kTypeLine: line.push_back(p); break;
      case kTypeBezier:
        bezier.push_back(p);
        if (bezier.size() == 3) {
          flushLine();
          figure->AddSegment(std::make_shared<imaging::BezierSegment>(last, bezier[0], bezier[1], bezier[2]));
          line.assign(1, bezier[2]);
          bezier.clear();
        }
        break;
      default: throw ArgumentOutOfRangeException("The path point type is not known.", "type");
    }
    // Stays at the curve's start while control points are pending. For types 0, 1, 3, 3, 3 the
    // line runs from point 0 to 1 and the cubic starts at point 1, ending at point 4.
    if (bezier.empty()) last = p;
  }
  // No start point follows the last figure, so it is ended here.
  endFigure((types[n - 1] & kCloseFlag) != 0);
  return path;
}

}  // namespace torvi::metafile
