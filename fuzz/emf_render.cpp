// EMF, EMF+ and dual files through the renderer and onto a canvas.
#include "font_startup.h"
#include "metafile_render_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torvi::fuzzing::RenderMetafile(data, size, false);
  return 0;
}
