#pragma once
// What the parts of one EMF+ playback share: the render options, the object table, the
// graphics state and the unit converter. One context lives for the whole playback of a
// metafile, across all of its comment records.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/values/geometry.h"
#include "metafile/emfplus/emfplus_graphics_state.h"
#include "metafile/emfplus/emfplus_object_table.h"
#include "metafile/emfplus/emfplus_objects.h"
#include "metafile/emfplus/emfplus_records.h"
#include "metafile/emfplus/emfplus_unit_converter.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_player.h"

namespace torvi::metafile {

class EmfPlusContext {
 public:
  // Both must outlive the context. The frame is the image's bounds.
  EmfPlusContext(const MetafileImage& image, RenderOptions& options);
  // A context for a playback whose frame is given directly.
  EmfPlusContext(RenderOptions& options, RectangleF frame);
  ~EmfPlusContext() { Dispose(); }
  EmfPlusContext(const EmfPlusContext&) = delete;
  EmfPlusContext& operator=(const EmfPlusContext&) = delete;

  // Releases the clip region and every table object.
  void Dispose();
  // Content that cannot be drawn exactly: reported, and the options' error flag set.
  void MarkUnsupported(const char* what);
  // A record the player does not handle: reported only.
  void NoteUnsupportedRecord(const char* what);

  RenderOptions& Options() { return *options_; }
  const RenderOptions& Options() const { return *options_; }
  const MetafileImage* Image() const { return image_; }
  EmfPlusGraphicsState& GraphicsState() { return *graphicsState_; }
  const EmfPlusGraphicsState& GraphicsState() const { return *graphicsState_; }
  EmfPlusObjectTable& Objects() { return objects_; }
  EmfPlusUnitConverter& UnitConverter() { return unitConverter_; }
  const EmfPlusUnitConverter& UnitConverter() const { return unitConverter_; }

  // The header of the record being played.
  EmfPlusRecordHeader currentHeader;
  // The raster-operation flag of the current comment, for nested metafile renderings.
  bool emulateRasterOps = false;
  // Renders nested metafile images; without one they draw nothing.
  NestedMetafileRenderer nestedRenderer;

 private:
  RenderOptions* options_;
  const MetafileImage* image_ = nullptr;
  EmfPlusObjectTable objects_;
  EmfPlusUnitConverter unitConverter_;
  std::unique_ptr<EmfPlusGraphicsState> graphicsState_;
};

}  // namespace torvi::metafile
