/*
 * Picks a renderer by the metafile's kind and steers its fallbacks. Render runs the kind's
 * RenderCore, which plays through a fresh player, and then reads HadError in the shared options to
 * decide whether a raster picture must replace the result. The WMF renderer first tries the EMF
 * carried in its escapes, and the dual renderer has a fallback of its own, from EMF+ to plain EMF.
 * Both clear HadError before the next attempt, because the flag is the only sign that a returned
 * tree is faulty.
 */
#include "metafile/player/metafile_renderer.h"

#include <cmath>
#include <string>

#include "foundation/errors.h"
#include "foundation/io/stream.h"

namespace torvi::metafile {

namespace {

// NaN fails the comparisons and infinity the finite tests, so neither reaches the matrix.
bool HasArea(float width, float height) {
  return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

// Appends the mapping of source onto destination to the group's transform.
void AppendRectMapping(imaging::GroupElement& group, const RectangleF& source, const RectangleF& destination) {
  if (!HasArea(source.width, source.height) || !HasArea(destination.width, destination.height)) {
    throw InvalidOperationException("A metafile's bounds of " + std::to_string(source.width) + " x " +
                                    std::to_string(source.height) + " cannot be mapped onto " +
                                    std::to_string(destination.width) + " x " + std::to_string(destination.height) +
                                    ".");
  }
  if (!group.transform) group.transform = std::make_unique<imaging::Matrix2D>();
  // Appended, so the mapping works on what the group's own transform gives. A source of 200 x 100
  // on a destination of 100 x 100 halves x and keeps y.
  group.transform->Multiply(*imaging::Matrix2D::FromRectToRect(source, destination), imaging::Matrix2D::kAppend);
}

bool IsWmfKind(MetafileKind kind) { return kind == MetafileKind::WmfStandard || kind == MetafileKind::WmfPlaceable; }

}  // namespace

std::unique_ptr<MetafileRenderer> MetafileRenderer::Create(const MetafileImage& image, RenderOptions& options) {
  switch (image.Kind()) {
    case MetafileKind::WmfStandard:
    case MetafileKind::WmfPlaceable: return std::make_unique<WmfRenderer>(image, options);
    case MetafileKind::Emf: return std::make_unique<EmfRenderer>(image, options);
    case MetafileKind::EmfPlusOnly: return std::make_unique<EmfPlusOnlyRenderer>(image, options);
    case MetafileKind::EmfPlusDual: return std::make_unique<EmfPlusDualRenderer>(image, options);
    default: throw InvalidOperationException("There is no renderer for this kind of metafile.");
  }
}

std::unique_ptr<imaging::GroupElement> MetafileRenderer::Render(const RenderSettings& settings) {
  if (!settings.IsDefaultMode()) return RenderAsRaster(settings);
  std::unique_ptr<imaging::GroupElement> result = RenderCore(settings);
  // Mode 1 keeps whatever the vector playback gave, null included; in mode 0 any error, even one
  // bad record, discards the tree for the raster picture.
  if (!Options.HadError || settings.RenderMode != 0) return result;
  Options.Report("The vector playback went wrong; the metafile is drawn as a raster picture.");
  return RenderAsRaster(settings);
}

std::unique_ptr<imaging::GroupElement> MetafileRenderer::RenderAsRaster(const RenderSettings& settings) {
  std::unique_ptr<MetafilePlayer> player = CreatePlayer(PlayerKind::RasterFallback);
  return player->Run(false, settings.EmulateRasterOps);
}

void MetafileRenderer::ApplyTransform(imaging::GroupElement& group, SizeF size) const {
  AppendRectMapping(group, ToRectangleF(Image.Bounds()), RectangleF{0, 0, size.width, size.height});
}

void FitToBounds(imaging::GroupElement& group, const MetafileImage& inner, const MetafileImage& outer) {
  AppendRectMapping(group, ToRectangleF(inner.Bounds()), ToRectangleF(outer.Bounds()));
}

std::unique_ptr<imaging::GroupElement> WmfRenderer::Render(const RenderSettings& settings) {
  if (settings.TryEmbeddedEmf) {
    if (std::optional<std::vector<std::uint8_t>> bytes = ExtractEmbeddedEmf()) {
      try {
        MemoryStream stream(std::move(*bytes), false);
        const MetafileImage inner(stream);
        // Only an EMF takes the WMF's place: a WMF inside a WMF would nest without end.
        if (!IsWmfKind(inner.Kind())) {
          // The inner renderer shares these options and runs its own fallbacks first, so null here
          // means that those gave nothing either.
          std::unique_ptr<imaging::GroupElement> group = Create(inner, Options)->Render(settings);
          if (group) {
            FitToBounds(*group, inner, Image);
            return group;
          }
        }
      } catch (const Exception& error) {
        Options.Report("The EMF in the WMF's escapes cannot be read; the WMF records are played.", error.what());
      }
      // The WMF's own records still draw the picture, if less exactly.
      Options.HadError = false;
    }
  }
  return MetafileRenderer::Render(settings);
}

std::unique_ptr<imaging::GroupElement> WmfRenderer::RenderCore(const RenderSettings& settings) {
  // In mode 0 Render discards a faulty tree anyway, so the player is told to stop on errors; in
  // mode 1 it is told to go on.
  return CreatePlayer(PlayerKind::Wmf)->Run(settings.RenderMode == 0, settings.EmulateRasterOps);
}

std::unique_ptr<imaging::GroupElement> EmfRenderer::RenderCore(const RenderSettings& settings) {
  return CreatePlayer(PlayerKind::Emf)->Run(settings.RenderMode == 0, settings.EmulateRasterOps);
}

std::unique_ptr<imaging::GroupElement> EmfPlusOnlyRenderer::RenderCore(const RenderSettings& settings) {
  return CreatePlayer(PlayerKind::EmfPlusOnly)->Run(settings.RenderMode == 0, settings.EmulateRasterOps);
}

std::unique_ptr<imaging::GroupElement> EmfPlusDualRenderer::RenderCore(const RenderSettings& settings) {
  if (settings.IsDefaultEmfPlusMode()) {
    // Stops early whenever another playback can replace this one: plain EMF in EmfPlusMode 0, the
    // raster picture in RenderMode 0. With both at 1 the player goes on.
    const bool stopOnError = settings.EmfPlusMode == 0 || settings.RenderMode == 0;
    std::unique_ptr<imaging::GroupElement> result =
        CreatePlayer(PlayerKind::EmfPlusDual)->Run(stopOnError, settings.EmulateRasterOps);
    if (!Options.HadError || settings.EmfPlusMode != 0) return result;
    Options.Report("The EMF+ playback went wrong; the metafile is played as plain EMF.");
  }
  // Reached after a faulty EMF+ playback, or directly for an EmfPlusMode such as 2. With the flag
  // cleared, the plain EMF's own outcome decides whether Render still needs the raster picture.
  Options.HadError = false;
  return CreatePlayer(PlayerKind::Emf)->Run(settings.RenderMode == 0, settings.EmulateRasterOps);
}

}  // namespace torvi::metafile
