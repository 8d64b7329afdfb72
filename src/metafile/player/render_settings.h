#pragma once
// How one render of a metafile is to be done: which records to play, and whether a
// raster picture replaces a vector playback that went wrong.

#include <cstdint>
#include <memory>

#include "metafile/gdi/font_resolver.h"

namespace torvi::metafile {

struct RenderSettings {
  // Carried along for the caller; the renderers take their fonts from the options.
  std::shared_ptr<FontResolver> FontSource;
  // For a dual EMF+ file: 0 plays the EMF+ records and, when that goes wrong, the file
  // again as plain EMF; 1 the EMF+ records only; any other value the plain EMF records.
  std::int32_t EmfPlusMode = 0;
  // 0 plays the vector records and gives the raster picture instead when that went
  // wrong; 1 the vector records only; any other value the raster picture only.
  std::int32_t RenderMode = 0;
  // For a WMF: render the EMF it carries in its escape comments, when it carries one.
  bool TryEmbeddedEmf = false;
  // The players combine source and destination pixels for raster operations.
  bool EmulateRasterOps = false;

  bool IsDefaultMode() const { return RenderMode == 0 || RenderMode == 1; }
  bool IsDefaultEmfPlusMode() const { return EmfPlusMode == 0 || EmfPlusMode == 1; }
};

}  // namespace torvi::metafile
