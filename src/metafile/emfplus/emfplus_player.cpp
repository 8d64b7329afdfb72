/*
 * Walks the EMF+ records packed in one EMF comment and turns them into drawing elements.
 * PlayComment checks the comment header, then cuts out one record at a time and hands it to
 * DispatchRecord, which reads the payload through stream_ and either changes the graphics state,
 * feeds the object table or has the element builder make an element. Finished elements reach the
 * tree through Add. The context carries state and objects from one comment to the next, so
 * comments must be played in file order. EmfPlusPlayback owns the context, builder and player, and
 * gives up the finished tree in GetResult.
 */
#include "metafile/emfplus/emfplus_player.h"

#include <algorithm>
#include <cstdio>

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "foundation/util/scope_exit.h"
#include "imaging/drawing/vector_path.h"
#include "imaging/image/image_formats.h"
#include "metafile/emfplus/emfplus_path_reader.h"
#include "metafile/gdi/emf_field_reader.h"
#include "metafile/gdi/shape_paths.h"

namespace torvi::metafile {

using imaging::Matrix2D;
using imaging::PathElement;
using imaging::VectorPath;

namespace {

// The clip combine mode sits in bits 8 to 11 of the flags, above the object id: flags 0x0105 mean
// mode 1 with object 5.
std::int32_t CombineMode(std::uint16_t flags) { return (flags >> 8) & 0xF; }

}  // namespace

// The brush reference is bound to the context's object table, so it sees objects that later
// records add. Context and builder are held by pointer and must outlive the player.
EmfPlusPlayer::EmfPlusPlayer(EmfPlusContext& context, EmfPlusElementBuilder& builder)
    : brushRef_(context.Objects()), context_(&context), builder_(&builder), assembler_(context) {}

// Consumes the size field and, if that is at least 4, the signature. After a false return the
// reader has therefore moved by 4 or 8 bytes, and stream_ and the kept end are unchanged.
bool EmfPlusPlayer::ReadCommentHeader(ByteReader& reader) {
  const std::int32_t dataSize = reader.I32LE();
  // DataSize counts the signature too, so anything below 4 cannot hold one.
  if (dataSize < 4) return false;
  if (reader.U32LE() != imaging::kEmfPlusSignature) return false;
  commentDataSize_ = dataSize;
  // The position is now past the size and the signature, and the signature is part of DataSize,
  // hence the minus 4. With the size field at offset 0 and a DataSize of 32, the position is 8 and
  // the end is 8 + 32 - 4 = 36.
  stream_ = &reader;
  // In 64 bits: a DataSize near the int32 limit must not wrap the end below the start.
  const std::int64_t end = static_cast<std::int64_t>(reader.Position()) + commentDataSize_ - 4;
  const auto length = static_cast<std::int64_t>(reader.Size());
  // A DataSize larger than the data is cut to the data, so the record loop cannot run past it.
  commentEnd_ = end > length ? length : end;
  return true;
}

// The loop steps by each record's Size field, not by what its handler consumed. That lets a
// handler return early, for instance when an object is missing, without losing the start of the
// next record.
void EmfPlusPlayer::PlayComment(ByteReader& reader, bool stopOnError, bool emulateRasterOps) {
  if (!ReadCommentHeader(reader)) return;
  // Cleared for each EMF+ comment, so the flag tells whether the latest one held a GetDC record.
  getDc_ = false;
  emulateRasterOps_ = emulateRasterOps;
  context_->emulateRasterOps = emulateRasterOps;
  const auto length = static_cast<std::int64_t>(reader.Size());
  while (static_cast<std::int64_t>(reader.Position()) < commentEnd_) {
    // The error flag lives in the shared options, so one already set before this comment stops it
    // ahead of its first record.
    if (stopOnError && context_->Options().HadError) break;
    // Type, Flags and Size take 8 bytes; with fewer left there is no further record.
    if (static_cast<std::int64_t>(reader.Position()) + 8 > length) break;
    const std::uint64_t start = reader.Position();
    context_->currentHeader = EmfPlusRecordHeader::Read(reader);
    const EmfPlusRecordHeader& header = context_->currentHeader;
    // Covers zero and negative sizes as well. A size of 0 would put the next record at this one's
    // own start and the loop would never advance.
    if (header.size < 8) break;
    // The handler reads the record's own bytes (cut at the end of the data), so none
    // reaches into the next record.
    ByteReader record =
        reader.Slice(start, std::min<std::uint64_t>(static_cast<std::uint64_t>(header.size), reader.Size() - start));
    // Puts the slice where the header read stopped. A record of Size 8 followed by more data has
    // had 12 bytes read as its header, so the position is cut to 8, the end of its slice.
    record.Seek(std::min(reader.Position() - start, record.Size()));
    stream_ = &record;
    // However the record ends, the player reads the comment again, not the cut record.
    const ScopeExit backToComment([this, &reader] { stream_ = &reader; });
    bool more = true;
    try {
      more = DispatchRecord();
    } catch (const EndOfStreamException& error) {
      // A record that reaches past the data ends the comment, as the data does. One
      // whose fields run past its own Size is a bad record, skipped with the flag.
      if (header.nextRecordPosition > length) throw;
      // The failure is noted and the loop goes on: the seek below still lands on the next record,
      // because the size itself was usable.
      context_->Options().NoteFailedRecord(DescribeRecord(header, start) + ": " + error.Message());
    }
    // False comes from the end-of-file record, and whatever follows it in the comment is not
    // played.
    if (!more) break;
    // The next record starts where the size says, whatever the handler read; beyond the
    // data there is none.
    if (header.nextRecordPosition > length) break;
    // The outer reader still stands just after the header, since the handler worked on the slice.
    reader.Seek(static_cast<std::uint64_t>(header.nextRecordPosition));
  }
  stream_ = nullptr;
}

// The type was sign-extended from 16 bits, so it is masked back before printing: -32767 gives
// 0x8001. Six characters and the terminator fit the 8-byte buffer.
std::string EmfPlusPlayer::DescribeRecord(const EmfPlusRecordHeader& header, std::uint64_t offset) {
  char type[8];
  std::snprintf(type, sizeof type, "0x%04X", static_cast<unsigned>(header.type) & 0xFFFFu);
  return std::string("EMF+ record ") + type + " at offset " + std::to_string(offset) + " of its comment";
}

std::int32_t EmfPlusPlayer::TransformOrder(std::uint16_t flags) {
  return (flags & kAppendOrWinding) != 0 ? Matrix2D::kAppend : Matrix2D::kPrepend;
}

// An int16 rectangle takes 8 bytes of the stream, a float one 16; ReadRects relies on these sizes
// for its check.
RectangleF EmfPlusPlayer::ReadRectF(std::uint16_t flags) {
  if ((flags & kInt16) != 0) {
    const float x = stream_->I16LE();
    const float y = stream_->I16LE();
    const float w = stream_->I16LE();
    const float h = stream_->I16LE();
    return {x, y, w, h};
  }
  return EmfFieldReader::ReadRectF(*stream_);
}

std::vector<RectangleF> EmfPlusPlayer::ReadRects(std::int64_t count, std::uint16_t flags) {
  if (count < 0) throw OverflowException("A rectangle count is negative.");
  // The count is measured against the data before memory is reserved for it: 1000 float rectangles
  // call for 16000 bytes, 1000 int16 ones for 8000.
  stream_->RequireElements(static_cast<std::uint64_t>(count), (flags & kInt16) != 0 ? 8 : 16);
  std::vector<RectangleF> rects;
  rects.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) rects.push_back(ReadRectF(flags));
  return rects;
}

