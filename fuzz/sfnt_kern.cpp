// The kern table reader.
#include "fonts/sfnt/kern_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

// Reads kerning pairs straight from the input; the result is dropped and nothing is written back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::Run(input, [](FontDataReader& r) { KernPairs::Read(r); });
  return 0;
}
