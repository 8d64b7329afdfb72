// Format detection, metafile kinds and header information on outside bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/errors.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/image_info.h"

// Detects a format code from a copy of the input, then runs the kind, DIB header and info readers
// over one shared stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::imaging;
  std::vector<std::uint8_t> bytes(data, data + size);
  const std::int32_t code = ImageFormats::DetectImageFormat(bytes);
  MemoryStream stream(bytes, false);
  try {
    ImageFormats::DetectMetafileKind(stream);
  } catch (const Exception&) {}
  // Kind detection reads from the same stream and may stop partway, so the header test restarts at
  // byte 0.
  stream.SetPosition(0);
  ImageFormats::StartsWithDibInfoHeader(stream);
  try {
    ImageInfoReader::ReadImageInfo(stream, code);
  } catch (const Exception&) {}
  return 0;
}
