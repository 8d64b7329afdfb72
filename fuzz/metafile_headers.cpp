// Outside metafiles: kind detection, the placeable, standard WMF and EMF headers, and
// the page transform each kind sets up.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "font_startup.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/image/metafile_image.h"

// Opens the input as a metafile and traps if the header yields a record offset outside the data or
// a resolution that isn't finite. It then tries the map modes on one page transform, whose state
// carries over from mode to mode.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::metafile;
  MemoryStream stream(std::vector<std::uint8_t>(data, data + size), false);
  try {
    const MetafileImage image(stream);
    // An offset equal to the size is accepted: it means no bytes follow the headers.
    if (image.RecordsOffset() < 0 || image.RecordsOffset() > static_cast<std::int64_t>(size)) __builtin_trap();
    if (!std::isfinite(image.DpiX()) || !std::isfinite(image.DpiY())) __builtin_trap();
    (void)image.OpenReader();
    auto transform = image.CreatePageTransform();
    for (std::int32_t mode = 1; mode <= 8; ++mode) {
      transform->SetMapMode(mode);
      // A mode that gives InvalidOperationException is skipped and the next is tried; other
      // library errors end the input.
      try {
        auto matrix = transform->GetTransform();
        if (!std::isfinite(matrix->M11()) || !std::isfinite(matrix->Dx()) || !std::isfinite(matrix->M22()) ||
            !std::isfinite(matrix->Dy())) {
          __builtin_trap();
        }
      } catch (const InvalidOperationException&) {}
    }
  } catch (const Exception&) {}
  return 0;
}
