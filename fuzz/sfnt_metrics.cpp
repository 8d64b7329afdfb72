// The hmtx and vmtx readers, counts taken from the first four bytes.
#include "fonts/sfnt/metrics_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  std::uint32_t longMetrics = sfntfuzz::TakeU16(input);
  std::uint32_t glyphs = sfntfuzz::TakeU16(input);
  sfntfuzz::Run(input, [&](FontDataReader& r) {
    HmtxTable hmtx = HmtxTable::Read(r, longMetrics, glyphs);
    // The two counts are independent, so glyphs past longMetrics are looked up too: with
    // longMetrics 2 and glyphs 5, ids 0 to 4 are asked for. A 16-bit count keeps the cast
    // non-negative.
    for (std::uint32_t g = 0; g < glyphs; ++g) hmtx.GetMetric(static_cast<std::int32_t>(g));
  });
  sfntfuzz::Run(input, [&](FontDataReader& r) { VmtxTable::Read(r, longMetrics, glyphs); });
  return 0;
}
