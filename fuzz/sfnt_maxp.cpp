// The maxp table reader, and its written form read back.
#include "fonts/sfnt/maxp_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::RunRoundTrip(input, [](FontDataReader& r) { return MaxpTable::Read(r); });
  return 0;
}
