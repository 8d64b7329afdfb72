// PNG writing through libpng, into memory.

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

#include "platform/skia/codec/encoder_internal.h"
#include "platform/skia/pixel_convert.h"

namespace torvi::sk::detail {
namespace {

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void Flush(png_structp) {}
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngWriter() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png) info = png_create_info_struct(png);
  }
  ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
};

// Rows come from the callback one at a time; all libpng calls sit here because
// libpng leaves by longjmp.
// How the rows go in: BGRA as stored or converted, or one grey byte per pixel.
enum class Layout { kRgb, kRgba, kGrey };

bool WriteImage(PngWriter& w, std::vector<std::uint8_t>* out, const Bitmap& bitmap, Layout layout, bool direct,
                const PngEncoderOptions& options, std::uint8_t* scratch) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_set_write_fn(w.png, out, WriteData, Flush);
  if (options.zlibLevel >= 0) png_set_compression_level(w.png, std::min(options.zlibLevel, 9));
  if (!options.filterRows) png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  const int colorType = layout == Layout::kGrey  ? PNG_COLOR_TYPE_GRAY
                        : layout == Layout::kRgb ? PNG_COLOR_TYPE_RGB
                                                 : PNG_COLOR_TYPE_RGB_ALPHA;
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
               colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png, w.info);
  if (layout != Layout::kGrey) {
    // Rows go in as BGRA or BGRX; libpng reorders and drops the filler byte.
    png_set_bgr(w.png);
    if (layout == Layout::kRgb) png_set_filler(w.png, 0, PNG_FILLER_AFTER);
  }
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* row = direct ? bitmap.Row(y) : UnpremulBgraRow(bitmap, y, scratch);
    if (layout == Layout::kGrey) {
      // Grey pixels have R = G = B: the blue byte stands for all three.
      for (std::int32_t x = 0; x < bitmap.Width(); ++x) scratch[x] = row[static_cast<std::size_t>(x) * 4];
      row = scratch;
    }
    png_write_row(w.png, row);
  }
  png_write_end(w.png, w.info);
  return true;
}

// True when every pixel of a BGRA bitmap is opaque grey.
bool AllOpaqueGrey(const Bitmap& bitmap) {
  if (bitmap.ColorType() != ColorType::kBgra8888) return false;
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    const std::uint8_t* p = bitmap.Row(y);
    for (std::int32_t x = 0; x < bitmap.Width(); ++x, p += 4) {
      if (p[3] != 255 || p[0] != p[1] || p[1] != p[2]) return false;
    }
  }
  return true;
}

}  // namespace

bool EncodePng(const Bitmap& bitmap, const PngEncoderOptions& options, std::vector<std::uint8_t>& out) {
  PngWriter w;
  if (!w.png || !w.info) return false;
  const bool grey = options.greyWhenGrey && AllOpaqueGrey(bitmap);
  const bool opaque = bitmap.IsOpaque() || bitmap.ColorType() == ColorType::kRgb565;
  // Opaque BGRA, or unpremultiplied BGRA, is read straight from the bitmap; so is
  // opaque grey, whatever its alpha type says.
  const bool direct = bitmap.ColorType() == ColorType::kBgra8888 && (grey || bitmap.AlphaType() != AlphaType::kPremul);
  const Layout layout = grey ? Layout::kGrey : opaque ? Layout::kRgb : Layout::kRgba;
  std::vector<std::uint8_t> scratch(static_cast<std::size_t>(bitmap.Width()) * 4);
  return WriteImage(w, &out, bitmap, layout, direct, options, scratch.data());
}

const std::uint8_t* UnpremulBgraRow(const Bitmap& bitmap, std::int32_t y, std::uint8_t* scratch) {
  const std::uint8_t* src = bitmap.Row(y);
  const int bpp = bitmap.Info().BytesPerPixel();
  std::uint8_t* out = scratch;
  for (std::int32_t x = 0; x < bitmap.Width(); ++x, src += bpp, out += 4) {
    const Color c = LoadPixel(bitmap.ColorType(), bitmap.AlphaType(), src);
    out[0] = static_cast<std::uint8_t>(ColorGetB(c));
    out[1] = static_cast<std::uint8_t>(ColorGetG(c));
    out[2] = static_cast<std::uint8_t>(ColorGetR(c));
    out[3] = static_cast<std::uint8_t>(ColorGetA(c));
  }
  return scratch;
}

}  // namespace torvi::sk::detail
