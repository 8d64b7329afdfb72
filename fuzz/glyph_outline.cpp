// Glyph outlines from font data turned into paths, and the path rewriting that follows
// them (flattening, curves, line caps and cutting back).
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/byte_reader.h"
#include "foundation/errors.h"
#include "rendering/caps/line_caps.h"
#include "rendering/elements/glyph_outline.h"

// Builds one glyph shape from the input and sends it through both path forms, flattened and
// curved, with the same cap settings. Four leading bytes set the caps and line width, and each
// five bytes after them make a point. The low bits of the input size act as further switches, so
// they change with the length, not the content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::imaging;
  if (size < 4) return 0;
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  PenDashInfo ends;
  ends.startPart.kind = reader.U8() % 7;
  ends.endPart.kind = reader.U8() % 7;
  ends.startPart.widthSize = ends.endPart.lengthSize = reader.U8() % 3;
  ends.lineWidth = static_cast<float>(reader.U8()) / 16;
  GlyphShape shape;
  // Fewer than five bytes left over are ignored: 14 bytes give two points. The cap of 4096 points
  // bounds the work per input.
  while (reader.Remaining() >= 5 && shape.outline.points.size() < 4096) {
    GlyphOutlinePoint p;
    p.x = static_cast<std::int16_t>(reader.U16LE());
    p.y = static_cast<std::int16_t>(reader.U16LE());
    const std::uint8_t flags = reader.U8();
    p.onCurve = (flags & 1) != 0;
    p.endsContour = (flags & 2) != 0;
    p.cubic = (flags & 4) != 0;
    shape.outline.points.push_back(p);
  }
  try {
    auto element = ShapeToPathElement(shape, (size & 1) != 0);
    element->pen = std::make_shared<Pen>();
    // Open figures exercise the caps.
    for (const auto& figure : element->path->GetFigures()) figure->SetClosed((figure->GetSegments().size() & 1) != 0);
    auto flat = element->Flattened((size & 2) != 0);
    auto curves = element->WithCurves();
    ElementList caps;
    LineCapRenderer::Draw(caps, *flat, &ends);
    // The flattened element is given away here, so its caps have to be drawn first.
    CapShortener::Apply(std::move(flat), &ends);
    LineCapRenderer::Draw(caps, *curves, &ends);
  } catch (const Exception&) {}
  return 0;
}
