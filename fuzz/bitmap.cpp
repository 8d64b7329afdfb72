// Any outside bytes through the scan road's image step: decode into a Bitmap, write PNG.
// Inputs whose header declares more than 4 Mpx are skipped: decoding them is correct but
// too slow under the fuzzer's instrumentation to explore anything in a short run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/errors.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/image_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  MemoryStream input(std::vector<std::uint8_t>(data, data + size), false);
  try {
    const std::int32_t code = imaging::ImageFormats::DetectImageFormatInStream(input);
    const imaging::ImageInfo info = imaging::ImageInfoReader::ReadImageInfo(input, code);
    if (std::int64_t{info.width} * info.height > (std::int64_t{4} << 20)) return 0;
    input.SetPosition(0);
    imaging::Bitmap bitmap(input, true);
    MemoryStream out;
    bitmap.SaveToStream(out, 6);
  } catch (const Exception&) {
  }
  return 0;
}
