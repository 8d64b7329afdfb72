// The post table reader, its written form read back, and a subset of it; the
// table length comes from the first two bytes.
#include <map>

#include "fonts/sfnt/post_table.h"
#include "sfnt_fuzz.h"

using namespace torvi::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  std::uint32_t length = sfntfuzz::TakeU16(input) << 4;
  std::vector<std::uint8_t> written, again;
  sfntfuzz::Run(input, [&](FontDataReader& r) { written = SfntTable::ToBytes(PostTable::Read(r, length)); });
  if (!written.empty()) {
    auto writtenLength = static_cast<std::uint32_t>(written.size());
    sfntfuzz::Run(written, [&](FontDataReader& r) { again = SfntTable::ToBytes(PostTable::Read(r, writtenLength)); });
    if (again != written) __builtin_trap();
  }
  sfntfuzz::Run(input, [&](FontDataReader& r) {
    PostTable post = PostTable::Read(r, length);
    std::map<std::int32_t, std::int32_t> keep;
    for (std::int32_t g = 0; g < static_cast<std::int32_t>(post.glyphNameIndex.size()); g += 2)
      keep.emplace(g, static_cast<std::int32_t>(keep.size()));
    post.PrepareForSubset(keep);
    SfntTable::ToBytes(post);
  });
  return 0;
}
