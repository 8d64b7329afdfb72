// The name table reader.
#include "fonts/sfnt/name_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::Run(input, [](FontDataReader& r) {
    NameTable names = NameTable::Read(r);
    // These ids are asked for whether or not the table holds them; the results are dropped, since
    // only the lookup matters.
    for (std::uint16_t id : {1, 2, 4, 6}) names.GetName(id);
  });
  return 0;
}
