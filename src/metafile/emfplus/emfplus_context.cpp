/*
 * Builds and releases the shared playback state and passes reports on to the render options.
 */
#include "metafile/emfplus/emfplus_context.h"

namespace torvi::metafile {

EmfPlusContext::EmfPlusContext(const MetafileImage& image, RenderOptions& options)
    : EmfPlusContext(options, ToRectangleF(image.Bounds())) {
  image_ = &image;
}

// The graphics state receives this context while it is still being constructed: the object table
// and unit converter are ready by then, but image_ is still null.
EmfPlusContext::EmfPlusContext(RenderOptions& options, RectangleF frame)
    : options_(&options), graphicsState_(std::make_unique<EmfPlusGraphicsState>(*this, frame)) {}

void EmfPlusContext::Dispose() {
  if (graphicsState_) graphicsState_->Clip().Dispose();
  objects_.DisposeAll();
}

void EmfPlusContext::MarkUnsupported(const char* what) {
  options_->Report("EMF+ content that cannot be drawn exactly", what);
  options_->HadError = true;
}

void EmfPlusContext::NoteUnsupportedRecord(const char* what) {
  options_->Report("EMF+ record that is not played", what);
}

}  // namespace torvi::metafile
