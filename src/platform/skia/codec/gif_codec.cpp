// GIF through giflib: the logical screen, with the first frame drawn into it. Pixels
// outside the frame, and those of the transparent index, are transparent.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/byte_reader.h"
#include "platform/skia/codec/codec_internal.h"

namespace torvi::sk::detail {
namespace {

int ReadData(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<ByteReader*>(gif->UserData);
  if (length <= 0) return 0;
  const auto count = std::min<std::uint64_t>(static_cast<std::uint64_t>(length), reader->Remaining());
  auto bytes = reader->ReadBytes(count);
  std::memcpy(out, bytes.data(), bytes.size());
  return static_cast<int>(count);
}

struct GifReader {
  ByteReader reader;
  GifFileType* gif = nullptr;

  explicit GifReader(std::span<const std::uint8_t> bytes) : reader(bytes) {
    int error = 0;
    gif = DGifOpen(&reader, ReadData, &error);
  }
  ~GifReader() {
    int error = 0;
    if (gif) DGifCloseFile(gif, &error);
  }
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;
};

// Skips extensions up to the first image descriptor, remembering the transparent
// index of a graphic control block. False when there is no image.
bool FindFirstFrame(GifFileType* gif, int* transparentIndex) {
  *transparentIndex = -1;
  GifRecordType type;
  do {
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
      // The block's first byte is its length: flags, delay (2), transparent index.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        *transparentIndex = (block[1] & 1) ? block[4] : -1;
      }
      while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
      }
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      return DGifGetImageDesc(gif) != GIF_ERROR;
    }
  } while (type != TERMINATE_RECORD_TYPE);
  return false;
}

// How much of [start, start + length) lies on [0, limit).
std::int64_t Overlap(std::int64_t start, std::int64_t length, std::int64_t limit) {
  return std::max<std::int64_t>(0, std::min(start + length, limit) - std::max<std::int64_t>(start, 0));
}

// The screen around the first frame is described by no data at all: a few header bytes
// can declare a screen of millions of pixels around a frame of one.
std::uint64_t ScreenPaddingPixels(std::int64_t screenWidth, std::int64_t screenHeight, const GifImageDesc& frame) {
  const std::int64_t covered =
      Overlap(frame.Left, frame.Width, screenWidth) * Overlap(frame.Top, frame.Height, screenHeight);
  return static_cast<std::uint64_t>(screenWidth * screenHeight - covered);
}

class GifDecoder final : public Codec::Decoder {
 public:
  CodecResult Decode(std::span<const std::uint8_t> bytes, Bitmap& dst) const override {
    GifReader r(bytes);
    if (!r.gif || r.gif->SWidth != dst.Width() || r.gif->SHeight != dst.Height()) return CodecResult::kInvalidInput;
    int transparent = -1;
    if (!FindFirstFrame(r.gif, &transparent)) return CodecResult::kInvalidInput;
    const GifImageDesc& frame = r.gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : r.gif->SColorMap;
    if (!map || frame.Width <= 0 || frame.Height <= 0) return CodecResult::kInvalidInput;

    // The screen starts transparent (calloc'd), so only the frame's rows are written.
    std::vector<GifByteType> indices(static_cast<std::size_t>(frame.Width));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(dst.Width()) * 4);
    // Interlaced frames arrive in four passes: every 8th row from 0, every 8th from
    // 4, every 4th from 2, every 2nd from 1.
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    int rowsRead = 0;
    // Screen pixels the frame's rows have covered so far; the rest is padding.
    std::uint64_t covered = 0;
    const std::int64_t visibleWidth = Overlap(frame.Left, frame.Width, dst.Width());
    for (int pass = 0; pass < passes; ++pass) {
      const int start = frame.Interlace ? kStart[pass] : 0;
      const int step = frame.Interlace ? kStep[pass] : 1;
      for (int y = start; y < frame.Height; y += step) {
        if (DGifGetLine(r.gif, indices.data(), frame.Width) == GIF_ERROR) {
          const std::uint64_t padding = std::uint64_t(dst.Width()) * std::uint64_t(dst.Height()) - covered;
          if (rowsRead == 0 || padding > MaxPaddingPixels(bytes.size())) return CodecResult::kErrorInInput;
          return CodecResult::kIncompleteInput;
        }
        ++rowsRead;
        const int screenY = frame.Top + y;
        if (screenY < 0 || screenY >= dst.Height()) continue;
        covered += static_cast<std::uint64_t>(visibleWidth);
        ComposeRow(dst, screenY, frame, *map, transparent, indices, row);
      }
    }
    return CodecResult::kSuccess;
  }

 private:
  static void ComposeRow(Bitmap& dst, int screenY, const GifImageDesc& frame, const ColorMapObject& map,
                         int transparent, const std::vector<GifByteType>& indices, std::vector<std::uint8_t>& row) {
    // Beside the frame the screen stays transparent.
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < frame.Width; ++x) {
      const int screenX = frame.Left + x;
      if (screenX < 0 || screenX >= dst.Width()) continue;
      const int index = indices[static_cast<std::size_t>(x)];
      if (index == transparent) continue;
      std::uint8_t* out = row.data() + static_cast<std::size_t>(screenX) * 4;
      out[3] = 255;
      // An index past the colour table is corrupt data: it shows black.
      if (index >= map.ColorCount) continue;
      const GifColorType& c = map.Colors[index];
      out[0] = c.Red;
      out[1] = c.Green;
      out[2] = c.Blue;
    }
    WriteRow(dst, screenY, row.data(), RowLayout::kRgba);
  }
};

}  // namespace

std::unique_ptr<Codec::Decoder> MakeGifDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info) {
  GifReader r(bytes);
  if (!r.gif || !AcceptableSize(r.gif->SWidth, r.gif->SHeight)) return nullptr;
  int transparent = -1;
  if (!FindFirstFrame(r.gif, &transparent)) return nullptr;
  const GifImageDesc& frame = r.gif->Image;
  if (ScreenPaddingPixels(r.gif->SWidth, r.gif->SHeight, frame) > MaxPaddingPixels(bytes.size())) return nullptr;
  const bool coversScreen = frame.Left <= 0 && frame.Top <= 0 && frame.Left + frame.Width >= r.gif->SWidth &&
                            frame.Top + frame.Height >= r.gif->SHeight;
  info = {r.gif->SWidth, r.gif->SHeight, coversScreen && transparent < 0};
  return std::make_unique<GifDecoder>();
}

}  // namespace torvi::sk::detail
