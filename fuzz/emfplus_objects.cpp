// Outside EMF+ object records: the input is a run of EmfPlusObject records (12-byte
// headers, continued objects included) played through the object assembler into the
// table. Every object stored is then used the way drawing records use it: paths and
// regions as clips, images made into elements, fonts sized, brushes looked up.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "font_startup.h"
#include "foundation/errors.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/emfplus/emfplus_object_assembler.h"
#include "metafile/emfplus/emfplus_object_reader.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;

void UseObjects(EmfPlusContext& context) {
  EmfPlusObjectTable& table = context.Objects();
  for (std::int32_t id = 0; id < 256; ++id) {
    std::shared_ptr<Object> object = table.Find(id);
    if (!object) continue;
    try {
      if (std::dynamic_pointer_cast<imaging::VectorPath>(object)) {
        context.GraphicsState().SetClipPath(id, EmfPlusClip::kIntersect);
      } else if (std::dynamic_pointer_cast<imaging::Region>(object)) {
        context.GraphicsState().SetClipRegion(id, EmfPlusClip::kXor);
      } else if (auto image = std::dynamic_pointer_cast<EmfPlusImage>(object)) {
        (void)image->CreateElement();
      } else if (auto font = std::dynamic_pointer_cast<EmfPlusFont>(object)) {
        const float size = font->GetPixelSize(context, context.GraphicsState().Transforms().PageScaleFactor());
        if (std::isnan(size) && !std::isnan(font->EmSize())) __builtin_trap();
      } else if (auto pen = std::dynamic_pointer_cast<EmfPlusPenEntry>(object)) {
        if (!pen->pen) __builtin_trap();
      }
      (void)context.GraphicsState().Clip().GetClipPath();
    } catch (const Exception&) {
      // a clip mode or an undecodable image: the player's error, not a crash
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  RenderOptions options(std::make_shared<LastResortFontResolver>());
  EmfPlusContext context(options, RectangleF{0, 0, 640, 480});
  EmfPlusObjectAssembler assembler(context);
  try {
    while (reader.Remaining() >= EmfPlusRecordHeader::kHeaderSize) {
      const std::uint64_t start = reader.Position();
      context.currentHeader = EmfPlusRecordHeader::Read(reader);
      if (context.currentHeader.size < 12) break;
      assembler.OnObjectRecord(context.currentHeader, reader);
      const auto next = static_cast<std::uint64_t>(context.currentHeader.nextRecordPosition);
      if (next <= start || next > reader.Size()) break;
      reader.Seek(next);
    }
  } catch (const EndOfStreamException&) {
    // the records ran past the input
  }
  UseObjects(context);
  return 0;
}
