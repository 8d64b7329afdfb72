#include "page_image.h"

#include <leptonica/allheaders.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace torvi::engine {

void DestroyPix(Pix* pix) { pixDestroy(&pix); }

namespace {

std::vector<l_uint8> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("image file can't be opened: " + path);
  const std::streamoff size = in.tellg();
  if (size < 0) throw std::runtime_error("image file can't be read: " + path);
  if (static_cast<std::uint64_t>(size) > kMaxImageFileBytes) {
    throw std::runtime_error("image file is too large: " + path);
  }
  std::vector<l_uint8> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw std::runtime_error("image file can't be read: " + path);
  }
  return bytes;
}

}  // namespace

PixPtr LoadPage(const std::string& path) {
  const std::vector<l_uint8> bytes = ReadFileBytes(path);
  l_int32 format = 0, width = 0, height = 0, bitsPerSample = 0, samplesPerPixel = 0, colormap = 0;
  if (bytes.empty() || pixReadHeaderMem(bytes.data(), bytes.size(), &format, &width, &height, &bitsPerSample,
                                        &samplesPerPixel, &colormap) != 0) {
    throw std::runtime_error("image file is not a readable image: " + path);
  }
  if (width <= 0 || height <= 0 ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxImagePixels) {
    throw std::runtime_error("image is empty or too large: " + path);
  }
  PixPtr page(pixReadMem(bytes.data(), bytes.size()));
  if (!page) throw std::runtime_error("image file can't be decoded: " + path);
  return page;
}

PixPtr TurnClockwise(PixPtr page, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (turns == 0) return page;
  PixPtr turned(pixRotateOrth(page.get(), turns));
  if (!turned) throw std::runtime_error("image can't be turned");
  return turned;
}

}  // namespace torvi::engine
