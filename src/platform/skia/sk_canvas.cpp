// The canvas over cairo. cairo sees only device pixels in its ARGB32 layout (BGRA,
// premultiplied, on little-endian machines); paths, paints and shaders are the
// layer's own and are turned into cairo calls at draw time.

#include "platform/skia/sk_canvas.h"

#include <cairo.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/util/c_ptr.h"
#include "foundation/values/saturate.h"
#include "platform/skia/pixel_convert.h"

namespace torvi::sk {
namespace {

// Device boxes stay well inside int, so widening one by a stroke can't overflow.
constexpr int kMaxDeviceCoordinate = 1'000'000'000;

using SurfacePtr = CPtr<cairo_surface_t, cairo_surface_destroy>;
using PatternPtr = CPtr<cairo_pattern_t, cairo_pattern_destroy>;
using ContextPtr = CPtr<cairo_t, cairo_destroy>;
using PathPtr = CPtr<cairo_path_t, cairo_path_destroy>;

bool IsUsable(const SurfacePtr& surface) {
  return surface && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}

// cairo_save on construction, cairo_restore on destruction: the state a scope changes
// comes back however the scope is left.
class SavedState {
 public:
  explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~SavedState() { cairo_restore(cr_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* cr_;
};

// cairo keeps no perspective: the affine part is used. False for a matrix that is
// singular or not finite, which cairo would take as an error for good.
bool ToCairo(const Matrix& m, cairo_matrix_t* out) {
  cairo_matrix_init(out, m[Matrix::kScaleX], m[Matrix::kSkewY], m[Matrix::kSkewX], m[Matrix::kScaleY],
                    m[Matrix::kTransX], m[Matrix::kTransY]);
  const double values[6] = {out->xx, out->yx, out->xy, out->yy, out->x0, out->y0};
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  const double det = out->xx * out->yy - out->xy * out->yx;
  return det != 0 && std::isfinite(det) && std::isfinite(1 / det);
}

bool IsFinite(const Path& path) {
  for (const Point& p : path.Points()) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  for (float w : path.ConicWeights()) {
    if (!std::isfinite(w)) return false;
  }
  return true;
}

// A conic as quads: halving a conic gives two conics whose weights approach 1, so
// after a few halvings each piece is a quad to well under a pixel.
void AppendConic(cairo_t* cr, Point p0, Point p1, Point p2, double w, int depth) {
  if (depth == 0) {
    const double c1x = p0.x + 2.0 / 3 * (p1.x - p0.x), c1y = p0.y + 2.0 / 3 * (p1.y - p0.y);
    const double c2x = p2.x + 2.0 / 3 * (p1.x - p2.x), c2y = p2.y + 2.0 / 3 * (p1.y - p2.y);
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, p2.x, p2.y);
    return;
  }
  const double s = 1 + w;
  const Point a{static_cast<float>((p0.x + w * p1.x) / s), static_cast<float>((p0.y + w * p1.y) / s)};
  const Point b{static_cast<float>((w * p1.x + p2.x) / s), static_cast<float>((w * p1.y + p2.y) / s)};
  const Point mid{static_cast<float>((p0.x + 2 * w * p1.x + p2.x) / (2 * s)),
                  static_cast<float>((p0.y + 2 * w * p1.y + p2.y) / (2 * s))};
  const double half = std::sqrt(s / 2);
  AppendConic(cr, p0, a, mid, half, depth - 1);
  AppendConic(cr, mid, b, p2, half, depth - 1);
}

void AppendPath(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  PathIterator iter(path, false);
  Point pts[4];
  for (PathVerb v = iter.Next(pts); v != PathVerb::kDone; v = iter.Next(pts)) {
    switch (v) {
      case PathVerb::kMove: cairo_move_to(cr, pts[0].x, pts[0].y); break;
      case PathVerb::kLine: cairo_line_to(cr, pts[1].x, pts[1].y); break;
      case PathVerb::kQuad:
        // Raised to a cubic: controls two thirds of the way to the quad's control.
        cairo_curve_to(cr, pts[0].x + 2.0 / 3 * (pts[1].x - pts[0].x), pts[0].y + 2.0 / 3 * (pts[1].y - pts[0].y),
                       pts[2].x + 2.0 / 3 * (pts[1].x - pts[2].x), pts[2].y + 2.0 / 3 * (pts[1].y - pts[2].y), pts[2].x,
                       pts[2].y);
        break;
      case PathVerb::kConic: AppendConic(cr, pts[0], pts[1], pts[2], iter.ConicWeight(), 4); break;
      case PathVerb::kCubic: cairo_curve_to(cr, pts[1].x, pts[1].y, pts[2].x, pts[2].y, pts[3].x, pts[3].y); break;
      case PathVerb::kClose: cairo_close_path(cr); break;
      case PathVerb::kDone: break;
    }
  }
}

cairo_fill_rule_t FillRule(PathFillType type) {
  return type == PathFillType::kEvenOdd || type == PathFillType::kInverseEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                 : CAIRO_FILL_RULE_WINDING;
}

cairo_extend_t Extend(TileMode mode) {
  switch (mode) {
    case TileMode::kClamp: return CAIRO_EXTEND_PAD;
    case TileMode::kRepeat: return CAIRO_EXTEND_REPEAT;
    case TileMode::kMirror: return CAIRO_EXTEND_REFLECT;
    case TileMode::kDecal: return CAIRO_EXTEND_NONE;
  }
  return CAIRO_EXTEND_PAD;
}

cairo_filter_t Filter(const SamplingOptions& s) {
  if (s.filter == FilterMode::kNearest) return CAIRO_FILTER_NEAREST;
  // Mipmaps are approximated by cairo's box-filtered downscaling.
  return s.mipmap == MipmapMode::kNone ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
}

std::uint32_t* PixelAt(cairo_surface_t* s, int x, int y) {
  auto* data = cairo_image_surface_get_data(s);
  return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s)) +
         x;
}

// An ARGB32 copy of part of a bitmap (premultiplied), or a surface over its own
// pixels when the bitmap already is in that layout and the whole of it is wanted.
SurfacePtr SurfaceFor(const Bitmap& bitmap, const IRect& part) {
  const bool whole = part == IRect{0, 0, bitmap.Width(), bitmap.Height()};
  if (whole && bitmap.ColorType() == ColorType::kBgra8888 && bitmap.AlphaType() != AlphaType::kUnpremul &&
      bitmap.RowBytes() <= 0x7FFFFFFF) {
    // cairo only reads a source surface; the const is kept in spirit.
    return SurfacePtr(cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(bitmap.Pixels()),
                                                          CAIRO_FORMAT_ARGB32, bitmap.Width(), bitmap.Height(),
                                                          static_cast<int>(bitmap.RowBytes())));
  }
  SurfacePtr owner(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.Width(), part.Height()));
  if (!IsUsable(owner)) return owner;
  cairo_surface_t* s = owner.get();
  cairo_surface_flush(s);
  const int bpp = bitmap.Info().BytesPerPixel();
  for (int y = 0; y < part.Height(); ++y) {
    const std::uint8_t* src = bitmap.Row(part.top + y) + static_cast<std::ptrdiff_t>(part.left) * bpp;
    std::uint32_t* out = PixelAt(s, 0, y);
    for (int x = 0; x < part.Width(); ++x, src += bpp) {
      *out++ = detail::Premultiply(detail::LoadPixel(bitmap.ColorType(), bitmap.AlphaType(), src));
    }
  }
  cairo_surface_mark_dirty(s);
  return owner;
}

