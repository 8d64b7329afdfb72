#pragma once
// The GDI graphics state of one EMF or WMF playback. The players write its plain fields
// as records arrive (colours, modes, alignment, current position) and call its
// operations for object selection, clipping and saving; the drawing targets read it
// for pens, brushes, fonts, fill rules and transforms.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "fonts/metrics/sized_font.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/pen.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/gdi/gdi_object_table.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/playback/clip_state.h"
#include "metafile/playback/page_transform.h"
#include "metafile/playback/path_bracket.h"
#include "metafile/playback/playback_source.h"

namespace torvi::metafile {

// The plain settings of a device context that SAVEDC saves and RESTOREDC brings back,
// written once for both: the context holds them, a saved state copies them. The
// selected objects and caches are shared references, not copies.
struct DeviceContextSettings {
  static constexpr std::int32_t kOpaque = 2;
  static constexpr std::int32_t kRop2CopyPen = 13;
  static constexpr std::int32_t kAlternate = 1;

  imaging::ColorRef BackgroundColor;
  imaging::ColorRef TextColor;
  std::shared_ptr<BrushObject> SelectedBrush;
  std::shared_ptr<PenObject> SelectedPen;
  std::shared_ptr<FontObject> SelectedFont;
  std::shared_ptr<imaging::Pen> PenCache;
  bool PenCacheValid = false;  // PenCache is what the selected pen makes (maybe null)
  std::optional<MetafileSizedFont> FontCache;
  std::int32_t BackgroundMode = kOpaque;
  std::int32_t Rop2 = kRop2CopyPen;
  std::int32_t CharacterExtra = 0;
  std::int32_t PolyFillMode = kAlternate;
  std::int32_t TextAlign = 0;
  PointF CurrentPosition{};
};

// One saved state (SAVEDC): the settings, with the regions, page values and path
// copied. The arc direction is not part of it.
struct DeviceContextState {
  ClipSnapshot clip;
  PageTransformState pageTransform;
  PathBracketSnapshot PathBracket;
  DeviceContextSettings settings;

  void Dispose() { clip.Dispose(); }
};

class DeviceContext : public DeviceContextSettings, public BrushSurroundings {
 public:
  static constexpr std::int32_t kTransparent = 1;
  static constexpr std::int32_t kRop2NoOperation = 11;
  static constexpr std::int32_t kWinding = 2;
  static constexpr std::int32_t kCounterClockwise = 1;
  static constexpr std::int32_t kClockwise = 2;

  // The table, image and font source must outlive the context.
  DeviceContext(GdiObjectTable& objectTable, const PlaybackSource& image, bool emfSemantics,
                std::shared_ptr<FontResolver> fontSource);

  void ResetDefaults();

  // Selects the object at the index; a missing index or an empty slot selects nothing.
  // InvalidCastException for an object of the wrong class for its kind,
  // InvalidOperationException for a kind that cannot be selected.
  void SelectObject(std::int32_t index);
  // The brush the brush object at the index makes now; InvalidOperationException for a
  // missing object, InvalidCastException for another kind.
  std::shared_ptr<imaging::Brush> BrushOfObject(std::int32_t index) const;
  // The brush of the selected brush object.
  std::shared_ptr<imaging::Brush> GetBrush() const { return SelectedBrush->CreateBrush(*this); }

  // The pen to stroke with, or null (null pen, or ROP2 no-operation).
  std::shared_ptr<imaging::Pen> GetPen();
  // The selected font at its size, made on first use.
  const MetafileSizedFont& GetFont();
  // The background colour, with alpha 0 in transparent mode.
  imaging::ColorRef GetBackgroundColor() const override;
  bool IsBackgroundOpaque() const override { return BackgroundMode == kOpaque; }
  imaging::ColorRef GetTextColor() const override { return TextColor; }
  // The sweep rule of arcs between two points: 2 (shorter way) for WMF, else 0
  // (clockwise) or 1 (counterclockwise) by the arc direction.
  std::int32_t ArcSweepMode() const;
  // The fill rule of the polygon fill mode; InvalidOperationException for other modes.
  static std::int32_t FillRuleOfMode(std::int32_t PolyFillMode);

