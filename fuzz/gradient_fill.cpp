// Outside GRADIENTFILL contents: a mode, vertices (positions and colours) and mesh
// entries from the data, with a mesh count that need not match the entries there. A
// short mesh, a bad mode or a vertex index outside the vertices ends the record with an
// error, never a read outside the arrays; a rectangle without area is left out.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/errors.h"
#include "metafile/emf/gradient_fill_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::metafile;
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  try {
    const std::int32_t mode = reader.U8() % 4;
    const std::uint32_t positionCount = reader.U8() % 16;
    const std::uint32_t colorCount = reader.U8() % 16;
    std::vector<PointF> positions;
    for (std::uint32_t i = 0; i < positionCount; ++i) {
      const float x = reader.I16LE(), y = reader.I16LE();
      positions.push_back({x, y});
    }
    std::vector<imaging::ColorRef> colors;
    for (std::uint32_t i = 0; i < colorCount; ++i) colors.push_back(imaging::ArgbColor::Make(reader.U32LE()));
    const std::uint32_t count = reader.U32LE();
    auto builder = GradientFillBuilder::ForMode(mode);
    builder->ReadMesh(reader, count);
    auto group = builder->BuildGroup(positions, colors);
    if (static_cast<std::uint32_t>(group->ChildCount()) > count) __builtin_trap();
  } catch (const Exception&) {}
  return 0;
}
