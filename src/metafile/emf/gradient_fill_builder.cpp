/*
 * Turns vertex indexes read from a record into filled paths in two steps that share the index
 * vectors of one builder. ReadMesh replaces those vectors, and BuildGroup walks them in parallel
 * and looks every index up in the caller's position and colour arrays. BuildGroup called before
 * ReadMesh therefore gives an empty group. Indexes are not checked while reading, since the vertex
 * arrays are known only when building.
 */
#include "metafile/emf/gradient_fill_builder.h"

#include <algorithm>
#include <string>

#include "foundation/errors.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "imaging/drawing/vector_path.h"

namespace torvi::metafile {

using imaging::ColorRef;
using imaging::GroupElement;
using imaging::Matrix2D;
using imaging::PathElement;
using imaging::PathFigure;
using imaging::VectorPath;

namespace {
// Reads count entries of width indexes each into the arrays; the data must hold them all
// before anything is allocated.
void ReadEntries(ByteReader& reader, std::uint32_t count, std::span<std::vector<std::int32_t>* const> arrays) {
  // An entry takes 4 bytes per index, so 1000 triangles need 12000 bytes and 1000 rectangles 8000.
  // Asking first keeps a huge count in a short record from reaching reserve.
  reader.RequireElements(count, 4 * arrays.size());
  for (auto* array : arrays) {
    array->clear();
    array->reserve(count);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    // The indexes of one entry lie together in the data but go to different arrays: 0, 1, 2, 3
    // read into two arrays gives {0, 2} and {1, 3}.
    for (auto* array : arrays) array->push_back(reader.I32LE());
  }
}
}  // namespace

// Both rectangle modes share one class and differ only in the flag that turns the gradient.
std::unique_ptr<GradientFillBuilder> GradientFillBuilder::ForMode(std::int32_t mode) {
  switch (mode) {
    case kRectHorizontal: return std::make_unique<RectGradientFillBuilder>(false);
    case kRectVertical: return std::make_unique<RectGradientFillBuilder>(true);
    case kTriangle: return std::make_unique<TriangleGradientFillBuilder>();
    default: throw InvalidOperationException("Unknown gradient fill mode.");
  }
}

std::size_t GradientFillBuilder::CheckedVertex(std::int32_t index, std::span<const PointF> positions,
                                               std::span<const ColorRef> colors) {
  // The sign is tested before the cast, which would turn -1 into a huge unsigned number. The two
  // arrays may differ in length: with 5 positions and 3 colours, index 3 is refused and the
  // message speaks of 3 vertices.
  if (index < 0 || static_cast<std::size_t>(index) >= positions.size() ||
      static_cast<std::size_t>(index) >= colors.size()) {
    throw IndexOutOfRangeException("Gradient vertex index " + std::to_string(index) + " is outside the " +
                                   std::to_string(std::min(positions.size(), colors.size())) + " vertices.");
  }
  return static_cast<std::size_t>(index);
}

void RectGradientFillBuilder::ReadMesh(ByteReader& reader, std::uint32_t count) {
  std::vector<std::int32_t>* arrays[] = {&upperLeft_, &lowerRight_};
  ReadEntries(reader, count, arrays);
}

std::unique_ptr<GroupElement> RectGradientFillBuilder::BuildGroup(std::span<const PointF> positions,
                                                                  std::span<const ColorRef> colors) {
  auto group = std::make_unique<GroupElement>();
  for (std::size_t i = 0; i < upperLeft_.size(); ++i) {
    const std::size_t u = CheckedVertex(upperLeft_[i], positions, colors);
    const std::size_t l = CheckedVertex(lowerRight_[i], positions, colors);
    const PointF a = positions[u];
    const PointF b = positions[l];
    // Width and height keep their sign, so a second vertex to the left of or above the first gives
    // negative extents, which pass the zero test below.
    const RectangleF rect{a.x, a.y, b.x - a.x, b.y - a.y};
    // A rectangle without width or height covers nothing; GDI draws the others.
    if (rect.width == 0 || rect.height == 0) continue;
    auto brush = std::make_shared<imaging::GradientBrush>(rect, colors[u], colors[l]);
    auto element = std::make_unique<PathElement>(VectorPath::FromRectangle(rect));
    element->brush = std::move(brush);
    // The transform belongs to the whole element, path and brush alike. It maps the rectangle onto
    // itself, so the outline stays in place while the shading turns.
    element->transform = GradientTransform(rect);
    group->AddChild(std::move(element));
  }
  return group;
}

// Width and height must not be zero, because both are divisors here; BuildGroup skips such
// rectangles before it calls this.
std::unique_ptr<Matrix2D> RectGradientFillBuilder::GradientTransform(RectangleF rect) const {
  auto m = std::make_unique<Matrix2D>();
  if (!vertical_) return m;
  // Every step is appended, so they apply in the order written. For x 10, y 20, width 40, height
  // 20 the upper-left corner (10, 20) goes to (0, 0), stays there in the turn, moves to (20, 0),
  // scales by 2 and 0.5 to (40, 0) and ends at (50, 20), the upper-right corner.
  m->Translate(-rect.x, -rect.y, Matrix2D::kAppend);
  m->Rotate(90, Matrix2D::kAppend);
  m->Translate(rect.height, 0, Matrix2D::kAppend);
  m->Scale(rect.width / rect.height, rect.height / rect.width, Matrix2D::kAppend);
  m->Translate(rect.x, rect.y, Matrix2D::kAppend);
  return m;
}

void TriangleGradientFillBuilder::ReadMesh(ByteReader& reader, std::uint32_t count) {
  std::vector<std::int32_t>* arrays[] = {&first_, &second_, &third_};
  ReadEntries(reader, count, arrays);
}

std::unique_ptr<GroupElement> TriangleGradientFillBuilder::BuildGroup(std::span<const PointF> positions,
                                                                      std::span<const ColorRef> colors) {
  auto group = std::make_unique<GroupElement>();
  for (std::size_t i = 0; i < first_.size(); ++i) {
    const std::size_t v[3] = {CheckedVertex(first_[i], positions, colors), CheckedVertex(second_[i], positions, colors),
                              CheckedVertex(third_[i], positions, colors)};
    std::vector<std::uint32_t> surround;
    for (const std::size_t k : v) {
      // Value() is called through the colour, so a missing one is an error here and ends the whole
      // build.
      if (!colors[k]) throw ArgumentNullException("Value cannot be null.", "colors");
      surround.push_back(colors[k]->Value());
    }
    auto figure = std::make_shared<PathFigure>();
    figure->SetClosed(true);
    figure->AddSegment(std::make_shared<imaging::PolylineSegment>(
        std::vector<PointF>{positions[v[0]], positions[v[1]], positions[v[2]]}));
    auto path = std::make_shared<VectorPath>();
    path->AddFigure(figure);

    auto brush = std::make_shared<imaging::PathGradientBrush>(path->Clone());
    // The centre of the gradient is the triangle's first vertex, not its middle, so the centre
    // colour equals the first surround colour and the shading runs from that corner to the others.
    brush->centerPoint = positions[v[0]];
    brush->centerColor = colors[v[0]];
    brush->surroundColors = std::move(surround);
    brush->wrapMode = imaging::kWrapClamp;

    auto element = std::make_unique<PathElement>(path->Clone());
    // A triangle without area (its vertices on one line) draws nothing. The bounds test
    // alone misses a slanted line, whose bounds have both extents: the cross product of
    // two edges tells.
    const PointF a = positions[v[0]], b = positions[v[1]], c = positions[v[2]];
    // For (0, 0), (1, 1), (2, 2) the bounds are 2 by 2, yet 1 * 2 - 1 * 2 is 0. The coordinates
    // are widened before subtracting, so the products are not rounded to float.
    const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    // A flat triangle is still added, without a brush, so the group keeps one child per triangle;
    // flat rectangles, by contrast, are left out of theirs.
    if (brush->HasArea() && cross != 0) element->brush = std::move(brush);
    group->AddChild(std::move(element));
  }
  return group;
}

}  // namespace torvi::metafile
