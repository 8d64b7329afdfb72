#pragma once
// EMF+ point arrays (float pairs, int16 pairs or relative points) and serialised paths.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/vector_path.h"

namespace torvi::metafile {

class EmfPlusContext;

class EmfPlusPathReader {
 public:
  // Point flags of paths and drawing records.
  static constexpr std::uint16_t kRelative = 0x0800;
  static constexpr std::uint16_t kRunLengthTypes = 0x1000;
  static constexpr std::uint16_t kInt16 = 0x4000;
  // Point types (low 4 bits) and the close flag of a point type byte.
  static constexpr std::uint8_t kTypeStart = 0;
  static constexpr std::uint8_t kTypeLine = 1;
  static constexpr std::uint8_t kTypeBezier = 3;
  static constexpr std::uint8_t kCloseFlag = 0x80;

  // The reader must outlive this one; the context may be null (nothing is then marked).
  EmfPlusPathReader(ByteReader& reader, EmfPlusContext* context) : reader_(&reader), context_(context) {}

  // Counts below 0 are an OverflowException; a count beyond the data an
  // EndOfStreamException before anything is allocated.
  std::vector<PointF> ReadPointsF(std::int32_t n);
  std::vector<PointF> ReadPointsS(std::int32_t n);
  std::vector<PointF> ReadPointsRelative(std::int32_t n);
  // By the record's flags: relative, else int16, else float.
  std::vector<PointF> ReadPoints(std::int32_t n, std::uint16_t flags);
  // One relative integer: a byte with bit 7 clear holds a 7-bit two's complement value;
  // with bit 7 set, it and the next byte hold a 15-bit two's complement value, high
  // bits first.
  std::int32_t ReadRelativeInteger();

  // One serialised path (EmfPlusPath object).
  std::unique_ptr<imaging::VectorPath> ReadPath();
  // The figures of points and their type bytes; an unknown point type is an
  // ArgumentOutOfRangeException.
  static std::unique_ptr<imaging::VectorPath> BuildPath(std::span<const PointF> points,
                                                        std::span<const std::uint8_t> types);

 private:
  ByteReader* reader_;
  EmfPlusContext* context_;
};

}  // namespace torvi::metafile