// The count comes in as 64 bits because DrawCurve reads it unsigned. Values above the int32 range
// are refused here, before the narrowing cast could turn them negative.
std::vector<PointF> EmfPlusPlayer::ReadPoints(std::int64_t count, std::uint16_t flags) {
  if (count < 0 || count > INT32_MAX) throw OverflowException("A point count is out of range.");
  EmfPlusPathReader points(*stream_, context_);
  return points.ReadPoints(static_cast<std::int32_t>(count), flags);
}

std::int64_t EmfPlusPlayer::ReadCount(std::int64_t minItemSize) {
  const std::int64_t count = stream_->I32LE();
  const std::int64_t room = context_->currentHeader.BytesLeft(*stream_);
  if (count < 0 || count * minItemSize > room) return -1;
  return count;
}

std::shared_ptr<EmfPlusImage> EmfPlusPlayer::FindImage(std::int32_t id) const {
  return context_->Objects().FindAs<EmfPlusImage>(id);
}

// A null element is dropped, so builder results can be passed in unchecked. The tree builder is
// fetched from the graphics state on each call instead of being kept.
void EmfPlusPlayer::Add(std::unique_ptr<imaging::DrawingElement> element) {
  if (element) context_->GraphicsState().TreeBuilder().AddElement(std::move(element));
}

