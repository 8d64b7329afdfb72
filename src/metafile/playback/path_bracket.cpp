/*
 * Collects drawn shapes into figures, figures into a built path, and at End turns that path into
 * the finished one. Points pass through ToDevice first, then MoveTo decides whether they continue
 * the current figure or start another, and the segment is added through WritableFigure. Snapshots
 * share the bracket's objects, so code that changes a figure or path in place calls Own
 * beforehand, while Begin, End and Abort just swap or drop pointers.
 */
#include "metafile/playback/path_bracket.h"

#include <cmath>

#include "foundation/errors.h"
#include "metafile/playback/page_transform.h"

namespace torvi::metafile {

using imaging::PathFigure;
using imaging::VectorPath;

namespace {
std::shared_ptr<VectorPath> CloneOf(const std::shared_ptr<VectorPath>& path) {
  return path ? std::shared_ptr<VectorPath>(path->Clone()) : nullptr;
}
}  // namespace

void PathBracket::Begin() {
  finishedPath.reset();
  open = true;
  builtPath = std::make_shared<VectorPath>();
  currentFigure = std::make_shared<PathFigure>();
}

void PathBracket::End() {
  // Must run while open is still true: StartFigure does nothing on a closed bracket, and the last
  // figure would be missing from the finished path.
  StartFigure();
  finishedPath = builtPath ? builtPath : std::make_shared<VectorPath>();
  open = false;
  builtPath.reset();
}

void PathBracket::Abort() {
  finishedPath.reset();
  builtPath.reset();
  open = false;
}

// Copy on write: a use count above one means that something else, such as a snapshot, holds the
// object too. Once copied, the bracket is the sole owner and further calls copy nothing until the
// next save.
void PathBracket::Own() {
  if (currentFigure && currentFigure.use_count() > 1)
    currentFigure = std::shared_ptr<PathFigure>(currentFigure->Clone());
  if (builtPath && builtPath.use_count() > 1) builtPath = CloneOf(builtPath);
  if (finishedPath && finishedPath.use_count() > 1) finishedPath = CloneOf(finishedPath);
}

PathFigure& PathBracket::WritableFigure() {
  Own();
  if (!currentFigure) currentFigure = std::make_shared<PathFigure>();
  return *currentFigure;
}

// Needs a finished path, since the pointer is dereferenced untested; CloseAllFigures checks for
// one first.
VectorPath& PathBracket::WritableFinishedPath() {
  Own();
  return *finishedPath;
}

void PathBracket::PushFigure() {
  Own();
  if (!builtPath) builtPath = std::make_shared<VectorPath>();
  if (currentFigure) builtPath->AddFigure(currentFigure);
  currentFigure = std::make_shared<PathFigure>();
}

void PathBracket::CloseFigure() {
  if (!open || !currentFigure || currentFigure->GetSegments().empty()) return;
  // The flag has to be set before StartFigure, which replaces currentFigure with an empty one.
  WritableFigure().SetClosed(true);
  StartFigure();
}

void PathBracket::StartFigure() {
  if (!open || !currentFigure || currentFigure->GetSegments().empty()) return;
  PushFigure();
}

bool PathBracket::SamePoint(PointF a, PointF b) {
  // Floats near 1 lie about 1e-7 apart, so at that size and above only equal coordinates pass. A
  // NaN never matches, which makes MoveTo start a new figure.
  return std::fabs(static_cast<double>(a.x) - b.x) < 1e-10 && std::fabs(static_cast<double>(a.y) - b.y) < 1e-10;
}

// Stores no point; the next segment brings its own start. If the figure ends at (10,10), moving to
// (10,10) keeps it, while (20,10) pushes it and begins another.
void PathBracket::MoveTo(PointF devicePoint) {
  if (!currentFigure) currentFigure = std::make_shared<PathFigure>();
  if (currentFigure->GetSegments().empty()) return;
  if (SamePoint(currentFigure->GetEndPoint(), devicePoint)) return;
  PushFigure();
}

std::vector<PointF> PathBracket::ToDevice(std::span<const PointF> points) const {
  std::vector<PointF> mapped(points.begin(), points.end());
  if (pageTransform_) {
    const auto transform = pageTransform_->GetTransform();
    for (PointF& p : mapped) p = transform->TransformPoint(p);
  }
  return mapped;
}

void PathBracket::AddPolyline(std::span<const PointF> points) {
  if (points.empty()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  // Mapping comes before any change to the figures: GetTransform throws for a zero viewport
  // extent, and the bracket then stays as it was.
  std::vector<PointF> mapped = ToDevice(points);
  MoveTo(mapped[0]);
  WritableFigure().AddSegment(std::make_shared<imaging::PolylineSegment>(std::move(mapped)));
}

void PathBracket::AddBeziers(std::span<const PointF> points) {
  if (points.empty()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  const std::vector<PointF> mapped = ToDevice(points);
  MoveTo(mapped[0]);
  WritableFigure().AddBeziers(std::span<const PointF>(mapped));
}

void PathBracket::AddShape(const VectorPath& shape, bool closed) {
  // The caller's shape is const and must stay in logical points, so the mapping is done on a
  // clone.
  std::unique_ptr<VectorPath> device = shape.Clone();
  if (pageTransform_) device->Transform(pageTransform_->GetTransform().get());
  for (const auto& figure : device->GetFigures()) {
    if (figure->GetSegments().empty()) continue;
    if (closed) {
      // Ends whatever was being recorded, so that the closed shape shares no figure with earlier
      // lines; CloseFigure below does the same for what follows.
      StartFigure();
    } else {
      MoveTo(figure->GetSegments().front()->GetStartPoint());
    }
    for (const auto& segment : figure->GetSegments()) WritableFigure().AddSegment(segment);
    if (closed) CloseFigure();
  }
}

void PathBracket::CloseAllFigures() {
  if (!finishedPath) return;
  for (const auto& figure : WritableFinishedPath().GetFigures()) figure->SetClosed(true);
}

PathBracketSnapshot PathBracket::Clone() const {
  // Shared, not copied: the bracket copies what it changes after the save (Own).
  return {open, currentFigure, builtPath, finishedPath};
}

// Bracket and snapshot now share the objects, so the next change copies them and the snapshot can
// be restored again.
void PathBracket::CopyFrom(const PathBracketSnapshot& snapshot) {
  open = snapshot.open;
  currentFigure = snapshot.currentFigure;
  builtPath = snapshot.builtPath;
  finishedPath = snapshot.finishedPath;
}

}  // namespace torvi::metafile
