// The hhea and vhea readers, and their written forms read back.
#include "fonts/sfnt/metrics_header_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::RunRoundTrip(input, [](FontDataReader& r) { return HheaTable::Read(r); });
  sfntfuzz::RunRoundTrip(input, [](FontDataReader& r) { return VheaTable::Read(r); });
  return 0;
}
