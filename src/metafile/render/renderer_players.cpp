// The players each renderer runs, kept in one place.

#include "foundation/errors.h"
#include "metafile/emf/emf_record_reader.h"
#include "metafile/emfplus/emfplus_player.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile/player/raster_fallback_player.h"
#include "metafile/wmf/embedded_emf_extractor.h"
#include "metafile/wmf/wmf_player.h"

namespace torvi::metafile {

// Every kind gets the renderer's own options and image, and the caller owns the new player. A
// value that matches no case falls out of the switch and reaches the throw.
std::unique_ptr<MetafilePlayer> MetafileRenderer::CreatePlayer(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Wmf: return std::make_unique<WmfPlayer>(Options, Image);
    case PlayerKind::Emf: return std::make_unique<EmfRecordReader>(Options, Image);
    // The two EMF+ readers also receive MakeEmfPlusPlayback itself, not the result of calling it.
    case PlayerKind::EmfPlusOnly: return std::make_unique<EmfPlusOnlyRecordReader>(Options, Image, MakeEmfPlusPlayback);
    case PlayerKind::EmfPlusDual: return std::make_unique<EmfPlusDualRecordReader>(Options, Image, MakeEmfPlusPlayback);
    case PlayerKind::RasterFallback: return std::make_unique<RasterFallbackPlayer>(Options, Image);
  }
  throw InvalidOperationException("Unknown metafile player.");
}

// An empty optional from the extractor is passed on as it is.
std::optional<std::vector<std::uint8_t>> WmfRenderer::ExtractEmbeddedEmf() {
  return EmbeddedEmfExtractor::Extract(Image, Options);
}

}  // namespace torvi::metafile
