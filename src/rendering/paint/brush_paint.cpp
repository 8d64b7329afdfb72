/*
 * Converts a brush of the drawing model into a ready paint, with the work done in the
 * constructors. The factory switches on the brush's kind, casts it to the matching class and
 * builds that kind's paint. The base constructor first sets up an anti-aliased fill; the derived
 * one then sets a plain colour or builds a shader, recording any bitmap behind it. Gradients
 * reduce to a list of stops or to a rendered tile. When no bitmap or shader can be made,
 * construction throws instead of giving a paint without a shader.
 */
#include "rendering/paint/brush_paint.h"

#include "foundation/errors.h"
#include "imaging/drawing/path_bounds.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/hatch_pattern_cache.h"
#include "imaging/image/image_formats.h"
#include "platform/skia/sk_codec.h"
#include "platform/skia/sk_encoder.h"
#include "platform/skia/sk_stream.h"
#include "rendering/paint/path_gradient.h"
#include "rendering/paint/sk_conversions.h"

namespace torvi::rendering {

namespace {

// Casting the pointer gives null on a mismatch, which becomes the library's own exception in place
// of std::bad_cast.
template <typename T>
const T& As(const imaging::Brush& brush) {
  const T* typed = dynamic_cast<const T*>(&brush);
  if (typed == nullptr) throw InvalidCastException("Specified cast is not valid.");
  return *typed;
}

std::shared_ptr<const sk::Bitmap> Decode(std::span<const std::uint8_t> bytes) { return sk::DecodeBitmap(bytes); }

// Hatch and texture tiles are patterns of whole pixels: filtering would turn their
// one-pixel lines into half-contrast smears.
constexpr sk::SamplingOptions kPatternSampling{sk::FilterMode::kNearest, sk::MipmapMode::kNone};

// A brush without a transform gets the identity.
sk::Matrix TransformOf(const imaging::TransformedBrush& brush) {
  const imaging::Matrix2D* m = brush.PeekTransform();
  return m ? ToSkMatrix(*m) : sk::Matrix();
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const sk::Bitmap& bitmap) {
  sk::DynamicMemoryWStream stream;
  if (!sk::EncodeBitmap(bitmap, stream, sk::EncodedFormat::kPng, 100)) return {};
  return stream.DetachAsData();
}

void WrapModeTileModes(std::int32_t wrapMode, sk::TileMode& tileX, sk::TileMode& tileY) {
  // Each branch, the default included, assigns both modes; callers pass uninitialised variables
  // and rely on this.
  switch (wrapMode) {
    case imaging::kWrapTile: tileX = tileY = sk::TileMode::kRepeat; break;
    case imaging::kWrapTileFlipX:
      tileX = sk::TileMode::kMirror;
      tileY = sk::TileMode::kRepeat;
      break;
    case imaging::kWrapTileFlipY:
      tileX = sk::TileMode::kRepeat;
      tileY = sk::TileMode::kMirror;
      break;
    case imaging::kWrapTileFlipXY: tileX = tileY = sk::TileMode::kMirror; break;
    default: tileX = tileY = sk::TileMode::kClamp; break;
  }
}

BrushPaint::BrushPaint() {
  paint_.SetAntiAlias(true);
  paint_.SetStyle(sk::PaintStyle::kFill);
}

void BrushPaint::Dispose() {
  shader_.reset();
  bitmap_.reset();
  // Replacing the paint also releases its reference to the shader. The anti-aliasing and fill
  // style from the constructor are not set again here.
  paint_ = sk::Paint();
}

void BrushPaint::SetShader(std::shared_ptr<sk::Shader> shader) {
  if (!shader) throw ArgumentNullException("Value cannot be null.", "shader");
  // Copied before the move below, which would otherwise leave nothing to store.
  shader_ = shader;
  paint_.SetShader(std::move(shader));
}

SolidBrushPaint::SolidBrushPaint(const imaging::SolidBrush& brush) {
  // A brush with no colour paints black, whereas the gradients below read a missing colour as 0,
  // transparent black.
  GetPaint().SetColor(brush.GetColor() ? brush.GetColor()->Value() : sk::kColorBlack);
}

SolidBrushPaint::SolidBrushPaint(sk::Color color) { GetPaint().SetColor(color); }

HatchBrushPaint::HatchBrushPaint(const imaging::HatchBrush& brush) {
  const auto png = imaging::HatchPatternCache::Get(brush);
  auto bitmap = png ? Decode(*png) : nullptr;
  SetBitmap(bitmap);
  // One pattern pixel covers 0.75 units, so a tile 8 pixels wide, for example, repeats every 6
  // units.
  const sk::Matrix local = sk::Matrix::Scale(0.75f, 0.75f);
  SetShader(bitmap
                ? sk::Shader::MakeBitmap(bitmap, sk::TileMode::kRepeat, sk::TileMode::kRepeat, kPatternSampling, &local)
                : nullptr);
}

// The image makes a round trip through PNG: its pixels are encoded into png_, which PngBytes
// exposes, and the shader's bitmap is decoded from those bytes. A missing image, missing pixels or
// a failed encoding leaves png_ empty, so the shader is null and SetShader throws.
TextureBrushPaint::TextureBrushPaint(const imaging::TextureBrush& brush) {
  {
    auto image = imaging::Bitmap::FromTextureBrush(brush);
    if (image && image->Pixels()) png_ = EncodePng(*image->Pixels());
  }
  auto bitmap = png_.empty() ? nullptr : Decode(png_);
  SetBitmap(bitmap);
  sk::TileMode tileX;
  sk::TileMode tileY;
  WrapModeTileModes(brush.GetWrapMode(), tileX, tileY);
  const sk::Matrix local = TransformOf(brush);
  SetShader(bitmap ? sk::Shader::MakeBitmap(bitmap, tileX, tileY, kPatternSampling, &local) : nullptr);
}

LinearGradientPaint::LinearGradientPaint(const imaging::GradientBrush& brush) {
  rect_ = brush.Rect();
  start_ = sk::Point{rect_.x, rect_.height / 2};
  end_ = sk::Point{rect_.x + rect_.width, rect_.height / 2};
  // Both points share one y, so this catches a width of zero, or one too small to change x in
  // float arithmetic.
  if (start_ == end_) throw ArgumentException("The gradient line has no length.", "brush");

  const sk::Color startColor = brush.GetStartColor() ? brush.GetStartColor()->Value() : 0;
  const sk::Color endColor = brush.GetEndColor() ? brush.GetEndColor()->Value() : 0;
  // Non-empty interpolation colours win over blend positions, and the plain start and end colours
  // are used when neither is present.
  if (brush.interpolationColors && !brush.interpolationColors->empty()) {
    for (const auto& stop : *brush.interpolationColors) {
      positions_.push_back(stop.position);
      colors_.push_back(stop.color);
    }
  } else if (brush.blendPositions) {
    positions_ = *brush.blendPositions;
    const imaging::FloatList defaults{0, 1};
    const imaging::FloatList& factors = brush.blendFactors ? *brush.blendFactors : defaults;
    for (std::size_t i = 0; i < positions_.size(); ++i) {
      // Each position needs a factor, while surplus factors are ignored. With the default pair 0
      // and 1, a third position throws.
      if (i >= factors.size()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
      const float f = factors[i];
      auto mix = [f](unsigned a, unsigned b) {
        // The factor is the end colour's share: 0.25 between 100 and 200 gives 50 + 75 = 125.
        // Fractions are cut off, and the negated test below also sends NaN to 0, because
        // converting it to unsigned would be undefined.
        const float v = f * static_cast<float>(b) + (1 - f) * static_cast<float>(a);
        if (!(v > 0)) return 0u;
        if (v >= 255) return 255u;
        return static_cast<unsigned>(v);
      };
      colors_.push_back(sk::ColorSetArgb(255, mix(sk::ColorGetR(startColor), sk::ColorGetR(endColor)),
                                         mix(sk::ColorGetG(startColor), sk::ColorGetG(endColor)),
                                         mix(sk::ColorGetB(startColor), sk::ColorGetB(endColor))));
    }
    if (positions_.empty()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  } else {
    positions_ = {0.0f, 1.0f};
    colors_ = {startColor, endColor};
  }
  if (positions_.empty()) throw ArgumentException("The gradient has no stop positions.", "brush");
  // The stops are padded to span 0 to 1 by repeating the end colours, and both lists grow together
  // to stay parallel. Positions 0.2 and 0.8 with colours A and B become 0, 0.2, 0.8, 1 with A, A,
  // B, B.
  if (positions_.front() != 0) {
    std::vector<float> positions{0.0f};
    std::vector<sk::Color> colors{colors_.front()};
    positions.insert(positions.end(), positions_.begin(), positions_.end());
    colors.insert(colors.end(), colors_.begin(), colors_.end());
    positions_ = std::move(positions);
    colors_ = std::move(colors);
  }
  if (positions_.back() != 1) {
    positions_.push_back(1.0f);
    colors_.push_back(colors_.back());
  }
  // Clamp repeats here, unlike in WrapModeTileModes; the remaining modes mirror.
  const sk::TileMode mode = (brush.GetWrapMode() == imaging::kWrapTile || brush.GetWrapMode() == imaging::kWrapClamp)
                                ? sk::TileMode::kRepeat
                                : sk::TileMode::kMirror;
  const sk::Matrix local = TransformOf(brush);
  SetShader(sk::Shader::MakeLinearGradient(start_, end_, colors_, positions_, mode, &local));
}

// The paint owns its copy of the brush, so SourceBrush does not depend on the caller's object
// staying alive.
PathGradientPaint::PathGradientPaint(const imaging::PathGradientBrush& brush)
    : brush_(std::make_unique<imaging::PathGradientBrush>(brush)) {
  const sk::Color centreColor = brush.centerColor ? brush.centerColor->Value() : 0;
  if (brush.interpolationColors) {
    const auto& stops = *brush.interpolationColors;
    const imaging::VectorPath empty;
    PathGradientRenderer renderer(PathConverter::CreateSkPath(brush.GetPath() ? *brush.GetPath() : empty));
    const bool hasSurround = brush.surroundColors && !brush.surroundColors->empty();
    // This colour fills the tile outside the path. The first stop is preferred because stop
    // positions run from the outline (0) to the centre (1).
    renderer.SetOuterColor(!stops.empty() ? stops.front().color
                           : hasSurround  ? brush.surroundColors->front()
                                          : centreColor);
    // Replaces the centre of the path's bounds chosen by the renderer's constructor. The renderer
    // rounds to whole units with ties to even, so 10.5 becomes 10.
    renderer.SetCenterPoint(brush.centerPoint);
    if (brush.centerColor) renderer.SetCenterColor(centreColor);
    if (brush.PeekTransform()) renderer.SetTransform(*brush.PeekTransform());
    renderer.SetWrapMode(brush.wrapMode);
    // Must come before SetInterpolationColors: setting the surround colours discards the stop
    // positions, which the renderer would then still try to read.
    if (hasSurround) renderer.SetSurroundColors(&*brush.surroundColors);
    std::vector<float> positions;
    std::vector<Color> colors;
    for (const auto& stop : stops) {
      positions.push_back(stop.position);
      colors.push_back(Color::FromArgb(stop.color));
    }
    renderer.SetInterpolationColors(imaging::GradientStops(&positions, &colors));
    std::shared_ptr<const sk::Bitmap> tile;
    auto shader = renderer.RenderShader(tile);
    // The tile is filled in by RenderShader, so it can only be recorded after that call.
    SetBitmap(tile);
    SetShader(std::move(shader));
    return;
  }
  if (brush.surroundColors && !brush.surroundColors->empty()) {
    // The same bounds must serve both calls below: Render maps them onto the tile, and
    // TileLocalMatrix maps the tile back onto them before applying the brush's transform.
    const RectangleF bounds = imaging::PathBounds::Compute(brush.GetPath().get(), 0, false);
    std::shared_ptr<const sk::Bitmap> tile = SurroundGradientRenderer::Render(brush, bounds);
    SetBitmap(tile);
    sk::TileMode tileX;
    sk::TileMode tileY;
    WrapModeTileModes(brush.wrapMode, tileX, tileY);
    const sk::Matrix local = TileLocalMatrix(bounds, brush.PeekTransform());
    SetShader(sk::Shader::MakeBitmap(tile, tileX, tileY, {}, &local));
    return;
  }
  // Reached only when the brush has neither interpolation colours nor a non-empty list of surround
  // colours.
  const auto bytes = imaging::ImageFormats::CopyBuiltInBytes();
  auto bitmap = Decode(bytes);
  SetBitmap(bitmap);
  SetShader(bitmap ? sk::Shader::MakeBitmap(bitmap, sk::TileMode::kMirror, sk::TileMode::kMirror) : nullptr);
}

std::unique_ptr<BrushPaint> BrushPaintFactory::GetPaint(const imaging::Brush* brush) {
  if (brush == nullptr) return nullptr;
  return CreatePaint(*brush);
}

std::unique_ptr<BrushPaint> BrushPaintFactory::CreatePaint(const imaging::Brush& brush) {
  // The kind alone selects the cast, so a new kind needs a case here as well as its paint class.
  // No paint keeps a pointer to the caller's brush.
  switch (brush.Kind()) {
    case imaging::kSolidBrush: return std::make_unique<SolidBrushPaint>(As<imaging::SolidBrush>(brush));
    case imaging::kHatchBrush: return std::make_unique<HatchBrushPaint>(As<imaging::HatchBrush>(brush));
    case imaging::kTextureBrush: return std::make_unique<TextureBrushPaint>(As<imaging::TextureBrush>(brush));
    case imaging::kLinearGradientBrush: return std::make_unique<LinearGradientPaint>(As<imaging::GradientBrush>(brush));
    case imaging::kPathGradientBrush: return std::make_unique<PathGradientPaint>(As<imaging::PathGradientBrush>(brush));
    default: throw ArgumentException("The brush kind is not one a paint can be made for.", "brush");
  }
}

}  // namespace torvi::rendering
