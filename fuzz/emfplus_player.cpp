// Outside EMF+ records: the input is the record run of one EMF comment (what follows
// the "EMF+" identifier), played through the EMF+ player into an element tree. The
// first byte chooses stop-on-error and splits the run into two comments, so state that
// carries from one comment to the next (objects, clip, transforms, GetDC) is reached.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "font_startup.h"
#include "foundation/errors.h"
#include "metafile/emfplus/emfplus_player.h"
#include "rendering/visitors/element_dump.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;

std::vector<std::uint8_t> Comment(std::span<const std::uint8_t> records) {
  std::vector<std::uint8_t> out;
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put32(70);
  put32(static_cast<std::uint32_t>(16 + records.size()));
  put32(static_cast<std::uint32_t>(4 + records.size()));
  put32(0x2B464D45);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool stopOnError = (data[0] & 1) != 0;
  const std::span<const std::uint8_t> records(data + 1, size - 1);
  const std::size_t split = records.size() * (data[0] >> 1) / 127;
  RenderOptions options(std::make_shared<LastResortFontResolver>());
  EmfPlusPlayback playback(options, RectangleF{0, 0, 640, 480});
  try {
    for (const auto& part : {records.first(split), records.subspan(split)}) {
      const std::vector<std::uint8_t> comment = Comment(part);
      ByteReader reader(comment);
      reader.Seek(8);
      playback.PlayComment(reader, stopOnError, false);
    }
  } catch (const Exception&) {
    // ends the playback, as the record reader's Run does
  }
  (void)imaging::DumpElementTree(*playback.GetResult());
  return 0;
}
