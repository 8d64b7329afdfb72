// Wrapping outside DIB data into BMP files.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/errors.h"
#include "imaging/image/dib_header.h"

// Feeds the same bytes to three DIB conversions in turn, each with a fresh reader and its own try
// block, so one that rejects the data doesn't keep the next from running.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::imaging;
  std::span<const std::uint8_t> bytes(data, size);
  for (int variant = 0; variant < 3; ++variant) {
    try {
      ByteReader reader(bytes);
      if (variant == 0) DibFiles::ReadPackedDibAsBmp(reader, static_cast<std::int64_t>(size));
      // The last argument is a thousand times the bytes present: a 50-byte input passes 50,000.
      if (variant == 1) DibFiles::ReadDibAsBmp(reader, 40, static_cast<std::int64_t>(size) * 1000);
      if (variant == 2) DibFiles::ReadDibAsBmpConverted(reader, 52, static_cast<std::int64_t>(size));
    } catch (const Exception&) {}
  }
  return 0;
}
