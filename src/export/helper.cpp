/*
 * Copies text and bytes into buffers recorded by AllocatedBuffers, which stay valid until released
 * there; the string functions all end in Utf8ToPtr.
 */
#include "export/helper.h"

#include <cstring>

#include "foundation/text/utf.h"

namespace torvi::exports {

std::u16string PtrToString(const wchar_t* text) { return torvi::text::FromWide(text); }

char* Utf8ToPtr(std::string_view utf8) {
  // One extra byte for the terminator: "abc" takes 4 bytes, and an empty text still gives a buffer
  // of 1.
  auto* buffer = static_cast<char*>(AllocatedBuffers::Instance().Allocate(utf8.size() + 1));
  // An empty view may have a null data(), which memcpy does not accept.
  if (!utf8.empty()) std::memcpy(buffer, utf8.data(), utf8.size());
  buffer[utf8.size()] = '\0';
  return buffer;
}

char* StringToPtr(std::u16string_view text) { return Utf8ToPtr(torvi::text::Utf16ToUtf8(text)); }

char* OptionalStringToPtr(const std::optional<std::u16string>& text) {
  if (!text) throw ArgumentNullException("ArgumentNull_Generic", "s");
  return StringToPtr(std::u16string_view(*text));
}

void* ByteArrayToPtr(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  void* buffer = AllocatedBuffers::Instance().Allocate(bytes.size());
  std::memcpy(buffer, bytes.data(), bytes.size());
  return buffer;
}

}  // namespace torvi::exports
