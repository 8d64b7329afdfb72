#include "rendering/visitors/image_encoding_visitor.h"

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/image/image_attributes.h"
#include "imaging/image/image_formats.h"

namespace torvi::imaging {
namespace {
const ImageProcessors& Required(const ImageProcessors* processors) {
  if (processors == nullptr) throw ArgumentNullException("Value cannot be null.", "processors");
  return *processors;
}
}  // namespace

ImageRenderTarget::ImageRenderTarget(std::shared_ptr<Bitmap> bitmap, bool ownsBitmap)
    : bitmap_(std::move(bitmap)), ownsBitmap_(ownsBitmap) {
  if (!bitmap_) throw ArgumentNullException("Value cannot be null.", "bitmap");
}

void ImageRenderTarget::Flush() {
  if (!bitmap_) throw ObjectDisposedException("The image render target has been released.");
  if (!pendingAttributes) return;
  if (bitmap_->Pixels() != nullptr) {
    bitmap_->SetPixels(ImageAttributes::Apply(bitmap_->TakePixels(), *pendingAttributes));
  }
  pendingAttributes.reset();
}

std::vector<std::uint8_t> ImageRenderTarget::EncodePng() const {
  if (!bitmap_) return ImageFormats::CopyBuiltInBytes();
  // As a BMP request: PNG at quality 100, the placeholder when there are no pixels.
  MemoryStream stream;
  bitmap_->SaveToStream(stream, static_cast<std::int32_t>(ImageFormatCode::Bmp));
  return stream.ToArray();
}

void ImageRenderTarget::Release() {
  if (ownsBitmap_ && bitmap_) {
    bitmap_->Dispose();
    bitmap_.reset();
  }
}

ImageEncodingVisitor::ImageEncodingVisitor(const ImageProcessors* processors) : processors_(Required(processors)) {}

void ImageEncodingVisitor::VisitPath(PathElement& element) {
  for (const auto& processor : processors_) processor->ProcessPath(element);
}

void ImageEncodingVisitor::VisitText(TextRunElement& run) {
  for (const auto& processor : processors_) processor->ProcessText(run);
}

void ImageEncodingVisitor::VisitImage(ImageElement& element) {
  if (!element.imageData) throw ArgumentNullException("Value cannot be null.", "imageData");
  try {
    MemoryStream stream(*element.imageData, false);
    ImageRenderTarget target(std::make_shared<Bitmap>(stream, true));
    for (const auto& processor : processors_) processor->ProcessImage(target);
    target.Flush();
    element.imageData = std::make_shared<const std::vector<std::uint8_t>>(target.EncodePng());
  } catch (const Exception&) {
    element.imageData = std::make_shared<const std::vector<std::uint8_t>>(ImageFormats::CopyBuiltInBytes());
    element.source.reset();
  }
}

}  // namespace torvi::imaging
