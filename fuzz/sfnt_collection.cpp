// A TrueType Collection header, then the directory of each member.
#include "fonts/sfnt/sfnt_directory.h"
#include "sfnt_fuzz.h"

// Reads a collection header and, for each offset it lists, opens a directory over the whole input,
// because those offsets count from the start of the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  sfntfuzz::Run(input, [&](torvi::fonts::FontDataReader& reader) {
    torvi::fonts::TrueTypeCollectionHeader header;
    if (!header.TryRead(reader)) return;
    for (std::uint32_t offset : header.offsetTables) {
      // Caught per member, so one bad offset doesn't stop the others.
      try {
        torvi::fonts::SfntDirectory directory(input);
        directory.Reader().Seek(offset);
        directory.TryRead();
      } catch (const torvi::Exception&) {}
    }
  });
  return 0;
}
