// The CFF reader and writer: a table that reads must write, read back and write again
// to the same bytes, and its subset must read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fonts/cff/cff_font.h"
#include "foundation/errors.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> written;
  try {
    FontDataReader reader(std::span<const std::uint8_t>(data, size));
    written = CffFont::Read(reader)->ToBytes();
  } catch (const torvi::Exception&) {
    return 0;
  }
  FontDataReader back(written);
  auto font = CffFont::Read(back);
  if (font->ToBytes() != written) __builtin_trap();
  font->KeepGlyphs(std::vector<std::int32_t>{0});
  auto subset = font->ToBytes();
  FontDataReader subsetReader(subset);
  CffFont::Read(subsetReader);
  return 0;
}
