#pragma once
// The renderers as the image code below this layer sees them: a renderer of the seam
// plays the metafile in a stream, and draws it onto a canvas of a given pixel size.

#include <memory>

#include "foundation/io/stream.h"
#include "imaging/image/metafile_services.h"
#include "metafile/player/render_settings.h"

namespace torvi::metafile {

// The image code's settings as the renderers read them: its mode is the render mode,
// its first flag asks for the EMF inside a WMF, its second emulates raster operations;
// a dual EMF+ file plays its EMF+ records, then its EMF records when those fail.
RenderSettings ToRenderSettings(const imaging::RenderSettings& settings);

// A renderer for the metafile in the stream, read from its current position; the
// renderer keeps the stream.
std::unique_ptr<imaging::MetafileRenderer> CreateSeamRenderer(std::shared_ptr<Stream> stream,
                                                              const imaging::MetafileRenderContext& context);

}  // namespace torvi::metafile