// With withBrush set, the fill comes from brushRef_, so the caller must have run ReadBrushId for
// this record first; otherwise a previous record's brush would be used. Fill-only shapes pass
// kNoPen. With caps set, the element goes through AddLineCaps, and what that returns is added in
// its place.
void EmfPlusPlayer::AddShape(std::unique_ptr<VectorPath> path, std::int32_t penId, bool withBrush, bool caps) {
  auto element = std::make_unique<PathElement>(std::move(path));
  if (withBrush) element->brush = brushRef_.GetBrush();
  builder_->ApplyPen(*element, penId);
  if (caps) {
    Add(builder_->AddLineCaps(std::move(element)));
  } else {
    Add(std::move(element));
  }
}

// Matrix2D and EmfPlusTransforms each have their own append and prepend constants, so the order is
// translated rather than passed through.
void EmfPlusPlayer::WorldTransform(const Matrix2D& matrix, std::uint16_t flags) {
  const std::int32_t mode =
      TransformOrder(flags) == Matrix2D::kAppend ? EmfPlusTransforms::kAppend : EmfPlusTransforms::kPrepend;
  context_->GraphicsState().Transforms().SetWorld(matrix, mode);
}

// Handlers read fields strictly in payload order, and the calls that consume the stream must keep
// that order. The low flag byte is an object id whose meaning depends on the record: a pen for
// outlines, and a path, region, image or font elsewhere.
bool EmfPlusPlayer::DispatchRecord() {
  const EmfPlusRecordHeader header = context_->currentHeader;
  const std::uint16_t flags = header.flags;
  const std::int32_t id = flags & kObjectIdMask;
  const std::int32_t pen = id;
  constexpr std::int32_t kNoPen = EmfPlusElementBuilder::kNoPen;
  EmfPlusGraphicsState& state = context_->GraphicsState();
  ByteReader& in = *stream_;

  // Types with the top bit set arrive negative and fail the lower bound. Returning true keeps the
  // comment playing after the unsupported record is noted.
  if (header.type < EmfPlusRecordTypeHeader || header.type > EmfPlusRecordTypeSetTSClip ||
      header.type == EmfPlusRecordTypeStrokeFillPath) {
    context_->NoteUnsupportedRecord("EMF+ record type");
    return true;
  }
  switch (header.type) {
    case EmfPlusRecordTypeHeader: {
      in.U32LE();  // version
      in.U32LE();  // EMF+ flags
      // These two fields set the resolution of the context's unit converter, so they affect
      // records that follow this one.
      context_->UnitConverter().dpiX = static_cast<double>(in.U32LE());
      context_->UnitConverter().dpiY = static_cast<double>(in.U32LE());
      return true;
    }
    case EmfPlusRecordTypeEndOfFile: return false;
    case EmfPlusRecordTypeGetDC: getDc_ = true; return true;
    case EmfPlusRecordTypeObject: assembler_.OnObjectRecord(header, in); return true;
    case EmfPlusRecordTypeClear:
      state.TreeBuilder().ResetWithBackground(EmfFieldReader::ReadBgraColor(in));
      return true;
    // The brush field precedes the count in the payload, so it is read first; the same holds for
    // the other fill records.
    case EmfPlusRecordTypeFillRects: {
      brushRef_.ReadBrushId(in, header);
      const std::vector<RectangleF> rects = ReadRects(in.I32LE(), flags);
      Add(builder_->BuildRects(rects, kNoPen, &brushRef_));
      return true;
    }
    case EmfPlusRecordTypeDrawRects: {
      const std::vector<RectangleF> rects = ReadRects(in.I32LE(), flags);
      Add(builder_->BuildRects(rects, pen, nullptr));
      return true;
    }
    case EmfPlusRecordTypeFillPolygon: {
      brushRef_.ReadBrushId(in, header);
      const std::vector<PointF> points = ReadPoints(in.I32LE(), flags);
      std::unique_ptr<VectorPath> path = ShapePaths::Polyline(points, true);
      path->fillMode = 0;
      AddShape(std::move(path), kNoPen, true, true);
      return true;
    }
    // Bit 0x2000 has a different sense per record: it closes the polyline here, selects fill mode
    // 1 in FillClosedCurve, and means append in the world-transform records.
    case EmfPlusRecordTypeDrawLines: {
      const std::vector<PointF> points = ReadPoints(in.I32LE(), flags);
      AddShape(ShapePaths::Polyline(points, (flags & kAppendOrWinding) != 0), pen, false, true);
      return true;
    }
    case EmfPlusRecordTypeFillEllipse:
      brushRef_.ReadBrushId(in, header);
      AddShape(ShapePaths::Ellipse(ReadRectF(flags)), kNoPen, true, false);
      return true;
    case EmfPlusRecordTypeDrawEllipse: AddShape(ShapePaths::Ellipse(ReadRectF(flags)), pen, false, false); return true;
    // The three share one payload, with both angles ahead of the rectangle. Only the pie fill has
    // a brush field before them, and the arc is outlined without a fill.
    case EmfPlusRecordTypeFillPie:
    case EmfPlusRecordTypeDrawPie:
    case EmfPlusRecordTypeDrawArc: {
      const bool fill = header.type == EmfPlusRecordTypeFillPie;
      if (fill) brushRef_.ReadBrushId(in, header);
      const float start = in.F32LE();
      const float sweep = in.F32LE();
      const RectangleF rect = ReadRectF(flags);
      if (header.type == EmfPlusRecordTypeDrawArc) {
        AddShape(ShapePaths::ArcByAngles(rect, start, sweep), pen, false, false);
      } else {
        AddShape(ShapePaths::PieByAngles(rect, start, sweep), fill ? kNoPen : pen, fill, false);
      }
      return true;
    }
    case EmfPlusRecordTypeFillRegion:
      brushRef_.ReadBrushId(in, header);
      Add(builder_->BuildRegionFill(id, brushRef_));
      return true;
    // The flags name the path here, so a draw record carries its pen id in the payload, in the
    // place where a fill record has its brush.
    case EmfPlusRecordTypeFillPath:
    case EmfPlusRecordTypeDrawPath: {
      const bool fill = header.type == EmfPlusRecordTypeFillPath;
      std::int32_t penId = kNoPen;
      if (fill) {
        brushRef_.ReadBrushId(in, header);
      } else {
        penId = static_cast<std::int32_t>(in.U32LE());
      }
      std::shared_ptr<VectorPath> path = context_->Objects().FindAs<VectorPath>(id);
      if (!path) return true;
      // The table's path may be drawn again by later records, while the element takes ownership of
      // its own, so a copy is handed over.
      AddShape(path->Clone(), penId, fill, true);
      return true;
    }
    case EmfPlusRecordTypeFillClosedCurve: {
      brushRef_.ReadBrushId(in, header);
      const float tension = in.F32LE();
      const std::vector<PointF> points = ReadPoints(in.I32LE(), flags);
      std::unique_ptr<VectorPath> path = ShapePaths::ClosedCardinalSpline(points, tension);
      path->fillMode = (flags & kAppendOrWinding) != 0 ? 1 : 0;
      AddShape(std::move(path), kNoPen, true, false);
      return true;
    }
    case EmfPlusRecordTypeDrawClosedCurve: {
      const float tension = in.F32LE();
      const std::vector<PointF> points = ReadPoints(in.I32LE(), flags);
      AddShape(ShapePaths::ClosedCardinalSpline(points, tension), pen, false, false);
      return true;
    }
    case EmfPlusRecordTypeDrawCurve: {
      const float tension = in.F32LE();
      const std::int64_t offset = in.U32LE();
      const std::int64_t segments = in.U32LE();
      const std::int64_t count = in.U32LE();
      // A run of segments starting at point offset needs offset + segments + 1 points: offset 1
      // with 2 segments uses points 1 to 3, so at least 4 must be present. The fields are unsigned
      // 32-bit values held in 64 bits, so the sum cannot wrap.
      if (count < offset + segments + 1) return true;
      // Only the int16 flag applies here: the record has no relative form.
      const std::vector<PointF> points = ReadPoints(count, flags & kInt16);
      Add(builder_->BuildCurve(points, offset, segments, tension, pen));
      return true;
    }
    case EmfPlusRecordTypeDrawBeziers: {
      const std::vector<PointF> points = ReadPoints(in.I32LE(), flags);
      AddShape(ShapePaths::Beziers(points), pen, false, true);
      return true;
    }
    // Both forms share the attributes, unit and source rectangle; they differ in the destination,
    // one rectangle or a counted list of points.
    case EmfPlusRecordTypeDrawImage:
    case EmfPlusRecordTypeDrawImagePoints: {
      std::shared_ptr<EmfPlusImage> image = FindImage(id);
      if (!image) return true;
      in.U32LE();  // image attributes, not used
      const std::int32_t unit = in.I32LE();
      const RectangleF source = EmfFieldReader::ReadRectF(in);
      if (header.type == EmfPlusRecordTypeDrawImage) {
        Add(builder_->BuildImage(*image, source, unit, ReadRectF(flags)));
      } else {
        const std::vector<PointF> points = ReadPoints(in.I32LE(), flags);
        Add(builder_->BuildImageOnPoints(*image, source, unit, points));
      }
      return true;
    }
    case EmfPlusRecordTypeDrawString: DrawString(); return true;
    case EmfPlusRecordTypeSave:
    case EmfPlusRecordTypeBeginContainerNoParams: state.Save(static_cast<std::int32_t>(in.U32LE())); return true;
    case EmfPlusRecordTypeRestore: state.Restore(static_cast<std::int32_t>(in.U32LE())); return true;
    // The two rectangles have no effect, but their 32 bytes must be consumed to reach the
    // container id behind them.
    case EmfPlusRecordTypeBeginContainer:
      EmfFieldReader::ReadRectF(in);  // destination, not used
      EmfFieldReader::ReadRectF(in);  // source, not used
      state.Save(static_cast<std::int32_t>(in.U32LE()));
      return true;
    case EmfPlusRecordTypeEndContainer: state.EndContainer(static_cast<std::int32_t>(in.U32LE())); return true;
    case EmfPlusRecordTypeSetWorldTransform:
      state.Transforms().SetWorld(*EmfFieldReader::ReadXForm(in), EmfPlusTransforms::kSet);
      return true;
    case EmfPlusRecordTypeResetWorldTransform:
      state.Transforms().SetWorld(Matrix2D(), EmfPlusTransforms::kReset);
      return true;
    case EmfPlusRecordTypeMultiplyWorldTransform: WorldTransform(*EmfFieldReader::ReadXForm(in), flags); return true;
    // The prepend calls act on a fresh local matrix. Whether the result goes before or after the
    // current world transform is decided in WorldTransform from the flags.
    case EmfPlusRecordTypeTranslateWorldTransform:
    case EmfPlusRecordTypeScaleWorldTransform: {
      const float a = in.F32LE();
      const float b = in.F32LE();
      Matrix2D m;
      if (header.type == EmfPlusRecordTypeTranslateWorldTransform) {
        m.TranslatePrepend(a, b);
      } else {
        m.ScalePrepend(a, b);
      }
      WorldTransform(m, flags);
      return true;
    }
    case EmfPlusRecordTypeRotateWorldTransform: {
      Matrix2D m;
      m.RotatePrepend(in.F32LE());
      WorldTransform(m, flags);
      return true;
    }
    case EmfPlusRecordTypeSetPageTransform: state.Transforms().SetPage(flags, in.F32LE()); return true;
    case EmfPlusRecordTypeResetClip: state.Clip().Reset(); return true;
    case EmfPlusRecordTypeSetClipRect:
      state.SetClipRect(EmfFieldReader::ReadRectF(in), CombineMode(flags));
      return true;
    case EmfPlusRecordTypeSetClipPath: state.SetClipPath(id, CombineMode(flags)); return true;
    case EmfPlusRecordTypeSetClipRegion: state.SetClipRegion(id, CombineMode(flags)); return true;
    case EmfPlusRecordTypeOffsetClip: {
      const float dx = in.F32LE();
      const float dy = in.F32LE();
      state.OffsetClip(dx, dy);
      return true;
    }
    case EmfPlusRecordTypeDrawDriverString: DrawDriverString(); return true;
    default:
      // Comments, multi-format sections, rendering hints, serialisable objects and the
      // terminal-server records draw nothing.
      return true;
  }
}

