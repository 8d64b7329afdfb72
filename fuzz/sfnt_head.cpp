// The head table reader, and its written form read back.
#include "fonts/sfnt/head_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::RunRoundTrip(input, [](FontDataReader& r) { return HeadTable::Read(r); });
  return 0;
}