// A tile holding the bitmap and its mirror images, so that repeating it gives
// mirroring on one axis and plain repeating on the other (cairo has one extend mode
// for both).
SurfacePtr MirroredTile(cairo_surface_t* source, bool mirrorX, bool mirrorY) {
  const int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
  SurfacePtr owner(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mirrorX ? 2 * w : w, mirrorY ? 2 * h : h));
  if (!IsUsable(owner)) return owner;
  cairo_surface_t* tile = owner.get();
  cairo_surface_flush(source);
  cairo_surface_flush(tile);
  for (int y = 0; y < cairo_image_surface_get_height(tile); ++y) {
    const int sy = y < h ? y : 2 * h - 1 - y;
    const std::uint32_t* src = PixelAt(source, 0, sy);
    std::uint32_t* out = PixelAt(tile, 0, y);
    for (int x = 0; x < cairo_image_surface_get_width(tile); ++x) out[x] = src[x < w ? x : 2 * w - 1 - x];
  }
  cairo_surface_mark_dirty(tile);
  return owner;
}

// One tiled coordinate on an axis of n pixels; -1 outside a decal.
int TileIndex(long long i, int n, TileMode mode) {
  switch (mode) {
    case TileMode::kClamp: return static_cast<int>(std::clamp<long long>(i, 0, n - 1));
    case TileMode::kRepeat: return static_cast<int>(((i % n) + n) % n);
    case TileMode::kMirror: {
      const long long period = 2LL * n;
      const long long k = ((i % period) + period) % period;
      return static_cast<int>(k < n ? k : period - 1 - k);
    }
    case TileMode::kDecal: return i >= 0 && i < n ? static_cast<int>(i) : -1;
  }
  return 0;
}

// Glyph coverage masks: a glyph of a face at a device size and a quarter-pixel
// position, rendered once into an A8 surface and composited wherever it is drawn.
constexpr int kGlyphBuckets = 4;
constexpr float kMaxMaskGlyphSize = 256;
constexpr std::size_t kMaxGlyphMaskBytes = std::size_t{64} << 20;
constexpr long long kMaxMaskOffset = 1 << 22;