// The payload order is brush, format id, length, layout rectangle, text; the font id is in the
// flags. The length is checked before the rectangle is read, so the 16 bytes are counted in: 5
// units need 16 + 10 = 26 bytes.
void EmfPlusPlayer::DrawString() {
  const EmfPlusRecordHeader& header = context_->currentHeader;
  ByteReader& in = *stream_;
  brushRef_.ReadBrushId(in, header);
  const auto formatId = static_cast<std::int32_t>(in.U32LE());
  // Length units of 2 bytes after the 16-byte layout rectangle, all inside the record.
  const std::int64_t length = in.I32LE();
  const std::int64_t room = header.BytesLeft(in);
  if (length < 0 || 16 + length * 2 > room) {
    context_->MarkUnsupported("EMF+ string longer than its record");
    return;
  }
  const RectangleF layout = EmfFieldReader::ReadRectF(in);
  const std::u16string text = EmfFieldReader::ReadUtf16String(in, static_cast<std::int32_t>(length));
  Add(builder_->BuildString(text, layout, formatId, brushRef_, header.flags & kObjectIdMask));
}

// The payload stores all glyphs, then all positions, then the optional matrix. A missing font ends
// the record before any of it is read.
void EmfPlusPlayer::DrawDriverString() {
  const EmfPlusRecordHeader& header = context_->currentHeader;
  ByteReader& in = *stream_;
  std::shared_ptr<EmfPlusFont> font = context_->Objects().FindAs<EmfPlusFont>(header.flags & kObjectIdMask);
  if (!font) return;
  std::shared_ptr<fonts::SizedFont> sized = font->GetSizedFont(*context_);
  brushRef_.ReadBrushId(in, header);
  const std::int32_t options = in.I32LE();
  const std::int32_t matrixPresent = in.I32LE();
  const std::int64_t count = in.I32LE();
  // Glyphs (2 bytes each), positions (8 bytes each) and the matrix, all inside the
  // record.
  const std::int64_t room = header.BytesLeft(in);
  // The check comes before the vectors are sized from the count. Three glyphs with a matrix need 3
  // * 10 + 24 = 54 bytes.
  if (count < 0 || count * 10 + (matrixPresent > 0 ? 24 : 0) > room) {
    context_->MarkUnsupported("EMF+ driver string longer than its record");
    return;
  }
  const auto n = static_cast<std::size_t>(count);
  std::vector<std::int16_t> glyphs(n);
  for (std::int16_t& g : glyphs) g = in.I16LE();
  std::vector<PointF> positions(n);
  for (PointF& p : positions) {
    p.x = in.F32LE();
    p.y = in.F32LE();
  }
  // Without a matrix in the record, the default one goes to the builder.
  Matrix2D matrix;
  if (matrixPresent > 0) matrix = *EmfFieldReader::ReadXForm(in);

  std::u16string text;
  // With this option the values are already UTF-16 units and become text as they are; without it
  // they are glyph indices of the font and must be mapped back to characters.
  if ((options & EmfPlusElementBuilder::kCmapLookup) != 0) {
    // One position per UTF-16 unit, as the builder indexes them.
    text.reserve(n);
    for (std::int16_t g : glyphs) text.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(g)));
  } else {
    // One position per glyph: a glyph that gives a surrogate pair has its position
    // repeated for the second unit, so the positions stay in step with the text.
    std::vector<PointF> perUnit;
    perUnit.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      // Glyphs are converted one at a time to learn how many units each yields. If the second of
      // two glyphs gives a surrogate pair, the text has three units and the positions become p0,
      // p1, p1.
      const std::u16string unitText = GlyphIndicesToText(sized->Font(), std::span<const std::int16_t>(&glyphs[i], 1));
      for (std::size_t u = 0; u < unitText.size(); ++u) perUnit.push_back(positions[i]);
      text += unitText;
    }
    positions = std::move(perUnit);
  }
  Add(builder_->BuildDriverString(text, sized, std::move(positions), brushRef_, options, matrix));
}

