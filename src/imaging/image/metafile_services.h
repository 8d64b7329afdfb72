#pragma once
// What the image code needs of the metafile players, which sit above this layer: the
// players register themselves here when they are part of the build.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/io/stream.h"
#include "foundation/object.h"
#include "platform/skia/sk_canvas.h"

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

// The root of a drawing-element tree. The tree belongs to the rendering layer above
// this one; the players build it and the picture cache takes it, so it is only named here.
class GroupElement;

// Options of one rendering.
struct RenderSettings {
  std::int32_t mode = 1;
  bool firstFlag = true;
  bool secondFlag = true;
  std::shared_ptr<Object> pictureCacheSource;  // may be absent

  bool IsDefaultMode() const { return mode == 0 || mode == 1; }
};

// What a renderer is created with.
struct MetafileRenderContext {
  std::int32_t mode = 1;                // the first value of the caller's render settings
  std::shared_ptr<Object> sharedCache;  // may be absent
  Object* drawingTarget = nullptr;      // borrowed; the drawing target being rendered into, if any
};

// A played picture fitted to a pixel size, ready to be drawn onto a canvas of that size.
class MetafileDrawing {
 public:
  virtual ~MetafileDrawing() = default;
  virtual void Draw(sk::Canvas& canvas) = 0;
};

// Plays one metafile into a tree of drawing elements.
class MetafileRenderer {
 public:
  virtual ~MetafileRenderer() = default;
  // The root group the picture was played into, or null when nothing could be played.
  virtual std::unique_ptr<GroupElement> Render(const RenderSettings& settings) = 0;
  // The picture's bounds mapped onto (0, 0, width, height), or null when nothing could be
  // played. The default cannot draw and throws NotSupportedException.
  virtual std::unique_ptr<MetafileDrawing> RenderFitted(const RenderSettings& settings, std::int32_t width,
                                                        std::int32_t height);
  // What went wrong in the last render, naming the record where it did; empty when
  // nothing did or the renderer cannot tell.
  virtual std::string Failure() const { return {}; }
};

class MetafileServices {
 public:
  virtual ~MetafileServices() = default;

  // The header bounds and resolution of the metafile in the stream.
  virtual MetafileHeader ReadHeader(Stream& stream) = 0;
  // A renderer for the metafile in the stream, whose header is given; the renderer may
  // keep the stream. The default has no players and throws NotSupportedException.
  virtual std::unique_ptr<MetafileRenderer> CreateRenderer(std::shared_ptr<Stream> stream, const MetafileHeader& header,
                                                           const MetafileRenderContext& context);

  static void Register(std::shared_ptr<MetafileServices> services);
  // The registered players; throws NotSupportedException when none are registered.
  static MetafileServices& Get();
};

}  // namespace torvi::imaging
