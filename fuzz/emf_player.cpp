// Outside EMF files through the EMF record loop and player: the header is read as a
// metafile image, then the records are played once onto a target that draws nothing
// (so every record handler runs to its end) and once onto the element drawing target,
// plain and as a dual EMF+ file. Bad records may end a playback with the error flag;
// nothing may read past a record, allocate without bound or crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/drawing_target.h"
#include "metafile/emf/emf_record_reader.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/metafile_image.h"

namespace {
using namespace torvi;
using namespace torvi::metafile;

// Takes every drawing call and does nothing with it.
class NullTarget final : public DrawingTarget {
 public:
  using DrawingTarget::DrawingTarget;
  void BeginPlayback() override {}
  void DrawArc(RectangleF, PointF, PointF) override {}
  void DrawChord(RectangleF, PointF, PointF) override {}
  void DrawEllipse(RectangleF) override {}
  void DrawText(PointF, const std::u16string&, const PointList*, std::int32_t, float, float,
                const imaging::VectorPath*) override {}
  void FillRectangle(RectangleF) override {}
  void DrawRegion(const RegionObject&, std::shared_ptr<imaging::Pen>, std::shared_ptr<imaging::Brush>) override {}
  void LineTo(PointF) override {}
  void DrawPie(RectangleF, PointF, PointF) override {}
  void DrawPolyBezier(std::span<const PointF>) override {}
  void DrawPolygon(std::span<const PointF>) override {}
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

std::unique_ptr<DrawingTarget> MakeNullTarget(std::unique_ptr<PlaybackContext> context) {
  return std::make_unique<NullTarget>(std::move(context));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryStream stream(std::vector<std::uint8_t>(data, data + size), false);
  std::unique_ptr<MetafileImage> image;
  try {
    image = std::make_unique<MetafileImage>(stream);
  } catch (const Exception&) {
    return 0;
  }
  if (image->Kind() != MetafileKind::Emf && image->Kind() != MetafileKind::EmfPlusOnly &&
      image->Kind() != MetafileKind::EmfPlusDual) {
    return 0;
  }
  // Fixed metrics: the fuzzer measures the player, not the font lookup.
  auto fonts = std::make_shared<LastResortFontResolver>();
  {
    RenderOptions options(fonts);
    EmfRecordReader reader(options, *image, MakeNullTarget);
    auto group = reader.Run(false, true);
    if (!group && !options.HadError) __builtin_trap();
  }
  {
    RenderOptions options(fonts);
    EmfRecordReader reader(options, *image);
    reader.Run(true, false);
  }
  {
    RenderOptions options(fonts);
    EmfPlusDualRecordReader reader(options, *image, {}, MakeNullTarget);
    reader.Run(false, false);
  }
  return 0;
}
