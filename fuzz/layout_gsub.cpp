// The GSUB reader over every lookup type.
#include "fonts/layout/substitution_table.h"
#include "layout_fuzz.h"

// Reads one substitution table and formats every subtable it holds, including what a read that
// failed midway left behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto table = layoutfuzz::Read<torvi::fonts::SubstitutionTable>(data, size);
  for (const auto& lookup : table->lookups) {
    for (const auto& subtable : lookup.subtables) subtable->ToString();
  }
  return 0;
}
