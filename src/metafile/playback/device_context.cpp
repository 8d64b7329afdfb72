/*
 * Holds the GDI state of a playback and turns it on request into pens, brushes, device regions and
 * text transforms. Logical rectangles and offsets pass through the page transform before they
 * reach the clip, which is therefore kept in device space. The pen and the sized font are made on
 * first use and stay cached until a selection, a reset or a restore replaces them. Measuring,
 * alignment, glyph scaling and run fonts all go through GetFont, so they agree on one size and one
 * font program.
 */
#include "metafile/playback/device_context.h"

#include <cmath>
#include <string>

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "imaging/drawing/region.h"
#include "metafile/gdi/gdi_codes.h"
#include "metafile/gdi/sk_path_figure_writer.h"

namespace torvi::metafile {

using imaging::ArgbColor;
using imaging::Matrix2D;
using imaging::Region;

namespace {
// The arguments run row by row: M21, the share of y in the new x, comes second and M12 fourth.
// Swapping them would turn rotations the other way.
sk::Matrix ToSkMatrix(const Matrix2D& m) {
  return sk::Matrix::MakeAll(m.M11(), m.M21(), m.Dx(), m.M12(), m.M22(), m.Dy());
}

// Zero and NaN give 0, since neither comparison holds. A scaling needs ScaleSign instead: a factor
// of 0 would flatten the text.
std::int32_t SignOf(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
// -1 for an axis the page turns over, else 1 (a zero term, as in a quarter turn, too).
float ScaleSign(float v) { return v < 0 ? -1.0f : 1.0f; }

// Design units to the font size; 0 for a font without units per em.
float DesignScale(const MetafileSizedFont& font) {
  const std::int32_t unitsPerEm = font.program ? font.program->unitsPerEm : 0;
  return unitsPerEm > 0 ? font.emSize / static_cast<float>(unitsPerEm) : 0.0f;
}

RectangleF FrameOf(const PlaybackSource& image) {
  const Rectangle& b = image.Bounds();
  return {static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.width), static_cast<float>(b.height)};
}
}  // namespace

DeviceContext::DeviceContext(GdiObjectTable& objectTable, const PlaybackSource& image, bool emfSemantics,
                             std::shared_ptr<FontResolver> fontSource)
    : ClipState(FrameOf(image)),
      objectTable_(&objectTable),
      image_(&image),
      fontSource_(std::move(fontSource)),
      emfSemantics_(emfSemantics),
      pageTransform_(image.CreatePageTransform()) {
  // The bracket is given a plain pointer to a transform this context owns, so that object has to
  // stay the same one for the life of the context.
  PathBracket.SetPageTransform(pageTransform_.get());
  ResetDefaults();
}

// Touches settings only: the clip, page transform, path bracket, arc direction and current
// position keep their values.
void DeviceContext::ResetDefaults() {
  BackgroundMode = kOpaque;
  BackgroundColor = ArgbColor::White();
  TextColor = ArgbColor::Black();
  TextAlign = 0;
  CharacterExtra = 0;
  PolyFillMode = kAlternate;
  Rop2 = kRop2CopyPen;
  SelectedBrush = std::make_shared<SolidBrushObject>(ArgbColor::White());
  SelectedPen = std::make_shared<PenObject>();
  SelectedPen->cosmetic = true;  // BLACK_PEN
  SelectedFont = std::make_shared<FontObject>(fontSource_);
  // What the default pen makes: a hairline, solid black, round caps and join.
  PenCache = SelectedPen->CreatePen(ArgbColor::White());
  PenCacheValid = true;
  // The cached font belongs to the previous SelectedFont; the next GetFont makes one from the new
  // default.
  FontCache.reset();
}

std::shared_ptr<GdiObject> DeviceContext::Lookup(std::int32_t index) const { return objectTable_->Get(index); }

void DeviceContext::SelectObject(std::int32_t index) {
  const std::shared_ptr<GdiObject> object = Lookup(index);
  if (!object) return;
  switch (object->Kind()) {
    case kGdiBrush: {
      auto brush = std::dynamic_pointer_cast<BrushObject>(object);
      // The check comes before the assignment, so a throw leaves the old selection and its cache
      // in place.
      if (!brush) throw InvalidCastException("The object is not a brush.");
      SelectedBrush = std::move(brush);
      break;
    }
    case kGdiPen: {
      auto pen = std::dynamic_pointer_cast<PenObject>(object);
      if (!pen) throw InvalidCastException("The object is not a pen.");
      SelectedPen = std::move(pen);
      // Without this GetPen would go on returning the pen of the previous selection.
      ClearPenCache();
      break;
    }
    case kGdiFont: {
      auto font = std::dynamic_pointer_cast<FontObject>(object);
      if (!font) throw InvalidCastException("The object is not a font.");
      SelectedFont = std::move(font);
      ClearFontCache();
      break;
    }
    // These kinds are accepted without effect, so a record that selects one does not stop the
    // playback.
    case kGdiRegion:
    case kGdiPalette:
    case kGdiPlaceholder: break;
    default: throw InvalidOperationException("The object can't be selected into a device context.");
  }
}

std::shared_ptr<imaging::Brush> DeviceContext::BrushOfObject(std::int32_t index) const {
  const std::shared_ptr<GdiObject> object = Lookup(index);
  if (!object) throw InvalidOperationException("No brush object at index " + std::to_string(index) + ".");
  auto brush = std::dynamic_pointer_cast<BrushObject>(object);
  if (!brush) throw InvalidCastException("The object is not a brush.");
  // Made anew on each call, because the brush may depend on the colours and transform this context
  // supplies as its surroundings, and those change between records.
  return brush->CreateBrush(*this);
}

// The raster operation is tested before the cache, so a no-operation spell hides the cached pen
// without discarding it. The pen is made with the background colour of that moment; a later change
// of BackgroundColor or BackgroundMode reaches it only after ClearPenCache.
std::shared_ptr<imaging::Pen> DeviceContext::GetPen() {
  if (Rop2 == kRop2NoOperation) return nullptr;
  if (!PenCacheValid) {
    PenCache = SelectedPen->CreatePen(GetBackgroundColor());
    PenCacheValid = true;
  }
  return PenCache;
}

// The reference points into FontCache, so don't hold it across a font selection, a reset or a
// restore.
const MetafileSizedFont& DeviceContext::GetFont() {
  if (!FontCache) FontCache = SelectedFont->CreateSizedFont();
  return *FontCache;
}

imaging::ColorRef DeviceContext::GetBackgroundColor() const {
  // Clears only the alpha byte: 0xFF336699 becomes 0x00336699, and the colour itself stays
  // readable.
  if (BackgroundMode == kTransparent) return ArgbColor::Make(BackgroundColor->Value() & 0x00FFFFFFu);
  return BackgroundColor;
}

std::int32_t DeviceContext::ArcSweepMode() const {
  if (!emfSemantics_) return 2;
  return ArcDirection == kClockwise ? 0 : 1;
}

std::int32_t DeviceContext::FillRuleOfMode(std::int32_t mode) {
  if (mode == kAlternate) return 0;
  if (mode == kWinding) return 1;
  throw InvalidOperationException("Unknown polygon fill mode " + std::to_string(mode) + ".");
}

std::unique_ptr<Region> DeviceContext::DeviceRegionOf(RectangleF rect) const {
  // A RectangleF cannot hold a turned or sheared rectangle, so the region is made first and then
  // transformed.
  auto region = std::make_unique<Region>(rect);
  region->Transform(ToSkMatrix(*pageTransform_->GetTransform()));
  return region;
}

void DeviceContext::IntersectClipRect(RectangleF rect) {
  ClipState.CombineRegion(*DeviceRegionOf(rect), ClipState::kRgnAnd);
}

void DeviceContext::ExcludeClipRect(RectangleF rect) {
  ClipState.CombineRegion(*DeviceRegionOf(rect), ClipState::kRgnDiff);
}

void DeviceContext::OffsetClip(PointF offset) {
  // An offset is a distance: the linear part of the page transform maps it, the
  // translation (origins) does not.
  const auto transform = pageTransform_->GetTransform();
  const PointF moved = transform->TransformPoint(offset);
  const PointF origin = transform->TransformPoint({0, 0});
  // With a page scale of 2 and an origin at 100, an offset of 10 maps to 120 and the zero point to
  // 100, so the clip moves by 20.
  ClipState.Offset(moved.x - origin.x, moved.y - origin.y);
}

void DeviceContext::SelectClipRegion(imaging::VectorPath& devicePath, std::int32_t mode) {
  const Region region(SkPathFigureWriter::ToSkPath(devicePath));
  ClipState.CombineRegion(region, mode);
}

std::unique_ptr<DeviceContextState> DeviceContext::Save() const {
  auto state = std::make_unique<DeviceContextState>();
  state->clip = ClipState.Snapshot();
  state->pageTransform = pageTransform_->Snapshot();
  state->PathBracket = PathBracket.Clone();
  // The cast copies just the settings base. Selected objects are shared with the saved state, so
  // changing one in place would show in both.
  state->settings = static_cast<const DeviceContextSettings&>(*this);
  return state;
}

void DeviceContext::Restore(const DeviceContextState& state) {
  ClipState.Restore(state.clip);
  // Values are copied into the existing transform rather than replacing it, because the path
  // bracket and any listeners refer to that object.
  pageTransform_->CopyFrom(state.pageTransform);
  PathBracket.CopyFrom(state.PathBracket);
  // The pen and font caches come back together with the selections they were made from, so neither
  // needs clearing.
  static_cast<DeviceContextSettings&>(*this) = state.settings;
}

std::unique_ptr<Matrix2D> DeviceContext::DeviceToPixelTransform() const {
  auto inverse = pageTransform_->GetTransform()->Invert();
  // Prepending scales the device side, before the inverse. At 192 dpi the factor is 2: with an
  // inverse that halves and adds 5, device 10 becomes 20, then 15; appending would give 20.
  inverse->Scale(image_->DpiX() / 96.0f, image_->DpiY() / 96.0f, Matrix2D::kPrepend);
  return inverse;
}

// Reads the diagonal term alone, so a page turned by a quarter gives 0 on both axes.
std::int32_t DeviceContext::SignX() const { return SignOf(pageTransform_->GetTransform()->M11()); }
std::int32_t DeviceContext::SignY() const { return SignOf(pageTransform_->GetTransform()->M22()); }

// Descent counts as positive below the baseline, which is why TextAlignOffset negates it. A font
// without a program entry gives zeros throughout.
DeviceContext::TextMetrics DeviceContext::GetTextMetrics() {
  const MetafileSizedFont& font = GetFont();
  if (font.program && font.program->program) {
    const fonts::SizedFont sized(font.emSize, font.styleFlags, font.program->program, false, false, false);
    const fonts::FontLineMetrics& metrics = sized.GetNativeFont();
    return {metrics.Ascent(), metrics.Descent(), metrics.Height()};
  }
  // Design metrics only (a resolver without font programs).
  const float k = DesignScale(font);
  // For example, an ascent of 1800 at 2000 units per em and size 20 gives k = 0.01 and an ascent
  // of 18.
  const float ascent = font.program ? static_cast<float>(font.program->ascent) * k : 0.0f;
  const float descent = font.program ? static_cast<float>(font.program->descent) * k : 0.0f;
  return {ascent, descent, ascent + descent};
}

SizeF DeviceContext::MeasureText(std::u16string_view text) {
  const MetafileSizedFont& font = GetFont();
  // Code points, not UTF-16 units: a surrogate pair is one character and takes the character extra
  // once.
  const std::int32_t count = CodePoints::Count(text);
  float width;
  if (font.program && font.program->program) {
    width = font.program->program->MeasureText(text, font.emSize, false, 0, false);
  } else {
    // Without a font program there are no advances to add up, so the average character width
    // stands in for each code point.
    const float average = font.program ? static_cast<float>(font.program->averageCharWidth) * DesignScale(font) : 0.0f;
    width = average * static_cast<float>(count);
  }
  // The last character gets the extra too: three characters 30 wide with an extra of 2 measure 36.
  // A negative extra narrows the text.
  width += static_cast<float>(CharacterExtra) * static_cast<float>(count);
  return {width, GetTextMetrics().height};
}

// The result is in text space, where y grows downwards and the origin lies on the baseline. For a
// block 80 wide, right alignment gives x = -80 and centre gives -40; an ascent of 15 with top
// alignment puts the baseline 15 below the reference point. Other values leave their axis at 0:
// left edge, baseline.
PointF DeviceContext::TextAlignOffset(SizeF block) {
  PointF offset{};
  switch (TextAlign & kTaHorizontalMask) {
    case kTaRight: offset.x = -block.width; break;
    case kTaCenter: offset.x = -block.width * 0.5f; break;
    default: break;
  }
  switch (TextAlign & kTaVerticalMask) {
    case kTaTop: offset.y = GetTextMetrics().ascent; break;
    case kTaBottom: offset.y = -GetTextMetrics().descent; break;
    default: break;
  }
  return offset;
}

std::unique_ptr<Matrix2D> DeviceContext::TextTransform(PointF reference, SizeF block, std::int32_t graphicsMode,
                                                       float /*xScale*/, float /*yScale*/) {
  const PointF offset = TextAlignOffset(block);
  const auto page = pageTransform_->GetTransform();
  auto m = std::make_unique<Matrix2D>();
  m->Translate(offset.x, offset.y, Matrix2D::kAppend);
  m->Translate(reference.x, reference.y, Matrix2D::kAppend);
  m->Multiply(*page, Matrix2D::kAppend);
  // The reference point on the device. Moving it to the origin makes the flip and the turn pivot
  // on it; otherwise they would swing the text away from its place.
  const PointF f = page->TransformPoint(reference);
  m->Translate(-f.x, -f.y, Matrix2D::kAppend);
  // The flip is undone before the escapement turns the text, so that the turn is
  // counterclockwise on the device as well.
  if (graphicsMode == 1) UndoPageFlip(*m);
  // Escapement is in tenths of a degree: 900 becomes a turn of -90.
  m->Rotate(-static_cast<double>(SelectedFont->escapement) / 10.0, Matrix2D::kAppend);
  m->Translate(f.x, f.y, Matrix2D::kAppend);
  return m;
}

std::unique_ptr<Matrix2D> DeviceContext::GlyphTransform(PointF runPosition, std::int32_t graphicsMode, float xScale,
                                                        float yScale) {
  auto m = std::make_unique<Matrix2D>();
  // Stretches x alone, and before the run position is added, so the position is not stretched with
  // the glyphs.
  m->Scale(SelectedFont->WidthScale(GetFont()), 1.0f, Matrix2D::kAppend);
  // Only the proportion of the scales counts: their signs do not turn the glyphs, which
  // stand upright in compatible mode whatever a producer wrote there.
  if (graphicsMode == 1) m->Scale(std::fabs(yScale / xScale), 1.0f, Matrix2D::kAppend);
  m->Translate(runPosition.x, runPosition.y, Matrix2D::kAppend);
  return m;
}

// The caller must first have moved the pivot to the origin, as TextTransform does, or the position
// would be mirrored too. A page with M22 = -1 gets another factor of -1, which makes y run
// downwards again.
void DeviceContext::UndoPageFlip(Matrix2D& matrix) const {
  const auto page = pageTransform_->GetTransform();
  matrix.Scale(ScaleSign(page->M11()), ScaleSign(page->M22()), Matrix2D::kAppend);
}

std::unique_ptr<fonts::SizedFont> DeviceContext::CreateRunFont() {
  const MetafileSizedFont& font = GetFont();
  if (!font.program || !font.program->program) return nullptr;
  // Built with the same arguments as in GetTextMetrics, so the drawn run matches the metrics it
  // was aligned by.
  return std::make_unique<fonts::SizedFont>(font.emSize, font.styleFlags, font.program->program, false, false, false);
}

}  // namespace torvi::metafile
