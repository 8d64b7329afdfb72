// Any outside bytes through the scan road's image step: decode into a Bitmap, write PNG.
// Every decoder bounds the size a header declares by the bytes there, so every input is
// decoded whatever its size. Pages of more than 4 Mpx (a blank fax page of a few hundred
// bytes may be 20 Mpx) are not written: writing them costs the fuzzer seconds per input
// in pixel conversion that reads no outside bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/errors.h"
#include "imaging/image/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  constexpr std::int64_t kMaxWrittenPixels = std::int64_t{1} << 22;
  MemoryStream input(std::vector<std::uint8_t>(data, data + size), false);
  try {
    imaging::Bitmap bitmap(input, true);
    if (std::int64_t{bitmap.Width()} * bitmap.Height() > kMaxWrittenPixels) return 0;
    MemoryStream out;
    bitmap.SaveToStream(out, 6);
  } catch (const Exception&) {}
  return 0;
}
