/*
 * Recolours bitmaps in two ways. Remap and threshold edit unpremultiplied ARGB words through
 * PixelAccessor, and their changes reach the bitmap only at Commit; matrix and opacity redraw the
 * bitmap through a colour filter into a new premultiplied one. Apply chains remap, matrix and
 * threshold, moving the one owning pointer from step to step, while opacity is a separate call
 * that Apply does not make.
 */
#include "imaging/image/image_attributes.h"

#include <cmath>

#include "foundation/errors.h"
#include "imaging/image/image_decoder.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_color_filter.h"
#include "platform/skia/sk_paint.h"

namespace torvi::imaging {
namespace {

// The bitmap in the platform colour type with a non-opaque alpha type, which the
// per-pixel steps need.
BitmapPtr ToPlatformColorType(BitmapPtr bitmap) {
  // A null result means there was nothing to convert, so the input itself goes on.
  if (auto converted = ImageDecoder::EnsurePlatformColorType(*bitmap)) return converted;
  return bitmap;
}

// Draws the bitmap at (0, 0) onto a new transparent premultiplied bitmap of the same
// size through the colour filter.
BitmapPtr RedrawFiltered(const sk::Bitmap& bitmap, std::shared_ptr<sk::ColorFilter> filter) {
  auto result = AllocateBitmap(bitmap.Width(), bitmap.Height(), sk::kPlatformColorType, sk::AlphaType::kPremul);
  sk::Canvas canvas(*result);
  // The draw blends over what is already there, so the target must start transparent for the
  // filtered pixels to arrive unchanged.
  canvas.Clear(sk::kColorTransparent);
  sk::Paint paint;
  paint.SetAntiAlias(true);
  paint.SetColorFilter(std::move(filter));
  canvas.DrawBitmap(bitmap, 0, 0, &paint);
  return result;
}

}  // namespace

void PixelAccessor::SetPixel(std::size_t index, std::int32_t alpha, std::int32_t red, std::int32_t green,
                             std::int32_t blue) {
  SetPixel(index, sk::ColorSetArgb(static_cast<unsigned>(alpha), static_cast<unsigned>(red),
                                   static_cast<unsigned>(green), static_cast<unsigned>(blue)));
}

void PixelAccessor::Commit() {
  if (!bitmap_.WriteUnpremulArgb(pixels_)) throw InvalidOperationException("The pixels could not be written back.");
}

BitmapPtr ImageAttributes::Apply(BitmapPtr bitmap, ImageColorAttributes& attributes) {
  if (!bitmap) return bitmap;
  if (!attributes.remapTable) attributes.remapTable = std::make_shared<const ColorRemapTable>();
  if (!attributes.colorMatrix) attributes.colorMatrix = ColorMatrix5x5::Identity();
  // A NaN threshold fails both comparisons and so counts as off.
  const bool acts = attributes.remapTable->size() >= 1 || !attributes.colorMatrix->IsIdentity() ||
                    (attributes.threshold >= 0 && attributes.threshold <= 1);
  if (!acts) return bitmap;
  // The steps consume their input, so a copy is kept for the failure answer.
  BitmapPtr original = bitmap->DeepCopy();
  try {
    // Remap goes first because it looks for exact source colours, which the matrix would already
    // have changed.
    bitmap = RemapColorsFromTable(attributes.remapTable.get(), std::move(bitmap));
    bitmap = ApplyColorMatrix(attributes.colorMatrix.get(), std::move(bitmap));
    return ApplyThreshold(attributes.threshold, std::move(bitmap));
  } catch (const Exception&) {
    return original;
  }
}

BitmapPtr ImageAttributes::RemapColors(std::span<const std::uint32_t> pairs, BitmapPtr bitmap) {
  if (!bitmap || pairs.size() < 2) return bitmap;
  bitmap = ToPlatformColorType(std::move(bitmap));
  PixelAccessor pixels(*bitmap);
  for (std::size_t i = 0; i < pixels.Count(); ++i) {
    const std::uint32_t argb = pixels.GetPixel(i);
    for (std::size_t k = 0; k < pairs.size(); k += 2) {
      if (pairs[k] != argb) continue;
      // With the list {a, b, c}, only a pixel equal to c gets here; pixels equal to a have already
      // matched the first pair.
      if (k + 1 >= pairs.size()) throw IndexOutOfRangeException("The colour remap list has an unpaired colour.");
      pixels.SetPixel(i, pairs[k + 1]);
      // One replacement per pixel: with a to b and b to c listed, a pixel of colour a ends as b,
      // not c.
      break;
    }
  }
  pixels.Commit();
  return bitmap;
}

BitmapPtr ImageAttributes::RemapColorsFromTable(const ColorRemapTable* table, BitmapPtr bitmap) {
  if (table == nullptr) return bitmap;
  std::vector<std::uint32_t> pairs;
  pairs.reserve(table->size() * 2);
  for (const ColorRemap& entry : *table) {
    pairs.push_back(entry.oldColor);
    pairs.push_back(entry.newColor);
  }
  // The list built here is always even, so the unpaired-colour error cannot arise from a table.
  return RemapColors(pairs, std::move(bitmap));
}

BitmapPtr ImageAttributes::ApplyColorMatrix(const ColorMatrix5x5* matrix, BitmapPtr bitmap) {
  if (!bitmap || matrix == nullptr || matrix->IsIdentity()) return bitmap;
  // Row i of the 5 x 5 matrix multiplies input channel i; the filter wants one row of
  // five factors per output channel, so it takes the matrix's columns.
  std::array<float, 20> rows{};
  for (int j = 0; j < 4; ++j) {
    // Row 4 of the matrix holds the constants: m[4][1] lands in rows[9], the last factor of output
    // channel 1. Column 4 is not used.
    for (int i = 0; i < 5; ++i) rows[static_cast<std::size_t>(j * 5 + i)] = matrix->m[i][j];
  }
  return RedrawFiltered(*bitmap, sk::ColorFilter::MakeMatrix(rows));
}

BitmapPtr ImageAttributes::ApplyThreshold(float threshold, BitmapPtr bitmap) {
  if (!bitmap || !(threshold >= 0 && threshold <= 1)) return bitmap;
  bitmap = ToPlatformColorType(std::move(bitmap));
  PixelAccessor pixels(*bitmap);
  // A threshold of 0.5 gives 127.5, so a channel of 128 turns the pixel white and 127 does not; 0
  // turns every pixel white.
  const float level = threshold * 255.0f;
  for (std::size_t i = 0; i < pixels.Count(); ++i) {
    const std::uint32_t c = pixels.GetPixel(i);
    const bool white = level <= static_cast<float>(sk::ColorGetR(c)) || level <= static_cast<float>(sk::ColorGetG(c)) ||
                       level <= static_cast<float>(sk::ColorGetB(c));
    const std::int32_t v = white ? 255 : 0;
    pixels.SetPixel(i, static_cast<std::int32_t>(sk::ColorGetA(c)), v, v, v);
  }
  pixels.Commit();
  return bitmap;
}

BitmapPtr ImageAttributes::ApplyOpacity(float opacity, BitmapPtr bitmap) {
  if (!bitmap || !(opacity >= 0 && opacity < 1)) return bitmap;
  const auto alpha = static_cast<unsigned>(std::floor(opacity * 255.0f));
  // kDstIn keeps the pixel's colour and scales it by the filter colour's alpha, so the black has
  // no effect. Opacity 0.5 gives alpha 127, and a pixel of alpha 200 ends near 100.
  return RedrawFiltered(*bitmap, sk::ColorFilter::MakeBlend(sk::ColorSetArgb(alpha, 0, 0, 0), sk::BlendMode::kDstIn));
}

}  // namespace torvi::imaging
