/*
 * Turns stored image bytes and font descriptions into things that can be drawn. A bitmap only
 * needs its pixel size worked out, while a metafile is played through options of its own that are
 * chained to the outer ones. Trouble inside a nested metafile comes back in the HadError flag of
 * those options and is marked on the outer context. Fonts look their program up once and remake
 * the sized font when the page scale changes.
 */
#include "metafile/emfplus/emfplus_objects.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_decoder.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/image_info.h"
#include "imaging/image/render_budget.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/gdi/font_object.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile/player/render_settings.h"

namespace torvi::metafile {

std::shared_ptr<imaging::DrawingElement> EmfPlusBitmapImage::CreateElement() {
  const Size size = DecodeSize();
  return std::make_shared<imaging::ImageElement>(
      Bytes(), RectangleF{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
}

Size EmfPlusBitmapImage::DecodeSize() const {
  // An image without bytes is treated as an empty stream rather than dereferenced.
  MemoryStream stream(Bytes() ? *Bytes() : std::vector<std::uint8_t>{}, false);
  // The size is read from the header: decoding (or playing) the whole picture just to
  // learn it could cost a gigabyte of pixels.
  const std::int32_t code = imaging::ImageFormats::DetectImageFormatInStream(stream);
  if (imaging::ImageFormats::IsSupportedImageFormat(code)) {
    const imaging::ImageInfo info = imaging::ImageInfoReader::ReadImageInfo(stream, code);
    if (info.width > 0 && info.height > 0) {
      if (code != static_cast<std::int32_t>(imaging::ImageFormatCode::Emf) &&
          code != static_cast<std::int32_t>(imaging::ImageFormatCode::Wmf)) {
        return Size{info.width, info.height};
      }
      // For the two metafile formats the header's size is converted by the decoder's own
      // MetafileSize, not taken as pixels directly.
      const imaging::MetafilePixelSize drawn = imaging::ImageDecoder::MetafileSize(info.width, info.height);
      return Size{drawn.width, drawn.height};
    }
  }
  // Reached for a format that is not supported or a header without a positive size: only a full
  // decode can give the size then, and the pixels are released at once.
  imaging::Bitmap bitmap(stream, false);
  Size size{bitmap.Width(), bitmap.Height()};
  bitmap.Release();
  return size;
}

// Counts the Parent links, 0 for options without one. The walk stops at kMaxNestingDepth + 1, so a
// longer chain costs no more and still compares as too deep.
std::int32_t EmfPlusMetafileImage::NestingDepth(const RenderOptions& options) {
  std::int32_t depth = 0;
  for (const RenderOptions* parent = options.Parent; parent && depth <= kMaxNestingDepth; parent = parent->Parent) {
    ++depth;
  }
  return depth;
}

std::shared_ptr<imaging::DrawingElement> EmfPlusMetafileImage::CreateElement() {
  RenderOptions& outer = context_->Options();
  // The outermost playback has depth 0, so metafiles at depths 1 to 8 are played and one inside
  // depth 8 is refused. This comes before the budget is charged, so a refusal for depth uses up
  // none of it.
  if (NestingDepth(outer) >= kMaxNestingDepth) {
    context_->MarkUnsupported("metafile images nested too deeply");
    return nullptr;
  }
  if (!outer.Budget.Budget().Take(imaging::BudgetKind::kNestedRenders, 1)) {
    context_->MarkUnsupported("more nested metafiles than one render may play");
    return nullptr;
  }
  // The nested options point back to the outer ones, so the nesting depth is known
  // however the renderer plays the bytes.
  RenderOptions nested(outer.FontSource, &outer);
  const std::span<const std::uint8_t> bytes =
      Bytes() ? std::span<const std::uint8_t>(*Bytes()) : std::span<const std::uint8_t>();
  std::unique_ptr<imaging::DrawingElement> element =
      context_->nestedRenderer ? context_->nestedRenderer(bytes, nested, context_->emulateRasterOps)
                               : RenderNestedMetafile(bytes, nested, context_->emulateRasterOps);
  // The flag is tested apart from the element: a drawing that was made in part is still returned,
  // but marked.
  if (nested.HadError) context_->MarkUnsupported("metafile image with content that cannot be drawn exactly");
  return std::shared_ptr<imaging::DrawingElement>(std::move(element));
}

std::unique_ptr<imaging::DrawingElement> RenderNestedMetafile(std::span<const std::uint8_t> bytes,
                                                              RenderOptions& options, bool emulateRasterOps) {
  RenderSettings settings;
  settings.FontSource = options.FontSource;
  settings.EmfPlusMode = 1;
  settings.RenderMode = 1;
  settings.TryEmbeddedEmf = true;
  settings.EmulateRasterOps = emulateRasterOps;
  try {
    MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
    const MetafileImage image(stream);
    std::unique_ptr<MetafileRenderer> renderer = MetafileRenderer::Create(image, options);
    std::unique_ptr<imaging::GroupElement> result = renderer->Render(settings);
    if (!result) return nullptr;
    const Rectangle& bounds = image.Bounds();
    // The order matters: the drawing is first scaled to the size of the bounds, then the appended
    // translation moves it in the scaled units. With bounds of 100 by 50 at (10, 20) it is moved
    // by exactly 10 and 20, whatever the scale was.
    renderer->ApplyTransform(*result, SizeF{static_cast<float>(bounds.width), static_cast<float>(bounds.height)});
    if (!result->transform) result->transform = std::make_unique<imaging::Matrix2D>();
    result->transform->Translate(static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                                 imaging::Matrix2D::kAppend);
    return result;
  } catch (const Exception&) {
    // Bytes that are no metafile of a known kind, or bounds without area: the picture
    // is left out rather than the whole playback ended.
    options.HadError = true;
    return nullptr;
  }
}

// The underline bit is split off so that it takes no part in the font lookup: flags 0x5 give style
// 0x1 and underline true.
EmfPlusFont::EmfPlusFont(std::u16string familyName, EmfPlusContext& context, float emSize, std::int32_t sizeUnit,
                         std::int32_t styleFlags)
    : familyName_(std::move(familyName)),
      context_(&context),
      emSize_(emSize),
      sizeUnit_(sizeUnit),
      style_(styleFlags & ~kUnderline),
      underline_((styleFlags & kUnderline) != 0) {}

// Tells only whether the scale still fits, not whether a font exists: it is true for a pixel-unit
// font before one has been made, so GetSizedFont tests sized_ first.
bool EmfPlusFont::IsCacheValid(float pageScale) const {
  return sizeUnit_ == kUnitPixel || std::fabs(pageScale - cachedPageScale_) < 1e-10;
}

// A size of 30 converted pixels at page scale 2 gives 15. Sizes already in pixels are returned
// unchanged, which is why their cache never expires.
float EmfPlusFont::GetPixelSize(const EmfPlusContext& context, float pageScale) const {
  if (sizeUnit_ == kUnitPixel) return emSize_;
  const auto pixels = static_cast<float>(context.UnitConverter().ToPixels(emSize_, sizeUnit_));
  // A page scale of zero would make every size infinite: the size then stays unscaled.
  const float size = pixels / pageScale;
  return std::isfinite(size) ? size : pixels;
}

const ResolvedFontRef& EmfPlusFont::GetFontProgram(EmfPlusContext& context) {
  if (program_) return program_;
  std::shared_ptr<FontResolver> source = context.Options().FontSource;
  if (!source) source = std::make_shared<InstalledFontResolver>();
  program_ = source->FindFont(familyName_, style_);
  // The fallback family is tried with the same style, and only if the first search found nothing.
  if (!program_) program_ = source->FindFont(FontObject::FallbackFamily(), style_);
  if (!program_ || !program_->program) throw InvalidOperationException("No font was found for the EMF+ font.");
  return program_;
}

std::shared_ptr<fonts::SizedFont> EmfPlusFont::GetSizedFont(EmfPlusContext& context) {
  const float pageScale = context.GraphicsState().Transforms().PageScaleFactor();
  if (sized_ && IsCacheValid(pageScale)) return sized_;
  const float size = GetPixelSize(context, pageScale);
  const ResolvedFontRef& program = GetFontProgram(context);
  sized_ = std::make_shared<fonts::SizedFont>(size, style_, program->program, false, true, false);
  // Stored only after the font was made, so an exception on the way leaves the earlier font and
  // its scale as a matching pair.
  cachedPageScale_ = pageScale;
  return sized_;
}

}  // namespace torvi::metafile
