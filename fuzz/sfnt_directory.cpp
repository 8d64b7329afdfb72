// A font's table directory, then every table it lists read through it.
#include "fonts/sfnt/sfnt_directory.h"
#include "sfnt_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  try {
    torvi::fonts::SfntDirectory directory(input);
    if (!directory.TryRead()) return 0;
    for (const auto& [tag, record] : directory.Records()) {
      try {
        auto bytes = directory.ReadTableBytes(tag);
        if (bytes.size() != record.length) __builtin_trap();
      } catch (const torvi::Exception&) {}
    }
  } catch (const torvi::Exception&) {}
  return 0;
}
