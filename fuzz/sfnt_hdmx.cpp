// The hdmx reader, the glyph count taken from the first two bytes, and its written form read back.
#include "fonts/sfnt/hdmx_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  std::uint32_t glyphs = sfntfuzz::TakeU16(input);
  sfntfuzz::RunRoundTrip(input, [&](FontDataReader& r) { return HdmxTable::Read(r, glyphs); });
  return 0;
}
