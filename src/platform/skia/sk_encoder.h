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

// The PNG encoder's options, as Skia's PNG encoder has them: the zlib level (0 to 9;
// -1 is zlib's default) and whether rows are filtered before compression. A file for
// a reader in the same process favours speed: level 1 without filters writes a page
// several times faster for a somewhat larger file. greyWhenGrey writes 8-bit grey when
// every pixel is opaque grey (R = G = B), the same pixels in a third of the bytes.
struct PngEncoderOptions {
  int zlibLevel = -1;
  bool filterRows = true;
  bool greyWhenGrey = false;
};
bool EncodePng(const Bitmap& bitmap, DynamicMemoryWStream& stream, const PngEncoderOptions& options);

}  // namespace torvi::sk
