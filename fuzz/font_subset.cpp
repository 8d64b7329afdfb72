// Whole fonts through the subset writers: a TrueType subset of a few characters with
// its outlines, a CFF subset, and the face extracted on its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fonts/sfnt/font_data_writer.h"
#include "fonts/subset/font_subset_glyph_map.h"
#include "foundation/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi::fonts;
  const std::span<const std::uint8_t> bytes(data, size);
  std::shared_ptr<SubsetSource> source;
  try {
    source = std::make_shared<SubsetSource>(SubsetSource::Open(bytes, 0, false));
  } catch (const torvi::Exception&) {
    return 0;
  }
  // Characters from the font's own mapping and a few fixed ones.
  auto addChars = [&](FontSubsetGlyphMap& request) {
    request.AddDefaultGlyph();
    std::size_t taken = 0;
    for (const auto& [code, glyph] : source->charMap) {
      if (++taken > 24) break;
      request.AddChar(code);
    }
    for (std::int32_t c : {0x41, 0xF1, 0x1F600}) request.AddChar(c);
  };
  try {
    TrueTypeSubsetRequest request(source);
    addChars(request);
    request.option = (size & 1) != 0;
    FontDataWriter output;
    request.Write(output);
    request.GetShapes();
  } catch (const torvi::Exception&) {}
  try {
    CffSubsetRequest request(source);
    addChars(request);
    FontDataWriter output;
    request.Write(output);
  } catch (const torvi::Exception&) {}
  try {
    FontDataWriter output;
    ExtractFromCollection(source->face, output);
  } catch (const torvi::Exception&) {}
  return 0;
}
