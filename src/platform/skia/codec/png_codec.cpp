// PNG through libpng. libpng reports errors by longjmp, so every libpng call sits in
// a function whose locals are plain values; buffers are owned by the callers.

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "foundation/byte_reader.h"
#include "platform/skia/codec/codec_internal.h"

namespace torvi::sk::detail {
namespace {

// Memory libpng may spend on one ancillary chunk (compressed text, profiles).
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
// Ancillary chunks kept before the rest are dropped.
constexpr png_uint_32 kMaxCachedChunks = 1000;
// Ancillary chunks of any length that the decode never reads: libpng would allocate the
// length a chunk declares before reading it, whatever the file holds, so they are
// skipped unread (text, colour profiles, palettes of suggestions, calibrations, Exif).
// Five bytes each: the name and its terminating zero.
constexpr char kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0pCAL\0sCAL\0eXIf";

struct PngSource {
  ByteReader reader;
  bool ranOut = false;
};

void ReadData(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->reader.Remaining()) {
    source->ranOut = true;
    png_error(png, "truncated");
  }
  auto bytes = source->reader.ReadBytes(length);
  std::memcpy(out, bytes.data(), length);
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Owns the libpng structures for one pass over the bytes.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngSource source;

  explicit PngReader(std::span<const std::uint8_t> bytes) : source{ByteReader(bytes)} {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png) info = png_create_info_struct(png);
    if (png && info) {
      png_set_read_fn(png, &source, ReadData);
      png_set_chunk_malloc_max(png, kMaxChunkBytes);
      png_set_chunk_cache_max(png, kMaxCachedChunks);
      png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, reinterpret_cast<png_const_bytep>(kSkippedChunks),
                                  sizeof kSkippedChunks / 5);
      // Beyond what the layer decodes anyway; checked again on the product.
      png_set_user_limits(png, 1u << 24, 1u << 24);
    }
  }
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  bool Ok() const { return png && info; }
};

// Reads the header and sets the transformations that give 8-bit BGRA rows.
// Returns false on a libpng error.
bool ReadHeader(PngReader& r, png_uint_32* width, png_uint_32* height, bool* opaque, int* passes) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_info(r.png, r.info);
  int bitDepth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(r.png, r.info, width, height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
  const bool hasTrns = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
  *opaque = (colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns;
  png_set_expand(r.png);  // palette to RGB, tRNS to alpha, grey below 8 bits to 8
  png_set_scale_16(r.png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(r.png);
  if (*opaque) png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(r.png);
  *passes = png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  return png_get_rowbytes(r.png, r.info) == static_cast<png_size_t>(*width) * 4;
}

// Reads every pass into rows (an array of height row pointers). Counts finished rows
// of the last pass so that a truncated file keeps what it delivered.
bool ReadRows(PngReader& r, png_bytep* rows, png_uint_32 height, int passes, png_uint_32* rowsDone) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(r.png, rows[y], nullptr);
      if (pass == passes - 1) *rowsDone = y + 1;
    }
  }
  png_read_end(r.png, nullptr);
  return true;
}

class PngDecoder final : public Codec::Decoder {
 public:
  CodecResult Decode(std::span<const std::uint8_t> bytes, Bitmap& dst) const override {
    PngReader r(bytes);
    if (!r.Ok()) return CodecResult::kInvalidInput;
    png_uint_32 width = 0, height = 0;
    bool opaque = true;
    int passes = 1;
    if (!ReadHeader(r, &width, &height, &opaque, &passes)) return CodecResult::kInvalidInput;
    if (width != static_cast<png_uint_32>(dst.Width()) || height != static_cast<png_uint_32>(dst.Height())) {
      return CodecResult::kInvalidInput;
    }
    // Interlaced images need every row at once; the others go through one row.
    const bool wholeImage = passes > 1;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * 4 * (wholeImage ? height : 1));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
      rows[y] = buffer.data() + (wholeImage ? static_cast<std::size_t>(y) * width * 4 : 0);
    }
    png_uint_32 rowsDone = 0;
    bool ok;
    if (wholeImage) {
      ok = ReadRows(r, rows.data(), height, passes, &rowsDone);
      for (png_uint_32 y = 0; y < rowsDone; ++y) WriteRow(dst, static_cast<std::int32_t>(y), rows[y], RowLayout::kBgra);
    } else {
      ok = ReadRowsInto(r, dst, buffer.data(), height, &rowsDone);
    }
    if (ok) return CodecResult::kSuccess;
    if (!r.source.ranOut || rowsDone == 0) return CodecResult::kErrorInInput;
    return EndEarly(dst, static_cast<std::int32_t>(rowsDone), bytes.size());
  }

 private:
  static bool ReadRowsInto(PngReader& r, Bitmap& dst, png_bytep row, png_uint_32 height, png_uint_32* rowsDone) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(r.png, row, nullptr);
      WriteRow(dst, static_cast<std::int32_t>(y), row, RowLayout::kBgra);
      *rowsDone = y + 1;
    }
    png_read_end(r.png, nullptr);
    return true;
  }
};

}  // namespace

std::unique_ptr<Codec::Decoder> MakePngDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info) {
  PngReader r(bytes);
  if (!r.Ok()) return nullptr;
  png_uint_32 width = 0, height = 0;
  bool opaque = true;
  int passes = 1;
  if (!ReadHeader(r, &width, &height, &opaque, &passes)) return nullptr;
  if (!AcceptableSize(width, height)) return nullptr;
  info = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), opaque};
  return std::make_unique<PngDecoder>();
}

}  // namespace torvi::sk::detail
