#pragma once
// Encoding a bitmap as PNG or JPEG into a memory stream.

#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_codec.h"
#include "platform/skia/sk_stream.h"

namespace torvi::sk {

// PNG keeps alpha (unpremultiplied, RGBA) unless the bitmap is opaque, which writes
// RGB. JPEG ignores alpha, taking the stored colour as it is (premultiplied colour is
// the image over black); quality is 0..100, and 90 and above keep full-resolution
// colour. Returns false, writing nothing, for a bitmap without pixels, another
// format or an encoder failure.
bool EncodeBitmap(const Bitmap& bitmap, DynamicMemoryWStream& stream, EncodedFormat format, int quality);

}  // namespace torvi::sk
