// Decoding outside TIFF data through libtiff.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/errors.h"
#include "imaging/image/tiff_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  torvi::MemoryStream stream(std::vector<std::uint8_t>(data, data + size), false);
  // A library error is a normal outcome for malformed data; an exception of another type leaves
  // the function and ends the run.
  try {
    torvi::imaging::TiffLoader::Load(stream);
  } catch (const Exception&) {}
  return 0;
}
