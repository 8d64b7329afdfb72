// Mapping records with outside values: whatever the modes, extents, origins, scalings
// and world transforms, the transform is finite or a clear error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/errors.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/playback/emf_page_transform.h"
#include "metafile/playback/wmf_page_transform.h"

// Builds a page transform of either kind from the first bytes, then treats the rest as a stream of
// steps that change it. Every step works on the state the earlier ones left, and the matrix is
// checked after each, so a bad value shows at the step that caused it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::metafile;
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  try {
    const std::uint8_t kind = reader.U8();
    std::unique_ptr<PageTransform> t;
    // An odd first byte picks the EMF transform, an even one the WMF transform.
    if (kind & 1) {
      const Size pixels = EmfFieldReader::ReadSizeL(reader);
      const Size millimeters = EmfFieldReader::ReadSizeL(reader);
      const Size micrometers = EmfFieldReader::ReadSizeL(reader);
      t = std::make_unique<EmfPageTransform>(pixels, millimeters, micrometers);
    } else {
      const PointF origin = EmfFieldReader::ReadPointF(reader);
      const PointF extent = EmfFieldReader::ReadPointF(reader);
      const PointF scale = EmfFieldReader::ReadPointF(reader);
      t = std::make_unique<WmfPageTransform>(origin, SizeF{extent.x, extent.y}, scale, SizeF{1280, 1024});
    }
    while (!reader.AtEnd()) {
      // InvalidOperationException drops only the current step, and later steps go on with the
      // state as it stands; any other library error, caught outside the loop, ends the input.
      try {
        // The remainder runs from 0 to 8, and 8 falls to the default: a byte of 17 copies the
        // transform's own snapshot back into it.
        switch (reader.U8() % 9) {
          // Gives 0 to 9, so the modes just outside the GDI range of 1 to 8 are tried too.
          case 0: t->SetMapMode(reader.U8() % 10); break;
          case 1: {
            const PointF e = EmfFieldReader::ReadPointF(reader);
            t->SetWindowExt({e.x, e.y});
            break;
          }
          case 2: {
            const PointF e = EmfFieldReader::ReadPointF(reader);
            t->SetViewportExt({e.x, e.y});
            break;
          }
          case 3: t->SetWindowOrg(EmfFieldReader::ReadPointF(reader)); break;
          case 4: t->SetViewportOrg(EmfFieldReader::ReadPointF(reader)); break;
          case 5: t->ScaleWindowExt(EmfFieldReader::ReadExtentScale(reader)); break;
          case 6: t->ScaleViewportExt(EmfFieldReader::ReadExtentScale(reader)); break;
          case 7: {
            const std::int32_t mode = reader.U8() % 6;
            t->ModifyWorldTransform(std::shared_ptr<imaging::Matrix2D>(EmfFieldReader::ReadXForm(reader)), mode);
            break;
          }
          default: t->CopyFrom(t->Snapshot()); break;
        }
        auto m = t->GetTransform();
        if (!std::isfinite(m->M11()) || !std::isfinite(m->M12()) || !std::isfinite(m->M21()) ||
            !std::isfinite(m->M22()) || !std::isfinite(m->Dx()) || !std::isfinite(m->Dy())) {
          __builtin_trap();
        }
      } catch (const InvalidOperationException&) {}
    }
  } catch (const Exception&) {}
  return 0;
}