struct GlyphMaskKey {
  std::string face;
  float sizeX = 0, sizeY = 0, scaleX = 1, skewX = 0;
  std::uint16_t glyph = 0;
  std::uint8_t bucketX = 0, bucketY = 0;
  bool embolden = false;
  friend bool operator==(const GlyphMaskKey&, const GlyphMaskKey&) = default;
};

struct GlyphMaskKeyHash {
  std::size_t operator()(const GlyphMaskKey& k) const {
    std::size_t h = std::hash<std::string>()(k.face);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(std::hash<float>()(k.sizeX));
    mix(std::hash<float>()(k.sizeY));
    mix(std::hash<float>()(k.scaleX));
    mix(std::hash<float>()(k.skewX));
    mix((static_cast<std::size_t>(k.glyph) << 17) | (static_cast<std::size_t>(k.bucketX) << 9) |
        (static_cast<std::size_t>(k.bucketY) << 1) | (k.embolden ? 1 : 0));
    return h;
  }
};

struct GlyphMask {
  SurfacePtr surface;  // A8; null for a glyph that covers nothing
  int left = 0, top = 0;
  std::size_t Bytes() const {
    return surface ? static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get())) *
                         static_cast<std::size_t>(cairo_image_surface_get_height(surface.get()))
                   : 0;
  }
};

class GlyphMaskCache {
 public:
  static GlyphMaskCache& Shared() {
    static GlyphMaskCache cache;
    return cache;
  }
  std::shared_ptr<const GlyphMask> Find(const GlyphMaskKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = masks_.find(key);
    return found == masks_.end() ? nullptr : found->second;
  }
  void Insert(GlyphMaskKey key, std::shared_ptr<const GlyphMask> mask) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Full: start again rather than grow without bound. Masks in use stay alive.
    if (bytes_ + mask->Bytes() > kMaxGlyphMaskBytes) {
      masks_.clear();
      bytes_ = 0;
    }
    bytes_ += mask->Bytes();
    masks_.emplace(std::move(key), std::move(mask));
  }

 private:
  std::mutex mutex_;
  std::unordered_map<GlyphMaskKey, std::shared_ptr<const GlyphMask>, GlyphMaskKeyHash> masks_;
  std::size_t bytes_ = 0;
};

// The glyph's coverage with its origin at (fx, fy) inside pixel (0, 0) of the device
// grid, the device scale (sx, sy) applied.
std::shared_ptr<const GlyphMask> RenderGlyphMask(const Font& font, std::uint16_t glyph, double sx, double sy, double fx,
                                                 double fy) {
  auto mask = std::make_shared<GlyphMask>();
  Path path;
  font.AppendGlyphPath(glyph, 0, 0, path);
  path.Transform(Matrix::MakeAll(static_cast<float>(sx), 0, static_cast<float>(fx), 0, static_cast<float>(sy),
                                 static_cast<float>(fy), 0, 0, 1));
  if (path.IsEmpty() || !IsFinite(path)) return mask;
  const Rect box = path.Bounds();
  mask->left = FloorSaturated<int>(box.left) - 1;
  mask->top = FloorSaturated<int>(box.top) - 1;
  const int width = CeilSaturated<int>(box.right) + 1 - mask->left;
  const int height = CeilSaturated<int>(box.bottom) + 1 - mask->top;
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return mask;
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  if (!IsUsable(surface)) return mask;
  {
    const ContextPtr context(cairo_create(surface.get()));
    cairo_translate(context.get(), -mask->left, -mask->top);
    AppendPath(context.get(), path);
    cairo_set_fill_rule(context.get(), FillRule(path.FillType()));
    cairo_fill(context.get());
  }
  cairo_surface_flush(surface.get());
  mask->surface = std::move(surface);
  return mask;
}

}  // namespace

struct Canvas::Impl {
  Bitmap& bitmap;
  SurfacePtr surfaceOwner;
  ContextPtr context;
  cairo_surface_t* surface = nullptr;  // surfaceOwner's, while it is usable
  cairo_t* cr = nullptr;               // context's
  bool native = false;
  Matrix matrix;
  std::vector<Matrix> saved;

