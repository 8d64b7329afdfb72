#pragma once
// The player of the raster picture: the whole source is decoded to a bitmap by the
// image code (which plays the metafile again, vector only) and placed over the image's
// bounds as one image element.

#include "metafile/player/metafile_player.h"

namespace torvi::metafile {

class RasterFallbackPlayer final : public MetafilePlayer {
 public:
  using MetafilePlayer::MetafilePlayer;

 protected:
  std::unique_ptr<imaging::GroupElement> Play() override;
};

}  // namespace torvi::metafile
