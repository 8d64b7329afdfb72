#pragma once
// Turns a metafile into a drawing tree: the renderer of the metafile's kind runs the
// player of that kind and, when the playback went wrong, falls back as its settings
// say (plain EMF after EMF+, a raster picture after a vector playback).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/values/geometry.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_player.h"
#include "metafile/player/render_settings.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

// The players a renderer runs.
enum class PlayerKind {
  Wmf,
  Emf,
  EmfPlusOnly,
  EmfPlusDual,
  RasterFallback,
};

class MetafileRenderer {
 public:
  // Both must outlive the renderer.
  MetafileRenderer(const MetafileImage& image, RenderOptions& options) : Options(options), Image(image) {}
  virtual ~MetafileRenderer() = default;
  MetafileRenderer(const MetafileRenderer&) = delete;
  MetafileRenderer& operator=(const MetafileRenderer&) = delete;

  // The renderer of the image's kind; InvalidOperationException for any other kind.
  static std::unique_ptr<MetafileRenderer> Create(const MetafileImage& image, RenderOptions& options);

  // The drawing, or null when the playback failed and no fallback gave one.
  virtual std::unique_ptr<imaging::GroupElement> Render(const RenderSettings& settings);

  // Appends to the group's transform (an identity one is made when it has none) the
  // mapping of the image's bounds onto (0, 0, size). Bounds or a size without area are
  // an InvalidOperationException, not an infinite scale.
  void ApplyTransform(imaging::GroupElement& group, SizeF size) const;

  RenderOptions& Options;
  const MetafileImage& Image;

 protected:
  // The vector playback of the renderer's kind.
  virtual std::unique_ptr<imaging::GroupElement> RenderCore(const RenderSettings& settings) = 0;
  // The raster picture: the whole source decoded to a bitmap, placed over the bounds.
  std::unique_ptr<imaging::GroupElement> RenderAsRaster(const RenderSettings& settings);
  // A new player of the kind for this renderer's image and options.
  virtual std::unique_ptr<MetafilePlayer> CreatePlayer(PlayerKind kind);
};

// Kinds 1 and 2: the EMF a WMF carries in its escapes when asked and present, else the
// WMF records.
class WmfRenderer : public MetafileRenderer {
 public:
  using MetafileRenderer::MetafileRenderer;
  std::unique_ptr<imaging::GroupElement> Render(const RenderSettings& settings) override;

 protected:
  std::unique_ptr<imaging::GroupElement> RenderCore(const RenderSettings& settings) override;
  // The bytes of the EMF carried in the WMF's escape comments, when there is one.
  virtual std::optional<std::vector<std::uint8_t>> ExtractEmbeddedEmf();
};

// Kind 3.
class EmfRenderer : public MetafileRenderer {
 public:
  using MetafileRenderer::MetafileRenderer;

 protected:
  std::unique_ptr<imaging::GroupElement> RenderCore(const RenderSettings& settings) override;
};

// Kind 4.
class EmfPlusOnlyRenderer : public MetafileRenderer {
 public:
  using MetafileRenderer::MetafileRenderer;

 protected:
  std::unique_ptr<imaging::GroupElement> RenderCore(const RenderSettings& settings) override;
};

// Kind 5: the EMF+ records, then on error the plain EMF records, as the settings say.
class EmfPlusDualRenderer : public MetafileRenderer {
 public:
  using MetafileRenderer::MetafileRenderer;

 protected:
  std::unique_ptr<imaging::GroupElement> RenderCore(const RenderSettings& settings) override;
};

// Maps the group's drawing, made for the inner image's bounds, onto the outer image's
// bounds: how the EMF found in a WMF takes the WMF's place.
void FitToBounds(imaging::GroupElement& group, const MetafileImage& inner, const MetafileImage& outer);

}  // namespace torvi::metafile
