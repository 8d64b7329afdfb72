// Every prefix of every corpus file, cut through its headers byte by byte and then
// about 400 times over its records, either renders or fails with a clear error: a metafile cut short never crashes a render or ends it with anything
// but the library's own exceptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

namespace fs = std::filesystem;

// Cut byte by byte: the placeable and standard WMF headers, or the EMF header record.
constexpr std::size_t kHeaderBytes = 128;

std::vector<std::string> CorpusNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(testing::CorpusDir())) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".emf" || ext == ".wmf") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class CorpusPrefixTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusPrefixTest, EveryPrefixRendersOrFailsClearly) {
  const std::vector<std::uint8_t> whole = ReadAllBytes(testing::CorpusDir() / GetParam());
  for (const std::size_t length : testing::PrefixLengths(whole.size(), kHeaderBytes)) {
    SCOPED_TRACE(length);
    MemoryStream stream(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)),
                        false);
    try {
      const MetafileImage image(stream);
      RenderOptions options(nullptr);
      RenderSettings settings;
      settings.RenderMode = 1;
      settings.TryEmbeddedEmf = true;
      auto group = MetafileRenderer::Create(image, options)->Render(settings);
      // Playback errors are swallowed into the flag: no drawing comes back without it.
      if (!group) {
        EXPECT_TRUE(options.HadError);
      }
    } catch (const Exception& error) {
      EXPECT_FALSE(error.Message().empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusPrefixTest, ::testing::ValuesIn(CorpusNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace_if(
                               name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace torvi::metafile
