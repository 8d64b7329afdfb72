#pragma once
// What one playback needs of the picture it plays: its frame, its resolution, the size
// of its object table and its page mapping. MetafileImage is one; it sits above the
// playback state (a standard WMF is measured by playing it), so the state sees it only
// through this.

#include <cstdint>
#include <memory>

#include "foundation/values/geometry.h"
#include "metafile/playback/page_transform.h"

namespace torvi::metafile {

class PlaybackSource {
 public:
  virtual ~PlaybackSource() = default;

  // Logical units for WMF, reference-device pixels for EMF.
  virtual const Rectangle& Bounds() const = 0;
  virtual float DpiX() const = 0;
  virtual float DpiY() const = 0;
  // The slots a WMF header asks its object table to have; 0 for an EMF.
  virtual std::int32_t ObjectTableSize() const = 0;
  // A new mapping for one playback.
  virtual std::unique_ptr<PageTransform> CreatePageTransform() const = 0;
};

}  // namespace torvi::metafile
