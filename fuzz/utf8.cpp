// UTF-8 from outside (settings files, engine answers) decodes to UTF-16 and back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/text/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto utf16 = torvi::text::Utf8ToUtf16(bytes);
  auto back = torvi::text::Utf16ToUtf8(utf16);
  // Valid input survives the round trip unchanged.
  if (torvi::text::Utf8ToUtf16(back) != utf16) __builtin_trap();
  return 0;
}
