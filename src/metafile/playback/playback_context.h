#pragma once
// What one playback of one EMF or WMF metafile shares between the player, the drawing
// target and the device context: the device context, the stack of saved states, the
// GDI object table and the element sinks.

#include <cstdint>
#include <memory>
#include <vector>

#include "metafile/gdi/font_resolver.h"
#include "metafile/gdi/gdi_object_table.h"
#include "metafile/playback/device_context.h"
#include "metafile/playback/element_sink.h"
#include "metafile/playback/element_tree_builder.h"
#include "metafile/playback/playback_source.h"

namespace torvi::metafile {

class RasterSink;

class PlaybackContext {
 public:
  // The most states SAVEDC keeps; a save beyond it is refused, so a file cannot grow
  // the stack without limit.
  static constexpr std::int32_t kMaxSavedStates = 4096;
  // The most elements (and groups) one playback adds, as for EMF+: a text record makes
  // one per character, so a few megabytes of records could make gigabytes of elements.
  // Those past it are left out, as are those past the render's budget.
  static constexpr std::int64_t kMaxElements = std::int64_t{1} << 20;

  // The image must outlive the context. Without a font source the playback uses the
  // installed fonts (InstalledFontResolver).
  PlaybackContext(const PlaybackSource& image, bool emfSemantics, std::shared_ptr<FontResolver> fontSource);
  ~PlaybackContext();
  PlaybackContext(const PlaybackContext&) = delete;
  PlaybackContext& operator=(const PlaybackContext&) = delete;

  // SAVEDC: pushes the device context's state. False (and nothing saved) at the cap.
  bool SaveState();
  // Restores the newest saved state and drops it; nothing happens when none is saved.
  void RestoreState();
  // RESTOREDC with its SavedDC value: a negative value goes that many levels back, a
  // positive one to the state of that save number (1 is the oldest on the stack); the
  // states above the one restored are dropped with it. 0 or a level that was never
  // saved changes nothing and returns false.
  bool RestoreState(std::int32_t savedDc);
  std::int32_t SavedStateCount() const { return static_cast<std::int32_t>(stateStack_.size()); }

  // The tree builder whose root is the playback result: the first sink, registered by
  // the constructor over the image's bounds, the clip and the page transform. Throws
  // ObjectDisposedException once the context is disposed.
  ElementTreeBuilder& TreeBuilder();
  // The raster sink, or null until a raster operation made it.
  RasterSink* GetRasterSink() { return rasterSink_; }
  // Makes the raster sink on first need: over the image's bounds, the clip and the page
  // transform; it draws the tree built so far and then receives every element after
  // the tree builder. ArgumentException for bounds without a finite, positive size.
  RasterSink& EnsureRasterSink();
  // Appends a sink after the ones registered before it.
  void AddSink(std::unique_ptr<ElementSink> sink);
  std::int32_t SinkCount() const { return static_cast<std::int32_t>(sinks_.size()); }
  ElementSink& Sink(std::int32_t index) { return *sinks_.at(static_cast<std::size_t>(index)); }
  // Each sink in order gets the element (or group); all but the last get a deep copy,
  // the last the element itself. Past kMaxElements or the render's budget the element
  // is dropped and ElementsRefused is set.
  void AddElement(std::unique_ptr<imaging::DrawingElement> element);
  void AddGroup(std::unique_ptr<imaging::GroupElement> group);
  std::int64_t ElementsAdded() const { return elementsAdded_; }
  // Whether an element was left out: the players then set the unsupported flag.
  bool ElementsRefused() const { return elementsRefused_; }
  void ResetSinks();

  DeviceContext& GetDeviceContext() { return *deviceContext_; }
  GdiObjectTable& ObjectTable() { return *objectTable_; }
  const PlaybackSource& Image() const { return *image_; }
  const std::shared_ptr<FontResolver>& FontSource() const { return fontSource_; }

  // Drops the sinks (take the result tree first), the device context and the saved states.
  void Dispose();

 private:
  // Pops down to (and including) the state at depth index, restoring that one.
  void RestoreAt(std::size_t index);
  // Counts the element and all it holds against both bounds; false when either is
  // spent.
  bool TakeElements(const imaging::DrawingElement& element);

  const PlaybackSource* image_;
  std::shared_ptr<FontResolver> fontSource_;
  std::unique_ptr<GdiObjectTable> objectTable_;
  std::unique_ptr<DeviceContext> deviceContext_;
  std::vector<std::unique_ptr<DeviceContextState>> stateStack_;
  std::vector<std::unique_ptr<ElementSink>> sinks_;
  ElementTreeBuilder* treeBuilder_ = nullptr;  // the first of sinks_
  RasterSink* rasterSink_ = nullptr;           // one of sinks_ once made
  std::int64_t elementsAdded_ = 0;
  bool elementsRefused_ = false;
};

}  // namespace torvi::metafile
