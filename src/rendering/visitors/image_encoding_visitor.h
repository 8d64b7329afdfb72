#pragma once
// Lets image processors draw on the images of a tree and stores each result back into
// its image element as PNG bytes.

#include <memory>

#include "imaging/drawing/color_matrix.h"
#include "imaging/image/bitmap.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {

// A decoded image that processors draw on, with colour attributes still to apply.
class ImageRenderTarget {
 public:
  // Throws ArgumentNullException for an absent bitmap.
  explicit ImageRenderTarget(std::shared_ptr<Bitmap> bitmap, bool ownsBitmap = true);
  ~ImageRenderTarget() { Release(); }
  ImageRenderTarget(const ImageRenderTarget&) = delete;
  ImageRenderTarget& operator=(const ImageRenderTarget&) = delete;

  Bitmap* GetBitmap() const { return bitmap_.get(); }
  // Applied to the pixels by Flush.
  std::shared_ptr<ImageColorAttributes> pendingAttributes;

  // Applies pending attributes; ObjectDisposedException once the bitmap is gone.
  void Flush();
  // PNG at quality 100, or the placeholder image when there are no pixels.
  std::vector<std::uint8_t> EncodePng() const;
  // Drops the bitmap when the target owns it.
  void Release();
  void Dispose() { Release(); }

 private:
  std::shared_ptr<Bitmap> bitmap_;
  bool ownsBitmap_;
};

class ImageEncodingVisitor final : public ElementVisitor {
 public:
  // processors are borrowed; throws ArgumentNullException when absent.
  explicit ImageEncodingVisitor(const ImageProcessors* processors);

  void VisitPath(PathElement& element) override;
  void VisitText(TextRunElement& run) override;
  // Any failure leaves the placeholder image in the element and clears its source.
  void VisitImage(ImageElement& element) override;

 private:
  const ImageProcessors& processors_;
};

}  // namespace torvi::imaging
