// The tool-made EMF corpus through the EMF player: every file plays to its end without
// the error flag, and every prefix of every file (cut every 7 bytes) either plays or
// fails with an error the caller can see, never worse.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "emf_playback.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"

namespace torvi::metafile {
namespace {

std::vector<std::filesystem::path> CorpusEmfs() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing::CorpusDir())) {
    if (entry.path().extension() == ".emf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> CorpusEmfNames() {
  std::vector<std::string> names;
  for (const auto& file : CorpusEmfs()) names.push_back(file.filename().string());
  return names;
}

TEST(EmfCorpusTest, EveryFilePlaysWithoutTheErrorFlag) {
  const auto files = CorpusEmfs();
  ASSERT_GE(files.size(), 5u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    // A dual file's EMF records are what the renderer falls back to; they must play
    // cleanly on their own.
    const auto played = testing::PlayEmfBytes(ReadAllBytes(file));
    EXPECT_FALSE(played.hadError);
    EXPECT_TRUE(played.gotGroup);
    EXPECT_NE(played.calls, "");
    // And onto the element drawing target.
    bool treeError = true;
    const std::string listing = testing::PlayEmfBytesToListing(ReadAllBytes(file), false, &treeError);
    EXPECT_FALSE(treeError);
    EXPECT_NE(listing, "none");
  }
}

TEST(EmfCorpusTest, TheFuzzSeedOfEveryRecordFamilyPlaysCleanly) {
  const auto seed = std::filesystem::path(TORVI_SOURCE_DIR) / "fuzz/corpus/emf_player/byte-built-records.emf";
  const auto played = testing::PlayEmfBytes(ReadAllBytes(seed));
  EXPECT_FALSE(played.hadError);
  // The faded PNG's length depends on the encoder, so that line is matched up to it.
  const std::string calls = played.calls;
  EXPECT_EQ(calls.rfind("DrawText (5,6) \"Hi\" mode=1 scale=1,1 advances=(7,0);(8,0);\n"
                        "DrawImageTransformed [0,0 30x40] -> [10,20 30x40] bytes=70\n"
                        "DrawImageTransformed [0,0 2x2] -> [0,0 2x2] bytes=",
                        0),
            0u)
      << calls;
  EXPECT_NE(calls.find("\nDrawRegion rects=1 brush\nLineTo (2,2)\nAddElement\n"), std::string::npos) << calls;
}

// One case per file, so the sweeps of the files run side by side.
class EmfCorpusPrefixTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EmfCorpusPrefixTest, EveryPrefixPlaysOrFailsClearly) {
  const std::vector<std::uint8_t> whole = ReadAllBytes(testing::CorpusDir() / GetParam());
  ASSERT_FALSE(whole.empty());
  std::size_t played = 0;
  for (const std::size_t cut : testing::PrefixLengths(whole.size(), 128)) {
    std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    try {
      const auto result = testing::PlayEmfBytesQuietly(std::move(prefix));
      // No group only with the flag set.
      EXPECT_TRUE(result.gotGroup || result.hadError) << cut;
      ++played;
    } catch (const Exception& error) {
      // Only a prefix that cuts the header may be refused outright, with a message.
      EXPECT_NE(std::string(error.what()), "") << cut;
    }
  }
  EXPECT_GT(played, 0u);
}

INSTANTIATE_TEST_SUITE_P(Corpus, EmfCorpusPrefixTest, ::testing::ValuesIn(CorpusEmfNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name;
                           for (char c : param.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace torvi::metafile
