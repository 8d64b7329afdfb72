#pragma once
// Playing a byte-built or corpus EMF in the tests: through an EMF record reader onto a
// recording target (what each record asked to draw), or record by record onto a
// context the test can look into between records.

#include <memory>
#include <string>
#include <vector>

#include "foundation/io/stream.h"
#include "metafile/emf/emf_player.h"
#include "metafile/emf/emf_record_reader.h"
#include "metafile/image/metafile_image.h"
#include "metafile_builder.h"
#include "null_target.h"
#include "recording_target.h"
#include "rendering/visitors/element_dump.h"

namespace torvi::metafile::testing {

struct EmfPlayed {
  std::string calls;  // one line per drawing call, BeginPlayback left out
  bool hadError = false;
  bool gotGroup = false;
  std::string failure;  // the options' Failure
};

inline EmfPlayed PlayEmfBytes(std::vector<std::uint8_t> bytes, bool stopOnError = false, bool emulateRasterOps = false,
                              std::shared_ptr<FontResolver> fonts = std::make_shared<LastResortFontResolver>()) {
  MemoryStream stream(std::move(bytes));
  MetafileImage image(stream);
  RenderOptions options(std::move(fonts));
  RecordingTarget* recorder = nullptr;
  EmfRecordReader reader(options, image, [&recorder](std::unique_ptr<PlaybackContext> context) {
    auto target = std::make_unique<RecordingTarget>(std::move(context));
    recorder = target.get();
    return std::unique_ptr<DrawingTarget>(std::move(target));
  });
  EmfPlayed played;
  played.gotGroup = reader.Run(stopOnError, emulateRasterOps) != nullptr;
  played.hadError = options.HadError;
  played.failure = options.Failure;
  if (recorder != nullptr) {
    for (const auto& call : recorder->calls) {
      if (call != "BeginPlayback") played.calls += call + "\n";
    }
  }
  return played;
}

// The element listing of the tree an EMF plays to on the element drawing target; "none"
// when the playback gave no tree. hadError, when given, receives the error flag.
// A playback onto a target that draws nothing: whether it gave a tree, and the flag.
inline EmfPlayed PlayEmfBytesQuietly(std::vector<std::uint8_t> bytes) {
  MemoryStream stream(std::move(bytes));
  MetafileImage image(stream);
  RenderOptions options(std::make_shared<LastResortFontResolver>());
  EmfRecordReader reader(options, image, NullTarget::Make);
  EmfPlayed played;
  played.gotGroup = reader.Run(false, false) != nullptr;
  played.hadError = options.HadError;
  return played;
}

inline std::string PlayEmfBytesToListing(std::vector<std::uint8_t> bytes, bool emulateRasterOps = false,
                                         bool* hadError = nullptr) {
  MemoryStream stream(std::move(bytes));
  MetafileImage image(stream);
  RenderOptions options(nullptr);
  EmfRecordReader reader(options, image);
  auto group = reader.Run(false, emulateRasterOps);
  if (hadError != nullptr) *hadError = options.HadError;
  return group ? imaging::DumpElementTree(*group) : std::string("none");
}

inline std::string PlayEmfToListing(const EmfRecords& records, bool emulateRasterOps = false,
                                    bool* hadError = nullptr) {
  return PlayEmfBytesToListing(BuildEmfWith(records), emulateRasterOps, hadError);
}

inline EmfPlayed PlayEmf(const EmfRecords& records, bool stopOnError = false, bool emulateRasterOps = false) {
  return PlayEmfBytes(BuildEmfWith(records), stopOnError, emulateRasterOps);
}

// One playback kept open: records are played one at a time with the EMF player, and
// the device context can be looked at in between.
class EmfStepper {
 public:
  explicit EmfStepper(std::shared_ptr<FontResolver> fonts = std::make_shared<LastResortFontResolver>())
      : stream_(BuildEmf(EmfHeaderFields{})), image_(stream_), options_(std::move(fonts)) {
    auto context = std::make_unique<PlaybackContext>(image_, true, options_.FontSource);
    target_ = std::make_unique<RecordingTarget>(std::move(context));
    player_ = std::make_unique<EmfPlayer>(*target_, options_, false);
  }

  // Plays every record of the list.
  void Play(const EmfRecords& records) {
    ByteReader all(records.Data());
    while (all.Remaining() >= 8) {
      const std::uint64_t start = all.Position();
      const std::int32_t type = all.I32LE();
      const std::uint32_t size = all.U32LE();
      ByteReader record = all.Slice(start, size);
      record.Seek(8);
      player_->PlayRecord(type, record);
      all.Seek(start + size);
    }
  }

  DeviceContext& Dc() { return target_->Context().GetDeviceContext(); }
  PlaybackContext& Context() { return target_->Context(); }
  RecordingTarget& Target() { return *target_; }
  EmfPlayer& Player() { return *player_; }

 private:
  MemoryStream stream_;
  MetafileImage image_;
  RenderOptions options_;
  std::unique_ptr<RecordingTarget> target_;
  std::unique_ptr<EmfPlayer> player_;
};

}  // namespace torvi::metafile::testing
