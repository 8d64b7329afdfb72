#pragma once
// The recording operations of the path bracket as the EMF path records use them:
// BEGINPATH, ENDPATH, ABORTPATH and CLOSEFIGURE (also PT_CLOSEFIGURE of POLYDRAW).

#include <memory>

#include "metafile/path_bracket.h"

namespace torvi::metafile::emf_path {

inline void StartFigure(PathBracket& bracket) {
  if (!bracket.open || bracket.currentFigure->GetSegments().empty()) return;
  bracket.builtPath->AddFigure(bracket.currentFigure);
  bracket.currentFigure = std::make_shared<imaging::PathFigure>();
}

inline void BeginPath(PathBracket& bracket) {
  bracket.finishedPath.reset();
  bracket.open = true;
  bracket.builtPath = std::make_shared<imaging::VectorPath>();
  bracket.currentFigure = std::make_shared<imaging::PathFigure>();
}

inline void EndPath(PathBracket& bracket) {
  StartFigure(bracket);
  bracket.finishedPath = bracket.builtPath;
  bracket.open = false;
  bracket.builtPath.reset();
}

inline void AbortPath(PathBracket& bracket) {
  bracket.finishedPath.reset();
  bracket.builtPath.reset();
  bracket.open = false;
}

inline void CloseFigure(PathBracket& bracket) {
  if (!bracket.open || bracket.currentFigure->GetSegments().empty()) return;
  bracket.currentFigure->SetClosed(true);
  StartFigure(bracket);
}

}  // namespace torvi::metafile::emf_path