  explicit Impl(Bitmap& target) : bitmap(target) {
    if (!bitmap.HasPixels()) return;
    native = bitmap.ColorType() == ColorType::kBgra8888 && bitmap.AlphaType() != AlphaType::kUnpremul &&
             bitmap.RowBytes() <= 0x7FFFFFFF;
    const IRect whole{0, 0, bitmap.Width(), bitmap.Height()};
    surfaceOwner = SurfaceFor(bitmap, whole);
    // Beyond cairo's 32767-pixel side: nothing is drawn.
    if (!IsUsable(surfaceOwner)) return;
    surface = surfaceOwner.get();
    context = ContextPtr(cairo_create(surface));
    cr = context.get();
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Copies drawn pixels back into a bitmap that is not in cairo's layout.
  void Flush() {
    cairo_surface_flush(surface);
    if (native) return;
    const int bpp = bitmap.Info().BytesPerPixel();
    for (int y = 0; y < bitmap.Height(); ++y) {
      const std::uint32_t* src = PixelAt(surface, 0, y);
      std::uint8_t* out = bitmap.Row(y);
      for (int x = 0; x < bitmap.Width(); ++x, out += bpp) {
        detail::StorePixel(bitmap.ColorType(), bitmap.AlphaType(), out, detail::Unpremultiply(src[x]));
      }
    }
  }

  IRect DeviceClip() const {
    if (!cr) return {};
    double x1, y1, x2, y2;
    {
      const SavedState state(cr);
      cairo_identity_matrix(cr);
      cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    }
    return {FloorSaturated<int>(x1), FloorSaturated<int>(y1), CeilSaturated<int>(x2), CeilSaturated<int>(y2)};
  }

  // The shader's pattern in the space of what is drawn, or null when cairo cannot
  // express it (clamp or decal on one axis only) and it is shaded in software.
  PatternPtr PatternFor(const Shader& shader) const {
    cairo_pattern_t* pattern = nullptr;
    cairo_matrix_t toShader;
    ToCairo(*shader.LocalMatrix().Invert(), &toShader);
    if (shader.GetKind() == Shader::Kind::kColor) {
      const Color c = shader.Colors()[0];
      return PatternPtr(cairo_pattern_create_rgba(ColorGetR(c) / 255.0, ColorGetG(c) / 255.0, ColorGetB(c) / 255.0,
                                                  ColorGetA(c) / 255.0));
    }
    if (shader.GetKind() == Shader::Kind::kLinearGradient) {
      pattern = cairo_pattern_create_linear(shader.Start().x, shader.Start().y, shader.End().x, shader.End().y);
      for (std::size_t i = 0; i < shader.Colors().size(); ++i) {
        const Color c = shader.Colors()[i];
        cairo_pattern_add_color_stop_rgba(pattern, shader.Positions()[i], ColorGetR(c) / 255.0, ColorGetG(c) / 255.0,
                                          ColorGetB(c) / 255.0, ColorGetA(c) / 255.0);
      }
      cairo_pattern_set_extend(pattern, Extend(shader.TileX()));
      cairo_pattern_set_matrix(pattern, &toShader);
      return PatternPtr(pattern);
    }
    const TileMode tx = shader.TileX(), ty = shader.TileY();
    const bool tiles = [](TileMode m) { return m == TileMode::kRepeat || m == TileMode::kMirror; }(tx) &&
                       (ty == TileMode::kRepeat || ty == TileMode::kMirror);
    if (tx != ty && !tiles) return nullptr;
    const SurfacePtr source = SurfaceFor(*shader.GetBitmap(), shader.Subset());
    if (!IsUsable(source)) return nullptr;
    const SurfacePtr tile =
        tx != ty ? MirroredTile(source.get(), tx == TileMode::kMirror, ty == TileMode::kMirror) : nullptr;
    if (tile && !IsUsable(tile)) return nullptr;
    pattern = cairo_pattern_create_for_surface(tile ? tile.get() : source.get());
    cairo_pattern_set_extend(pattern, tx != ty ? CAIRO_EXTEND_REPEAT : Extend(tx));
    cairo_pattern_set_filter(pattern, Filter(shader.Sampling()));
    // Drawn space -> shader space -> the subset's own pixel grid.
    cairo_matrix_t toGrid;
    cairo_matrix_init_translate(&toGrid, -shader.Subset().left, -shader.Subset().top);
    cairo_matrix_t combined;
    cairo_matrix_multiply(&combined, &toShader, &toGrid);
    cairo_pattern_set_matrix(pattern, &combined);
    return PatternPtr(pattern);
  }

  // Shades a bitmap shader that cairo cannot tile, pixel by pixel, into dst (device
  // pixels from origin).
  void ShadeInSoftware(const Shader& shader, cairo_surface_t* dst, int originX, int originY) const {
    const Bitmap& image = *shader.GetBitmap();
    const IRect sub = shader.Subset();
    const auto inverse = Matrix::Concat(matrix, shader.LocalMatrix()).Invert();
    if (!inverse) return;
    const Matrix toShader = *inverse;
    const bool linear = shader.Sampling().filter == FilterMode::kLinear;
    auto texel = [&](long long ix, long long iy) -> Color {
      const int x = TileIndex(ix, sub.Width(), shader.TileX()), y = TileIndex(iy, sub.Height(), shader.TileY());
      if (x < 0 || y < 0) return 0;
      return detail::Premultiply(image.GetPixel(sub.left + x, sub.top + y));
    };
    cairo_surface_flush(dst);
    for (int y = 0; y < cairo_image_surface_get_height(dst); ++y) {
      std::uint32_t* out = PixelAt(dst, 0, y);
      for (int x = 0; x < cairo_image_surface_get_width(dst); ++x) {
        const Point p =
            toShader.MapPoint({static_cast<float>(originX + x) + 0.5f, static_cast<float>(originY + y) + 0.5f});
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
          out[x] = 0;
          continue;
        }
        if (!linear) {
          out[x] = texel(FloorSaturated<long long>(p.x), FloorSaturated<long long>(p.y));
          continue;
        }
        const double u = p.x - 0.5, v = p.y - 0.5;
        const auto x0 = FloorSaturated<long long>(u), y0 = FloorSaturated<long long>(v);
        const double fx = u - static_cast<double>(x0), fy = v - static_cast<double>(y0);
        const Color c[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
        const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        Color mixed = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          double sum = 0;
          for (int k = 0; k < 4; ++k) sum += w[k] * ((c[k] >> shift) & 0xFF);
          mixed |= static_cast<Color>(std::lround(std::clamp(sum, 0.0, 255.0))) << shift;
        }
        out[x] = mixed;
      }
    }
    cairo_surface_mark_dirty(dst);
  }

