// Decoding a 12-megapixel JPEG and encoding it as PNG through the 2D layer, beside the
// same work done directly with libjpeg-turbo and libpng. The layer should stay within
// 15% of the direct path.

#include <benchmark/benchmark.h>

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/skia/sk_codec.h"
#include "platform/skia/sk_encoder.h"

namespace {

// Both benchmarks work from one JPEG that is built in memory on first use and kept for the
// process. Each fetches it before its timed loop, so neither building the image nor file access is
// measured. Every iteration creates its codec objects and buffers anew, so their setup and release
// count towards the time on both sides.
constexpr int kWidth = 4000, kHeight = 3000;

// A photo-like test image: smooth gradients with fine texture, so that neither
// codec meets a trivially compressible picture.
const std::vector<std::uint8_t>& TestJpeg() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * 3);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates and grows the output itself; out and size
    // are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space set beforehand, and resets the quantisation tables, so the quality has
    // to be set after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        noise = noise * 1664525u + 1013904223u;
        // The top four bits give a noise of 0 to 15. Near the right edge red wraps: x = 3999 gives
        // 254, plus 15 is 269, stored as 13.
        const int n = static_cast<int>(noise >> 28);
        rgb[static_cast<std::size_t>(x) * 3 + 0] = static_cast<std::uint8_t>((x * 255 / kWidth + n) & 0xFF);
        rgb[static_cast<std::size_t>(x) * 3 + 1] = static_cast<std::uint8_t>((y * 255 / kHeight + n) & 0xFF);
        rgb[static_cast<std::size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(((x ^ y) >> 3) & 0xFF);
      }
      JSAMPROW row = rgb.data();
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copied out first, because the library's malloc'd buffer is the caller's to free.
    std::vector<std::uint8_t> result(out, out + size);
    std::free(out);
    return result;
  }();
  return bytes;
}

void ThroughLayer(benchmark::State& state) {
  const auto& jpeg = TestJpeg();
  for (auto _ : state) {
    auto codec = torvi::sk::Codec::MakeFromData(jpeg);
    torvi::sk::Bitmap bitmap;
    // The pixels take their dimensions from the codec's Info and must exist before GetPixels fills
    // them.
    bitmap.TryAllocPixels(codec->Info());
    codec->GetPixels(bitmap);
    torvi::sk::DynamicMemoryWStream stream;
    torvi::sk::EncodeBitmap(bitmap, stream, torvi::sk::EncodedFormat::kPng, 100);
    auto png = stream.DetachAsData();
    benchmark::DoNotOptimize(png.data());
  }
}

void WritePng(png_structp png, png_bytep data, png_size_t length) {
  // libpng hands over its output piece by piece; the io pointer is the vector given to
  // png_set_write_fn.
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Direct(benchmark::State& state) {
  const auto& jpeg = TestJpeg();
  for (auto _ : state) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    // Set after jpeg_read_header, which fills in defaults, and before decompression starts. Four
    // bytes a pixel make the stride 4000 * 4 = 16000.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 4;
    std::vector<std::uint8_t> pixels(stride * cinfo.output_height);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row.
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = pixels.data() + cinfo.output_scanline * stride;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);

    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, WritePng, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows are BGRA but the header declares RGB: these two calls swap the colour order and
    // drop each fourth byte while writing. They follow png_write_info, so the header stays
    // three-channel.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < kHeight; ++y) png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(ThroughLayer)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(Direct)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_MAIN();
