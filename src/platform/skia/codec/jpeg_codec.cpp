// JPEG through libjpeg-turbo. libjpeg reports errors by longjmp from error_exit, so
// every libjpeg call sits in a function whose locals are plain values.

#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "platform/skia/codec/codec_internal.h"

namespace torvi::sk::detail {
namespace {

// A progressive file is one scan after another; a hostile one can repeat scans
// without end. Real files use a dozen.
constexpr int kMaxScans = 1000;
// Memory for the whole-image coefficient buffers of progressive and multi-scan
// files; past it libjpeg stops with an error instead of allocating further.
constexpr long kMaxDecoderMemory = 512L << 20;

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  bool ranOut = false;
};

void OnErrorExit(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(error->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Level -1 is a warning; the one that matters is the data ending early, after which
  // libjpeg would go on inventing rows.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegError*>(cinfo->err)->ranOut = true;
}

void OnProgress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) OnErrorExit(cinfo);
  }
}

struct JpegReader {
  jpeg_decompress_struct cinfo{};
  JpegError error{};
  jpeg_progress_mgr progress{};
  bool created = false;

  JpegReader() {
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnErrorExit;
    error.mgr.emit_message = OnMessage;
    progress.progress_monitor = OnProgress;
  }
  ~JpegReader() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;
};

// Creates the decompressor and reads the header; chooses BGRA output, or CMYK for
// four-component files that the caller converts.
bool ReadHeader(JpegReader& r, std::span<const std::uint8_t> bytes) {
  if (setjmp(r.error.jump)) return false;
  jpeg_create_decompress(&r.cinfo);
  r.created = true;
  r.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  r.cinfo.progress = &r.progress;
  jpeg_mem_src(&r.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&r.cinfo, TRUE) != JPEG_HEADER_OK) return false;
  const bool cmyk = r.cinfo.jpeg_color_space == JCS_CMYK || r.cinfo.jpeg_color_space == JCS_YCCK;
  r.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  return true;
}

bool Start(JpegReader& r) {
  if (setjmp(r.error.jump)) return false;
  return jpeg_start_decompress(&r.cinfo) != 0;
}

// Reads one scanline into row; false on a libjpeg error.
bool ReadLine(JpegReader& r, std::uint8_t* row) {
  if (setjmp(r.error.jump)) return false;
  JSAMPROW rows[1] = {row};
  return jpeg_read_scanlines(&r.cinfo, rows, 1) == 1;
}

void Finish(JpegReader& r) {
  if (setjmp(r.error.jump)) return;
  jpeg_finish_decompress(&r.cinfo);
}

void Abort(JpegReader& r) {
  if (setjmp(r.error.jump)) return;
  jpeg_abort_decompress(&r.cinfo);
}

// Four-component rows to BGRA. Files with the Adobe marker store the inks inverted
// (255 is no ink), which is how Photoshop and most tools write them.
void CmykToBgra(const std::uint8_t* cmyk, std::uint8_t* bgra, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgra += 4) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    bgra[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
    bgra[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    bgra[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    bgra[3] = 255;
  }
}

class JpegDecoder final : public Codec::Decoder {
 public:
  CodecResult Decode(std::span<const std::uint8_t> bytes, Bitmap& dst) const override {
    JpegReader r;
    if (!ReadHeader(r, bytes)) return CodecResult::kInvalidInput;
    if (r.cinfo.image_width != static_cast<JDIMENSION>(dst.Width()) ||
        r.cinfo.image_height != static_cast<JDIMENSION>(dst.Height())) {
      return CodecResult::kInvalidInput;
    }
    if (!Start(r)) return CodecResult::kErrorInInput;
    const JDIMENSION width = r.cinfo.output_width;
    const bool cmyk = r.cinfo.out_color_space == JCS_CMYK;
    const bool inverted = r.cinfo.saw_Adobe_marker != 0;
    // BGRA destinations take the scanlines as they come.
    const bool direct = !cmyk && dst.ColorType() == ColorType::kBgra8888;
    std::vector<std::uint8_t> line(direct ? 0 : static_cast<std::size_t>(width) * 4);
    std::vector<std::uint8_t> converted(cmyk ? static_cast<std::size_t>(width) * 4 : 0);
    // A progressive file is read whole before the first row; if it ended early the
    // rows still show what its scans held. A sequential one stops where data ends.
    const bool stopAtEnd = !r.error.ranOut;
    std::int32_t y = 0;
    for (; y < dst.Height(); ++y) {
      std::uint8_t* row = direct ? dst.Row(y) : line.data();
      if (!ReadLine(r, row)) break;
      if (stopAtEnd && r.error.ranOut) break;
      if (cmyk) {
        CmykToBgra(row, converted.data(), width, inverted);
        row = converted.data();
      }
      if (!direct) WriteRow(dst, y, row, RowLayout::kBgra);
    }
    if (y == dst.Height()) {
      Finish(r);
      return r.error.ranOut ? CodecResult::kIncompleteInput : CodecResult::kSuccess;
    }
    Abort(r);
    if (y == 0 && !r.error.ranOut) return CodecResult::kErrorInInput;
    return EndEarly(dst, y, bytes.size());
  }
};

}  // namespace

std::unique_ptr<Codec::Decoder> MakeJpegDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info) {
  JpegReader r;
  if (!ReadHeader(r, bytes)) return nullptr;
  if (!AcceptableSize(r.cinfo.image_width, r.cinfo.image_height)) return nullptr;
  info = {static_cast<std::int32_t>(r.cinfo.image_width), static_cast<std::int32_t>(r.cinfo.image_height), true};
  return std::make_unique<JpegDecoder>();
}

}  // namespace torvi::sk::detail
