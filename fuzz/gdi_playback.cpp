// Outside sequences of device-context operations on one EMF playback: each byte chooses
// an operation (object records into the table, selection, SAVEDC / RESTOREDC with a
// level, clip rectangles, clip regions under every mode, offsets, the meta region and
// page-transform changes), its arguments read from the data. The saved states stay
// under their cap and every clip path stays within reach of the frame.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "font_startup.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/drawing/path_bounds.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/gdi/region_object.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/playback_context.h"
#include "metafile_fuzz.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;
using fuzzing::MinimalEmf;

RectangleF ReadRect(ByteReader& r) {
  const float x = r.I16LE(), y = r.I16LE(), w = r.I16LE(), h = r.I16LE();
  return {x, y, w, h};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryStream stream(MinimalEmf());
  const MetafileImage image(stream);
  PlaybackContext context(image, true, nullptr);
  DeviceContext& dc = context.GetDeviceContext();
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  while (!reader.AtEnd()) {
    try {
      switch (reader.U8() % 14) {
        case 0: context.ObjectTable().Add(PenObject::ReadWmf(reader)); break;
        case 1: context.ObjectTable().Add(BrushRecords::ReadWmfBrushIndirect(reader)); break;
        case 2: context.ObjectTable().Add(FontObject::ReadWmf(reader, context.FontSource())); break;
        case 3: dc.SelectObject(reader.I8()); break;
        case 4: context.SaveState(); break;
        case 5: context.RestoreState(reader.I8()); break;
        case 6: dc.IntersectClipRect(ReadRect(reader)); break;
        case 7: dc.ExcludeClipRect(ReadRect(reader)); break;
        case 8: {
          auto path = imaging::VectorPath::FromRectangle(ReadRect(reader));
          dc.SelectClipRegion(*path, reader.U8() % 7);
          break;
        }
        case 9: dc.OffsetClip({static_cast<float>(reader.I16LE()), static_cast<float>(reader.I16LE())}); break;
        case 10: dc.ClipState.SetMetaRegion(); break;
        case 11: dc.GetPageTransform().SetMapMode(reader.U8() % 9); break;
        case 12:
          dc.GetPageTransform().SetWindowOrg({static_cast<float>(reader.I16LE()), static_cast<float>(reader.I16LE())});
          break;
        default: {
          (void)dc.GetPen();
          (void)dc.GetBrush();
          const auto font = dc.GetFont();
          if (std::isnan(font.emSize)) __builtin_trap();
          break;
        }
      }
      if (context.SavedStateCount() > PlaybackContext::kMaxSavedStates) __builtin_trap();
      auto clip = dc.ClipState.GetClipPath();
      if (clip) {
        const RectangleF b = imaging::PathBounds::Compute(const_cast<imaging::VectorPath*>(clip.get()), 0, false);
        if (std::fabs(b.x) > 4.5e6f || std::fabs(b.y) > 4.5e6f) __builtin_trap();
      }
    } catch (const Exception&) {}
  }
  return 0;
}
