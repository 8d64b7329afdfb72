#include "imaging/image/text_head.h"

#include <string_view>

#include "foundation/text/utf.h"
#include "imaging/image/stream_util.h"

namespace torvi::imaging {

std::u16string DecodeTextHead(Stream& stream, std::size_t byteCount) {
  const std::vector<std::uint8_t> head = StreamUtil::PeekAvailable(stream, byteCount);
  std::string_view bytes(reinterpret_cast<const char*>(head.data()), head.size());
  // A head shorter than five bytes is decoded from its first byte, mark included.
  if (bytes.size() >= 5 && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return text::Utf8ToUtf16(bytes);
}

}  // namespace torvi::imaging
