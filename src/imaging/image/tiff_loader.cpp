#include "imaging/image/tiff_loader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

#include "foundation/errors.h"
#include "foundation/util/c_ptr.h"
#include "imaging/image/dib_header.h"

namespace torvi::imaging {
namespace {

// libtiff's calls on our stream. Offsets are relative to where the TIFF starts.
struct Client {
  Stream* stream;
  std::int64_t base;
};

tsize_t ReadProc(thandle_t handle, tdata_t data, tsize_t size) {
  auto* client = static_cast<Client*>(handle);
  try {
    if (size <= 0) return 0;
    return static_cast<tsize_t>(
        client->stream->ReadFully({static_cast<std::uint8_t*>(data), static_cast<std::size_t>(size)}));
  } catch (...) {
    return -1;
  }
}

tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return -1; }  // opened for reading only

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* client = static_cast<Client*>(handle);
  try {
    const auto signedOffset = static_cast<std::int64_t>(offset);
    SeekOrigin origin = SeekOrigin::Begin;
    std::int64_t target = signedOffset;
    if (whence == SEEK_SET) {
      target = client->base + signedOffset;
    } else if (whence == SEEK_CUR) {
      origin = SeekOrigin::Current;
    } else {
      origin = SeekOrigin::End;
    }
    const std::int64_t position = client->stream->Seek(target, origin);
    return static_cast<toff_t>(position - client->base);
  } catch (...) {
    return static_cast<toff_t>(-1);
  }
}

// The caller owns its stream: closing the TIFF must not close it.
int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle) {
  auto* client = static_cast<Client*>(handle);
  try {
    return static_cast<toff_t>(client->stream->Length() - client->base);
  } catch (...) {
    return 0;
  }
}

int MapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void UnmapProc(thandle_t, tdata_t, toff_t) {}

// Keeps libtiff's diagnostics off the caller's standard error; a failed read shows as
// a missing raster instead.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// libtiff's own buffers (strips, tiles) are bounded too, so a hostile header cannot make
// it allocate without limit.
constexpr tmsize_t kMaxLibtiffAllocation = tmsize_t{512} << 20;

// Bytes of strip or tile data a page must carry for its declared size. Uncompressed
// data must be there (at least half of it, as a file cut short keeps the rest blank);
// compressed data may be smaller by a generous ratio: deflate and LZW reach about
// 1000:1, the fax codes about a bit per blank row, so a header claiming more pixels
// than that describes no data the file holds.
std::uint64_t MinimumDataBytes(TIFF* tiff, std::uint64_t pixels, std::uint64_t declaredBytes) {
  constexpr std::uint64_t kMaxCompressionRatio = 2048;
  constexpr std::uint64_t kMaxFaxPixelsPerByte = 65536;
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  switch (compression) {
    case COMPRESSION_NONE: return declaredBytes / 2;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_CCITTRLEW: return pixels / kMaxFaxPixelsPerByte;
    default: return declaredBytes / kMaxCompressionRatio;
  }
}

// Refuses a page whose strips or tiles, as far as they lie inside the file, cannot
// hold the pixels its header declares, before anything of that size is allocated.
void CheckDataHoldsPage(TIFF* tiff, std::uint64_t fileSize, std::uint32_t width, std::uint32_t height) {
  const bool tiled = TIFFIsTiled(tiff) != 0;
  const std::uint64_t striles = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  // Every strip or tile past the first needs its own offset in the file.
  if (striles == 0 || striles > std::max<std::uint64_t>(fileSize / 4, 1)) {
    throw ArgumentException("The TIFF image lists " + std::to_string(striles) + " strips for a file of " +
                            std::to_string(fileSize) + " bytes.");
  }
  std::uint16_t planar = PLANARCONFIG_CONTIG;
  std::uint16_t samples = 1;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  const std::uint64_t declared =
      tiled ? striles * TIFFTileSize64(tiff)
            : TIFFScanlineSize64(tiff) * height * (planar == PLANARCONFIG_SEPARATE ? samples : 1u);
  const std::uint64_t pixels = std::uint64_t{width} * height;
  const std::uint64_t needed = MinimumDataBytes(tiff, pixels, declared);
  // Strips may overlap, or all name the same bytes: together they never hold more than
  // the file does.
  std::uint64_t present = 0;
  for (std::uint32_t i = 0; i < striles && present < needed; ++i) {
    const std::uint64_t offset = TIFFGetStrileOffset(tiff, i);
    if (offset >= fileSize) continue;
    present += std::min(TIFFGetStrileByteCount(tiff, i), fileSize - offset);
  }
  present = std::min(present, fileSize);
  if (present < needed) {
    throw ArgumentException("The TIFF image declares " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels, more than its " + std::to_string(present) + " bytes of image data can hold.");
  }
}

}  // namespace

TiffRaster TiffLoader::Load(Stream& stream) {
  Client client{&stream, stream.Position()};
  const CPtr<TIFFOpenOptions, TIFFOpenOptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) throw OutOfMemoryException("Out of memory opening a TIFF file.");
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxLibtiffAllocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), QuietHandler, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), QuietHandler, nullptr);
  const CPtr<TIFF, TIFFClose> tiff(TIFFClientOpenExt("image.tif", "rm", &client, ReadProc, WriteProc, SeekProc,
                                                     CloseProc, SizeProc, MapProc, UnmapProc, options.get()));
  if (!tiff) throw ArgumentException("The TIFF data cannot be opened.");

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
      TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1) {
    throw ArgumentException("The TIFF image has no width or height.");
  }
  if (width == 0 || height == 0) throw ArgumentException("The TIFF image has a width or height of 0.");
  if (std::uint64_t{width} * height > kMaxImagePixels) {
    throw ArgumentException("The TIFF image of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is larger than the largest image the library accepts.");
  }

  CheckDataHoldsPage(tiff.get(), static_cast<std::uint64_t>(SizeProc(&client)), width, height);

  TiffRaster raster;
  raster.width = width;
  raster.height = height;
  raster.pixels = std::make_unique<std::uint32_t[]>(std::size_t{width} * height);  // zeroed
  if (TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.pixels.get(), ORIENTATION_TOPLEFT, 0) != 1) {
    raster.pixels.reset();
    return raster;
  }
  // libtiff packs R in the lowest byte; the platform colour type wants B there.
  const std::span<std::uint32_t> pixels(raster.pixels.get(), std::size_t{width} * height);
  for (std::uint32_t& v : pixels) v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
  return raster;
}

}  // namespace torvi::imaging
