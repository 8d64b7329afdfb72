// Outside GDI object records: the first byte chooses the record reader, the rest is the
// record (an EMF record with its 8-byte header for the EMF readers, the parameters for
// the WMF ones). The objects read are then made into pens and sized fonts, whose
// numbers must stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "font_startup.h"
#include "foundation/errors.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/gdi/region_object.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;

void UsePen(const PenObject& pen) {
  try {
    (void)pen.CreatePen(imaging::ArgbColor::White());
  } catch (const InvalidOperationException&) {
    // undefined end-cap or join bits
  }
}

void UseFont(FontObject& font) {
  const MetafileSizedFont sized = font.CreateSizedFont();
  if (std::isnan(sized.emSize) || std::isnan(font.WidthScale(sized))) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  ByteReader reader(record);
  auto fonts = std::make_shared<LastResortFontResolver>();
  try {
    const std::uint8_t choice = data[0] % 14;
    if (choice >= 7) reader.Seek(8);  // EMF records: the readers start after the header
    switch (choice) {
      case 0: UsePen(*PenObject::ReadWmf(reader)); break;
      case 1: UseFont(*FontObject::ReadWmf(reader, fonts)); break;
      case 2: BrushRecords::ReadWmfBrushIndirect(reader); break;
      case 3:
        BrushRecords::ReadWmfPatternBrush(reader, static_cast<std::int64_t>(reader.Remaining()) - reader.PeekU8());
        break;
      case 4: {
        const std::int64_t declared = reader.I32LE();
        BrushRecords::ReadWmfDibPatternBrush(reader, declared);
        break;
      }
      case 5: RegionObject::ReadWmf(reader); break;
      case 6: RegionObject::ReadEmf(reader); break;
      case 7: UsePen(*PenObject::ReadEmf(reader)); break;
      case 8: UsePen(*PenObject::ReadEmfExtended(reader)); break;
      case 9: UseFont(*FontObject::ReadEmf(reader, fonts)); break;
      case 10: BrushRecords::ReadEmfBrushIndirect(reader); break;
      case 11: BrushRecords::ReadEmfDibPatternBrush(reader); break;
      case 12: BrushRecords::ReadEmfMonoBrush(reader); break;
      default: PaletteObject::ReadEmf(reader); break;
    }
  } catch (const Exception&) {}
  return 0;
}