// Each glyph adds at least one unit, even when it maps to no character, so DrawDriverString keeps
// a position for every glyph.
std::u16string EmfPlusPlayer::GlyphIndicesToText(const fonts::FontProgram& font, std::span<const std::int16_t> glyphs) {
  const fonts::CharToGlyphMap& map = font.charMap;
  std::u16string text;
  for (std::int16_t g : glyphs) {
    // Glyph ids are unsigned: a font may hold more than 32767 glyphs.
    const fonts::GlyphRecord* record = map.GlyphById(static_cast<std::uint16_t>(g));
    // The fallbacks run in order: the glyph mapped from the space character, then the map's
    // default glyph, which is a reference and so ends the search.
    if (!record) record = map.GetMappedGlyph(0x20);
    if (!record) record = &map.GetDefaultGlyph();
    if (record->chars.empty()) {
      text.push_back(u'\0');
    } else {
      text += CodePoints::ToString(record->chars.front());
    }
  }
  return text;
}

// The builder and player are built on context_, so it must stay declared before them in the class.
// The nested renderer is set here so that it is in place before a comment is played.
EmfPlusPlayback::EmfPlusPlayback(const MetafileImage& image, RenderOptions& options)
    : context_(image, options), builder_(context_), player_(context_, builder_) {
  context_.nestedRenderer = RenderNestedMetafile;
}

