// JPEG writing through libjpeg-turbo, into memory.

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "platform/skia/codec/encoder_internal.h"
#include "platform/skia/pixel_convert.h"

namespace torvi::sk::detail {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// State shared by EncodeJpeg, Compress and the callbacks, which reach it through client_data, so
// it must stay at one address while libjpeg runs.
struct JpegWriter {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr mgr{};
  std::jmp_buf jump;
  jpeg_destination_mgr dest{};
  std::vector<std::uint8_t>* out = nullptr;
  // Length of out on entry. Output begins here, so bytes the caller already had are kept, on
  // failure too.
  std::size_t startSize = 0;
  bool created = false;
  ~JpegWriter() {
    if (created) jpeg_destroy_compress(&cinfo);
  }
};

JpegWriter* WriterOf(j_compress_ptr cinfo) { return static_cast<JpegWriter*>(cinfo->client_data); }

void OnErrorExit(j_common_ptr cinfo) { std::longjmp(static_cast<JpegWriter*>(cinfo->client_data)->jump, 1); }
void OnMessage(j_common_ptr, int) {}

// The destination writes straight into the output vector, one chunk at a time.
void InitDestination(j_compress_ptr cinfo) {
  JpegWriter* w = WriterOf(cinfo);
  w->out->resize(w->startSize + kChunk);
  cinfo->dest->next_output_byte = w->out->data() + w->startSize;
  cinfo->dest->free_in_buffer = kChunk;
}
boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  JpegWriter* w = WriterOf(cinfo);
  // libjpeg calls this when the chunk is full, so the whole vector is data. The resize may move
  // it, hence the fresh pointer.
  const std::size_t used = w->out->size();
  w->out->resize(used + kChunk);
  cinfo->dest->next_output_byte = w->out->data() + used;
  cinfo->dest->free_in_buffer = kChunk;
  return TRUE;
}
void TermDestination(j_compress_ptr cinfo) {
  JpegWriter* w = WriterOf(cinfo);
  // Cuts the unused tail of the last chunk: 100000 bytes from an empty vector take two chunks,
  // 131072, of which 31072 are free and go.
  w->out->resize(w->out->size() - cinfo->dest->free_in_buffer);
}

bool Compress(JpegWriter& w, const Bitmap& bitmap, int quality, std::uint8_t* scratch) {
  // Errors in any call below land here. The jump runs no destructors, so scratch belongs to
  // EncodeJpeg.
  if (setjmp(w.jump)) return false;
  jpeg_create_compress(&w.cinfo);
  w.created = true;
  // jpeg_create_compress clears the struct except err and client_data, so the destination is
  // attached only after it.
  w.dest.init_destination = InitDestination;
  w.dest.empty_output_buffer = EmptyOutputBuffer;
  w.dest.term_destination = TermDestination;
  w.cinfo.dest = &w.dest;
  w.cinfo.image_width = static_cast<JDIMENSION>(bitmap.Width());
  w.cinfo.image_height = static_cast<JDIMENSION>(bitmap.Height());
  w.cinfo.input_components = 4;
  const bool rgba = bitmap.ColorType() == ColorType::kRgba8888;
  // The fourth byte is ignored: alpha is dropped and colours go in as stored. jpeg_set_defaults
  // reads this field, so it is set first.
  w.cinfo.in_color_space = rgba ? JCS_EXT_RGBX : JCS_EXT_BGRX;
  jpeg_set_defaults(&w.cinfo);
  jpeg_set_quality(&w.cinfo, quality, TRUE);
  if (quality >= 90) {
    // Full-resolution colour: chroma halving costs fine text its colour edges.
    for (int i = 0; i < w.cinfo.num_components; ++i) {
      w.cinfo.comp_info[i].h_samp_factor = 1;
      w.cinfo.comp_info[i].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&w.cinfo, TRUE);
  const bool direct = bitmap.Info().BytesPerPixel() == 4;
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    JSAMPROW row[1];
    if (direct) {
      // The cast only satisfies libjpeg's signature; the row is read, not written.
      row[0] = const_cast<JSAMPLE*>(bitmap.Row(y));
    } else {
      // RGB 565: widen each pixel to BGRX.
      std::uint8_t* out = scratch;
      for (std::int32_t x = 0; x < bitmap.Width(); ++x, out += 4) {
        const Color c = LoadPixel(bitmap.ColorType(), bitmap.AlphaType(), bitmap.Row(y) + x * 2);
        out[0] = static_cast<std::uint8_t>(ColorGetB(c));
        out[1] = static_cast<std::uint8_t>(ColorGetG(c));
        out[2] = static_cast<std::uint8_t>(ColorGetR(c));
        out[3] = 255;
      }
      row[0] = scratch;
    }
    jpeg_write_scanlines(&w.cinfo, row, 1);
  }
  jpeg_finish_compress(&w.cinfo);
  return true;
}

}  // namespace

bool EncodeJpeg(const Bitmap& bitmap, int quality, std::vector<std::uint8_t>& out) {
  JpegWriter w;
  w.cinfo.err = jpeg_std_error(&w.mgr);
  w.mgr.error_exit = OnErrorExit;
  w.mgr.emit_message = OnMessage;
  w.cinfo.client_data = &w;
  w.out = &out;
  w.startSize = out.size();
  std::vector<std::uint8_t> scratch(static_cast<std::size_t>(bitmap.Width()) * 4);
  // Quality is clamped: -5 becomes 0, 150 becomes 100.
  if (Compress(w, bitmap, quality < 0 ? 0 : quality > 100 ? 100 : quality, scratch.data())) return true;
  // Drops the partial file, leaving out as it came.
  out.resize(w.startSize);
  return false;
}

}  // namespace torvi::sk::detail
