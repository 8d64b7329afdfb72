#pragma once
// A WMF converted from an EMF can carry that whole EMF, cut into chunks, in MFCOMMENT
// escape records with the comment identifier "WMFC". The extractor is a WMF player
// whose record handler joins those chunks instead of drawing; the WMF renderer renders
// the EMF it gives in place of the WMF records.

#include <cstdint>
#include <optional>
#include <vector>

#include "metafile/wmf/wmf_player.h"

namespace torvi::metafile {

class EmbeddedEmfExtractor final : public WmfPlayer {
 public:
  static constexpr std::int32_t kMfComment = 0x000F;
  static constexpr std::int32_t kCommentIdentifier = 0x43464D57;  // "WMFC"
  static constexpr std::int32_t kCommentType = 1;
  static constexpr std::int32_t kCommentVersion = 0x00010000;

  // The complete EMF of the image's escape records, or none. The records are played
  // with StopOnError clear; an error in them is the options' error flag and gives none
  // unless the EMF was complete before it.
  static std::optional<std::vector<std::uint8_t>> Extract(const MetafileImage& image, RenderOptions& options);

  EmbeddedEmfExtractor(RenderOptions& options, const MetafileImage& image) : WmfPlayer(options, image) {}

 protected:
  // The records go to a target that draws nothing; no result.
  std::unique_ptr<imaging::GroupElement> Play() override;
  // Collects one chunk; false at the first record that is no chunk, at a chunk that
  // does not fit, and once the declared size is reached.
  bool PlayRecord() override;

 private:
  std::vector<std::uint8_t> buffer_;
  std::int32_t chunks_ = 0;
  bool complete_ = false;
};

}  // namespace torvi::metafile
