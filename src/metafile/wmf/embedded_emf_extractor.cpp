#include "metafile/wmf/embedded_emf_extractor.h"

#include "metafile/playback/playback_context.h"
#include "metafile/target/bounds_drawing_target.h"

namespace torvi::metafile {

std::optional<std::vector<std::uint8_t>> EmbeddedEmfExtractor::Extract(const MetafileImage& image,
                                                                       RenderOptions& options) {
  EmbeddedEmfExtractor extractor(options, image);
  extractor.Run(false, true);
  if (!extractor.complete_ || extractor.buffer_.empty()) return std::nullopt;
  return std::move(extractor.buffer_);
}

std::unique_ptr<imaging::GroupElement> EmbeddedEmfExtractor::Play() {
  // No record of this pass draws, so the cheapest target serves.
  BoundsDrawingTarget target(std::make_unique<PlaybackContext>(Image, false, Options.FontSource));
  try {
    PlayOnto(target);
  } catch (...) {
    target.Dispose();
    throw;
  }
  target.Dispose();
  return nullptr;
}

bool EmbeddedEmfExtractor::PlayRecord() {
  if (Header().Function() != META_ESCAPE) return false;
  ByteReader& r = Reader();
  if (r.U16LE() != kMfComment) return false;
  r.U16LE();  // ByteCount
  const std::int32_t identifier = r.I32LE();
  const std::int32_t type = r.I32LE();
  const std::int32_t version = r.I32LE();
  if (identifier != kCommentIdentifier || type != kCommentType || version != kCommentVersion) return false;
  r.U16LE();  // Checksum
  r.I32LE();  // Flags
  const std::int32_t recordCount = r.I32LE();
  const std::int32_t chunkSize = r.I32LE();
  const std::int32_t remaining = r.I32LE();
  const std::int32_t totalSize = r.I32LE();
  // A negative size, a total larger than the WMF itself or a chunk that overruns the
  // total ends the extraction: the buffer never grows past the declared total, which is
  // no larger than the stream.
  if (chunkSize < 0 || totalSize < 0 || static_cast<std::uint64_t>(totalSize) > DataSize()) return false;
  // Compared as a sum, so that a later record declaring a smaller total than the buffer
  // already holds cannot wrap the room left round to a huge one.
  if (buffer_.size() + static_cast<std::uint64_t>(chunkSize) > static_cast<std::uint64_t>(totalSize)) return false;
  // A chunk longer than its record is a bad record: it is not taken from the next one.
  const auto bytes = r.ReadBytes(static_cast<std::uint64_t>(chunkSize));
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  ++chunks_;
  complete_ = buffer_.size() == static_cast<std::uint64_t>(totalSize) && remaining == 0 && recordCount == chunks_;
  return buffer_.size() < static_cast<std::uint64_t>(totalSize);
}

}  // namespace torvi::metafile
