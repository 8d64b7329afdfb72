// Registers the header reading and the renderers with the image code, which reports a
// metafile's bounds and resolution and draws metafiles through them.

#include "metafile/render/metafile_header_services.h"

#include "imaging/image/metafile_services.h"
#include "metafile/image/metafile_image.h"
#include "metafile/render/render_services.h"

namespace torvi::metafile {

namespace {

class HeaderServices final : public imaging::MetafileServices {
 public:
  imaging::MetafileHeader ReadHeader(Stream& stream) override {
    const MetafileImage image(stream);
    imaging::MetafileHeader header;
    header.kind = static_cast<std::int32_t>(image.Kind());
    header.x = image.Bounds().x;
    header.y = image.Bounds().y;
    header.width = image.Bounds().width;
    header.height = image.Bounds().height;
    header.dpiX = image.DpiX();
    header.dpiY = image.DpiY();
    return header;
  }

  std::unique_ptr<imaging::MetafileRenderer> CreateRenderer(std::shared_ptr<Stream> stream,
                                                            const imaging::MetafileHeader&,
                                                            const imaging::MetafileRenderContext& context) override {
    return CreateSeamRenderer(std::move(stream), context);
  }
};

// The library holds every layer whole, so this runs when it is loaded.
const bool registered = [] {
  RegisterMetafileServices();
  return true;
}();

}  // namespace

void RegisterMetafileServices() { imaging::MetafileServices::Register(std::make_shared<HeaderServices>()); }

}  // namespace torvi::metafile
