#pragma once
// Whether the element drawing target of this build draws a plain rectangle, which the
// end-to-end corpus tests need before they can compare anything.

#include "metafile/metafile_image.h"
#include "metafile/render/metafile_renderer.h"
#include "metafile_builder.h"

namespace torvi::metafile::testing {

inline bool DrawingTargetDrawsShapes() {
  MemoryStream stream(BuildRectangleEmf(10, 10, 50, 40), false);
  const MetafileImage image(stream);
  RenderOptions options(nullptr);
  RenderSettings settings;
  settings.RenderMode = 1;
  auto group = MetafileRenderer::Create(image, options)->Render(settings);
  return group != nullptr && !options.HadError;
}

}  // namespace torvi::metafile::testing
