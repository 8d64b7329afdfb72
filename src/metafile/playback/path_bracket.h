#pragma once
// The path recorded between BEGINPATH and ENDPATH. While the bracket records, the
// drawing targets send lines, polygons, Beziers, rectangles and the curved shapes into
// it instead of drawing them; FILLPATH, STROKEPATH, STROKEANDFILLPATH and SELECTCLIPPATH then use the
// finished path. Recorded points are kept in device coordinates (through the page
// transform at the time they are recorded).

#include <memory>
#include <span>
#include <vector>

#include "foundation/values/geometry.h"
#include "imaging/drawing/vector_path.h"

namespace torvi::metafile {

class PageTransform;

struct PathBracketSnapshot {
  bool open = false;
  std::shared_ptr<imaging::PathFigure> currentFigure;
  std::shared_ptr<imaging::VectorPath> builtPath;
  std::shared_ptr<imaging::VectorPath> finishedPath;
};

class PathBracket {
 public:
  PathBracket() = default;
  // transform: the owning device context's page transform (must outlive the bracket);
  // none records logical points as they are.
  explicit PathBracket(const PageTransform* transform) : pageTransform_(transform) {}
  void SetPageTransform(const PageTransform* transform) { pageTransform_ = transform; }

  bool IsOpen() const { return open; }

  // BEGINPATH: drops any finished path and starts recording into a new empty path.
  void Begin();
  // ENDPATH: the figure being recorded joins the built path, which becomes the
  // finished path; recording stops.
  void End();
  // ABORTPATH: nothing recorded or finished is kept.
  void Abort();
  // While recording, a figure with segments is marked closed and a new one begun.
  void CloseFigure();
  // While recording, a figure with segments joins the built path and a new one begins.
  void StartFigure();
  // A device-space point where the next segment starts: a gap from the current
  // figure's end begins a new figure; a figure without segments or a point on its end
  // keeps the figure.
  void MoveTo(PointF devicePoint);
  // The logical points as one polyline (IndexOutOfRangeException for none).
  void AddPolyline(std::span<const PointF> points);
  // The logical points as cubics: the first starts, the others go three at a time
  // (IndexOutOfRangeException for none).
  void AddBeziers(std::span<const PointF> points);
  // The figures of a shape path in logical points, mapped to device space. A closed
  // shape (ellipse, chord, pie, rounded rectangle) adds each figure as one of its own,
  // closed; an open one (an arc) joins the current figure where it starts on its end.
  void AddShape(const imaging::VectorPath& shape, bool closed);
  // Marks every figure of the finished path closed (before filling or clipping).
  void CloseAllFigures();
  // A copy of the logical points mapped to device space.
  std::vector<PointF> ToDevice(std::span<const PointF> points) const;
  // Both coordinate differences below 1e-10, in double precision.
  static bool SamePoint(PointF a, PointF b);

  // The figures, paths and flag, shared with the bracket: whichever changes them after
  // the save copies them first, so saving a long open path costs nothing.
  PathBracketSnapshot Clone() const;
  // The figure being recorded and the finished path, unshared first, for code that
  // changes them.
  imaging::PathFigure& WritableFigure();
  imaging::VectorPath& WritableFinishedPath();
  // Takes the snapshot's values as they are.
  void CopyFrom(const PathBracketSnapshot& snapshot);

  bool open = false;
  std::shared_ptr<imaging::PathFigure> currentFigure = std::make_shared<imaging::PathFigure>();
  std::shared_ptr<imaging::VectorPath> builtPath = std::make_shared<imaging::VectorPath>();
  std::shared_ptr<imaging::VectorPath> finishedPath;  // none until ENDPATH

 private:
  // Puts the current figure into the built path and begins a new one.
  void PushFigure();
  // Copies whatever a snapshot shares, before a change.
  void Own();

  const PageTransform* pageTransform_ = nullptr;
};

}  // namespace torvi::metafile
