/*
 * Decodes the bytes of one EMF+ object into a brush, pen, path, region, image, font or string
 * format. ReadObject picks the reader by type and turns a library exception into a null result, so
 * a damaged object is dropped without stopping the playback. The readers share one position, so
 * fields must be consumed in their stored order, including those whose values are not kept. The
 * end that is passed down bounds the sized parts, such as custom caps, nested paths, bitmaps and
 * metafiles. Pens and texture brushes call the brush and image readers for the parts embedded in
 * them.
 */
#include "metafile/emfplus/emfplus_object_reader.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "foundation/text/code_points.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/sk_path_figure_writer.h"

namespace torvi::metafile {

using imaging::Brush;
using imaging::ColorStop;
using imaging::FloatList;
using imaging::Region;
using imaging::VectorPath;

namespace {

// Brush types.
constexpr std::uint32_t kSolidColor = 0;
constexpr std::uint32_t kHatchFill = 1;
constexpr std::uint32_t kTextureFill = 2;
constexpr std::uint32_t kPathGradient = 3;
constexpr std::uint32_t kLinearGradient = 4;

// BrushDataFlags.
constexpr std::int32_t kBrushPath = 0x01;
constexpr std::int32_t kBrushTransform = 0x02;
constexpr std::int32_t kBrushPresetColors = 0x04;
constexpr std::int32_t kBrushBlendFactorsH = 0x08;
constexpr std::int32_t kBrushBlendFactorsV = 0x10;
constexpr std::int32_t kBrushFocusScales = 0x40;

// PenDataFlags.
constexpr std::int32_t kPenTransform = 0x0001;
constexpr std::int32_t kPenStartCap = 0x0002;
constexpr std::int32_t kPenEndCap = 0x0004;
constexpr std::int32_t kPenJoin = 0x0008;
constexpr std::int32_t kPenMiterLimit = 0x0010;
constexpr std::int32_t kPenLineStyle = 0x0020;
constexpr std::int32_t kPenDashedLineCap = 0x0040;
constexpr std::int32_t kPenDashedLineOffset = 0x0080;
constexpr std::int32_t kPenDashedLine = 0x0100;
constexpr std::int32_t kPenAlignment = 0x0200;
constexpr std::int32_t kPenCompoundLine = 0x0400;
constexpr std::int32_t kPenCustomStartCap = 0x0800;
constexpr std::int32_t kPenCustomEndCap = 0x1000;

// Custom cap types and the flags of a default cap.
constexpr std::int32_t kCapDefault = 0;
constexpr std::int32_t kCapAdjustableArrow = 1;
constexpr std::int32_t kCapFillPath = 0x01;
constexpr std::int32_t kCapLinePath = 0x02;

// Region node types.
constexpr std::uint32_t kNodeAnd = 1;
constexpr std::uint32_t kNodeOr = 2;
constexpr std::uint32_t kNodeXor = 3;
constexpr std::uint32_t kNodeExclude = 4;
constexpr std::uint32_t kNodeComplement = 5;
constexpr std::uint32_t kNodeRect = 0x10000000;
constexpr std::uint32_t kNodePath = 0x10000001;
constexpr std::uint32_t kNodeEmpty = 0x10000002;

// Image and bitmap types.
constexpr std::uint32_t kImageBitmap = 1;
constexpr std::uint32_t kImageMetafile = 2;
constexpr std::int32_t kBitmapPixels = 0;
constexpr std::int32_t kBitmapCompressed = 1;
constexpr std::int32_t kPixelFormatIndexed = 0x10000;
constexpr std::int32_t kMetafileWmfPlaceable = 2;
constexpr std::uint64_t kPlaceableHeaderSize = 22;

// Throws unless n more bytes lie before end.
void RequireWithin(const ByteReader& reader, std::uint64_t end, std::uint64_t n) {
  // The first test keeps the subtraction from wrapping when the position is already past end.
  // Comparing n with the room left, instead of adding n to the position, avoids an overflow for
  // huge n. At position 90 with end 100, n = 10 passes and n = 11 throws.
  if (reader.Position() > end || n > end - reader.Position()) {
    throw EndOfStreamException("The EMF+ object data ends early.");
  }
}

// A byte count read from the data: not negative, and within end.
std::uint64_t ReadSize(ByteReader& reader, std::uint64_t end) {
  const std::int32_t size = reader.I32LE();
  if (size < 0) throw ArgumentOutOfRangeException("The EMF+ object data has a negative size.", "size");
  // The position is now after the four size bytes, so the size counts what follows them.
  RequireWithin(reader, end, static_cast<std::uint64_t>(size));
  return static_cast<std::uint64_t>(size);
}

std::uint32_t ReadColorValue(ByteReader& reader) { return EmfFieldReader::ReadBgraColor(reader)->Value(); }

}  // namespace

EmfPlusObjectReader::EmfPlusObjectReader(ByteReader& reader, EmfPlusContext& context)
    : reader_(&reader), imageReader_(reader, context), pathReader_(reader, &context), context_(&context) {}

std::shared_ptr<Object> EmfPlusObjectReader::ReadObject(std::int32_t objectType, std::uint64_t dataSize) {
  // Clamped to what the reader still holds, so end does not lie beyond the data even when dataSize
  // claims more.
  const std::uint64_t end = reader_->Position() + std::min(dataSize, reader_->Remaining());
  try {
    switch (objectType) {
      case kObjectBrush: return ReadBrush(end);
      case kObjectPen: return ReadPen(end);
      case kObjectPath: return std::shared_ptr<VectorPath>(pathReader_.ReadPath());
      // The node reader recurses without an end parameter, so the limit for path nodes travels in
      // regionEnd_.
      case kObjectRegion: regionEnd_ = end; return ReadRegion();
      case kObjectImage: return imageReader_.ReadImage(end);
      case kObjectFont: return ReadFont();
      case kObjectStringFormat: return ReadStringFormat();
      default: return nullptr;
    }
  } catch (const Exception&) {
    return nullptr;
  }
}

// Also reads the brush embedded in a pen, at whatever position the pen data ended. The result can
// be null without an exception, for a path gradient whose boundary has no area. An unknown type
// throws, which makes the whole object null, the pen included when the brush belongs to one.
std::shared_ptr<Brush> EmfPlusObjectReader::ReadBrush(std::uint64_t end) {
  reader_->U32LE();  // version
  const std::uint32_t type = reader_->U32LE();
  switch (type) {
    case kSolidColor: return std::make_shared<imaging::SolidBrush>(EmfFieldReader::ReadBgraColor(*reader_));
    case kHatchFill: {
      const std::int32_t style = reader_->I32LE();
      imaging::ColorRef fore = EmfFieldReader::ReadBgraColor(*reader_);
      imaging::ColorRef back = EmfFieldReader::ReadBgraColor(*reader_);
      // A style without a pattern fills with the hatch colour rather than failing the
      // picture when it is drawn.
      if (!imaging::HatchBrush::IsKnownStyle(style)) {
        context_->MarkUnsupported("hatch brush of a style without a pattern");
        return std::make_shared<imaging::SolidBrush>(std::move(fore));
      }
      return std::make_shared<imaging::HatchBrush>(style, std::move(fore), std::move(back));
    }
    case kTextureFill: {
      const std::int32_t flags = reader_->I32LE() & 0xFF;
      const std::int32_t wrapMode = reader_->I32LE();
      std::unique_ptr<imaging::Matrix2D> transform;
      // The matrix comes before the image in the data, so it is read now and applied once the
      // brush exists.
      if ((flags & kBrushTransform) != 0) transform = EmfFieldReader::ReadXForm(*reader_);
      std::shared_ptr<EmfPlusImage> image = imageReader_.ReadImage(end);
      // ReadImage returns null for image type 0. The image's bytes are needed on the next line, so
      // the brush is given up here.
      if (!image) throw InvalidOperationException("The texture brush has no image.");
      auto brush = std::make_shared<imaging::TextureBrush>(image->Bytes(), wrapMode);
      if (transform) brush->SetTransform(*transform);
      return brush;
    }
    case kPathGradient: {
      const std::int32_t flags = reader_->I32LE();
      const std::int32_t wrapMode = reader_->I32LE();
      imaging::ColorRef centerColor = EmfFieldReader::ReadBgraColor(*reader_);
      const PointF center = EmfFieldReader::ReadPointF(*reader_);
      const std::int32_t surroundCount = reader_->I32LE();
      if (surroundCount < 0) throw OverflowException("The surrounding colour count is negative.");
      // Checked before the vector is sized, so an oversized count fails instead of allocating;
      // 1000 colours need 4000 bytes.
      reader_->RequireElements(static_cast<std::uint64_t>(surroundCount), 4);
      std::vector<std::uint32_t> surround(static_cast<std::size_t>(surroundCount));
      for (auto& color : surround) color = ReadColorValue(*reader_);
      std::shared_ptr<VectorPath> boundary;
      // The boundary is either a path with its own size or a count followed by points, which
      // become one closed polygon. Without points the path has no figures.
      if ((flags & kBrushPath) != 0) {
        boundary = ReadSizedPath(end);
      } else {
        const std::int32_t count = reader_->I32LE();
        std::vector<PointF> points = pathReader_.ReadPointsF(count);
        boundary = std::make_shared<VectorPath>();
        if (!points.empty()) {
          auto figure = std::make_shared<imaging::PathFigure>();
          figure->AddSegment(std::make_shared<imaging::PolylineSegment>(std::move(points)));
          figure->SetClosed(true);
          boundary->AddFigure(std::move(figure));
        }
      }
      auto brush = std::make_shared<imaging::PathGradientBrush>(std::move(boundary));
      // The options follow the boundary and the focus scales follow the options, so this call
      // cannot move above the boundary or below the skip.
      ReadGradientOptions(*brush, flags);
      if ((flags & kBrushFocusScales) != 0) reader_->Skip(12);
      brush->centerPoint = center;
      brush->surroundColors = std::move(surround);
      brush->centerColor = std::move(centerColor);
      brush->wrapMode = wrapMode;
      if (!brush->HasArea()) return nullptr;
      return brush;
    }
    case kLinearGradient: {
      const std::int32_t flags = reader_->I32LE();
      const std::int32_t wrapMode = reader_->I32LE();
      const RectangleF rect = EmfFieldReader::ReadRectF(*reader_);
      imaging::ColorRef start = EmfFieldReader::ReadBgraColor(*reader_);
      imaging::ColorRef finish = EmfFieldReader::ReadBgraColor(*reader_);
      reader_->Skip(8);  // two reserved fields
      auto brush = std::make_shared<imaging::GradientBrush>(rect, std::move(start), std::move(finish));
      brush->SetWrapMode(wrapMode);
      ReadGradientOptions(*brush, flags);
      return brush;
    }
    default: throw ArgumentOutOfRangeException("The EMF+ brush type is not known.", "type");
  }
}

// Shared by both gradient kinds. The transform comes first, then at most one colour block: preset
// colours win when blend factors are flagged as well, and no blend block is read in that case.
template <class GradientT>
void EmfPlusObjectReader::ReadGradientOptions(GradientT& brush, std::int32_t flags) {
  if ((flags & kBrushTransform) != 0) brush.SetTransform(*EmfFieldReader::ReadXForm(*reader_));
  if ((flags & kBrushPresetColors) != 0) {
    const std::int32_t count = reader_->I32LE();
    const std::vector<float> positions = EmfFieldReader::ReadFloatArray(*reader_, count);
    // All positions come first, then all colours: a count of 3 means 12 bytes of floats followed
    // by 12 bytes of colours. The colour half is checked before the stops are allocated.
    reader_->RequireElements(positions.size(), 4);
    std::vector<ColorStop> stops(positions.size());
    for (std::size_t i = 0; i < stops.size(); ++i) stops[i] = {positions[i], ReadColorValue(*reader_)};
    brush.interpolationColors = std::move(stops);
  } else if ((flags & (kBrushBlendFactorsH | kBrushBlendFactorsV)) != 0) {
    // One block, even when both flags are set.
    const std::int32_t count = reader_->I32LE();
    FloatList positions = EmfFieldReader::ReadFloatArray(*reader_, count);
    // One count serves both arrays, so each position has its factor. The brush gets them after
    // both have been read.
    FloatList factors = EmfFieldReader::ReadFloatArray(*reader_, count);
    brush.blendPositions = std::move(positions);
    brush.blendFactors = std::move(factors);
  }
}

std::shared_ptr<EmfPlusPenEntry> EmfPlusObjectReader::ReadPen(std::uint64_t end) {
  reader_->U32LE();  // version
  reader_->U32LE();  // type
  // The brush has no offset of its own; it starts where the pen data ends. ReadPenData must
  // therefore consume exactly the flagged fields, or the brush type is read from the wrong bytes.
  auto [pen, arrowCap] = ReadPenData(end);
  pen->SetBrush(ReadBrush(end));
  return std::make_shared<EmfPlusPenEntry>(std::move(pen), arrowCap);
}

std::pair<std::shared_ptr<imaging::Pen>, bool> EmfPlusObjectReader::ReadPenData(std::uint64_t end) {
  const std::int32_t flags = reader_->I32LE();
  const std::int32_t unit = reader_->I32LE();
  const float width = reader_->F32LE();
  auto pen = std::make_shared<imaging::Pen>();
  // The unit is applied here and not passed on, so pen->width is in pixels.
  pen->width = static_cast<float>(context_->UnitConverter().ToPixels(width, unit));
  // The reference taken below is used until the custom caps have been read, so the cap info has to
  // exist before the first cap field.
  if (!pen->GetDashInfo()) pen->SetDashInfo(std::make_shared<imaging::PenCapInfo>());
  imaging::PenCapInfo& caps = *pen->GetDashInfo();
  bool arrowCap = false;
  // From here on the flagged fields are read in ascending order of their bits, and an unflagged
  // field takes no space. Flags 0x0022 mean a start cap and a line style, eight bytes in all. The
  // 24 bytes of the transform are stepped over so that the next field is found.
  if ((flags & kPenTransform) != 0) reader_->Skip(24);
  if ((flags & kPenStartCap) != 0) {
    const std::int32_t cap = reader_->I32LE();
    caps.lineWidth = width;
    EmfFieldReader::SetPenLineCap(*pen, cap, true);
  }
  if ((flags & kPenEndCap) != 0) {
    const std::int32_t cap = reader_->I32LE();
    caps.lineWidth = width;
    EmfFieldReader::SetPenLineCap(*pen, cap, false);
  }
  if ((flags & kPenJoin) != 0) pen->lineJoin = reader_->I32LE();
  if ((flags & kPenMiterLimit) != 0) pen->miterLimit = reader_->F32LE();
  if ((flags & kPenLineStyle) != 0) pen->SetDashStyle(reader_->I32LE());
  if ((flags & kPenDashedLineCap) != 0) pen->dashCap = reader_->I32LE();
  if ((flags & kPenDashedLineOffset) != 0) pen->dashOffset = reader_->F32LE();
  if ((flags & kPenDashedLine) != 0) {
    const std::int32_t count = reader_->I32LE();
    pen->SetDashPattern(std::make_shared<const FloatList>(EmfFieldReader::ReadFloatArray(*reader_, count)));
  }
  if ((flags & kPenAlignment) != 0) pen->alignment = reader_->I32LE();
  if ((flags & kPenCompoundLine) != 0) {
    const std::int32_t count = reader_->I32LE();
    pen->SetCompoundArray(std::make_shared<const FloatList>(EmfFieldReader::ReadFloatArray(*reader_, count)));
  }
  if ((flags & kPenCustomStartCap) != 0) arrowCap = ReadCustomCap(caps.startPart, end);
  if ((flags & kPenCustomEndCap) != 0) arrowCap = ReadCustomCap(caps.endPart, end);
  return {std::move(pen), arrowCap};
}

// Returns true for an adjustable arrow. Its fields are not read: the closing Seek passes over them
// and part.customCap is left as it was. A default cap fills part.customCap and returns false;
// another type throws and so drops the whole pen.
bool EmfPlusObjectReader::ReadCustomCap(imaging::LineEndPart& part, std::uint64_t end) {
  const std::uint64_t size = ReadSize(*reader_, end);
  const std::uint64_t start = reader_->Position();
  // Limits the nested paths to this cap's bytes and marks where the next pen field begins.
  const std::uint64_t capEnd = start + size;
  reader_->U32LE();  // version
  const std::int32_t type = reader_->I32LE();
  bool arrow = false;
  if (type == kCapDefault) {
    const std::int32_t flags = reader_->I32LE();
    reader_->Skip(4);  // base cap
    const float baseInset = reader_->F32LE();
    reader_->Skip(16);  // stroke start cap, end cap, join, miter limit
    const float widthScale = reader_->F32LE();
    reader_->Skip(16);  // fill and stroke hot spots
    std::shared_ptr<VectorPath> fillPath;
    std::shared_ptr<VectorPath> linePath;
    if ((flags & kCapFillPath) != 0) fillPath = ReadSizedPath(capEnd);
    // The line path is stored after the fill path, so both are read even though one of them is
    // used.
    if ((flags & kCapLinePath) != 0) linePath = ReadSizedPath(capEnd);
    auto cap = std::make_shared<imaging::CustomLineCap>();
    cap->widthScale = widthScale;
    cap->inset = baseInset;
    // A line path wins over a fill path, and the cap is filled only when the fill path stands
    // alone. With neither flag set, path is null and fill is false.
    cap->path = linePath ? linePath : fillPath;
    cap->fill = fillPath && !linePath;
    part.customCap = std::move(cap);
  } else if (type == kCapAdjustableArrow) {
    arrow = true;
  } else {
    throw InvalidOperationException("The EMF+ custom line cap type is not known.");
  }
  // Lands on the next pen field even when the fields read above ended short of the cap's size.
  reader_->Seek(capEnd);
  return arrow;
}

std::unique_ptr<VectorPath> EmfPlusObjectReader::ReadSizedPath(std::uint64_t end) {
  const std::uint64_t size = ReadSize(*reader_, end);
  const std::uint64_t start = reader_->Position();
  std::unique_ptr<VectorPath> path = pathReader_.ReadPath();
  // The length decides where the next field starts, whatever the path read.
  reader_->Seek(start + size);
  return path;
}

std::shared_ptr<Region> EmfPlusObjectReader::ReadRegion() {
  reader_->U32LE();  // version
  reader_->U32LE();  // node count
  // Zero is taken as no limit set, and the reader's full size is used instead.
  if (regionEnd_ == 0) regionEnd_ = reader_->Size();
  return std::shared_ptr<Region>(ReadRegionNode(0));
}

// Nodes are stored in prefix order: an operator, its whole left subtree, then its right subtree,
// so the tree shows its own shape and the node count is not needed. Each nested level costs the
// data only four bytes, so the depth cap is what bounds the recursion. An operator's result is
// built in the right region, and the left one is discarded.
std::unique_ptr<Region> EmfPlusObjectReader::ReadRegionNode(std::int32_t depth) {
  if (depth > kMaxRegionDepth) throw ArgumentOutOfRangeException("The region node tree is too deep.", "depth");
  const std::uint32_t type = reader_->U32LE();
  switch (type) {
    case kNodeAnd:
    case kNodeOr:
    case kNodeXor:
    case kNodeExclude:
    case kNodeComplement: {
      std::unique_ptr<Region> left = ReadRegionNode(depth + 1);
      std::unique_ptr<Region> right = ReadRegionNode(depth + 1);
      switch (type) {
        case kNodeAnd: right->Intersect(*left); break;
        case kNodeOr: right->Union(*left); break;
        case kNodeXor: right->Xor(*left); break;
        case kNodeExclude:  // left minus right
          // Because the work is done on right, the two one-sided modes call each other's method.
          // With left from 0 to 10 and right from 5 to 15, this leaves 0 to 5, while
          // kNodeComplement leaves 10 to 15.
          right->Complement(*left);
          break;
        default:  // complement: right minus left
          right->Exclude(*left);
          break;
      }
      return right;
    }
    case kNodeRect: return std::make_unique<Region>(EmfFieldReader::ReadRectF(*reader_));
    case kNodePath: {
      std::unique_ptr<VectorPath> path = ReadSizedPath(regionEnd_);
      const sk::Path skPath = SkPathFigureWriter::ToSkPath(*path);
      return std::make_unique<Region>(skPath);
    }
    // A default Region is the whole plane, so an empty one has to be made from a rectangle without
    // size.
    case kNodeEmpty: return std::make_unique<Region>(RectangleF{0, 0, 0, 0});
    default:  // infinite, and values without a meaning
      return std::make_unique<Region>();
  }
}

std::shared_ptr<EmfPlusFont> EmfPlusObjectReader::ReadFont() {
  reader_->U32LE();  // version
  const float emSize = reader_->F32LE();
  const std::int32_t sizeUnit = reader_->I32LE();
  const std::int32_t style = reader_->I32LE();
  reader_->U32LE();  // reserved
  const std::int32_t length = reader_->I32LE();
  if (length < 0) throw ArgumentOutOfRangeException("The font family name length is negative.", "length");
  // The length counts UTF-16 units, so a length of 5 needs 10 bytes.
  reader_->RequireElements(static_cast<std::uint64_t>(length), 2);
  // Cut at the first NUL, so what follows it within the stored length does not become part of the
  // family name.
  std::u16string family = CodePoints::TrimAtNul(EmfFieldReader::ReadUtf16String(*reader_, length));
  return std::make_shared<EmfPlusFont>(std::move(family), *context_, emSize, sizeUnit, style);
}

// The fields lie at fixed places, so those not kept are still read or skipped. Data after the
// trimming value stays unread, which does no harm because the assembler gives each object a buffer
// of its own.
std::shared_ptr<EmfPlusStringFormat> EmfPlusObjectReader::ReadStringFormat() {
  auto format = std::make_shared<EmfPlusStringFormat>();
  reader_->U32LE();  // version
  format->flags = reader_->U32LE();
  reader_->U32LE();  // language
  format->alignment = reader_->I32LE();
  format->lineAlignment = reader_->I32LE();
  reader_->Skip(16);  // digit substitution, digit language, first tab offset, hotkey prefix
  format->leadingMargin = reader_->F32LE();
  format->trailingMargin = reader_->F32LE();
  format->tracking = reader_->F32LE();
  format->trimming = reader_->I32LE();
  return format;
}

// Serves image objects and texture brushes. Type 0 gives null rather than an exception: for an
// image object nothing is stored, while a texture brush treats it as an error.
std::shared_ptr<EmfPlusImage> EmfPlusImageReader::ReadImage(std::uint64_t end) {
  reader_->U32LE();  // version
  const std::uint32_t type = reader_->U32LE();
  switch (type) {
    case 0: return nullptr;
    case kImageBitmap: return ReadBitmap(end);
    case kImageMetafile: return ReadMetafile(end);
    default: throw ArgumentOutOfRangeException("The EMF+ image type is not known.", "type");
  }
}

// Both forms end as image bytes in an EmfPlusBitmapImage. Compressed data is kept as stored, and
// its width, height and stride are not used; raw pixels are checked against their sizes and then
// encoded as PNG.
std::shared_ptr<EmfPlusImage> EmfPlusImageReader::ReadBitmap(std::uint64_t end) {
  const std::int32_t width = reader_->I32LE();
  const std::int32_t height = reader_->I32LE();
  const std::int32_t stride = reader_->I32LE();
  const std::int32_t pixelFormat = reader_->I32LE();
  const std::int32_t bitmapType = reader_->I32LE();
  if (bitmapType == kBitmapCompressed) {
    // Asking for zero bytes still throws when the position is past end, which keeps the
    // subtraction below from wrapping to a huge length.
    RequireWithin(*reader_, end, 0);
    const auto bytes = reader_->ReadBytes(end - reader_->Position());
    return std::make_shared<EmfPlusBitmapImage>(
        std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
  }
  if (bitmapType != kBitmapPixels) throw ArgumentOutOfRangeException("The EMF+ bitmap type is not known.", "type");
  if ((pixelFormat & kPixelFormatIndexed) != 0) {
    reader_->U32LE();  // palette flags
    const std::int32_t count = reader_->I32LE();
    // Ruled out before the cast, which would turn a negative count into a huge one. The palette
    // has to be passed over because the pixels start behind it.
    if (count < 0) throw OverflowException("The palette size is negative.");
    reader_->RequireElements(static_cast<std::uint64_t>(count), 4);
    reader_->Skip(static_cast<std::uint64_t>(count) * 4);
  }
  // Tested before the casts to unsigned below, where a negative value would look like a very large
  // size.
  if (width < 0 || height < 0 || stride < 0) {
    throw ArgumentOutOfRangeException("The bitmap has a negative size or stride.", "stride");
  }
  // Bits 8 to 15 of the format hold the pixel size: 0x26200A gives 0x20, or 32 bits.
  const std::uint64_t bitsPerPixel = (static_cast<std::uint32_t>(pixelFormat) >> 8) & 0xFF;
  // Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 7) / 8;
  if (static_cast<std::uint64_t>(stride) < rowBytes) {
    throw ArgumentOutOfRangeException("The bitmap stride is shorter than a row of pixels.", "stride");
  }
  // The product of two non-negative 32-bit values fits in 64 bits, so the comparison cannot be
  // fooled by overflow.
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels) {
    throw ArgumentOutOfRangeException("The bitmap has too many pixels.", "width");
  }
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(height) * static_cast<std::uint64_t>(stride);
  // The stride has no upper limit of its own; this check bounds it, since all rows must lie within
  // the object.
  RequireWithin(*reader_, end, pixelBytes);
  const auto pixels = reader_->ReadBytes(pixelBytes);
  std::shared_ptr<imaging::Bitmap> bitmap = imaging::Bitmap::FromPixels(width, height, stride, pixelFormat, pixels);
  std::vector<std::uint8_t> encoded;
  if (bitmap->Pixels()) {
    MemoryStream stream;
    imaging::BitmapEncoder::EncodeBitmapToStream(*bitmap->Pixels(), stream, imaging::BitmapEncoder::kPng, 100);
    encoded = stream.ToArray();
  } else {
    // Without decoded pixels there is nothing to encode, so the image gets the built-in bytes and
    // the object still exists.
    encoded = imaging::ImageFormats::CopyBuiltInBytes();
  }
  return std::make_shared<EmfPlusBitmapImage>(std::make_shared<const std::vector<std::uint8_t>>(std::move(encoded)));
}

// Collects the nested file's bytes. For a placeable WMF the 22-byte header is stored apart from
// the rest and is not counted in size, so it is put in front again and the two bytes after it are
// dropped. With size 100 that takes 124 bytes from the data and yields 122.
std::shared_ptr<EmfPlusImage> EmfPlusImageReader::ReadMetafile(std::uint64_t end) {
  const std::int32_t type = reader_->I32LE();
  const std::int32_t size = reader_->I32LE();
  if (size < 0) throw ArgumentOutOfRangeException("The nested metafile has a negative size.", "size");
  std::vector<std::uint8_t> bytes;
  if (type == kMetafileWmfPlaceable) {
    // Covers the header and the two bytes skipped after it, so both reads below stay within end.
    RequireWithin(*reader_, end, kPlaceableHeaderSize + 2);
    const auto header = reader_->ReadBytes(kPlaceableHeaderSize);
    bytes.assign(header.begin(), header.end());
    reader_->Skip(2);
  }
  RequireWithin(*reader_, end, static_cast<std::uint64_t>(size));
  const auto data = reader_->ReadBytes(static_cast<std::uint64_t>(size));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return std::make_shared<EmfPlusMetafileImage>(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)),
                                                *context_);
}

}  // namespace torvi::metafile
