/*
 * Builds, tests and multiplies 5 x 5 colour matrices, and folds further ones into an image's
 * attributes. Multiply leaves its operands unchanged and returns a new matrix, so ApplyColorMatrix
 * swaps the held pointer and other holders of the old matrix see no change.
 */
#include "imaging/drawing/color_matrix.h"

#include "foundation/errors.h"

namespace torvi::imaging {

std::shared_ptr<ColorMatrix5x5> ColorMatrix5x5::Identity() {
  auto identity = std::make_shared<ColorMatrix5x5>();
  for (std::size_t i = 0; i < 5; ++i) identity->m[i][i] = 1;
  return identity;
}

bool ColorMatrix5x5::IsIdentity() const {
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = 0; j < 5; ++j) {
      // The comparison is exact, so a diagonal entry of 0.999 already makes the matrix a
      // non-identity.
      if (m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    }
  }
  return true;
}

std::shared_ptr<ColorMatrix5x5> ColorMatrix5x5::Multiply(const ColorMatrix5x5* a, const ColorMatrix5x5* b) {
  if (a == nullptr) throw ArgumentNullException("Value cannot be null.", "a");
  if (b == nullptr) throw ArgumentNullException("Value cannot be null.", "b");
  auto c = std::make_shared<ColorMatrix5x5>();
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = 0; j < 5; ++j) {
      float sum = 0;
      for (std::size_t k = 0; k < 5; ++k) sum += a->m[i][k] * b->m[k][j];
      c->m[i][j] = sum;
    }
  }
  return c;
}

void ImageColorAttributes::ApplyColorMatrix(const ColorMatrix5x5* matrix) {
  if (matrix == nullptr) throw ArgumentNullException("Value cannot be null.", "matrix");
  if (!colorMatrix) colorMatrix = ColorMatrix5x5::Identity();
  // The held matrix must stay on the left, because swapping the operands generally gives a
  // different product.
  colorMatrix = ColorMatrix5x5::Multiply(colorMatrix.get(), matrix);
}

}  // namespace torvi::imaging
