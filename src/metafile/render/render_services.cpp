/*
 * Joins the image code's renderer interface to the metafile renderers. SeamRenderer opens the
 * stream as a MetafileImage and plays it on request; RenderFitted also maps the tree onto the
 * wanted size and hands it over as a FittedDrawing, which owns the tree and draws it on a canvas
 * later. The options live as long as the SeamRenderer, so the failure text can be asked for after
 * a playback.
 */
#include "metafile/render/render_services.h"

#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_renderer.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::metafile {

namespace {

// A played picture already mapped onto (0, 0, width, height).
class FittedDrawing final : public imaging::MetafileDrawing {
 public:
  FittedDrawing(std::unique_ptr<imaging::GroupElement> group, float width, float height,
                std::shared_ptr<Object> sharedCache)
      : group_(std::move(group)), width_(width), height_(height), sharedCache_(std::move(sharedCache)) {}

  void Draw(sk::Canvas& canvas) override {
    imaging::RenderSettings settings;
    // Mode 1 asks for vector playback only, so a metafile nested in the tree gets no raster
    // picture in its place when it fails.
    settings.mode = 1;
    settings.firstFlag = true;
    settings.secondFlag = true;
    settings.pictureCacheSource = sharedCache_;
    rendering::DrawingSurface surface(nullptr, settings);
    // A picture inside the metafile that cannot be drawn is left out, not boxed.
    surface.imageFallback = false;
    surface.RenderFitted(group_.get(), SizeF{width_, height_}, &canvas, 0, 0, width_, height_);
  }

 private:
  std::unique_ptr<imaging::GroupElement> group_;
  float width_;
  float height_;
  std::shared_ptr<Object> sharedCache_;
};

class SeamRenderer final : public imaging::MetafileRenderer {
 public:
  SeamRenderer(std::shared_ptr<Stream> stream, const imaging::MetafileRenderContext& context)
      : stream_(std::move(stream)),
        image_(*stream_),
        options_(nullptr),
        renderer_(metafile::MetafileRenderer::Create(image_, options_)),
        sharedCache_(context.sharedCache) {}

  std::unique_ptr<imaging::GroupElement> Render(const imaging::RenderSettings& settings) override {
    return renderer_->Render(ToRenderSettings(settings));
  }

  std::unique_ptr<imaging::MetafileDrawing> RenderFitted(const imaging::RenderSettings& settings, std::int32_t width,
                                                         std::int32_t height) override {
    std::unique_ptr<imaging::GroupElement> group = Render(settings);
    if (!group) return nullptr;
    const SizeF size{static_cast<float>(width), static_cast<float>(height)};
    // A width or height of zero or less throws here, whereas a failed playback has already
    // returned null above.
    renderer_->ApplyTransform(*group, size);
    return std::make_unique<FittedDrawing>(std::move(group), size.width, size.height, sharedCache_);
  }

  std::string Failure() const override { return options_.Failure; }

 private:
  // Members are initialised in this order: the image reads the stream, and the renderer keeps
  // references to the image and the options. The renderer must therefore stay below all three,
  // which also destroys it before them.
  std::shared_ptr<Stream> stream_;
  MetafileImage image_;
  RenderOptions options_;
  std::unique_ptr<metafile::MetafileRenderer> renderer_;
  std::shared_ptr<Object> sharedCache_;
};

}  // namespace

RenderSettings ToRenderSettings(const imaging::RenderSettings& settings) {
  RenderSettings result;
  result.RenderMode = settings.mode;
  // Fixed at 0, so a dual file played as vectors tries its EMF+ records first and plain EMF when
  // they go wrong.
  result.EmfPlusMode = 0;
  result.TryEmbeddedEmf = settings.firstFlag;
  result.EmulateRasterOps = settings.secondFlag;
  return result;
}

std::unique_ptr<imaging::MetafileRenderer> CreateSeamRenderer(std::shared_ptr<Stream> stream,
                                                              const imaging::MetafileRenderContext& context) {
  return std::make_unique<SeamRenderer>(std::move(stream), context);
}

}  // namespace torvi::metafile
