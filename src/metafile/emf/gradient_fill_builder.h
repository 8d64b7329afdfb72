#pragma once
// The meshes of an EMF GRADIENTFILL record turned into drawing elements: one path
// element per rectangle or triangle, each filled with a gradient brush and drawn
// without a pen, collected in one group. The player asks ForMode for the builder of the
// record's mode, lets it read the mesh entries, then builds the group from the record's
// vertices (positions in logical coordinates, colours already converted to ARGB).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/geometry/matrix2d.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

class GradientFillBuilder {
 public:
  static constexpr std::int32_t kRectHorizontal = 0;
  static constexpr std::int32_t kRectVertical = 1;
  static constexpr std::int32_t kTriangle = 2;

  virtual ~GradientFillBuilder() = default;

  // The builder of a GRADIENT_FILL mode; InvalidOperationException for any other mode.
  static std::unique_ptr<GradientFillBuilder> ForMode(std::int32_t mode);

  // Reads count mesh entries of 32-bit little-endian vertex indexes;
  // EndOfStreamException when the data is shorter.
  virtual void ReadMesh(ByteReader& reader, std::uint32_t count) = 0;
  // One path element per mesh entry, in entry order. An index outside either vertex
  // array is an IndexOutOfRangeException; a rectangle without width or height an
  // ArgumentException.
  virtual std::unique_ptr<imaging::GroupElement> BuildGroup(std::span<const PointF> positions,
                                                            std::span<const imaging::ColorRef> colors) = 0;

 protected:
  GradientFillBuilder() = default;
  // The vertex at an index from the record, checked against both arrays.
  static std::size_t CheckedVertex(std::int32_t index, std::span<const PointF> positions,
                                   std::span<const imaging::ColorRef> colors);
};

// Rectangles from an upper-left to a lower-right vertex, shaded from the first vertex's
// colour to the second's: left to right (horizontal) or top to bottom (vertical).
class RectGradientFillBuilder final : public GradientFillBuilder {
 public:
  explicit RectGradientFillBuilder(bool vertical) : vertical_(vertical) {}

  void ReadMesh(ByteReader& reader, std::uint32_t count) override;
  std::unique_ptr<imaging::GroupElement> BuildGroup(std::span<const PointF> positions,
                                                    std::span<const imaging::ColorRef> colors) override;
  // The transform of a rectangle's element: the identity when horizontal; when vertical,
  // a quarter turn fitted to the rectangle, taking its upper-left corner to the
  // upper-right and the upper-right to the lower-right.
  std::unique_ptr<imaging::Matrix2D> GradientTransform(RectangleF rect) const;

  bool Vertical() const { return vertical_; }
  const std::vector<std::int32_t>& UpperLeft() const { return upperLeft_; }
  const std::vector<std::int32_t>& LowerRight() const { return lowerRight_; }

 private:
  bool vertical_;
  std::vector<std::int32_t> upperLeft_;
  std::vector<std::int32_t> lowerRight_;
};

// Triangles, each shaded from its three vertex colours.
class TriangleGradientFillBuilder final : public GradientFillBuilder {
 public:
  void ReadMesh(ByteReader& reader, std::uint32_t count) override;
  std::unique_ptr<imaging::GroupElement> BuildGroup(std::span<const PointF> positions,
                                                    std::span<const imaging::ColorRef> colors) override;

  const std::vector<std::int32_t>& First() const { return first_; }
  const std::vector<std::int32_t>& Second() const { return second_; }
  const std::vector<std::int32_t>& Third() const { return third_; }

 private:
  std::vector<std::int32_t> first_;
  std::vector<std::int32_t> second_;
  std::vector<std::int32_t> third_;
};

}  // namespace torvi::metafile
