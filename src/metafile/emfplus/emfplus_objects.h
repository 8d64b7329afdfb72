#pragma once
// The objects an EMF+ object table holds beside the drawing model's brushes, paths and
// regions: pens with their cap findings, images (raster bytes or a nested metafile),
// fonts and string formats.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "fonts/metrics/sized_font.h"
#include "foundation/object.h"
#include "foundation/values/geometry.h"
#include "imaging/drawing/pen.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/player/metafile_player.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

class EmfPlusContext;

using ImageBytesRef = std::shared_ptr<const std::vector<std::uint8_t>>;

class EmfPlusImage : public Object {
 public:
  // The drawing element of the image, made by the first drawing record that uses it
  // and shared by every later one; null when the image draws nothing.
  virtual std::shared_ptr<imaging::DrawingElement> CreateElement() = 0;

  const ImageBytesRef& Bytes() const { return bytes_; }

  // Set by the element builder once CreateElement has run.
  std::shared_ptr<imaging::DrawingElement> cachedElement;
  bool elementMade = false;
  // Elements in cachedElement (counted once, up to the playback's bound), or -1.
  std::int64_t elementCount = -1;

 protected:
  explicit EmfPlusImage(ImageBytesRef bytes) : bytes_(std::move(bytes)) {}

 private:
  ImageBytesRef bytes_;
};

// An encoded raster image: PNG made from pixel data, or the file's own compressed bytes.
class EmfPlusBitmapImage final : public EmfPlusImage {
 public:
  explicit EmfPlusBitmapImage(ImageBytesRef bytes) : EmfPlusImage(std::move(bytes)) {}

  // An image element at (0, 0) of the decoded pixel size. The bytes decode through the
  // image decoder with its caps; its errors pass on.
  std::shared_ptr<imaging::DrawingElement> CreateElement() override;
  // The pixel width and height of the decoded bytes.
  Size DecodeSize() const;
};

// Renders nested metafile bytes with the options given and returns the drawing placed at
// the nested bounds' origin, or null when it draws nothing.
using NestedMetafileRenderer = std::function<std::unique_ptr<imaging::DrawingElement>(
    std::span<const std::uint8_t> bytes, RenderOptions& options, bool emulateRasterOps)>;

// The renderer of the metafile's kind, EMF+ records only, vector records only, an
// embedded EMF tried: the drawing scaled to the nested bounds' size and moved to their
// origin. Bytes that are no metafile, or bounds without area, give null and set the
// options' error flag.
std::unique_ptr<imaging::DrawingElement> RenderNestedMetafile(std::span<const std::uint8_t> bytes,
                                                              RenderOptions& options, bool emulateRasterOps);

// A metafile inside an EMF+ image object: the bytes are kept as they are and rendered
// on first use through the context's nested renderer, RenderNestedMetafile unless
// another is set.
class EmfPlusMetafileImage final : public EmfPlusImage {
 public:
  // Nested metafiles deeper than this draw nothing and mark unsupported content.
  static constexpr std::int32_t kMaxNestingDepth = 8;

  EmfPlusMetafileImage(ImageBytesRef bytes, EmfPlusContext& context)
      : EmfPlusImage(std::move(bytes)), context_(&context) {}

  std::shared_ptr<imaging::DrawingElement> CreateElement() override;

  // How many metafiles enclose the playback that owns these options.
  static std::int32_t NestingDepth(const RenderOptions& options);

 private:
  EmfPlusContext* context_;
};

class EmfPlusPenEntry final : public Object {
 public:
  EmfPlusPenEntry(std::shared_ptr<imaging::Pen> thePen, bool hasUnsupportedCap)
      : pen(std::move(thePen)), unsupportedCap(hasUnsupportedCap) {}

  std::shared_ptr<imaging::Pen> pen;
  // The pen has an adjustable-arrow custom cap, which is not drawn.
  bool unsupportedCap = false;
  // Unsupported content has already been marked for this pen.
  bool reported = false;
};

class EmfPlusFont final : public Object {
 public:
  // FontStyleFlags bits.
  static constexpr std::int32_t kBold = 0x1;
  static constexpr std::int32_t kItalic = 0x2;
  static constexpr std::int32_t kUnderline = 0x4;
  static constexpr std::int32_t kStrikeout = 0x8;

  EmfPlusFont(std::u16string familyName, EmfPlusContext& context, float emSize, std::int32_t sizeUnit,
              std::int32_t styleFlags);

  // The font at the current page scale factor, remade when that changes (except for
  // pixel-unit fonts). A font source that finds no font at all is an
  // InvalidOperationException.
  std::shared_ptr<fonts::SizedFont> GetSizedFont(EmfPlusContext& context);
  bool IsCacheValid(float pageScale) const;
  // The em size in pixels of the page at this page scale factor.
  float GetPixelSize(const EmfPlusContext& context, float pageScale) const;
  // The family's font program, looked up once.
  const ResolvedFontRef& GetFontProgram(EmfPlusContext& context);

  const std::u16string& FamilyName() const { return familyName_; }
  float EmSize() const { return emSize_; }
  std::int32_t SizeUnit() const { return sizeUnit_; }
  // FontStyleFlags without the underline bit.
  std::int32_t Style() const { return style_; }
  bool Underline() const { return underline_; }

 private:
  std::u16string familyName_;
  EmfPlusContext* context_;
  ResolvedFontRef program_;
  std::shared_ptr<fonts::SizedFont> sized_;
  float emSize_;
  std::int32_t sizeUnit_;
  std::int32_t style_;
  float cachedPageScale_ = 0;
  bool underline_;
};

class EmfPlusStringFormat final : public Object {
 public:
  static constexpr std::int64_t kRightToLeft = 0x1;
  static constexpr std::int64_t kVertical = 0x2;
  static constexpr std::int64_t kNoWrapFlag = 0x1000;
  static constexpr std::int64_t kLineLimitFlag = 0x2000;
  static constexpr std::int64_t kNoClipFlag = 0x4000;

  bool NoWrap() const { return (flags & kNoWrapFlag) != 0; }
  bool LineLimit() const { return (flags & kLineLimitFlag) != 0; }
  bool NoClip() const { return (flags & kNoClipFlag) != 0; }

  // The values of a format that no record made.
  std::int64_t flags = 0;
  std::int32_t alignment = 0;  // 0 near, 1 centre, 2 far
  std::int32_t lineAlignment = 0;
  float leadingMargin = 1.0f / 6.0f;
  float trailingMargin = 1.0f / 6.0f;
  float tracking = 1.03f;
  std::int32_t trimming = 1;
};

}  // namespace torvi::metafile
