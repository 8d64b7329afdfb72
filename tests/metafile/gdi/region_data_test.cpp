/*
 * Packs rectangles into region data bytes, reads them back with ReadRegionData and turns the
 * region into a path with RegionToPath. Filled outlines are judged by their count and area, so the
 * order of their corners does not matter. An empty region, an oversized count and a null region
 * follow.
 */
#include "metafile/gdi/region_object.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "foundation/errors.h"
#include "rendering/paint/sk_conversions.h"

namespace torvi::metafile {
namespace {

using rendering::RegionToPath;

// Writes a 32-byte header (size, 1, count, byte size, four zero words) and then 16 bytes per
// rectangle, little-endian. The count comes from announce, not from rects, so a caller can make it
// disagree with the data.
std::vector<std::uint8_t> RegionBytes(const std::vector<std::array<std::int32_t, 4>>& rects, std::uint32_t announce) {
  std::vector<std::uint8_t> out;
  auto put = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(32);
  put(1);
  put(announce);
  put(static_cast<std::uint32_t>(rects.size() * 16));
  for (int i = 0; i < 4; ++i) put(0);
  for (const auto& r : rects) {
    for (std::int32_t v : r) put(static_cast<std::uint32_t>(v));
  }
  return out;
}

TEST(ConversionTest, RegionDataUnitesItsRectangles) {
  const auto bytes = RegionBytes({{0, 0, 10, 10}, {10, 0, 20, 10}, {-5, 20, 5, 30}}, 3);
  ByteReader reader(bytes);
  auto region = ReadRegionData(reader);
  auto path = RegionToPath(region.get());
  // The first two rectangles share the edge x = 10 and merge into one outline; the third stays
  // apart.
  ASSERT_EQ(path->FigureCount(), 2);
  float area = 0;
  for (const auto& figure : path->GetFigures()) {
    EXPECT_TRUE(figure->IsClosed());
    const auto* polyline = dynamic_cast<const imaging::PolylineSegment*>(figure->GetSegments().at(0).get());
    ASSERT_NE(polyline, nullptr);
    const auto pts = polyline->Points().Items();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const PointF a = pts[i], b = pts[(i + 1) % pts.size()];
      area += (a.x * b.y - b.x * a.y) / 2;
    }
  }
  // Three areas of 100 each; outlines of opposite winding would cancel in the signed sum.
  EXPECT_FLOAT_EQ(std::fabs(area), 300);

  const auto none = RegionBytes({}, 0);
  ByteReader emptyReader(none);
  // The empty rectangle's region: one polygon shrunk to the origin.
  auto emptyPath = RegionToPath(ReadRegionData(emptyReader).get());
  ASSERT_EQ(emptyPath->FigureCount(), 1);
  const auto* emptyPolygon =
      dynamic_cast<const imaging::PolylineSegment*>(emptyPath->GetFigures()[0]->GetSegments().at(0).get());
  ASSERT_NE(emptyPolygon, nullptr);
  for (const PointF& p : emptyPolygon->Points().Items()) EXPECT_EQ(p, (PointF{0, 0}));

  const auto shortData = RegionBytes({{0, 0, 1, 1}}, 1000000);
  ByteReader shortReader(shortData);
  EXPECT_THROW(ReadRegionData(shortReader), EndOfStreamException);
  EXPECT_THROW(RegionToPath(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace torvi::metafile
