#pragma once
// The record loop of the EMF kinds: it frames each record by its 8-byte header, hands
// it to the subclass and stops at the end marker, at the end of the data, or at the
// first flagged error when the caller asked for that. EmfRecordReader plays every
// record with the EMF player; the two EMF+ readers hand the EMF+ comments to an EMF+
// comment player and, in a dual file, the EMF records between a GetDC record and the
// next comment to the EMF player.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/byte_reader.h"
#include "metafile/emf/emf_player.h"
#include "metafile/playback/playback_context.h"
#include "metafile/player/metafile_player.h"
#include "metafile/target/drawing_target.h"

namespace torvi::metafile {

class MetafileRecordReader : public MetafilePlayer {
 public:
  using MetafilePlayer::MetafilePlayer;

  EmfRecordHeader Header;
  ByteReader Reader;

 protected:
  std::unique_ptr<imaging::GroupElement> Play() override;

  virtual void Begin(EmfRecordHeader& header) = 0;
  virtual void PlayRecord() = 0;
  virtual std::unique_ptr<imaging::GroupElement> GetResult() = 0;
  virtual void End() {}

  // The current record's name, type and offset in the file, for error messages.
  std::string DescribeRecord() const;
};

// Makes the drawing target of an EMF playback over its context; without one the
// readers draw with a SkiaDrawingTarget.
using DrawingTargetFactory = std::function<std::unique_ptr<DrawingTarget>(std::unique_ptr<PlaybackContext>)>;

// The EMF half of a playback: context, target and player, made in Begin.
class EmfPlayback {
 public:
  void Begin(const MetafileImage& image, const RenderOptions& options, bool emulateRasterOps,
             const DrawingTargetFactory& factory);
  // Plays one record and ORs the player's Unsupported flag into the options.
  void PlayRecord(std::int32_t type, ByteReader& record, RenderOptions& options);
  // What the target has drawn so far, taken from it (its tree starts again empty); an
  // empty group for a target that builds no tree.
  std::unique_ptr<imaging::GroupElement> CurrentGroup();
  // The context is disposed and the player dropped; the target stays, without its
  // context, until the playback goes.
  void End();

  DrawingTarget* Target() const { return target_.get(); }
  EmfPlayer* Player() const { return player_.get(); }

 private:
  std::unique_ptr<DrawingTarget> target_;
  std::unique_ptr<EmfPlayer> player_;
};

class EmfRecordReader final : public MetafileRecordReader {
 public:
  EmfRecordReader(RenderOptions& options, const MetafileImage& image, DrawingTargetFactory factory = {})
      : MetafileRecordReader(options, image), factory_(std::move(factory)) {}

  DrawingTarget* Target() const { return playback_.Target(); }

 protected:
  void Begin(EmfRecordHeader& header) override;
  void PlayRecord() override;
  std::unique_ptr<imaging::GroupElement> GetResult() override;
  void End() override;

 private:
  DrawingTargetFactory factory_;
  EmfPlayback playback_;
};

// What the EMF+ readers ask of the EMF+ player: it plays the EMF+ records of one
// comment, tells whether the last comment ended in a GetDC record, takes the EMF
// drawing made since then into its current group, and gives the result.
class EmfPlusCommentPlayer {
 public:
  virtual ~EmfPlusCommentPlayer() = default;
  // record: the whole EMR_COMMENT record, positioned after its header.
  virtual void PlayComment(ByteReader& record, bool stopOnError, bool emulateRasterOps) = 0;
  virtual bool GetDcFlag() const = 0;
  virtual void AppendGroup(std::unique_ptr<imaging::GroupElement> group) = 0;
  virtual std::unique_ptr<imaging::GroupElement> GetResult() = 0;
};
using EmfPlusPlayerFactory = std::function<std::unique_ptr<EmfPlusCommentPlayer>(const MetafileImage&, RenderOptions&)>;

// Whether the record is an EMR_COMMENT that carries EMF+ records.
bool IsEmfPlusComment(std::int32_t type, const ByteReader& record);

// The EMF+ readers need an EMF+ comment player. Without one, the first EMF+ comment
// sets the error flag (the drawing cannot be made) and the result is an empty group:
// the renderer then falls back as its settings say (a dual file to its EMF records).
class EmfPlusOnlyRecordReader final : public MetafileRecordReader {
 public:
  EmfPlusOnlyRecordReader(RenderOptions& options, const MetafileImage& image, EmfPlusPlayerFactory factory = {})
      : MetafileRecordReader(options, image), factory_(std::move(factory)) {}

 protected:
  void Begin(EmfRecordHeader& header) override;
  void PlayRecord() override;
  std::unique_ptr<imaging::GroupElement> GetResult() override;
  void End() override;

 private:
  EmfPlusPlayerFactory factory_;
  std::unique_ptr<EmfPlusCommentPlayer> plus_;
};

class EmfPlusDualRecordReader final : public MetafileRecordReader {
 public:
  EmfPlusDualRecordReader(RenderOptions& options, const MetafileImage& image, EmfPlusPlayerFactory factory = {},
                          DrawingTargetFactory targetFactory = {})
      : MetafileRecordReader(options, image), factory_(std::move(factory)), targetFactory_(std::move(targetFactory)) {}

  DrawingTarget* Target() const { return emf_.Target(); }

 protected:
  void Begin(EmfRecordHeader& header) override;
  void PlayRecord() override;
  std::unique_ptr<imaging::GroupElement> GetResult() override;
  void End() override;

 private:
  EmfPlusPlayerFactory factory_;
  DrawingTargetFactory targetFactory_;
  std::unique_ptr<EmfPlusCommentPlayer> plus_;
  EmfPlayback emf_;
};

}  // namespace torvi::metafile
