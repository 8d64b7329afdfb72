// The GPOS reader over every lookup type, and pair adjustment queries on what it read.
#include "fonts/layout/positioning_table.h"
#include "layout_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto table = layoutfuzz::Read<torvi::fonts::PositioningTable>(data, size);
  for (std::uint32_t first = 0; first < 24; ++first) {
    for (std::uint32_t second = 0; second < 24; ++second) table->GetPairAdjustment(first, second);
  }
  table->GetPairAdjustment(0xFFFF, 0xFFFF);
  return 0;
}
