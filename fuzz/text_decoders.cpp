// Outside text of unknown encoding (sniffed text files, metafile strings) decodes
// without crashing: charset detection, preamble handling and the code-page decoders.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/encoding/encoding.h"
#include "foundation/encoding/text_decoder_reader.h"
#include "foundation/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  // The static initialiser makes this call once per process, before the first GetEncoding below;
  // the comma drops its result and yields true.
  static const bool registered = (CodePageEncodings::GetCodePageEncoding(), true);
  (void)registered;
  // Byte 0 is the selector, so empty input has none, and size - 1 would wrap around.
  if (size == 0) return 0;
  static const std::int32_t kCodePages[] = {0,    1200, 1201, 12000, 12001, 20127, 28591, 65001,
                                            1252, 932,  936,  949,   950,   874,   1255,  10000};
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  // With 16 entries the low four bits pick the code page, leaving the top bit free for the reader
  // below: 0x83 gives index 3, 12000, and a null encoding.
  const EncodingRef encoding = Encodings::GetEncoding(kCodePages[data[0] % std::size(kCodePages)]);
  const std::u16string text = encoding->GetString(rest);
  (void)encoding->GetBytes(text);

  MemoryStream stream(std::vector<std::uint8_t>(rest.begin(), rest.end()));
  TextDecoderReader reader(stream, (data[0] & 0x80) ? nullptr : encoding);
  reader.ResetAndExtend();
  (void)reader.ContainsInHead(u"<?xml");
  return 0;
}
