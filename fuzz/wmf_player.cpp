// Outside bytes as a WMF: the headers are read (a standard WMF is measured by playing it
// into the bounds-only target), the records are played onto a target that takes every
// call and draws nothing, through the element target as a render would, and the
// escape records are searched for an embedded EMF. Every failure must be an error of
// this library, never a crash, a read out of bounds or an allocation without limit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "font_startup.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/playback_context.h"
#include "metafile/player/metafile_player.h"
#include "metafile/target/drawing_target.h"
#include "metafile/wmf/embedded_emf_extractor.h"
#include "metafile/wmf/wmf_player.h"

#include "../tests/metafile/null_target.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;
using testing::NullTarget;

const std::shared_ptr<FontResolver>& Fonts() {
  static const std::shared_ptr<FontResolver> fonts = std::make_shared<LastResortFontResolver>();
  return fonts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
  std::unique_ptr<MetafileImage> image;
  try {
    image = std::make_unique<MetafileImage>(stream);
  } catch (const Exception&) {
    return 0;
  }
  if (image->Kind() != MetafileKind::WmfStandard && image->Kind() != MetafileKind::WmfPlaceable) return 0;

  RenderOptions options(Fonts());
  try {
    WmfPlayer player(options, *image);
    NullTarget target(std::make_unique<PlaybackContext>(*image, false, Fonts()));
    player.PlayOnto(target);
  } catch (const Exception&) {}
  // Run catches whatever playback throws.
  WmfPlayer(options, *image).Run(true, true);
  RenderOptions extractOptions(Fonts());
  if (auto emf = EmbeddedEmfExtractor::Extract(*image, extractOptions)) {
    if (emf->size() > size) __builtin_trap();  // never more than the stream holds
    MemoryStream inner(std::move(*emf));
    try {
      MetafileImage nested(inner);
    } catch (const Exception&) {}
  }
  return 0;
}
