#pragma once
// The decoded start of a stream that may hold text: used to recognise text formats.

#include <cstddef>
#include <string>

#include "foundation/io/stream.h"

namespace torvi::imaging {

// Decodes up to byteCount bytes from the stream's position as UTF-8 after skipping a
// byte-order mark; the position is restored.
std::u16string DecodeTextHead(Stream& stream, std::size_t byteCount);

}  // namespace torvi::imaging
