#pragma once
// Drawing into a bitmap: a matrix and clip stack, paths, rectangles and bitmaps
// drawn with paints. Platform-type bitmaps (premultiplied or opaque BGRA) are drawn
// in place; others through a premultiplied copy that is written back after every
// draw. The bitmap must outlive the canvas.

#include <memory>
#include <string_view>

#include "foundation/object.h"
#include "platform/skia/sk_bitmap.h"
#include "platform/skia/sk_matrix.h"
#include "platform/skia/sk_paint.h"
#include "platform/skia/sk_path.h"
#include "platform/skia/sk_shader.h"
#include "platform/skia/sk_typeface.h"

namespace torvi::sk {

class Canvas : public Object {
 public:
  // A bitmap without pixels gives a canvas that draws nothing.
  explicit Canvas(Bitmap& bitmap);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Sets every pixel inside the clip to the colour, ignoring the matrix.
  void Clear(Color color);

  // Save returns the depth before saving; the depth starts at 1. Restore with
  // nothing saved does nothing.
  int Save();
  void Restore();
  int SaveCount() const;
  void RestoreToCount(int count);

  const Matrix& TotalMatrix() const;
  void SetMatrix(const Matrix& matrix);
  void ResetMatrix();
  // Pre-concatenation: what is drawn next is mapped by matrix first.
  void Concat(const Matrix& matrix);
  void Scale(float sx, float sy);
  void Translate(float dx, float dy);

  // Intersects the clip with the path (its fill type counts) or rectangle, mapped by
  // the current matrix.
  void ClipPath(const Path& path, bool antiAlias = false);
  void ClipRect(const Rect& rect, bool antiAlias = false);
  // The clip's device box, one pixel wider on each side, mapped back through the
  // matrix; empty when the matrix cannot be inverted.
  Rect LocalClipBounds() const;
  IRect DeviceClipBounds() const;

  void DrawPath(const Path& path, const Paint& paint);
  // The text's glyphs from (x, y) along the baseline, as the font's outlines drawn with
  // the paint. A plain anti-aliased colour fill under a matrix that only scales and
  // moves composites glyph coverage masks instead, each rendered once per face, size
  // and quarter-pixel position and kept for the process (bounded); other paints,
  // matrices and glyphs larger than 256 device pixels fill the outline path.
  void DrawSimpleText(std::u16string_view text, float x, float y, const Font& font, const Paint& paint);
  void DrawRect(const Rect& rect, const Paint& paint);
  // The bitmap's pixel grid at (x, y), nearest sampling.
  void DrawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint = nullptr);
  // The source rectangle of the bitmap stretched onto the destination; sampling
  // stays inside the source rectangle.
  void DrawBitmapRect(const Bitmap& bitmap, const Rect& source, const Rect& destination, const Paint* paint,
                      SamplingOptions sampling);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Restores a canvas to the save depth it had when the guard was made, however the scope
// ends, after saving it first when asked to: the matrix and the clip a scope changes
// come back.
class AutoCanvasRestore {
 public:
  AutoCanvasRestore(Canvas* canvas, bool doSave) : canvas_(canvas), saveCount_(canvas->SaveCount()) {
    if (doSave) canvas_->Save();
  }
  ~AutoCanvasRestore() { canvas_->RestoreToCount(saveCount_); }
  AutoCanvasRestore(const AutoCanvasRestore&) = delete;
  AutoCanvasRestore& operator=(const AutoCanvasRestore&) = delete;

 private:
  Canvas* canvas_;
  int saveCount_;
};

}  // namespace torvi::sk
