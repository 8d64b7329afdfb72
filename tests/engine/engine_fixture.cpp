#include "engine_fixture.h"

#include <nettle/base64.h>

#include <fstream>
#include <sstream>

#include "foundation/text/utf.h"

namespace torvi::engine::testing {

std::string ScrambledName(const fs::path& path) {
  std::u16string name = text::Utf8ToUtf16(path.filename().string());
  for (std::size_t i = 0; i < name.size(); ++i) {
    name[i] = static_cast<char16_t>(name[i] ^ contract::kScrambleKey[i % contract::kScrambleKey.size()]);
  }
  return text::Utf16ToUtf8(name);
}

std::string SystemConfig(const fs::path& modelsRoot, const std::string& languageFolder, const std::string& direction,
                         const std::string& language) {
  const std::string root = modelsRoot.string();
  const std::string dir = (modelsRoot / languageFolder).string();
  const std::string lines[] = {"#model load config",
                               "use_gpu 0",
                               "gpu_id 0",
                               "gpu_mem 4000",
                               "cpu_math_library_num_threads 10",
                               "use_mkldnn 0",
                               "",
                               "#det config",
                               "max_side_len 960",
                               "det_db_thresh 0.3",
                               "det_db_box_thresh 0.5",
                               "det_db_unclip_ratio 2.0",
                               "det_model_dir " + root,
                               "",
                               "#cls config",
                               "use_angle_cls 1",
                               "cls_model_dir " + root,
                               "cls_thresh 0.9",
                               "",
                               "",
                               "#rec config",
                               "rec_model_dir " + dir,
                               "char_list_file " + (fs::path(dir) / contract::kCharListFileName).string(),
                               "language " + language,
                               "",
                               "#orientation config",
                               "image_direction " + direction,
                               "",
                               "#show the detection results",
                               "visualize 0",
                               "verbose 0",
                               "",
                               "#use_tensorrt",
                               "use_tensorrt 0",
                               "use_fp16 0"};
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string DecodeBase64(const std::string& text) {
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  std::size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()), text.size(), text.data()) ||
      !base64_decode_final(&ctx)) {
    ADD_FAILURE() << "not Base64: " << text;
    return {};
  }
  out.resize(length);
  return out;
}

namespace {
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The length of the longest common subsequence of two sequences.
template <typename T>
std::size_t CommonSubsequence(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (char32_t c : text::Utf16ToUtf32(text::Utf8ToUtf16(text))) {
    if (c != U' ' && c != U'\n' && c != U'\r' && c != U'\t' && c != U'\u3000') points.push_back(c);
  }
  return points;
}

}  // namespace

double CharacterAccuracy(const std::string& expected, const std::string& actual) {
  const auto want = CodePoints(expected), got = CodePoints(actual);
  if (want.empty()) return got.empty() ? 1.0 : 0.0;
  return static_cast<double>(CommonSubsequence(want, got)) / static_cast<double>(want.size());
}

double WordAccuracy(const std::string& expected, const std::string& actual) {
  const auto want = Words(expected), got = Words(actual);
  if (want.empty()) return got.empty() ? 1.0 : 0.0;
  // A word counts when it is read right and in its place.
  return static_cast<double>(CommonSubsequence(want, got)) / static_cast<double>(want.size());
}

std::string RegionTexts(const nlohmann::json& answer) {
  std::string text;
  for (const auto& region : answer.at(contract::kAnswerRegionsKey)) {
    text += DecodeBase64(region.at(contract::kRegionTextKey).get<std::string>()) + "\n";
  }
  return text;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

Corners ParseCorners(const std::string& points) {
  const auto corners = nlohmann::json::parse(points);
  EXPECT_EQ(corners.size(), 4U) << points;
  Corners box{corners.at(0).at(0), corners.at(0).at(1), corners.at(2).at(0), corners.at(2).at(1)};
  // The corners run clockwise from the top left of an upright box.
  EXPECT_EQ(corners.at(1), nlohmann::json::array({box.right, box.top})) << points;
  EXPECT_EQ(corners.at(3), nlohmann::json::array({box.left, box.bottom})) << points;
  return box;
}

}  // namespace torvi::engine::testing
