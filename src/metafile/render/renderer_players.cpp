// The players each renderer runs, kept in one place.

#include <string>

#include "foundation/errors.h"
#include "metafile/render/metafile_renderer.h"
#include "metafile/render/raster_fallback_player.h"
#include "metafile/wmf/embedded_emf_extractor.h"
#include "metafile/wmf/wmf_player.h"

namespace torvi::metafile {

namespace {

// Stands in for a player this build does not hold: playing fails, which sets the
// render's error flag like any other failed playback.
class UnavailablePlayer final : public MetafilePlayer {
 public:
  UnavailablePlayer(RenderOptions& options, const MetafileImage& image, const char* what)
      : MetafilePlayer(options, image), what_(what) {}

 protected:
  std::unique_ptr<imaging::GroupElement> Play() override {
    throw NotSupportedException(std::string("Playing ") + what_ + " is not supported.");
  }

 private:
  const char* what_;
};

}  // namespace

std::unique_ptr<MetafilePlayer> MetafileRenderer::CreatePlayer(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Wmf: return std::make_unique<WmfPlayer>(Options, Image);
    case PlayerKind::Emf: return std::make_unique<UnavailablePlayer>(Options, Image, "EMF records");
    case PlayerKind::EmfPlusOnly: return std::make_unique<UnavailablePlayer>(Options, Image, "EMF+ records");
    case PlayerKind::EmfPlusDual: return std::make_unique<UnavailablePlayer>(Options, Image, "EMF+ records");
    case PlayerKind::RasterFallback: return std::make_unique<RasterFallbackPlayer>(Options, Image);
  }
  throw InvalidOperationException("Unknown metafile player.");
}

std::optional<std::vector<std::uint8_t>> WmfRenderer::ExtractEmbeddedEmf() {
  return EmbeddedEmfExtractor::Extract(Image, Options);
}

}  // namespace torvi::metafile
