/*
 * Runs a player's Play as the barrier between playback and render: whatever is thrown becomes a
 * null result, a set HadError and a Failure text.
 */
#include "metafile/player/metafile_player.h"

#include <exception>

namespace torvi::metafile {

std::unique_ptr<imaging::GroupElement> MetafilePlayer::Run(bool stopOnError, bool emulateRasterOps) {
  StopOnError = stopOnError;
  EmulateRasterOps = emulateRasterOps;
  // The budget may have refused steps before this playback, so only an increase from this count is
  // held against it.
  const std::uint64_t refusals = Options.Budget.Budget().Refusals();
  try {
    std::unique_ptr<imaging::GroupElement> result = Play();
    if (Options.Budget.Budget().Refusals() != refusals) {
      Options.Report("Metafile playback left out steps past the render's budget.");
      Options.HadError = true;
    }
    return result;
  } catch (const std::exception& error) {
    Options.Report("Metafile playback failed.", error.what());
    // Replaces a record fault noted earlier, since this error is the one that ended the playback.
    Options.Failure = error.what();
  } catch (...) {
    Options.Report("Metafile playback failed.");
    Options.Failure = "Metafile playback failed.";
  }
  Options.HadError = true;
  return nullptr;
}

}  // namespace torvi::metafile
