// Standard and placeable WMF files through the renderer (the EMF they may carry
// included) and onto a canvas.
#include "font_startup.h"
#include "metafile_render_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torvi::fuzzing::RenderMetafile(data, size, true);
  return 0;
}
