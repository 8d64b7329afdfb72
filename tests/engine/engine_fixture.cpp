#include "engine_fixture.h"

#include <nettle/base64.h>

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

std::string RegionTexts(const nlohmann::json& answer) {
  std::string text;
  for (const auto& region : answer.at(contract::kAnswerRegionsKey)) {
    text += DecodeBase64(region.at(contract::kRegionTextKey).get<std::string>()) + "\n";
  }
  return text;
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
