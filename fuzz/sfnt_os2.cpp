// The OS/2 table reader, and its normalised written form read back.
#include "fonts/sfnt/os2_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::RunRoundTrip(input, [](FontDataReader& r) {
    Os2Table os2 = Os2Table::Read(r);
    os2.NormalizeForWriting();
    return os2;
  });
  return 0;
}
