/*
 * Builds a group of one image element from the PNG that the image code makes of the metafile; a
 * failed check throws, which Run turns into a null result.
 */
#include "metafile/player/raster_fallback_player.h"

#include <string>

#include "foundation/errors.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/image_info.h"

namespace torvi::metafile {

std::unique_ptr<imaging::GroupElement> RasterFallbackPlayer::Play() {
  // The image code plays the metafile again with vector playback only, so no second
  // fallback can start from here.
  Stream& source = Image.GetStream();
  // Earlier reading of the same stream may have left its position elsewhere, and the decoder needs
  // the whole source.
  source.SetPosition(0);
  auto png = std::make_shared<const std::vector<std::uint8_t>>(imaging::PngConvert::ImageStreamToPngBytes(source));
  const std::int32_t code = imaging::ImageFormats::DetectImageFormat(*png);
  // Bytes that are still a metafile are refused along with unknown formats, since the element
  // below must hold pixels.
  if (code == static_cast<std::int32_t>(imaging::ImageFormatCode::Emf) ||
      code == static_cast<std::int32_t>(imaging::ImageFormatCode::Wmf) ||
      !imaging::ImageFormats::IsSupportedImageFormat(code)) {
    throw InvalidOperationException("The metafile could not be decoded to a raster picture.");
  }
  MemoryStream bytes(*png, false);
  const imaging::ImageInfo info = imaging::ImageInfoReader::ReadImageInfo(bytes, code);
  if (info.width <= 0 || info.height <= 0) {
    throw InvalidOperationException("The raster picture of the metafile has no pixels.");
  }
  const RectangleF pixels{0, 0, static_cast<float>(info.width), static_cast<float>(info.height)};
  const RectangleF bounds = ToRectangleF(Image.Bounds());
  auto group = std::make_unique<imaging::GroupElement>();
  group->AddChild(std::make_unique<imaging::ImageElement>(png, pixels));
  // A picture of 300 x 150 pixels over bounds of 100 x 50 is scaled by a third and moved to the
  // bounds' corner.
  group->transform = imaging::Matrix2D::FromRectToRect(pixels, bounds);
  return group;
}

}  // namespace torvi::metafile
