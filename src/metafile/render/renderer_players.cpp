// The players each renderer runs, kept in one place.

#include <string>

#include "foundation/errors.h"
#include "metafile/emf/emf_record_reader.h"
#include "metafile/emfplus/emfplus_player.h"
#include "metafile/render/metafile_renderer.h"
#include "metafile/render/raster_fallback_player.h"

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

bool HasPlayer(PlayerKind kind) { return kind != PlayerKind::Wmf; }

std::unique_ptr<MetafilePlayer> MetafileRenderer::CreatePlayer(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Wmf: return std::make_unique<UnavailablePlayer>(Options, Image, "WMF records");
    case PlayerKind::Emf: return std::make_unique<EmfRecordReader>(Options, Image);
    case PlayerKind::EmfPlusOnly: return std::make_unique<EmfPlusOnlyRecordReader>(Options, Image, MakeEmfPlusPlayback);
    case PlayerKind::EmfPlusDual: return std::make_unique<EmfPlusDualRecordReader>(Options, Image, MakeEmfPlusPlayback);
    case PlayerKind::RasterFallback: return std::make_unique<RasterFallbackPlayer>(Options, Image);
  }
  throw InvalidOperationException("Unknown metafile player.");
}

std::optional<std::vector<std::uint8_t>> WmfRenderer::ExtractEmbeddedEmf() { return std::nullopt; }

}  // namespace torvi::metafile
