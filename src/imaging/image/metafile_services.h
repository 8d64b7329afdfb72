#pragma once
// What the image code needs of the metafile players, which sit above this layer: the
// players register themselves here when they are part of the build.

#include <cstdint>
#include <memory>

#include "foundation/io/stream.h"

namespace torvi::imaging {

struct MetafileHeader {
  std::int32_t kind = 0;  // MetafileKind
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  float dpiX = 96;
  float dpiY = 96;
};

class MetafileServices {
 public:
  virtual ~MetafileServices() = default;

  // The header bounds and resolution of the metafile in the stream.
  virtual MetafileHeader ReadHeader(Stream& stream) = 0;

  static void Register(std::shared_ptr<MetafileServices> services);
  // The registered players; throws NotSupportedException when none are built in.
  static MetafileServices& Get();
};

}  // namespace torvi::imaging
