/*
 * Saves and restores the state of a path bracket. Saving clones the figure and paths, so further
 * recording leaves the snapshot as it was.
 */
#include "metafile/path_bracket.h"

namespace torvi::metafile {

namespace {
std::shared_ptr<imaging::VectorPath> CloneOf(const std::shared_ptr<imaging::VectorPath>& path) {
  return path ? std::shared_ptr<imaging::VectorPath>(path->Clone()) : nullptr;
}
}  // namespace

PathBracketSnapshot PathBracket::Clone() const {
  return {open, currentFigure ? std::shared_ptr<imaging::PathFigure>(currentFigure->Clone()) : nullptr,
          CloneOf(builtPath), CloneOf(finishedPath)};
}

// Copies pointers only: afterwards the bracket and the snapshot share their objects.
void PathBracket::CopyFrom(const PathBracketSnapshot& snapshot) {
  open = snapshot.open;
  currentFigure = snapshot.currentFigure;
  builtPath = snapshot.builtPath;
  finishedPath = snapshot.finishedPath;
}

}  // namespace torvi::metafile
