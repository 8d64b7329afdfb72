// The cmap reader over every subtable format, and its written form read back.
#include "fonts/sfnt/cmap_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::Run(input, [](FontDataReader& r) {
    auto cmap = CmapTable::Read(r);
    auto written = SfntTable::ToBytes(*cmap);
    FontDataReader back(written);
    CmapTable::Read(back);
  });
  return 0;
}
