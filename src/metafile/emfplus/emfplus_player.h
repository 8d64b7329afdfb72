#pragma once
// Plays the EMF+ records inside EMF comment records: state records change the EMF+
// graphics state, object records feed the object table, and drawing records add
// elements to the state's element tree. EmfPlusPlayback ties one playback together
// (context, element builder, player) for the EMF+ record readers.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/values/geometry.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/emf/emf_record_reader.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/emfplus/emfplus_element_builder.h"
#include "metafile/emfplus/emfplus_object_assembler.h"
#include "metafile/emfplus/emfplus_object_table.h"

namespace torvi::metafile {

class EmfPlusPlayer {
 public:
  // Flag bits shared by many records.
  static constexpr std::uint16_t kObjectIdMask = 0x00FF;
  static constexpr std::uint16_t kInt16 = 0x4000;
  static constexpr std::uint16_t kAppendOrWinding = 0x2000;

  EmfPlusPlayer(EmfPlusContext& context, EmfPlusElementBuilder& builder);

  // reader: the comment's data (after the EMF record header). Whether it carries EMF+
  // records; if so the comment's end is kept.
  bool ReadCommentHeader(ByteReader& reader);
  // Plays the EMF+ records of the comment, each from a reader cut to the record. A
  // record whose fields run past its Size is skipped with the error flag; reading past
  // the data is an EndOfStreamException and ends the comment.
  void PlayComment(ByteReader& reader, bool stopOnError, bool emulateRasterOps);
  // Plays the record whose header is the context's current one; false for the end of
  // file record.
  bool DispatchRecord();

  bool GetDcFlag() const { return getDc_; }
  std::int64_t CommentEnd() const { return commentEnd_; }
  // Matrix2D's order for the world-transform records: append with flag 0x2000.
  static std::int32_t TransformOrder(std::uint16_t flags);
  // The text of int16 glyph indices: the first code each glyph of the font shows; a
  // glyph the font lacks is its space glyph; a glyph no code shows is U+0000.
  static std::u16string GlyphIndicesToText(const fonts::FontProgram& font, std::span<const std::int16_t> glyphs);

 private:
  RectangleF ReadRectF(std::uint16_t flags);
  std::vector<RectangleF> ReadRects(std::int64_t count, std::uint16_t flags);
  std::vector<PointF> ReadPoints(std::int64_t count, std::uint16_t flags);
  // A count field checked against the bytes left in the record: each item takes at
  // least minItemSize bytes.
  std::int64_t ReadCount(std::int64_t minItemSize);
  std::shared_ptr<EmfPlusImage> FindImage(std::int32_t id) const;
  void Add(std::unique_ptr<imaging::DrawingElement> element);
  void AddShape(std::unique_ptr<imaging::VectorPath> path, std::int32_t penId, bool withBrush, bool caps);
  void WorldTransform(const imaging::Matrix2D& matrix, std::uint16_t flags);
  void DrawString();
  void DrawDriverString();
  // A record's type and where it starts in its comment, for error messages.
  static std::string DescribeRecord(const EmfPlusRecordHeader& header, std::uint64_t offset);

  EmfPlusBrushRef brushRef_;
  EmfPlusContext* context_;
  EmfPlusElementBuilder* builder_;
  ByteReader* stream_ = nullptr;
  EmfPlusObjectAssembler assembler_;
  std::int64_t commentDataSize_ = 0;
  std::int64_t commentEnd_ = 0;
  bool getDc_ = false;
  bool emulateRasterOps_ = false;
};

// One EMF+ playback for the EMF+ record readers.
class EmfPlusPlayback final : public EmfPlusCommentPlayer {
 public:
  EmfPlusPlayback(const MetafileImage& image, RenderOptions& options);
  // A playback whose frame is given directly (no image behind it).
  EmfPlusPlayback(RenderOptions& options, RectangleF frame);

  void PlayComment(ByteReader& record, bool stopOnError, bool emulateRasterOps) override;
  bool GetDcFlag() const override { return player_.GetDcFlag(); }
  // The EMF drawing joins the result after what EMF+ drew so far.
  void AppendGroup(std::unique_ptr<imaging::GroupElement> group) override;
  std::unique_ptr<imaging::GroupElement> GetResult() override;

  EmfPlusContext& Context() { return context_; }
  EmfPlusPlayer& Player() { return player_; }
  EmfPlusElementBuilder& Builder() { return builder_; }

 private:
  EmfPlusContext context_;
  EmfPlusElementBuilder builder_;
  EmfPlusPlayer player_;
};

// The factory the EMF+ record readers use.
std::unique_ptr<EmfPlusCommentPlayer> MakeEmfPlusPlayback(const MetafileImage& image, RenderOptions& options);

}  // namespace torvi::metafile
