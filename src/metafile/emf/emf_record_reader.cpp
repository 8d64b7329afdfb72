/*
 * Drives the playback of an EMF file: Play walks the data record by record and calls the
 * subclass's Begin, PlayRecord, GetResult and End around and inside that loop. A plain EMF goes
 * through EmfPlayback, which owns the drawing target and the player that draws on it. The EMF+
 * readers pass comments to a comment player, and the dual reader also runs an EmfPlayback whose
 * tree it moves into the EMF+ output. Problems gather in Options.HadError, which the loop reads
 * before it takes the next record.
 */
#include "metafile/emf/emf_record_reader.h"

#include <algorithm>
#include <string>

#include "foundation/errors.h"
#include "imaging/image/image_formats.h"
#include "metafile/playback/element_tree_builder.h"
#include "metafile/target/skia_drawing_target.h"

namespace torvi::metafile {

std::unique_ptr<imaging::GroupElement> MetafileRecordReader::Play() {
  Reader = Image.OpenReader();
  Header = EmfRecordHeader{};
  Header.Reader = &Reader;
  std::unique_ptr<imaging::GroupElement> result;
  try {
    Begin(Header);
    while (true) {
      if (Reader.Position() >= Reader.Size()) break;
      if (Options.HadError && StopOnError) break;
      if (Reader.Remaining() < EmfRecordHeader::kHeaderSize) break;
      Header.Read();
      // A size below 8 would not carry the loop past this header; with a size of 0 it would read
      // the same record forever.
      if (Header.Size < EmfRecordHeader::kHeaderSize) break;
      if (Header.Type == 0 || Header.Type == EMR_EOF) break;
      PlayRecordGuarded([&] { PlayRecord(); }, [&] { return DescribeRecord(); });
      // A record reaching past the data ends the loop at the next turn.
      Reader.Seek(std::min(Header.Next, Reader.Size()));
    }
    // Fetched before End, which drops the players and the context that the result comes from.
    result = GetResult();
  } catch (...) {
    // Begin itself may have thrown, so End must cope with a playback that is only half made.
    End();
    throw;
  }
  End();
  return result;
}

std::string MetafileRecordReader::DescribeRecord() const {
  const char* name = EmfRecordName(Header.Type);
  return std::string(name ? name : "EMF record") + " (type " + std::to_string(Header.Type) + ") at offset " +
         std::to_string(Header.Start);
}

void EmfPlayback::Begin(const MetafileImage& image, const RenderOptions& options, bool emulateRasterOps,
                        const DrawingTargetFactory& factory) {
  auto context = std::make_unique<PlaybackContext>(image, true, options.FontSource);
  target_ = factory ? factory(std::move(context)) : std::make_unique<SkiaDrawingTarget>(std::move(context));
  target_->BeginPlayback();
  player_ = std::make_unique<EmfPlayer>(*target_, options, emulateRasterOps);
}

void EmfPlayback::PlayRecord(std::int32_t type, ByteReader& record, RenderOptions& options) {
  player_->PlayRecord(type, record);
  // The flag only goes from false to true here, so a later record that plays well does not hide an
  // earlier failure.
  options.HadError = options.HadError || player_->Unsupported || target_->Context().ElementsRefused();
}

std::unique_ptr<imaging::GroupElement> EmfPlayback::CurrentGroup() {
  // The root of the context's tree builder (the first sink), which is what the element
  // drawing target's RootGroup gives.
  PlaybackContext& context = target_->Context();
  if (context.SinkCount() > 0) {
    if (auto* builder = dynamic_cast<ElementTreeBuilder*>(&context.Sink(0))) {
      // Taken, not copied: the playback ends or restarts its tree after this.
      if (builder->Root()) return builder->TakeRoot();
    }
  }
  // An empty group rather than null, since the dual reader calls ChildCount on the result
  // unchecked.
  return std::make_unique<imaging::GroupElement>();
}

void EmfPlayback::End() {
  // The player holds a reference to the target, so it goes first. The test below lets End run when
  // Begin failed before a target was made.
  player_.reset();
  if (target_ && target_->HasContext()) target_->Dispose();
}

void EmfRecordReader::Begin(EmfRecordHeader& /*header*/) {
  playback_.Begin(Image, Options, EmulateRasterOps, factory_);
}

void EmfRecordReader::PlayRecord() {
  ByteReader record = Header.Record();
  playback_.PlayRecord(Header.Type, record, Options);
}

std::unique_ptr<imaging::GroupElement> EmfRecordReader::GetResult() { return playback_.CurrentGroup(); }

void EmfRecordReader::End() { playback_.End(); }

bool IsEmfPlusComment(std::int32_t type, const ByteReader& record) {
  // The signature follows the type, the size and the comment's data length, at bytes 12 to 15, so
  // a shorter record cannot hold it.
  if (type != EMR_COMMENT || record.Size() < 16) return false;
  ByteReader identifier = record.Slice(12, 4);
  return identifier.U32LE() == imaging::kEmfPlusSignature;
}

void EmfPlusOnlyRecordReader::Begin(EmfRecordHeader& /*header*/) {
  if (factory_) plus_ = factory_(Image, Options);
}

void EmfPlusOnlyRecordReader::PlayRecord() {
  if (Header.Type != EMR_COMMENT) return;
  ByteReader record = Header.Record();
  if (plus_) {
    plus_->PlayComment(record, StopOnError, EmulateRasterOps);
  } else if (IsEmfPlusComment(Header.Type, record)) {
    Options.Report("EMF+ records cannot be played.");
    Options.HadError = true;
  }
}

std::unique_ptr<imaging::GroupElement> EmfPlusOnlyRecordReader::GetResult() {
  if (plus_) return plus_->GetResult();
  return std::make_unique<imaging::GroupElement>();
}

void EmfPlusOnlyRecordReader::End() { plus_.reset(); }

void EmfPlusDualRecordReader::Begin(EmfRecordHeader& /*header*/) {
  if (factory_) plus_ = factory_(Image, Options);
  emf_.Begin(Image, Options, EmulateRasterOps, targetFactory_);
}

void EmfPlusDualRecordReader::PlayRecord() {
  ByteReader record = Header.Record();
  if (Header.Type == EMR_COMMENT) {
    if (!plus_) {
      if (IsEmfPlusComment(Header.Type, record)) {
        Options.Report("EMF+ records cannot be played.");
        Options.HadError = true;
      }
      return;
    }
    // This comes before the comment is played: its records belong after the EMF drawing, and
    // playing it may change the flag.
    if (plus_->GetDcFlag()) {
      // The EMF drawing since the GetDC record joins the EMF+ output, and the later EMF
      // records start a new tree.
      std::unique_ptr<imaging::GroupElement> drawn = emf_.CurrentGroup();
      if (drawn->ChildCount() > 0) plus_->AppendGroup(std::move(drawn));
      emf_.Target()->Context().ResetSinks();
    }
    plus_->PlayComment(record, StopOnError, EmulateRasterOps);
    return;
  }
  // Outside a GetDC stretch EMF records are dropped, those that only set state included; without a
  // comment player none is played.
  if (plus_ && plus_->GetDcFlag()) emf_.PlayRecord(Header.Type, record, Options);
}

std::unique_ptr<imaging::GroupElement> EmfPlusDualRecordReader::GetResult() {
  if (plus_) return plus_->GetResult();
  return std::make_unique<imaging::GroupElement>();
}

void EmfPlusDualRecordReader::End() {
  plus_.reset();
  emf_.End();
}

}  // namespace torvi::metafile