  // Sets the paint's source on cr, whose matrix is cm. Colour filters and a shader's
  // alpha work on source colours before coverage and blending, so such sources are
  // first rendered into device pixels over bounds and filtered there.
  bool SetSource(const Paint& paint, const cairo_matrix_t& cm, IRect bounds) {
    const auto& shader = paint.GetShader();
    const auto& filter = paint.GetColorFilter();
    if (!shader) {
      Color c = filter ? filter->FilterColor(paint.GetColor()) : paint.GetColor();
      cairo_set_source_rgba(cr, ColorGetR(c) / 255.0, ColorGetG(c) / 255.0, ColorGetB(c) / 255.0, ColorGetA(c) / 255.0);
      return true;
    }
    const unsigned alpha = ColorGetA(paint.GetColor());
    const PatternPtr pattern = PatternFor(*shader);
    const bool software = !pattern;
    if (!software && !filter && alpha == 255) {
      cairo_set_matrix(cr, &cm);
      cairo_set_source(cr, pattern.get());
      return true;
    }
    const IRect clip = DeviceClip();
    bounds = {std::max(bounds.left, clip.left), std::max(bounds.top, clip.top), std::min(bounds.right, clip.right),
              std::min(bounds.bottom, clip.bottom)};
    if (bounds.IsEmpty()) return false;
    const SurfacePtr pixelsOwner(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bounds.Width(), bounds.Height()));
    if (!IsUsable(pixelsOwner)) return false;
    cairo_surface_t* pixels = pixelsOwner.get();
    if (software) {
      ShadeInSoftware(*shader, pixels, bounds.left, bounds.top);
    } else {
      const ContextPtr t(cairo_create(pixels));
      cairo_translate(t.get(), -bounds.left, -bounds.top);
      cairo_transform(t.get(), &cm);
      cairo_set_source(t.get(), pattern.get());
      cairo_set_operator(t.get(), CAIRO_OPERATOR_SOURCE);
      cairo_paint(t.get());
    }
    cairo_surface_flush(pixels);
    for (int y = 0; y < bounds.Height(); ++y) {
      std::uint32_t* px = PixelAt(pixels, 0, y);
      for (int x = 0; x < bounds.Width(); ++x) {
        Color c = px[x];
        if (filter) c = detail::Premultiply(filter->FilterColor(detail::Unpremultiply(c)));
        if (alpha != 255) {
          c = ColorSetArgb(detail::MulDiv255(ColorGetA(c), alpha), detail::MulDiv255(ColorGetR(c), alpha),
                           detail::MulDiv255(ColorGetG(c), alpha), detail::MulDiv255(ColorGetB(c), alpha));
        }
        px[x] = c;
      }
    }
    cairo_surface_mark_dirty(pixels);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, pixels, bounds.left, bounds.top);
    return true;
  }

  void Draw(const Path& input, const Paint& paint) {
    if (!cr) return;
    cairo_matrix_t cm;
    if (!ToCairo(matrix, &cm)) return;
    const double resScale = std::sqrt(std::fabs(cm.xx * cm.yy - cm.xy * cm.yx));
    const Path* path = &input;
    Path effected;
    if (paint.GetPathEffect() && paint.GetPathEffect()->FilterPath(input, effected, static_cast<float>(resScale))) {
      path = &effected;
    }
    if (!IsFinite(*path)) return;
    const bool fill = paint.Style() != PaintStyle::kStroke;
    const bool stroke = paint.Style() != PaintStyle::kFill;
    const float width = paint.StrokeWidth();
    if (stroke && !(width >= 0 && std::isfinite(width))) return;

    // Device box of the drawing, for sources rendered ahead: the mapped control
    // points, widened by the stroke.
    IRect bounds = DeviceClip();
    if (!path->IsInverseFillType() || !fill) {
      Rect box = matrix.MapRect(path->Bounds());
      const double grow = (stroke ? std::max<double>(width * resScale * paint.StrokeMiter(), 1) : 0) + 2;
      bounds = {FloorSaturated<int>(box.left - grow, -kMaxDeviceCoordinate, kMaxDeviceCoordinate),
                FloorSaturated<int>(box.top - grow, -kMaxDeviceCoordinate, kMaxDeviceCoordinate),
                CeilSaturated<int>(box.right + grow, -kMaxDeviceCoordinate, kMaxDeviceCoordinate),
                CeilSaturated<int>(box.bottom + grow, -kMaxDeviceCoordinate, kMaxDeviceCoordinate)};
    }
    {
      const SavedState state(cr);
      cairo_set_antialias(cr, paint.IsAntiAlias() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      if (SetSource(paint, cm, bounds)) {
        cairo_set_matrix(cr, &cm);
        if (fill) FillPath(*path);
        if (stroke) StrokePath(*path, paint);
      }
    }
    Flush();
  }

  // Composites cached glyph masks; false when the paint or the matrix needs the
  // outline path instead.
  bool DrawGlyphMasks(std::u16string_view text, float x, float y, const Font& font, const Paint& paint) {
    if (!cr) return true;
    if (paint.Style() != PaintStyle::kFill || !paint.IsAntiAlias() || paint.GetShader() || paint.GetColorFilter() ||
        paint.GetPathEffect() || paint.GetBlendMode() != BlendMode::kSrcOver) {
      return false;
    }
    if (matrix.HasPerspective() || matrix[Matrix::kSkewX] != 0 || matrix[Matrix::kSkewY] != 0) return false;
    const double sx = matrix[Matrix::kScaleX], sy = matrix[Matrix::kScaleY];
    const double tx = matrix[Matrix::kTransX], ty = matrix[Matrix::kTransY];
    if (!(sx > 0 && sy > 0) || !std::isfinite(tx) || !std::isfinite(ty)) return false;
    const double sizeX = font.Size() * sx * std::max(1.0f, std::fabs(font.ScaleX()));
    if (!(font.Size() * sy <= kMaxMaskGlyphSize && sizeX <= kMaxMaskGlyphSize)) return false;
    if (!font.GetTypeface()) return true;
    if (!std::isfinite(x) || !std::isfinite(y)) return true;

    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    GlyphMaskKey key;
    key.face = font.GetTypeface()->Identity();
    key.sizeX = static_cast<float>(font.Size() * sx);
    key.sizeY = static_cast<float>(font.Size() * sy);
    key.scaleX = font.ScaleX();
    key.skewX = font.SkewX();
    key.embolden = font.IsEmbolden();
    const Color c = paint.GetColor();
    {
      const SavedState state(cr);
      cairo_identity_matrix(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_set_source_rgba(cr, ColorGetR(c) / 255.0, ColorGetG(c) / 255.0, ColorGetB(c) / 255.0, ColorGetA(c) / 255.0);
      // The bucket of a device coordinate: its pixel and the nearest quarter in it.
      auto split = [](double v, long long& pixel) {
        pixel = FloorSaturated<long long>(v, -kMaxDeviceCoordinate, kMaxDeviceCoordinate);
        auto bucket = static_cast<int>(std::lround((v - static_cast<double>(pixel)) * kGlyphBuckets));
        if (bucket >= kGlyphBuckets) {
          bucket = 0;
          ++pixel;
        }
        return static_cast<std::uint8_t>(std::clamp(bucket, 0, kGlyphBuckets - 1));
      };
      double pen = x;
      for (std::uint16_t glyph : font.TextToGlyphs(text)) {
        long long px = 0, py = 0;
        key.bucketX = split(sx * pen + tx, px);
        key.bucketY = split(sy * y + ty, py);
        key.glyph = glyph;
        std::shared_ptr<const GlyphMask> mask = cache.Find(key);
        if (!mask) {
          mask = RenderGlyphMask(font, glyph, sx, sy, static_cast<double>(key.bucketX) / kGlyphBuckets,
                                 static_cast<double>(key.bucketY) / kGlyphBuckets);
          cache.Insert(key, mask);
        }
        const long long left = px + mask->left, top = py + mask->top;
        // Far outside any surface cairo can make: nothing to composite.
        if (mask->surface && std::llabs(left) < kMaxMaskOffset && std::llabs(top) < kMaxMaskOffset) {
          cairo_mask_surface(cr, mask->surface.get(), static_cast<double>(left), static_cast<double>(top));
        }
        pen += font.GlyphAdvance(glyph);
      }
    }
    Flush();
    return true;
  }

  void FillPath(const Path& path) {
    if (!path.IsInverseFillType()) {
      AppendPath(cr, path);
      cairo_set_fill_rule(cr, FillRule(path.FillType()));
      cairo_fill(cr);
      return;
    }
    // Everything outside the path: paint the source into a group, clear the path's
    // inside there, and composite the group through the clip.
    cairo_push_group(cr);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    AppendPath(cr, path);
    cairo_set_fill_rule(cr, FillRule(path.FillType()));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }

  void StrokePath(const Path& path, const Paint& paint) {
    AppendPath(cr, path);
    static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_cap(cr, kCaps[std::clamp(static_cast<int>(paint.Cap()), 0, 2)]);
    cairo_set_line_join(cr, kJoins[std::clamp(static_cast<int>(paint.Join()), 0, 2)]);
    cairo_set_miter_limit(cr, std::isfinite(paint.StrokeMiter()) ? std::max(paint.StrokeMiter(), 0.0f) : 4.0);
    if (paint.StrokeWidth() == 0) {
      // Hairline: one device pixel, whatever the matrix. The path is already in
      // device space inside cairo.
      cairo_identity_matrix(cr);
      cairo_set_line_width(cr, 1);
    } else {
      cairo_set_line_width(cr, paint.StrokeWidth());
    }
    cairo_stroke(cr);
  }

  // Replaces cairo's current path (device space) by flattened contours covering the
  // same nonzero-winding area without overlapping.
  void ReplaceByNonOverlapping() {
    // Device coordinates in 1/256 pixel, kept far inside the integer range the
    // polygon library accepts.
    constexpr double kScale = 256;
    constexpr long long kLimit = 1LL << 40;
    const PathPtr flat(cairo_copy_path_flat(cr));
    ClipperLib::Paths contours;
    if (flat && flat->status == CAIRO_STATUS_SUCCESS) {
      for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& item = flat->data[i];
        if (item.header.type == CAIRO_PATH_MOVE_TO) contours.emplace_back();
        if ((item.header.type == CAIRO_PATH_MOVE_TO || item.header.type == CAIRO_PATH_LINE_TO) && !contours.empty()) {
          contours.back().emplace_back(RoundSaturated<long long>(flat->data[i + 1].point.x * kScale, -kLimit, kLimit),
                                       RoundSaturated<long long>(flat->data[i + 1].point.y * kScale, -kLimit, kLimit));
        }
      }
    }
    ClipperLib::Paths simple;
    ClipperLib::SimplifyPolygons(contours, simple, ClipperLib::pftNonZero);
    cairo_new_path(cr);
    for (const ClipperLib::Path& contour : simple) {
      for (std::size_t k = 0; k < contour.size(); ++k) {
        const double x = static_cast<double>(contour[k].X) / kScale, y = static_cast<double>(contour[k].Y) / kScale;
        if (k == 0) {
          cairo_move_to(cr, x, y);
        } else {
          cairo_line_to(cr, x, y);
        }
      }
      cairo_close_path(cr);
    }
  }

  void Clip(const Path& path, bool antiAlias) {
    if (!cr) return;
    cairo_matrix_t cm;
    cairo_new_path(cr);
    cairo_fill_rule_t rule = FillRule(path.FillType());
    // A matrix that cannot be drawn with clips everything away: the path stays empty.
    if (ToCairo(matrix, &cm) && IsFinite(path)) {
      cairo_set_matrix(cr, &cm);
      AppendPath(cr, path);
      if (path.IsInverseFillType()) {
        // Outside the path: a frame around the whole surface makes every pixel
        // outside the path lie inside an odd number of contours. Under the even-odd
        // rule that is exact; under the winding rule the path is first made into
        // contours that never overlap, or a pixel inside two of them would count
        // three times and fall outside the hole.
        cairo_identity_matrix(cr);
        if (path.FillType() == PathFillType::kInverseWinding) ReplaceByNonOverlapping();
        cairo_rectangle(cr, -1, -1, bitmap.Width() + 2, bitmap.Height() + 2);
        rule = CAIRO_FILL_RULE_EVEN_ODD;
      }
    }
    cairo_set_fill_rule(cr, rule);
    cairo_set_antialias(cr, antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // The clip is part of cairo's saved state, so Save and Restore bring it back.
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
};

Canvas::Canvas(Bitmap& bitmap) : impl_(std::make_unique<Impl>(bitmap)) {}

Canvas::~Canvas() = default;

void Canvas::Clear(Color color) {
  if (!impl_->cr) return;
  cairo_t* cr = impl_->cr;
  {
    const SavedState state(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ColorGetR(color) / 255.0, ColorGetG(color) / 255.0, ColorGetB(color) / 255.0,
                          ColorGetA(color) / 255.0);
    cairo_paint(cr);
  }
  impl_->Flush();
}

int Canvas::Save() {
  const int before = SaveCount();
  impl_->saved.push_back(impl_->matrix);
  if (impl_->cr) cairo_save(impl_->cr);
  return before;
}

void Canvas::Restore() {
  if (impl_->saved.empty()) return;
  impl_->matrix = impl_->saved.back();
  impl_->saved.pop_back();
  if (impl_->cr) cairo_restore(impl_->cr);
}

int Canvas::SaveCount() const { return static_cast<int>(impl_->saved.size()) + 1; }

void Canvas::RestoreToCount(int count) {
  while (SaveCount() > std::max(count, 1)) Restore();
}

const Matrix& Canvas::TotalMatrix() const { return impl_->matrix; }
void Canvas::SetMatrix(const Matrix& matrix) { impl_->matrix = matrix; }
void Canvas::ResetMatrix() { impl_->matrix = Matrix(); }
void Canvas::Concat(const Matrix& matrix) { impl_->matrix.PreConcat(matrix); }
void Canvas::Scale(float sx, float sy) { Concat(Matrix::Scale(sx, sy)); }
void Canvas::Translate(float dx, float dy) { Concat(Matrix::Translate(dx, dy)); }

void Canvas::ClipPath(const Path& path, bool antiAlias) { impl_->Clip(path, antiAlias); }

void Canvas::ClipRect(const Rect& rect, bool antiAlias) {
  Path path;
  path.AddRect(rect);
  impl_->Clip(path, antiAlias);
}

IRect Canvas::DeviceClipBounds() const { return impl_->DeviceClip(); }

Rect Canvas::LocalClipBounds() const {
  const IRect device = impl_->DeviceClip();
  const auto inverse = impl_->matrix.Invert();
  if (device.IsEmpty() || !inverse) return {};
  return inverse->MapRect({static_cast<float>(device.left - 1), static_cast<float>(device.top - 1),
                           static_cast<float>(device.right + 1), static_cast<float>(device.bottom + 1)});
}

void Canvas::DrawPath(const Path& path, const Paint& paint) { impl_->Draw(path, paint); }

void Canvas::DrawSimpleText(std::u16string_view text, float x, float y, const Font& font, const Paint& paint) {
  if (impl_->DrawGlyphMasks(text, x, y, font, paint)) return;
  Path path;
  if (font.GetTextPath(text, x, y, path)) DrawPath(path, paint);
}

void Canvas::DrawRect(const Rect& rect, const Paint& paint) {
  Path path;
  path.AddRect(rect);
  impl_->Draw(path, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint) {
  DrawBitmapRect(bitmap, Rect::FromXYWH(0, 0, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())),
                 Rect::FromXYWH(x, y, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())), paint,
                 {FilterMode::kNearest, MipmapMode::kNone});
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const Rect& source, const Rect& destination, const Paint* paint,
                            SamplingOptions sampling) {
  if (!bitmap.HasPixels() || source.IsEmpty() || destination.IsEmpty()) return;
  // Source pixels are sampled only inside the source rectangle (rounded out to whole
  // pixels); the local matrix maps it onto the destination.
  const IRect subset{FloorSaturated<int>(source.left, -kMaxDeviceCoordinate, kMaxDeviceCoordinate),
                     FloorSaturated<int>(source.top, -kMaxDeviceCoordinate, kMaxDeviceCoordinate),
                     CeilSaturated<int>(source.right, -kMaxDeviceCoordinate, kMaxDeviceCoordinate),
                     CeilSaturated<int>(source.bottom, -kMaxDeviceCoordinate, kMaxDeviceCoordinate)};
  Matrix local = Matrix::Translate(destination.left, destination.top);
  local.PreConcat(Matrix::Scale(destination.Width() / source.Width(), destination.Height() / source.Height()));
  local.PreConcat(Matrix::Translate(-source.left, -source.top));
  // The shader lives only for this call, so it can borrow the bitmap.
  std::shared_ptr<const Bitmap> borrowed(std::shared_ptr<const Bitmap>(), &bitmap);
  auto shader = Shader::MakeBitmapSubset(borrowed, subset, sampling, local);
  if (!shader) return;
  Paint imagePaint = paint ? *paint : Paint();
  imagePaint.SetShader(shader);
  imagePaint.SetStyle(PaintStyle::kFill);
  imagePaint.SetPathEffect(nullptr);
  DrawRect(destination, imagePaint);
}

}  // namespace torvi::sk