EmfPlusPlayback::EmfPlusPlayback(RenderOptions& options, RectangleF frame)
    : context_(options, frame), builder_(context_), player_(context_, builder_) {
  context_.nestedRenderer = RenderNestedMetafile;
}

void EmfPlusPlayback::PlayComment(ByteReader& record, bool stopOnError, bool emulateRasterOps) {
  player_.PlayComment(record, stopOnError, emulateRasterOps);
}

// The group is attached to the root itself, not through AddElement, and a null group changes
// nothing.
void EmfPlusPlayback::AppendGroup(std::unique_ptr<imaging::GroupElement> group) {
  if (!group) return;
  ElementTreeBuilder& tree = context_.GraphicsState().TreeBuilder();
  tree.Root()->AddChild(std::move(group));
  // Later EMF+ drawing opens new groups after this one.
  tree.ClipChanged();
}

// A tree without a root gives an empty group, so the caller need not handle a null result in that
// case.
std::unique_ptr<imaging::GroupElement> EmfPlusPlayback::GetResult() {
  // Taken, not copied: the playback ends here.
  ElementTreeBuilder& tree = context_.GraphicsState().TreeBuilder();
  return tree.Root() ? tree.TakeRoot() : std::make_unique<imaging::GroupElement>();
}

std::unique_ptr<EmfPlusCommentPlayer> MakeEmfPlusPlayback(const MetafileImage& image, RenderOptions& options) {
  return std::make_unique<EmfPlusPlayback>(image, options);
}

}  // namespace torvi::metafile
