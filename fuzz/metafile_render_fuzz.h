#pragma once
// Outside metafiles played by the renderer of their kind and drawn onto a small canvas:
// every record player, the fallbacks and the drawing of the element tree.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile/render/metafile_header_services.h"
#include "platform/skia/sk_canvas.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::fuzzing {

// Plays the bytes when they hold a metafile of one of the wanted kinds.
inline void RenderMetafile(const std::uint8_t* data, std::size_t size, bool wmf) {
  using namespace torvi::metafile;
  static const bool registered = [] {
    RegisterMetafileServices();
    return true;
  }();
  (void)registered;
  MemoryStream stream(std::vector<std::uint8_t>(data, data + size), false);
  try {
    const MetafileImage image(stream);
    const bool isWmf = image.Kind() == MetafileKind::WmfStandard || image.Kind() == MetafileKind::WmfPlaceable;
    if (isWmf != wmf) return;
    RenderOptions options(nullptr);
    auto renderer = MetafileRenderer::Create(image, options);
    RenderSettings settings;
    settings.RenderMode = 1;
    settings.TryEmbeddedEmf = true;
    settings.EmulateRasterOps = true;
    auto group = renderer->Render(settings);
    if (!group) return;
    renderer->ApplyTransform(*group, SizeF{96, 96});
    sk::Bitmap pixels;
    if (!pixels.TryAllocPixels(sk::ImageInfo::MakeN32Premul(96, 96))) return;
    sk::Canvas canvas(pixels);
    rendering::DrawingSurface surface;
    surface.imageFallback = false;
    surface.RenderFitted(group.get(), SizeF{96, 96}, &canvas, 0, 0, 96, 96);
  } catch (const Exception&) {}
}

}  // namespace torvi::fuzzing