  // Clip changes; rectangles and offsets are logical.
  void IntersectClipRect(RectangleF rect);
  void ExcludeClipRect(RectangleF rect);
  void OffsetClip(PointF offset);
  // The path is in device coordinates already.
  void SelectClipRegion(imaging::VectorPath& devicePath, std::int32_t mode);

  std::unique_ptr<DeviceContextState> Save() const;
  void Restore(const DeviceContextState& state);

  // Device space to the pixels of the picture: the inverse page transform after a
  // scaling by the image's resolution over 96 dpi. InvalidOperationException when the
  // page transform is singular.
  std::unique_ptr<imaging::Matrix2D> DeviceToPixelTransform() const override;
  std::int32_t SignX() const;
  std::int32_t SignY() const;

  // Text output. The metrics of the selected font at its size: ascent (up) and descent
  // (down) of the line metrics, and their sum as the height.
  struct TextMetrics {
    float ascent = 0;
    float descent = 0;
    float height = 0;
  };
  TextMetrics GetTextMetrics();
  // (width, height): the advances of the text at the font size without kerning, plus the
  // character extra once per code point; the font height.
  SizeF MeasureText(std::u16string_view text);
  // Where the text alignment puts the block's origin relative to the reference point.
  PointF TextAlignOffset(SizeF block);
  // Text space (origin on the baseline at the block's left end) to device space: the
  // alignment offset, the reference point, the page transform, then (in compatible
  // mode) the page's flip undone and the escapement, about the reference point on the
  // device. The scales are the record's; they do not change the placement.
  std::unique_ptr<imaging::Matrix2D> TextTransform(PointF reference, SizeF block, std::int32_t graphicsMode,
                                                   float xScale, float yScale);
  // Glyph space of one run to text space: the font's width stretch, the compatible-mode
  // scaling, then the run position.
  std::unique_ptr<imaging::Matrix2D> GlyphTransform(PointF runPosition, std::int32_t graphicsMode, float xScale,
                                                    float yScale);
  // Appends a scaling by the signs of the page transform's axes: in compatible mode GDI
  // draws text upright and left to right whatever the mapping mode, so a page whose y
  // axis points up (the metric and English modes, an anisotropic window with a negative
  // extent) or whose x axis points left must not turn the glyphs over.
  void UndoPageFlip(imaging::Matrix2D& matrix) const;
  // A new font-layer font over the selected font's program for one text run; null when
  // the font has no program to draw with.
  std::unique_ptr<fonts::SizedFont> CreateRunFont();

  void ClearPenCache() {
    PenCache.reset();
    PenCacheValid = false;
  }
  void ClearFontCache() { FontCache.reset(); }
  void Dispose() { ClipState.Dispose(); }

  GdiObjectTable& ObjectTable() const { return *objectTable_; }
  const PlaybackSource& Image() const { return *image_; }
  const std::shared_ptr<FontResolver>& FontSource() const { return fontSource_; }
  bool EmfSemantics() const { return emfSemantics_; }
  PageTransform& GetPageTransform() const { return *pageTransform_; }

  metafile::ClipState ClipState;
  metafile::PathBracket PathBracket;
  std::int32_t ArcDirection = kCounterClockwise;

 private:
  std::shared_ptr<GdiObject> Lookup(std::int32_t index) const;
  std::unique_ptr<imaging::Region> DeviceRegionOf(RectangleF rect) const;

  GdiObjectTable* objectTable_;
  const PlaybackSource* image_;
  std::shared_ptr<FontResolver> fontSource_;
  bool emfSemantics_;
  std::unique_ptr<PageTransform> pageTransform_;
};

}  // namespace torvi::metafile
