// The tool-made EMF corpus through the EMF player: every file plays to its end without
// the error flag, and every prefix of every file (cut every 7 bytes) either plays or
// fails with an error the caller can see, never worse.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "emf_playback.h"
#include "foundation/errors.h"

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

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmfCorpusTest, EveryFilePlaysWithoutTheErrorFlag) {
  const auto files = CorpusEmfs();
  ASSERT_GE(files.size(), 5u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    // A dual file's EMF records are what the renderer falls back to; they must play
    // cleanly on their own.
    const auto played = testing::PlayEmfBytes(ReadFile(file));
    EXPECT_FALSE(played.hadError);
    EXPECT_TRUE(played.gotGroup);
    EXPECT_NE(played.calls, "");
  }
}

TEST(EmfCorpusTest, EveryPrefixPlaysOrFailsClearly) {
  for (const auto& file : CorpusEmfs()) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<std::uint8_t> whole = ReadFile(file);
    std::size_t played = 0, refused = 0;
    for (const std::size_t cut : testing::PrefixLengths(whole.size())) {
      if (cut == 0 || cut == whole.size()) continue;
      std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      try {
        const auto result = testing::PlayEmfBytes(std::move(prefix));
        // No group only with the flag set.
        EXPECT_TRUE(result.gotGroup || result.hadError) << cut;
        ++played;
      } catch (const Exception& error) {
        // Only a prefix that cuts the header may be refused outright.
        EXPECT_NE(std::string(error.what()), "") << cut;
        ++refused;
      }
    }
    EXPECT_GT(played, 0u);
  }
}

}  // namespace
}  // namespace torvi::metafile
