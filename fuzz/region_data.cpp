// Region records of metafiles (rectangle lists) read into regions and turned into
// paths, and font bytes opened as typefaces, drawn as outlines (simplified too) and
// as glyph masks on a small canvas.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/byte_reader.h"
#include "foundation/errors.h"
#include "metafile/gdi/region_object.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_path_ops.h"
#include "platform/skia/sk_typeface.h"
#include "rendering/paint/sk_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    ByteReader reader(bytes);
    auto region = metafile::ReadRegionData(reader);
    rendering::RegionToPath(region.get());
  } catch (const Exception&) {}
  if (size >= 12) {
    auto typeface = sk::Typeface::MakeFromData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (typeface) {
      sk::Font font(typeface, 24);
      font.SetEmbolden((data[0] & 1) != 0);
      sk::Path path;
      font.GetTextPath(u"Ag\u00e9", 0, 0, path);
      rendering::PathConverter::FromSkPath(path);
      sk::Path simple;
      sk::Simplify(path, simple);
      sk::Bitmap bitmap;
      if (bitmap.TryAllocPixels(sk::ImageInfo::MakeN32Premul(64, 48))) {
        sk::Canvas canvas(bitmap);
        sk::Paint paint;
        paint.SetAntiAlias(true);
        canvas.DrawSimpleText(u"Ag\u00e9", 3.3f, 30.6f, font, paint);
      }
    }
  }
  return 0;
}
