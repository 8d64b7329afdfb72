#pragma once
// The body shared by the decoder fuzz targets: make a codec, and decode when it is
// of the target's format. Images above 4 megapixels are only opened, so that one
// input stays well inside the run's time and memory limits.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/skia/sk_codec.h"

inline int FuzzDecoder(const std::uint8_t* data, std::size_t size, torvi::sk::EncodedFormat format) {
  using namespace torvi::sk;
  auto codec = Codec::MakeFromData(std::span<const std::uint8_t>(data, size));
  if (!codec || codec->Format() != format) return 0;
  const ImageInfo info = codec->Info();
  if (info.PixelCount() > (std::uint64_t{4} << 20)) return 0;
  // The default decode, and once more into a type that takes the converting path.
  for (ColorType type : {kPlatformColorType, ColorType::kRgb565}) {
    Bitmap bitmap;
    ImageInfo target{info.width, info.height, type,
                     type == ColorType::kRgb565 ? AlphaType::kOpaque : AlphaType::kPremul};
    if (!bitmap.TryAllocPixels(target)) return 0;
    (void)codec->GetPixels(bitmap);
  }
  return 0;
}
