// The scan road's image step on large pages: a 12-megapixel JPEG and an LZW TIFF of the
// same size decoded into a Bitmap and written as the PNG work file, beside the same work
// done directly with libjpeg / libtiff and libpng.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"

namespace {

const std::filesystem::path kDir = std::filesystem::temp_directory_path() / "torvi-bench-image";

// Makes the two inputs once with ImageMagick (4000 x 3000 pixels of noise and text).
void MakeInputs() {
  static bool made = false;
  if (made) return;
  std::filesystem::create_directories(kDir);
  const std::string base = (kDir / "page.png").string();
  std::string cmd =
      "convert -size 4000x3000 plasma:fractal -blur 0x2 -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "
      "-pointsize 60 -annotate +100+200 'Benchmark page' " +
      base + " && convert " + base + " -quality 92 " + (kDir / "page.jpg").string() + " && convert " + base +
      " -compress lzw " + (kDir / "page.tif").string();
  if (std::system(cmd.c_str()) != 0) std::abort();
  made = true;
}

void WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb, int channels) {
  FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgb.data() + std::size_t(y) * width * channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void OursJpeg(benchmark::State& state) {
  MakeInputs();
  const auto bytes = torvi::ReadAllBytes(kDir / "page.jpg");
  for (auto _ : state) {
    torvi::MemoryStream input(bytes, false);
    torvi::imaging::Bitmap bitmap(input, true);
    bitmap.Save(kDir / "ours.png", 6);
  }
}

void DirectJpeg(benchmark::State& state) {
  MakeInputs();
  const auto bytes = torvi::ReadAllBytes(kDir / "page.jpg");
  for (auto _ : state) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> rgb(std::size_t(cinfo.output_width) * cinfo.output_height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
      unsigned char* row = rgb.data() + std::size_t(cinfo.output_scanline) * cinfo.output_width * 3;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    const int w = int(cinfo.output_width), h = int(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    WritePng((kDir / "direct.png").string(), w, h, rgb, 3);
  }
}

void OursTiff(benchmark::State& state) {
  MakeInputs();
  const auto bytes = torvi::ReadAllBytes(kDir / "page.tif");
  for (auto _ : state) {
    torvi::MemoryStream input(bytes, false);
    torvi::imaging::Bitmap bitmap(input, true);
    bitmap.Save(kDir / "ours.png", 6);
  }
}

void DirectTiff(benchmark::State& state) {
  MakeInputs();
  for (auto _ : state) {
    TIFF* tiff = TIFFOpen((kDir / "page.tif").c_str(), "r");
    std::uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    std::vector<std::uint32_t> raster(std::size_t(w) * h);
    TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 0);
    TIFFClose(tiff);
    std::vector<unsigned char> rgba(raster.size() * 4);
    for (std::size_t i = 0; i < raster.size(); ++i) {
      rgba[i * 4] = TIFFGetR(raster[i]), rgba[i * 4 + 1] = TIFFGetG(raster[i]);
      rgba[i * 4 + 2] = TIFFGetB(raster[i]), rgba[i * 4 + 3] = TIFFGetA(raster[i]);
    }
    WritePng((kDir / "direct.png").string(), int(w), int(h), rgba, 4);
  }
}

BENCHMARK(OursJpeg)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DirectJpeg)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OursTiff)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DirectTiff)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
