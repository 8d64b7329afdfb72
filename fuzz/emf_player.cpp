// Outside EMF files through the EMF record loop and player: the header is read as a
// metafile image, then the records are played once onto a target that draws nothing
// (so every record handler runs to its end) and once onto the element drawing target,
// plain and as a dual EMF+ file. Bad records may end a playback with the error flag;
// nothing may read past a record, allocate without bound or crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "font_startup.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/emf/emf_record_reader.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/image/metafile_image.h"
// The target that draws nothing, shared with the tests.
#include "../tests/metafile/null_target.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;

using testing::NullTarget;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryStream stream(std::vector<std::uint8_t>(data, data + size), false);
  std::unique_ptr<MetafileImage> image;
  try {
    image = std::make_unique<MetafileImage>(stream);
  } catch (const Exception&) {
    return 0;
  }
  if (image->Kind() != MetafileKind::Emf && image->Kind() != MetafileKind::EmfPlusOnly &&
      image->Kind() != MetafileKind::EmfPlusDual) {
    return 0;
  }
  // Fixed metrics: the fuzzer measures the player, not the font lookup.
  auto fonts = std::make_shared<LastResortFontResolver>();
  {
    RenderOptions options(fonts);
    EmfRecordReader reader(options, *image, NullTarget::Make);
    auto group = reader.Run(false, true);
    if (!group && !options.HadError) __builtin_trap();
  }
  {
    RenderOptions options(fonts);
    EmfRecordReader reader(options, *image);
    reader.Run(true, false);
  }
  {
    RenderOptions options(fonts);
    EmfPlusDualRecordReader reader(options, *image, {}, NullTarget::Make);
    reader.Run(false, false);
  }
  return 0;
}
