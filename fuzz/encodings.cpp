// Caller bytes decoded by any code page (Unicode, legacy single- and double-byte, UTF-7)
// and the text encoded back: each ends in a text, bytes or a typed failure.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/encoding/encoding.h"
#include "foundation/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const std::int32_t kCodePages[] = {65001, 1200, 1201, 12000, 12001, 20127, 28591, 65000, 1252, 437,
                                            932,   936,  949,  950,   1251,  37,    500,   10000, 866,  1255};
  torvi::CodePageEncodings::GetCodePageEncoding();
  torvi::Encodings::SetUtf7Allowed(true);
  const std::int32_t codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
  try {
    const torvi::EncodingRef encoding = torvi::Encodings::GetEncoding(codePage);
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const std::u16string text = encoding->GetString(bytes);
    encoding->GetBytes(text);
    encoding->GetByteCount(text);
    // The decoded text seen as UTF-16 units, lone surrogates included.
    const std::u16string units(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    encoding->GetBytes(units);
  } catch (const torvi::Exception&) {}
  return 0;
}
