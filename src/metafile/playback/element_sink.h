#pragma once
// Receivers of the drawing elements a playback makes: the element tree builder (whose
// root is the playback result) and, once a raster operation needs destination pixels,
// the raster sink. The playback context hands every element to each of them in
// registration order.

#include <memory>

#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

class ElementSink {
 public:
  virtual ~ElementSink() = default;
  // Start a new, empty result.
  virtual void Reset() = 0;
  // An element in logical coordinates; null is ignored.
  virtual void AddElement(std::unique_ptr<imaging::DrawingElement> element) = 0;
  // A group that carries its own complete transform; null is ignored.
  virtual void AddGroup(std::unique_ptr<imaging::GroupElement> group) = 0;
};

}  // namespace torvi::metafile
