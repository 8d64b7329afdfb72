#pragma once
// The path recorded between BEGINPATH and ENDPATH, in device coordinates. This holds
// its state and the copy a saved device-context state keeps; the recording operations
// belong with the drawing target that feeds it.

#include <memory>

#include "imaging/drawing/vector_path.h"

namespace torvi::metafile {

struct PathBracketSnapshot {
  bool open = false;
  std::shared_ptr<imaging::PathFigure> currentFigure;
  std::shared_ptr<imaging::VectorPath> builtPath;
  std::shared_ptr<imaging::VectorPath> finishedPath;
};

class PathBracket {
 public:
  PathBracket() = default;

  bool IsOpen() const { return open; }
  // The figures, paths and flag, the figure and paths cloned.
  PathBracketSnapshot Clone() const;
  // Takes the snapshot's values as they are.
  void CopyFrom(const PathBracketSnapshot& snapshot);

  bool open = false;
  std::shared_ptr<imaging::PathFigure> currentFigure = std::make_shared<imaging::PathFigure>();
  std::shared_ptr<imaging::VectorPath> builtPath = std::make_shared<imaging::VectorPath>();
  std::shared_ptr<imaging::VectorPath> finishedPath;  // none until ENDPATH
};

}  // namespace torvi::metafile
