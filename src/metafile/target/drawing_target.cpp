/*
 * Guards the playback context a target owns: Dispose ends and drops it, a repeated call does
 * nothing, and Context then throws.
 */
#include "metafile/target/drawing_target.h"

#include "foundation/errors.h"

namespace torvi::metafile {

PlaybackContext& DrawingTarget::Context() {
  if (context_ == nullptr) throw ObjectDisposedException("The drawing target's playback has ended.");
  return *context_;
}

void DrawingTarget::Dispose() {
  if (context_ == nullptr) return;
  context_->Dispose();
  context_.reset();
}

}  // namespace torvi::metafile
