// The EMF+ record readers: an EMF+-only file plays its EMF+ comments only, a dual file
// its EMF records only between a GetDC record and the next comment; without an EMF+
// player both flag the error so the renderer can fall back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emf_playback.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;
using testing::EmfRecords;

constexpr std::uint16_t kEmfPlusHeader = 0x4001;
constexpr std::uint16_t kEmfPlusGetDc = 0x4004;
constexpr std::uint16_t kEmfPlusClear = 0x4009;

// An EMR_COMMENT holding one EMF+ record of the type (no data but the header's).
Bytes EmfPlusComment(std::uint16_t type, std::uint16_t flags = 0) {
  Bytes plus;
  const bool header = type == kEmfPlusHeader;
  plus.U16(type).U16(flags).U32(header ? 28 : 12).U32(header ? 16 : 0);
  if (header) plus.U32(0xDBC01002).U32(0).U32(96).U32(96);
  Bytes comment;
  comment.U32(static_cast<std::uint32_t>(plus.Size() + 4)).U32(0x2B464D45).Raw(plus.Data());
  return comment;
}

// Stands in for the EMF+ player: it notes the EMF+ record type of every comment, sets
// GetDC for a comment holding a GetDC record, and counts the EMF groups handed to it.
class FakeEmfPlusPlayer final : public EmfPlusCommentPlayer {
 public:
  explicit FakeEmfPlusPlayer(std::string& log) : log_(log) {}
  void PlayComment(ByteReader& record, bool, bool) override {
    getDc_ = false;
    if (!IsEmfPlusComment(EMR_COMMENT, record)) return;
    ByteReader type = record.Slice(16, 2);
    const std::uint16_t plusType = type.U16LE();
    log_ += "comment " + std::to_string(plusType) + "\n";
    getDc_ = plusType == kEmfPlusGetDc;
  }
  bool GetDcFlag() const override { return getDc_; }
  void AppendGroup(std::unique_ptr<imaging::GroupElement> group) override {
    log_ += "group " + std::to_string(group->ChildCount()) + "\n";
    result_->AddChild(std::move(group));
  }
  std::unique_ptr<imaging::GroupElement> GetResult() override { return std::move(result_); }

 private:
  std::string& log_;
  bool getDc_ = false;
  std::unique_ptr<imaging::GroupElement> result_ = std::make_unique<imaging::GroupElement>();
};

struct PlusPlayed {
  std::string log;    // the fake EMF+ player's notes
  std::string calls;  // the EMF drawing calls
  bool hadError = false;
  std::int32_t children = -1;
};

PlusPlayed PlayPlus(const EmfRecords& records, bool dual, bool withPlayer) {
  MemoryStream stream(testing::BuildEmfWith(records));
  MetafileImage image(stream);
  EXPECT_EQ(image.Kind(), dual ? MetafileKind::EmfPlusDual : MetafileKind::EmfPlusOnly);
  RenderOptions options(std::make_shared<LastResortFontResolver>());
  PlusPlayed played;
  EmfPlusPlayerFactory factory;
  if (withPlayer) {
    factory = [&played](const MetafileImage&, RenderOptions&) {
      return std::unique_ptr<EmfPlusCommentPlayer>(std::make_unique<FakeEmfPlusPlayer>(played.log));
    };
  }
  testing::RecordingTarget* recorder = nullptr;
  auto targetFactory = [&recorder](std::unique_ptr<PlaybackContext> context) {
    auto target = std::make_unique<testing::RecordingTarget>(std::move(context));
    recorder = target.get();
    return std::unique_ptr<DrawingTarget>(std::move(target));
  };
  std::unique_ptr<imaging::GroupElement> group;
  if (dual) {
    EmfPlusDualRecordReader reader(options, image, factory, targetFactory);
    group = reader.Run(false, false);
    if (recorder != nullptr) {
      for (const auto& call : recorder->calls) {
        if (call != "BeginPlayback") played.calls += call + "\n";
      }
    }
  } else {
    EmfPlusOnlyRecordReader reader(options, image, factory);
    group = reader.Run(false, false);
  }
  played.hadError = options.HadError;
  if (group) played.children = group->ChildCount();
  return played;
}

EmfRecords PlusFile(std::uint16_t headerFlags) {
  EmfRecords r;
  r.Record(EMR_COMMENT, EmfPlusComment(kEmfPlusHeader, headerFlags));
  r.Record(43, Bytes().I32s({0, 0, 1, 1}));  // before any GetDC: not played in a dual file
  r.Record(EMR_COMMENT, EmfPlusComment(kEmfPlusGetDc));
  r.Record(43, Bytes().I32s({0, 0, 2, 2}));  // after GetDC: played
  r.Record(EMR_COMMENT, EmfPlusComment(kEmfPlusClear));
  r.Record(43, Bytes().I32s({0, 0, 3, 3}));  // GetDC cleared by the comment: not played
  return r;
}

TEST(EmfRecordReaderTest, EmfPlusOnlyFilesPlayTheirCommentsOnly) {
  const auto played = PlayPlus(PlusFile(0), false, true);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.log, "comment 16385\ncomment 16388\ncomment 16393\n");
  EXPECT_EQ(played.children, 0);
}

TEST(EmfRecordReaderTest, DualFilesPlayEmfRecordsOnlyAfterGetDc) {
  const auto played = PlayPlus(PlusFile(1), true, true);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.calls, "DrawRectangle [0,0 2x2]\n");
  EXPECT_EQ(played.log, "comment 16385\ncomment 16388\ncomment 16393\n");
}

TEST(EmfRecordReaderTest, WithoutAnEmfPlusPlayerTheErrorFlagIsSet) {
  for (bool dual : {false, true}) {
    SCOPED_TRACE(dual);
    const auto played = PlayPlus(PlusFile(dual ? 1 : 0), dual, false);
    EXPECT_TRUE(played.hadError);
    EXPECT_EQ(played.calls, "");
    EXPECT_EQ(played.children, 0);
  }
  // The plain EMF reader plays the same dual file's EMF records, comments skipped.
  const auto plain = testing::PlayEmfBytes(testing::BuildEmfWith(PlusFile(1)));
  EXPECT_FALSE(plain.hadError);
  EXPECT_EQ(plain.calls, "DrawRectangle [0,0 1x1]\nDrawRectangle [0,0 2x2]\nDrawRectangle [0,0 3x3]\n");
}

}  // namespace
}  // namespace torvi::metafile
