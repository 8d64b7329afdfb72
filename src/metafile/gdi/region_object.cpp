#include "metafile/gdi/region_object.h"

#include <array>

#include "foundation/errors.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/wmf_field_reader.h"

namespace torvi::metafile {

namespace {
constexpr std::uint64_t kEmfRectangleBytes = 16;
constexpr std::uint64_t kPaletteEntryBytes = 4;

void ReadWmfRegionInto(ByteReader& reader, RegionObject& region) {
  reader.U16LE();  // nextInChain
  reader.U16LE();  // ObjectType
  reader.U32LE();  // ObjectCount
  reader.U16LE();  // RegionSize
  const std::int32_t scanCount = reader.I16LE();
  reader.U16LE();  // maxScan
  region.bounds = WmfFieldReader::ReadRectLtrb(reader);
  region.rectangles.clear();
  for (std::int32_t scan = 0; scan < scanCount; ++scan) {
    // Coordinates are unsigned: values above 32767 stay positive.
    const std::uint16_t count = reader.U16LE();
    const float top = reader.U16LE();
    const float bottom = reader.U16LE();
    for (std::int32_t pair = 0; pair < count / 2; ++pair) {
      const float left = reader.U16LE();
      const float right = reader.U16LE();
      region.rectangles.push_back({left, top, right - left, bottom - top});
    }
    reader.U16LE();  // Count2
  }
}
}  // namespace

std::shared_ptr<RegionObject> RegionObject::ReadWmf(ByteReader& reader) {
  auto region = std::make_shared<RegionObject>();
  try {
    ReadWmfRegionInto(reader, *region);
  } catch (const EndOfStreamException&) {
    // The record still creates the region, with what was read.
  }
  return region;
}

std::shared_ptr<RegionObject> RegionObject::ReadEmf(ByteReader& reader) {
  auto region = std::make_shared<RegionObject>();
  reader.U32LE();  // dwSize
  reader.U32LE();  // iType
  const std::int32_t count = reader.I32LE();
  reader.U32LE();  // nRgnSize
  region->bounds = EmfFieldReader::ReadRectL(reader);
  CheckArrayCount(reader, count, kEmfRectangleBytes);
  region->rectangles.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) region->rectangles.push_back(EmfFieldReader::ReadRectL(reader));
  return region;
}

std::unique_ptr<imaging::Region> ReadRegionData(ByteReader& reader) {
  reader.U32LE();  // size
  reader.U32LE();  // type
  const std::uint32_t count = reader.U32LE();
  reader.U32LE();  // data size
  std::array<std::int64_t, 4> bounds{};
  for (std::int64_t& edge : bounds) edge = reader.I32LE();
  // Every rectangle takes 16 bytes: data that cannot hold them fails before any work.
  reader.RequireElements(count, 16);
  std::vector<RectangleF> rects;
  rects.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t left = reader.I32LE();
    const std::int64_t top = reader.I32LE();
    const std::int64_t right = reader.I32LE();
    const std::int64_t bottom = reader.I32LE();
    rects.push_back(RectangleF{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                               static_cast<float>(bottom - top)});
  }
  // All rectangles in one union: one at a time costs a pass over everything so far.
  auto region = std::make_unique<imaging::Region>(RectangleF{});
  if (!region->UnionRects(rects)) {
    // Past the render's budget the clip is the region's bounding box, not nothing.
    region = std::make_unique<imaging::Region>(RectangleF{static_cast<float>(bounds[0]), static_cast<float>(bounds[1]),
                                                          static_cast<float>(bounds[2] - bounds[0]),
                                                          static_cast<float>(bounds[3] - bounds[1])});
  }
  return region;
}

std::shared_ptr<PaletteObject> PaletteObject::ReadEmf(ByteReader& reader) {
  auto palette = std::make_shared<PaletteObject>();
  palette->SetIndex(reader.I32LE());
  reader.U16LE();  // Version
  const std::int32_t count = reader.I16LE();
  CheckArrayCount(reader, count, kPaletteEntryBytes);
  std::vector<std::uint32_t> entries(static_cast<std::size_t>(count));
  for (auto& entry : entries) entry = reader.U32LE();
  palette->entries = std::move(entries);
  return palette;
}

}  // namespace torvi::metafile
