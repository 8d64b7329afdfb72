// Any outside bytes through the scan road's image step: decode into a Bitmap, write PNG.
// Every decoder bounds the size a header declares by the bytes there, so no input
// needs skipping for its size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/errors.h"
#include "imaging/image/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  MemoryStream input(std::vector<std::uint8_t>(data, data + size), false);
  try {
    imaging::Bitmap bitmap(input, true);
    MemoryStream out;
    bitmap.SaveToStream(out, 6);
  } catch (const Exception&) {}
  return 0;
}
