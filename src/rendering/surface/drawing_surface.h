#pragma once
// Draws a drawing-element tree onto a canvas of the 2D layer: groups become matrix
// and clip state, paths are filled then stroked, images are drawn as bitmap-shaded
// rectangles and text runs as glyph outlines of their typeface.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fonts/program/font_program.h"
#include "foundation/object.h"
#include "imaging/image/metafile_services.h"
#include "imaging/image/render_budget.h"
#include "platform/skia/sk_canvas.h"
#include "platform/skia/sk_typeface.h"
#include "rendering/elements/drawing_element.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/picture/picture_cache.h"
#include "rendering/surface/bitmap_canvas.h"
#include "rendering/text/typeface_cache.h"

namespace torvi::rendering {

// What the surface needs to find a run's typeface, beyond the metrics of TextRunFont.
// A run's font that implements it is drawn with its own face; others with the layer's
// default typeface.
class TextRunFace {
 public:
  virtual ~TextRunFace() = default;
  // The face's full name ("DejaVu Sans Bold") and family name.
  virtual std::string FullName() const = 0;
  virtual std::string FamilyName() const = 0;
  // The face's own style bits (1 bold, 2 italic) and whether its weight counts as bold.
  virtual std::int32_t FaceStyle() const = 0;
  virtual bool IsBoldWeight() const { return false; }
  // The font file, when the face has one; it is loaded when family and style miss.
  virtual std::string SourcePath() const { return {}; }
  // A unique key for the face.
  virtual std::string FullKey() const { return FullName(); }
  // Symbol fonts without CFF outlines draw their glyph outlines one by one, read from
  // the font program the face names.
  virtual bool IsSymbolFont() const { return false; }
  virtual fonts::FontProgramPtr Program() const { return nullptr; }
};

class BrushPaint;
class GlyphOutlineRenderer;

class DrawingSurface : public imaging::ElementVisitor {
 public:
  explicit DrawingSurface(std::shared_ptr<Object> owner = nullptr, imaging::RenderSettings settings = {});
  ~DrawingSurface() override;

  // Element and canvas are required (ArgumentNullException).
  void RenderTo(imaging::DrawingElement* element, BitmapCanvas* canvas);
  // No element or canvas: NullReferenceException. The canvas's matrix and save depth
  // are as before afterwards, also when drawing throws.
  void Render(imaging::DrawingElement* element, sk::Canvas* canvas);
  // Draws the tree of the given size fitted into the box; returns the smaller of the
  // final matrix's x and y scales.
  float RenderFitted(imaging::DrawingElement* element, SizeF size, sk::Canvas* canvas, float x, float y, float width,
                     float height);

  void BeginGroup(imaging::GroupElement& group) override;
  void EndGroup(imaging::GroupElement& group) override;
  void VisitText(imaging::TextRunElement& run) override;
  void VisitPath(imaging::PathElement& element) override;
  void VisitImage(imaging::ImageElement& element) override;

  // What a push actually did, so that the matching pop undoes exactly that.
  struct Pushed {
    bool transform = false;
    bool clip = false;
  };
  Pushed PushState(const imaging::Matrix2D* transform, bool hasTransform, const imaging::VectorPath* clip,
                   bool hasClip);
  void PopState(Pushed pushed);

  bool imageFallback = true;
  // The symbol-font outline cache; null until a symbol-font run is drawn.
  const GlyphOutlineRenderer* GlyphOutlines() const { return glyphOutlines_.get(); }
  std::size_t MatrixDepth() const { return matrices_.size(); }
  // How often the platform was asked for a face holding a character a run's face lacks.
  std::int32_t FallbackLookups() const { return fallbackLookups_; }
  const std::shared_ptr<Object>& Owner() const { return owner_; }

 private:
  // The paint of the brush; a texture brush's is kept for the surface's life.
  BrushPaint* PaintOf(const std::shared_ptr<imaging::Brush>& brush);
  void DrawImageElement(imaging::ImageElement& element);
  void DrawBitmapInRect(std::shared_ptr<const sk::Bitmap> pixels, const sk::Rect& rect);
  sk::Font FontFor(imaging::TextRunElement& run);
  void DrawTextRun(sk::Font& font, const sk::Paint& paint, imaging::TextRunElement& run);
  void DrawTextNative(const sk::Font& font, const sk::Paint& paint, std::u16string_view text, float x, float y);
  // A run whose code points stand at positions of their own.
  void DrawPlacedText(const sk::Font& font, const sk::Paint& paint, imaging::TextRunElement& run,
                      std::u16string_view text);
  // The platform's face for a character the family lacks, or null. Found once per family
  // and Unicode block and kept, so text of many characters a face lacks costs a few
  // lookups rather than one (and a font file loaded) per run; a kept face that lacks a
  // character of its block is looked past only a few times.
  std::shared_ptr<sk::Typeface> FallbackFace(const std::string& family, char32_t c);

  // The drawing of a tree spends from the budget of the render that played it, when
  // there is one, and has its own otherwise.
  imaging::RenderBudget::Scope budget_;
  std::map<const imaging::Brush*, std::pair<std::shared_ptr<imaging::Brush>, std::unique_ptr<BrushPaint>>>
      texturePaints_;
  std::unique_ptr<BrushPaint> oneOffPaint_;
  // The pixels of pictures whose bytes are a metafile, by their bytes.
  struct KeptPicture {
    imaging::ByteArrayRef bytes;
    std::shared_ptr<const sk::Bitmap> pixels;
    bool failed = false;
  };
  std::map<const std::vector<std::uint8_t>*, KeptPicture> pictureBitmaps_;
  std::shared_ptr<Object> owner_;
  imaging::RenderSettings settings_;
  std::unique_ptr<imaging::PictureCache> pictures_;
  CanvasSettings* canvasSettings_ = nullptr;
  sk::Canvas* canvas_ = nullptr;
  std::vector<sk::Matrix> matrices_;
  std::vector<Pushed> groupStates_;
  std::unique_ptr<TypefaceCache> typefaces_;
  struct Fallback {
    std::shared_ptr<sk::Typeface> face;
    std::int32_t lookups = 0;
  };
  std::map<std::pair<std::string, std::int32_t>, Fallback> fallbacks_;
  std::int32_t fallbackLookups_ = 0;
  std::unique_ptr<GlyphOutlineRenderer> glyphOutlines_;
  sk::IRect clipBounds_;
};

}  // namespace torvi::rendering
