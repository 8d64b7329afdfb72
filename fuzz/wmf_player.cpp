// Outside bytes as a WMF: the headers are read (a standard WMF is measured by playing it
// into the bounds-only target), the records are played onto a target that takes every
// call and draws nothing, through the element target as a render would, and the
// escape records are searched for an embedded EMF. Every failure must be an error of
// this library, never a crash, a read out of bounds or an allocation without limit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/drawing_target.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/metafile_image.h"
#include "metafile/playback_context.h"
#include "metafile/render/metafile_player.h"
#include "metafile/wmf/embedded_emf_extractor.h"
#include "metafile/wmf/wmf_player.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;

// Takes every call; reads what a drawing target reads of the device context.
class NullTarget final : public DrawingTarget {
 public:
  using DrawingTarget::DrawingTarget;
  void BeginPlayback() override {}
  void DrawArc(RectangleF, PointF, PointF) override {}
  void DrawChord(RectangleF, PointF, PointF) override {}
  void DrawEllipse(RectangleF) override {}
  void DrawText(PointF, const std::u16string&, const PointList*, std::int32_t, float, float,
                const imaging::VectorPath*) override {
    Context().GetDeviceContext().GetPen();
  }
  void FillRectangle(RectangleF) override { Context().GetDeviceContext().GetBrush(); }
  void DrawRegion(const RegionObject&, std::shared_ptr<imaging::Pen>, std::shared_ptr<imaging::Brush>) override {}
  void LineTo(PointF) override { Context().GetDeviceContext().GetPen(); }
  void DrawPie(RectangleF, PointF, PointF) override {}
  void DrawPolyBezier(std::span<const PointF>) override {}
  void DrawPolygon(std::span<const PointF>) override { Context().GetDeviceContext().GetBrush(); }
  void DrawPolyline(std::span<const PointF>) override {}
  void DrawPolyPolygon(const PointLists&) override {}
  void DrawPolyPolyline(const PointLists&) override {}
  void DrawRectangle(RectangleF) override {}
  void DrawRoundRect(RectangleF, SizeF) override {}
  void SetPixel(PointF, std::uint32_t) override {}
  void DrawImage(RectangleF, RectangleF, ImageBytes) override {}
  void DrawImageRop(RectangleF, RectangleF, ImageBytes, std::int32_t) override {}
  void FillOpaqueRectangle(RectangleF) override {}
  void DrawImageTransformed(RectangleF, RectangleF, const imaging::Matrix2D&, ImageBytes) override {}
  void FillPath() override {}
  void StrokePath() override {}
  void StrokeAndFillPath() override {}
  void SelectClipPath(std::int32_t) override {}
  void AddElement(std::unique_ptr<imaging::DrawingElement>) override {}
};

const std::shared_ptr<FontResolver>& Fonts() {
  static const std::shared_ptr<FontResolver> fonts = std::make_shared<LastResortFontResolver>();
  return fonts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
  std::unique_ptr<MetafileImage> image;
  try {
    image = std::make_unique<MetafileImage>(stream);
  } catch (const Exception&) {
    return 0;
  }
  if (image->Kind() != MetafileKind::WmfStandard && image->Kind() != MetafileKind::WmfPlaceable) return 0;

  RenderOptions options(Fonts());
  try {
    WmfPlayer player(options, *image);
    NullTarget target(std::make_unique<PlaybackContext>(*image, false, Fonts()));
    player.PlayOnto(target);
  } catch (const Exception&) {}
  // Run catches whatever playback throws.
  WmfPlayer(options, *image).Run(true, true);
  RenderOptions extractOptions(Fonts());
  if (auto emf = EmbeddedEmfExtractor::Extract(*image, extractOptions)) {
    if (emf->size() > size) __builtin_trap();  // never more than the stream holds
    MemoryStream inner(std::move(*emf));
    try {
      MetafileImage nested(inner);
    } catch (const Exception&) {}
  }
  return 0;
}
