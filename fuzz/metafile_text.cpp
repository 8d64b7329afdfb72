// Outside text records on one EMF playback: the alignment, escapement, graphics mode,
// scales, advances (as many as the data gives, often fewer than the characters) and
// the UTF-16 text all come from the data. A short advance list ends the record with an
// error, never a read past the list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "font_startup.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/playback_context.h"
#include "metafile/target/skia_drawing_target.h"
#include "metafile_fuzz.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;
using fuzzing::MinimalEmf;

class DiscardingSink final : public ElementSink {
 public:
  void Reset() override {}
  void AddElement(std::unique_ptr<imaging::DrawingElement>) override {}
  void AddGroup(std::unique_ptr<imaging::GroupElement>) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryStream stream(MinimalEmf());
  static const MetafileImage image(stream);
  SkiaDrawingTarget target(std::make_unique<PlaybackContext>(image, true, nullptr));
  target.Context().AddSink(std::make_unique<DiscardingSink>());
  DeviceContext& dc = target.Context().GetDeviceContext();
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  try {
    dc.TextAlign = reader.U8();
    dc.BackgroundMode = 1 + reader.U8() % 2;
    auto font = std::make_shared<FontObject>(dc.FontSource());
    font->escapement = reader.I16LE();
    font->height = reader.I8();
    font->width = reader.I8();
    font->underline = (reader.U8() & 1) != 0;
    dc.SelectedFont = font;
    dc.ClearFontCache();
    const std::int32_t mode = 1 + reader.U8() % 2;
    const float xScale = reader.F32LE(), yScale = reader.F32LE();
    const bool measure = (reader.U8() & 1) != 0;
    const std::uint32_t advanceCount = reader.U8() % 32;
    PointList advances;
    for (std::uint32_t i = 0; i < advanceCount; ++i) {
      const float dx = reader.I16LE(), dy = reader.I8();
      advances.Add(dx, dy);
    }
    std::u16string text;
    while (reader.Remaining() >= 2 && text.size() < 64) text.push_back(static_cast<char16_t>(reader.U16LE()));
    target.DrawText({10, 20}, text, measure ? nullptr : &advances, mode, xScale, yScale, nullptr);
  } catch (const Exception&) {}
  return 0;
}
