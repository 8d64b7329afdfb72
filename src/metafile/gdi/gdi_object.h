#pragma once
// The objects that EMF and WMF records create, refer to by index, select into the device
// context and delete: brushes, pens, regions, fonts and palettes. Each keeps the values
// of its record and turns them into drawing-model objects only when the device context
// asks.

#include <cstdint>

#include "foundation/object.h"

namespace torvi::metafile {

enum GdiObjectKind : std::int32_t {
  kGdiBrush = 1,
  kGdiPen = 2,
  kGdiRegion = 4,
  kGdiFont = 6,
  kGdiPalette = 10,
  kGdiPlaceholder = 11,
};

class GdiObject : public Object {
 public:
  virtual std::int32_t Kind() const = 0;
  std::int32_t GetIndex() const { return index_; }
  void SetIndex(std::int32_t index) { index_ = index; }
  // Whether the record asked for something this library cannot draw (a hatch style
  // outside the table), so the object draws a stand-in and the player marks the picture
  // as not drawn exactly. Decided when the record is read, so a picture never fails
  // later, when the object is drawn.
  virtual bool StandsIn() const { return false; }

 protected:
  GdiObject() = default;

 private:
  std::int32_t index_ = 0;
};

// Keeps nothing but its index: the stock entries that mean nothing to playback
// (DC_BRUSH, DC_PEN).
class PlaceholderObject final : public GdiObject {
 public:
  std::int32_t Kind() const override { return kGdiPlaceholder; }
};

}  // namespace torvi::metafile
