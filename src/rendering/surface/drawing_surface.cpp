#include "rendering/surface/drawing_surface.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "fonts/metrics/sized_font.h"
#include "fonts/sources/font_source.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "foundation/text/code_points.h"
#include "foundation/text/utf.h"
#include "foundation/util/scope_exit.h"
#include "imaging/drawing/brush.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "rendering/paint/brush_paint.h"
#include "rendering/paint/sk_conversions.h"
#include "rendering/paint/stroke_paint.h"
#include "rendering/surface/glyph_outline_renderer.h"
#include "rendering/visitors/image_encoding_visitor.h"

namespace torvi::rendering {

namespace {

// What the rasteriser spends on a path: a step per point and one per device pixel row
// each edge crosses (a zig-zag of thin spikes across the page costs far more than its
// point count says). A coordinate that is not finite counts as the whole budget.
std::uint64_t RasterWork(const sk::Path& path, const sk::Matrix& m) {
  constexpr double kMaxRows = 1e15;
  std::uint64_t work = 0;
  double last = 0;
  for (const sk::Point& p : path.Points()) {
    const double y = static_cast<double>(m[3]) * p.x + static_cast<double>(m[4]) * p.y + m[5];
    const double rows = std::fabs(y - last);
    if (work > 0) work += static_cast<std::uint64_t>(rows < kMaxRows ? rows : kMaxRows);
    last = y;
    ++work;
  }
  return work;
}

std::int32_t TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  if (v >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

bool HasFigures(const imaging::VectorPath* clip) { return clip != nullptr && clip->FigureCount() > 0; }

bool NonIdentity(const imaging::Matrix2D* m) { return m != nullptr && !m->IsIdentity(); }

// How much the matrix shrinks a length in the direction it shrinks most (its smaller
// singular value); 1 for a matrix that is not finite.
float SmallestScale(const sk::Matrix& m) {
  const double a = m[sk::Matrix::kScaleX], b = m[sk::Matrix::kSkewY];
  const double c = m[sk::Matrix::kSkewX], d = m[sk::Matrix::kScaleY];
  const double sum = a * a + b * b + c * c + d * d;
  const double det = a * d - b * c;
  const double smallest = std::sqrt(std::max(0.0, (sum - std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
  return std::isfinite(smallest) ? static_cast<float>(smallest) : 1.0f;
}

char32_t FirstCodePoint(std::u16string_view text) {
  std::size_t start = 0;
  return text::NextCodePoint(text, start);
}

// What the surface knows of a run font's face: from TextRunFace, or from the font
// program of a sized font.
struct FaceInfo {
  bool known = false;
  std::string fullName, family, path, key;
  std::int32_t style = 0;
  std::int32_t index = 0;
  bool boldWeight = false;
};

FaceInfo FaceOf(const imaging::TextRunFont* font) {
  FaceInfo info;
  if (const auto* face = dynamic_cast<const TextRunFace*>(font)) {
    info = {true, face->FullName(),    face->FamilyName(), face->SourcePath(), face->FullKey(), face->FaceStyle(),
            0,    face->IsBoldWeight()};
    return info;
  }
  if (const auto* sized = dynamic_cast<const fonts::SizedFont*>(font)) {
    const fonts::FontProgram& program = sized->Font();
    info.known = true;
    info.fullName = text::Utf16ToUtf8(program.fullName);
    info.family = text::Utf16ToUtf8(program.familyName);
    info.key = text::Utf16ToUtf8(program.GetFullKey());
    info.style = program.style;
    info.boldWeight = !program.notBoldWeight;
    if (const auto* file = dynamic_cast<const fonts::FontFileSource*>(program.source.get())) {
      info.path = file->Path().string();
      info.index = program.collectionIndex;
    }
  }
  return info;
}

// The run asks for italics its face does not have: the surface leans it.
bool LeansSynthetically(const imaging::TextRunElement& run) {
  return (run.GetFont()->Style() & imaging::kFontItalic) != 0 && !run.GetFont()->IsItalicProgram();
}

// Symbol fonts with TrueType outlines: their glyphs are drawn from the font file.
bool IsGlyphOutlineRun(imaging::TextRunElement& run) {
  const imaging::TextRunFont* font = run.GetFont();
  if (const auto* face = dynamic_cast<const TextRunFace*>(font); face && !face->IsSymbolFont()) return false;
  const fonts::FontProgramPtr program = GlyphOutlineRenderer::ProgramOf(font);
  return program && program->symbolFont && !program->hasCff;
}

}  // namespace

DrawingSurface::DrawingSurface(std::shared_ptr<Object> owner, imaging::RenderSettings settings)
    : owner_(std::move(owner)),
      settings_(std::move(settings)),
      pictures_(std::make_unique<imaging::PictureCache>(settings_)) {}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::RenderTo(imaging::DrawingElement* element, BitmapCanvas* canvas) {
  if (element == nullptr) throw ArgumentNullException("Value cannot be null.", "element");
  if (canvas == nullptr || canvas->Canvas() == nullptr) throw ArgumentNullException("Value cannot be null.", "canvas");
  canvasSettings_ = &canvas->Settings();
  canvas->SyncResolution();
  Render(element, canvas->Canvas());
}

float DrawingSurface::RenderFitted(imaging::DrawingElement* element, SizeF size, sk::Canvas* canvas, float x, float y,
                                   float width, float height) {
  if (element == nullptr || canvas == nullptr || !(width > 0) || !(height > 0)) {
    throw ArgumentException("A tree, a canvas and a box with area are needed to fit a drawing.");
  }
  const float s = std::min(width / size.width, height / size.height);
  sk::Matrix m = canvas->TotalMatrix();
  m.PreConcat(sk::Matrix::Translate(x, y));
  m.PreConcat(sk::Matrix::Scale(s, s));
  m.PreConcat(sk::Matrix::Scale(0.75f, 0.75f));
  const sk::Matrix saved = canvas->TotalMatrix();
  canvas->SetMatrix(m);
  ScopeExit restore([&] { canvas->SetMatrix(saved); });
  Render(element, canvas);
  return std::min(m[sk::Matrix::kScaleX], m[sk::Matrix::kScaleY]);
}

void DrawingSurface::Render(imaging::DrawingElement* element, sk::Canvas* canvas) {
  if (element == nullptr || canvas == nullptr) throw NullReferenceException("A tree and a canvas are needed to draw.");
  canvas_ = canvas;
  const sk::Rect local = canvas->LocalClipBounds();
  clipBounds_ = {TruncToInt(local.left), TruncToInt(local.top), TruncToInt(local.right), TruncToInt(local.bottom)};

  // However drawing ends, the canvas and the matrix stack are left as they were.
  const sk::Matrix matrix = canvas->TotalMatrix();
  const std::size_t depth = matrices_.size();
  const std::size_t groups = groupStates_.size();
  typefaces_ = std::make_unique<TypefaceCache>();

  imaging::GroupElement root;
  root.transform = std::make_unique<imaging::Matrix2D>(1.3333334f, 0.0f, 0.0f, 1.3333334f, 0.0f, 0.0f);
  imaging::ElementContainer* const oldParent = element->parent;
  element->parent = &root;
  ScopeExit restore([&] {
    element->parent = oldParent;
    canvas->SetMatrix(matrix);
    matrices_.resize(depth);
    groupStates_.resize(groups);
    typefaces_.reset();
    fallbacks_.clear();
  });
  // Undoes the saves a drawing left open before the matrix above is set back.
  const sk::AutoCanvasRestore unwind(canvas, false);
  const Pushed pushed =
      PushState(root.transform.get(), NonIdentity(root.transform.get()), root.clip.get(), HasFigures(root.clip.get()));
  element->Accept(*this);
  PopState(pushed);
}

DrawingSurface::Pushed DrawingSurface::PushState(const imaging::Matrix2D* transform, bool hasTransform,
                                                 const imaging::VectorPath* clip, bool hasClip) {
  Pushed pushed;
  if (hasTransform) {
    try {
      const sk::Matrix m = transform ? ToSkMatrix(*transform) : sk::Matrix();
      matrices_.push_back(canvas_->TotalMatrix());
      pushed.transform = true;
      canvas_->Concat(m);
    } catch (const std::exception&) {
      // Drawn without that transform.
    }
  }
  if (hasClip) {
    try {
      if (clip == nullptr) throw ArgumentNullException("Value cannot be null.", "clip");
      auto path = PathConverter::CreateSkPath(*clip);
      // Past the budget of path points the clip is the path's bounds, not nothing.
      if (!budget_.Budget().Take(imaging::BudgetKind::kPathPoints, RasterWork(*path, canvas_->TotalMatrix()))) {
        const sk::Rect bounds = path->Bounds();
        path = std::make_unique<sk::Path>();
        path->AddRect(bounds, sk::PathDirection::kClockwise);
      }
      canvas_->Save();
      pushed.clip = true;
      canvas_->ClipPath(*path, false);
    } catch (const std::exception&) {
      // Drawn without that clip.
    }
  }
  return pushed;
}

void DrawingSurface::PopState(Pushed pushed) {
  if (pushed.clip) canvas_->Restore();
  if (pushed.transform && !matrices_.empty()) {
    canvas_->SetMatrix(matrices_.back());
    matrices_.pop_back();
  }
}

void DrawingSurface::BeginGroup(imaging::GroupElement& group) {
  groupStates_.push_back(PushState(group.transform.get(), NonIdentity(group.transform.get()), group.clip.get(),
                                   HasFigures(group.clip.get())));
}

void DrawingSurface::EndGroup(imaging::GroupElement&) {
  if (groupStates_.empty()) return;
  const Pushed pushed = groupStates_.back();
  groupStates_.pop_back();
  PopState(pushed);
}

BrushPaint* DrawingSurface::PaintOf(const std::shared_ptr<imaging::Brush>& brush) {
  // A texture's paint holds its decoded picture: made once per brush, not per fill.
  if (brush->Kind() != imaging::kTextureBrush) {
    oneOffPaint_ = BrushPaintFactory::GetPaint(brush.get());
    return oneOffPaint_.get();
  }
  auto& [owner, paint] = texturePaints_[brush.get()];
  if (!paint) {
    owner = brush;  // keeps the address from being reused while the surface lives
    paint = BrushPaintFactory::GetPaint(brush.get());
  }
  return paint.get();
}

void DrawingSurface::VisitPath(imaging::PathElement& element) {
  const Pushed pushed = PushState(element.transform.get(), NonIdentity(element.transform.get()), element.clip.get(),
                                  HasFigures(element.clip.get()));
  ScopeExit pop([&] { PopState(pushed); });
  auto path = PathConverter::CreateSkPath(*element.path);
  // Past the render's budget of rasteriser work the path is left out.
  if (!budget_.Budget().Take(imaging::BudgetKind::kPathPoints, RasterWork(*path, canvas_->TotalMatrix()))) return;
  if (element.brush) canvas_->DrawPath(*path, PaintOf(element.brush)->GetPaint());
  if (element.pen) {
    // The thin-line rule counts device pixels: a stroke less than one device pixel wide
    // across its thinnest direction is drawn as a hairline, one device pixel wide.
    const float scale = SmallestScale(canvas_->TotalMatrix());
    sk::Paint stroke = StrokePaint::FromPen(element.pen.get(), scale);
    if (stroke.StrokeWidth() > 0) stroke.SetStrokeWidth(element.pen->width);
    canvas_->DrawPath(*path, stroke);
  }
}

void DrawingSurface::VisitImage(imaging::ImageElement& element) {
  try {
    DrawImageElement(element);
  } catch (const std::exception&) {
    if (!imageFallback) return;
    try {
      auto placeholder = element.CloneEmpty();
      DrawImageElement(*placeholder);
    } catch (const std::exception&) {
      // Nothing leaves an image draw.
    }
  }
}

void DrawingSurface::DrawImageElement(imaging::ImageElement& element) {
  if (!element.imageData) throw ArgumentNullException("Value cannot be null.", "imageData");
  const std::int32_t code = imaging::ImageFormats::DetectImageFormat(*element.imageData);
  if ((code == static_cast<std::int32_t>(imaging::ImageFormatCode::Emf) ||
       code == static_cast<std::int32_t>(imaging::ImageFormatCode::Wmf)) &&
      settings_.IsDefaultMode() && settings_.pictureCacheSource) {
    element.Resolve(*pictures_, *this);
    return;
  }
  imaging::ImageElement copy(element);
  const bool processed = copy.processors && !copy.processors->empty();
  if (processed) {
    imaging::ImageEncodingVisitor encoder(copy.processors.get());
    encoder.VisitImage(copy);
  }
  // A picture whose bytes are a metafile is rendered once, however many drawings use
  // it: every drawing of an image object shares its bytes. Its failure is kept too, so
  // a picture that cannot be drawn is not played again at every use.
  const bool metafile = code == static_cast<std::int32_t>(imaging::ImageFormatCode::Emf) ||
                        code == static_cast<std::int32_t>(imaging::ImageFormatCode::Wmf);
  KeptPicture* kept = nullptr;
  if (metafile && !processed) {
    kept = &pictureBitmaps_[copy.imageData.get()];
    if (kept->failed) throw ArgumentException("The image data could not be decoded.", "imageData");
    kept->bytes = copy.imageData;  // keeps the address from being reused while the surface lives
  }
  std::shared_ptr<const sk::Bitmap> pixels = kept ? kept->pixels : nullptr;
  if (!pixels) {
    if (kept) kept->failed = true;
    MemoryStream stream(std::vector<std::uint8_t>(*copy.imageData), false);
    imaging::Bitmap bitmap(stream, true);
    if (bitmap.Pixels() == nullptr || !bitmap.Pixels()->HasPixels()) {
      throw ArgumentException("The image data could not be decoded.", "imageData");
    }
    pixels = std::shared_ptr<const sk::Bitmap>(bitmap.TakePixels());
    if (kept) *kept = KeptPicture{copy.imageData, pixels, false};
  }
  const RectangleF d = copy.destination;
  DrawBitmapInRect(std::move(pixels), sk::Rect{d.x, d.y, d.x + d.width, d.y + d.height});
}

void DrawingSurface::DrawBitmapInRect(std::shared_ptr<const sk::Bitmap> pixels, const sk::Rect& rect) {
  const sk::Bitmap& bitmap = *pixels;
  sk::Matrix local = sk::Matrix::Translate(rect.left, rect.top);
  local.PreConcat(sk::Matrix::Scale(rect.Width() / static_cast<float>(bitmap.Width()),
                                    rect.Height() / static_cast<float>(bitmap.Height())));
  const sk::SamplingOptions sampling =
      canvasSettings_ ? canvasSettings_->Sampling() : CanvasSettings::DefaultSampling();
  auto shader = sk::Shader::MakeBitmap(pixels, sk::TileMode::kClamp, sk::TileMode::kClamp, sampling, &local);
  if (!shader) return;
  sk::Paint paint;
  paint.SetShader(std::move(shader));
  paint.SetAntiAlias(canvasSettings_ ? canvasSettings_->imageAntiAlias : true);
  canvas_->DrawRect(rect, paint);
}

sk::Font DrawingSurface::FontFor(imaging::TextRunElement& run) {
  imaging::TextRunFont* runFont = run.GetFont();
  sk::Font font;
  font.SetSize(runFont->Size());
  const FaceInfo face = FaceOf(runFont);
  std::shared_ptr<sk::Typeface> typeface;
  if (face.known) {
    const FontStyleRequest request =
        FontStyleRequest::From(face.fullName, runFont->Style(), face.style, face.boldWeight);
    typeface = typefaces_->GetTypeface(face.key, request.family, request.Style());
    // Not found by family and style: the face's own file (a collection member by its index).
    if (!typeface && !face.path.empty()) typeface = typefaces_->GetFromFile(face.key, face.path, face.index);
    font.SetEmbolden((runFont->Style() & imaging::kFontBold) != 0 && (face.style & imaging::kFontBold) == 0 &&
                     !face.boldWeight);
  }
  if (!typeface) {
    // The layer's default face for fonts that do not say theirs.
    typeface = typefaces_->GetTypeface("", "", sk::FontStyle{});
    if (!typeface) typeface = sk::Typeface::MakeFromName("", sk::FontStyle{});
    if (!face.known) font.SetEmbolden((runFont->Style() & imaging::kFontBold) != 0);
  }
  font.SetTypeface(std::move(typeface));
  return font;
}

void DrawingSurface::VisitText(imaging::TextRunElement& run) {
  if (run.GetFont() == nullptr) return;
  const Pushed pushed = PushState(run.transform.get(), true, run.clip.get(), HasFigures(run.clip.get()));
  ScopeExit pop([&] { PopState(pushed); });
  // A run placed code point by code point leans each one about its own origin.
  if (LeansSynthetically(run) && (run.positions.empty() || IsGlyphOutlineRun(run))) {
    canvas_->Concat(ToSkMatrix(run.GetTransform()));
  }
  sk::Font font = FontFor(run);
  sk::Paint paint;
  paint.SetAntiAlias(canvasSettings_ ? canvasSettings_->textAntiAlias : true);
  const imaging::ColorRef& fill = run.FillColor();
  if (fill && fill->Value() != imaging::ArgbColor::Empty()->Value()) {
    paint.SetStyle(sk::PaintStyle::kFill);
    paint.SetColor(fill->Value());
    DrawTextRun(font, paint, run);
  }
  const imaging::ColorRef& outline = run.OutlineColor();
  if (outline && outline->Value() != imaging::ArgbColor::Empty()->Value()) {
    paint.SetStyle(sk::PaintStyle::kStroke);
    paint.SetStrokeWidth(run.outlineWidth);
    paint.SetColor(outline->Value());
    DrawTextRun(font, paint, run);
  }
}

void DrawingSurface::DrawTextRun(sk::Font& font, const sk::Paint& paint, imaging::TextRunElement& run) {
  const std::u16string text = run.GetMappedText();
  if (text.empty()) return;
  // Characters the typeface lacks: the platform's face for the first of them (placed
  // code points find theirs one by one).
  bool complete = font.GetTypeface() != nullptr;
  if (complete && run.positions.empty()) {
    for (std::uint16_t glyph : font.TextToGlyphs(text)) complete = complete && glyph != 0;
  }
  if (!complete) {
    auto fallback = FallbackFace(FaceOf(run.GetFont()).family, FirstCodePoint(text));
    if (fallback) font.SetTypeface(std::move(fallback));
  }
  if (run.extra) return;  // outlined-text runs: no creator fills their item list
  if (IsGlyphOutlineRun(run)) {
    // Filled once, in the fill colour: the outline pass has nothing of its own to draw.
    if (paint.Style() != sk::PaintStyle::kFill) return;
    if (!glyphOutlines_) glyphOutlines_ = std::make_unique<GlyphOutlineRenderer>();
    glyphOutlines_->Draw(run, *this);
    return;
  }
  if (!run.positions.empty()) {
    DrawPlacedText(font, paint, run, text);
    return;
  }
  if (run.characterSpacing == 0) {
    DrawTextNative(font, paint, text, run.origin.x, run.origin.y);
    return;
  }
  // Tracked text: each code point at its own advance plus the spacing.
  float x = run.origin.x;
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t length = CodePoints::IsSurrogatePairAt(text, static_cast<std::int32_t>(index)) ? 2 : 1;
    const std::u16string_view piece = std::u16string_view(text).substr(index, length);
    DrawTextNative(font, paint, piece, x, run.origin.y);
    x += font.MeasureText(piece) + run.characterSpacing;
    index += length;
  }
}

void DrawingSurface::DrawPlacedText(const sk::Font& font, const sk::Paint& paint, imaging::TextRunElement& run,
                                    std::u16string_view text) {
  // Each code point is drawn as a run of its own at its place would be: moved there,
  // leant about it, and from the platform's fallback face when the run's face lacks it.
  const bool lean = LeansSynthetically(run);
  const sk::Matrix shear = ToSkMatrix(imaging::Matrix2D(1, 0, imaging::TextRunElement::kItalicShear, 1, 0, 0));
  const sk::Matrix saved = canvas_->TotalMatrix();
  ScopeExit restore([&] { canvas_->SetMatrix(saved); });
  std::string family;
  sk::Font fallbackFont = font;
  PointF at = run.origin;
  std::size_t codePoint = 0;
  for (std::size_t index = 0; index < text.size(); ++codePoint) {
    const std::size_t length = CodePoints::IsSurrogatePairAt(text, static_cast<std::int32_t>(index)) ? 2 : 1;
    const std::u16string_view piece = text.substr(index, length);
    index += length;
    // Past the last position given, the font's advances take over.
    if (codePoint < run.positions.size()) {
      at = {run.origin.x + run.positions[codePoint].x, run.origin.y + run.positions[codePoint].y};
    }
    const sk::Font* drawn = &font;
    if (!font.GetTypeface() || font.TextToGlyphs(piece).front() == 0) {
      if (family.empty()) family = FaceOf(run.GetFont()).family;
      if (auto fallback = FallbackFace(family, FirstCodePoint(piece))) {
        fallbackFont.SetTypeface(std::move(fallback));
        drawn = &fallbackFont;
      }
    }
    canvas_->SetMatrix(saved);
    canvas_->Concat(sk::Matrix::Translate(at.x, at.y));
    if (lean) canvas_->Concat(shear);
    DrawTextNative(*drawn, paint, piece, 0, 0);
    if (codePoint + 1 >= run.positions.size()) at.x += drawn->MeasureText(piece) + run.characterSpacing;
  }
}

std::shared_ptr<sk::Typeface> DrawingSurface::FallbackFace(const std::string& family, char32_t c) {
  // Enough for a block whose characters two or three faces share between them.
  constexpr std::int32_t kLookupsPerBlock = 4;
  Fallback& kept = fallbacks_[{family, static_cast<std::int32_t>(ublock_getCode(static_cast<UChar32>(c)))}];
  if (kept.face && kept.face->CharToGlyph(c) != 0) return kept.face;
  if (kept.lookups >= kLookupsPerBlock) return nullptr;
  ++kept.lookups;
  ++fallbackLookups_;
  std::shared_ptr<sk::Typeface> found = sk::Typeface::MatchCharacter(family, sk::FontStyle{}, c);
  if (found) kept.face = found;
  return found;
}

void DrawingSurface::DrawTextNative(const sk::Font& font, const sk::Paint& paint, std::u16string_view text, float x,
                                    float y) {
  const sk::Matrix& m = canvas_->TotalMatrix();
  const float sx = std::fabs(m[sk::Matrix::kScaleX]);
  const float sy = std::fabs(m[sk::Matrix::kScaleY]);
  auto outside = [](float v) { return !(v > 0.1f && v <= 3.0f); };
  if (sx > 1e-5f && sy > 1e-5f && outside(sx) && outside(sy)) {
    // Outlines made at the device size, drawn on a canvas scaled back.
    float h = std::max(m[sk::Matrix::kScaleX], m[sk::Matrix::kScaleY]);
    if (std::fabs(h) < std::numeric_limits<float>::min()) h = 1;
    const float inv = 1 / std::fabs(h);
    const sk::AutoCanvasRestore restore(canvas_, true);
    if (inv != 1) canvas_->Scale(inv, inv);
    sk::Font scaled = font;
    scaled.SetSize(std::fabs(font.Size() * h));
    // The canvas keeps its signs and loses the magnitude |h|, which the point takes on
    // instead, whatever the signs of the axes.
    const float px = std::fabs(h) * x;
    const float py = std::fabs(h) * y;
    canvas_->DrawSimpleText(text, px, py, scaled, paint);
    return;
  }
  canvas_->DrawSimpleText(text, x, y, font, paint);
}

}  // namespace torvi::rendering
