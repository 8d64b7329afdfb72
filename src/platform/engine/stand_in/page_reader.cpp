#include "page_reader.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "json_writer.h"
#include "page_image.h"
#include "platform/engine/contract/engine_contract.h"
#include "tesseract_pool.h"

namespace torvi::engine {
namespace {

namespace fs = std::filesystem;
using tesseract::PageIteratorLevel;
using tesseract::ResultIterator;

// A character list is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxCharListBytes = 1 << 20;
// Tesseract's orientation confidence below which the page is taken as upright:
// with little text the detector guesses, and a wrong turn ruins the whole page.
constexpr float kMinOrientationConfidence = 2.0F;

// The languages whose models lie in the folder, as Tesseract names them
// ("eng", or "eng+fra" for several), in name order so the choice is stable.
std::string LanguagesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const fs::path& file = entry.path();
    if (file.extension() == ".traineddata" && entry.is_regular_file(error)) names.push_back(file.stem().string());
  }
  if (error) throw std::runtime_error("model folder can't be read: " + folder.string());
  if (names.empty()) throw std::runtime_error("model folder holds no language model: " + folder.string());
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : "+") + name;
  return joined;
}

// The characters of the character-list file, one per line, as one text: the only
// characters recognition may answer with. The space is always allowed: the list
// names characters, and a list without it would run every line's words together.
// An empty list limits nothing ("").
std::string ReadCharList(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) throw std::runtime_error("character list is missing: " + path);
  if (size > kMaxCharListBytes) throw std::runtime_error("character list is too large: " + path);
  std::ifstream in(path, std::ios::binary);
  std::string chars = " ", line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    chars += line;
  }
  if (in.bad()) throw std::runtime_error("character list can't be read: " + path);
  return chars == " " ? std::string() : chars;
}

// Frees the page and the results after each call, keeping the loaded models.
struct ClearAfterCall {
  tesseract::TessBaseAPI& api;
  ~ClearAfterCall() { api.Clear(); }
};

std::string TrimmedText(ResultIterator& it, PageIteratorLevel level) {
  std::unique_ptr<char[]> raw(it.GetUTF8Text(level));
  std::string text = raw ? raw.get() : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Points, score and Base64 text: the members every region level carries.
void WriteRegionCore(JsonWriter& json, ResultIterator& it, PageIteratorLevel level) {
  int left = 0, top = 0, right = 0, bottom = 0;
  it.BoundingBox(level, &left, &top, &right, &bottom);
  // Four corners clockwise from the top left; readers take the first and third.
  const std::string points = "[[" + std::to_string(left) + "," + std::to_string(top) + "],[" +
                             std::to_string(right) + "," + std::to_string(top) + "],[" + std::to_string(right) +
                             "," + std::to_string(bottom) + "],[" + std::to_string(left) + "," +
                             std::to_string(bottom) + "]]";
  json.StringMember(contract::kRegionPointsKey, points);
  json.NumberMember(contract::kRegionScoreKey, std::clamp(it.Confidence(level) / 100.0, 0.0, 1.0));
  json.StringMember(contract::kRegionTextKey, Base64Encode(TrimmedText(it, level)));
}

// The characters of the word the iterator is on; leaves it on the word's last one.
void WriteLeaves(JsonWriter& json, ResultIterator& it) {
  json.BeginArray();
  do {
    if (it.Empty(tesseract::RIL_SYMBOL)) continue;
    json.BeginObject();
    WriteRegionCore(json, it, tesseract::RIL_SYMBOL);
    json.EndObject();
  } while (!it.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) && it.Next(tesseract::RIL_SYMBOL));
  json.EndArray();
}

// The words of the line the iterator is on, as the region's group; leaves the
// iterator inside the line's last word.
void WriteWordGroup(JsonWriter& json, ResultIterator& it) {
  json.BeginObject();
  json.StringMember(contract::kGroupKindKey, "line");
  json.StringMember(contract::kGroupLabelKey, "");
  json.Key(contract::kGroupWordsKey);
  json.BeginArray();
  int wordCount = 0;
  do {
    if (it.Empty(tesseract::RIL_WORD)) continue;
    json.BeginObject();
    WriteRegionCore(json, it, tesseract::RIL_WORD);
    json.Key(contract::kWordCharactersKey);
    WriteLeaves(json, it);
    json.EndObject();
    ++wordCount;
  } while (!it.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) && it.Next(tesseract::RIL_WORD));
  json.EndArray();
  json.IntegerMember(contract::kGroupValueKey, wordCount);
  json.EndObject();
}

// A number as text in the C locale, shortest form that reads back the same.
std::string NumberText(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

int UprightQuarterTurns(const std::string& direction) {
  int degrees = 0;
  const char* end = direction.data() + direction.size();
  auto [ptr, error] = std::from_chars(direction.data(), end, degrees);
  if (error != std::errc{} || ptr != end || degrees % 90 != 0) return 0;
  const int pageTurns = ((degrees / 90) % 4 + 4) % 4;
  return (4 - pageTurns) % 4;
}

std::string RecognizePage(const EngineConfig& config, const std::string& imagePath) {
  const auto started = std::chrono::steady_clock::now();
  const std::string modelDir = config.ValueOr(contract::kConfigRecModelDir, "");
  if (modelDir.empty()) throw std::runtime_error("configuration names no model folder");
  const std::string languages = LanguagesIn(modelDir);
  const std::optional<std::string> charListPath = config.Value(contract::kConfigCharListFile);
  const std::string whitelist = charListPath ? ReadCharList(*charListPath) : std::string();
  const std::string direction = config.ValueOr(contract::kConfigImageDirection, contract::kEmptyImageDirection);
  const int turns = UprightQuarterTurns(direction);
  PixPtr page = TurnClockwise(LoadPage(imagePath), turns);

  SerialWork serial;
  tesseract::TessBaseAPI& api = ThreadTesseract(modelDir, languages);
  ClearAfterCall clear{api};
  api.SetVariable("tessedit_char_whitelist", whitelist.c_str());
  api.SetPageSegMode(tesseract::PSM_AUTO);
  api.SetImage(page.get());
  if (api.Recognize(nullptr) != 0) throw std::runtime_error("page can't be recognised: " + imagePath);

  JsonWriter json;
  json.BeginObject();
  json.Key(contract::kAnswerRegionsKey);
  json.BeginArray();
  int regionCount = 0;
  std::unique_ptr<ResultIterator> it(api.GetIterator());
  if (it) {
    it->Begin();
    do {
      if (it->Empty(tesseract::RIL_TEXTLINE)) continue;
      json.BeginObject();
      WriteRegionCore(json, *it, tesseract::RIL_TEXTLINE);
      json.Key(contract::kRegionGroupKey);
      WriteWordGroup(json, *it);
      json.EndObject();
      ++regionCount;
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  json.EndArray();
  json.StringMember(contract::kAnswerStatusKey, "ok");
  json.StringMember(contract::kAnswerMessageKey, "");
  json.IntegerMember(contract::kAnswerCountKey, regionCount);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  json.NumberMember(contract::kAnswerElapsedKey, elapsed.count());
  json.EndObject();
  return json.Take();
}

std::string DetectPageDirection(const std::string& modelsRoot, const std::string& imagePath) {
  PixPtr page = LoadPage(imagePath);
  SerialWork serial;
  tesseract::TessBaseAPI& api = ThreadTesseract(modelsRoot, "osd");
  ClearAfterCall clear{api};
  api.SetPageSegMode(tesseract::PSM_OSD_ONLY);
  api.SetImage(page.get());
  int degrees = 0;
  float confidence = 0;
  const char* scriptName = nullptr;
  float scriptConfidence = 0;
  // Too little text to judge by is an upright page with no confidence, not a failure.
  if (!api.DetectOrientationScript(&degrees, &confidence, &scriptName, &scriptConfidence) ||
      confidence < kMinOrientationConfidence) {
    degrees = 0;
  }
  JsonWriter json;
  json.BeginObject();
  json.StringMember(contract::kRotationStatusKey, "ok");
  json.StringMember(contract::kRotationDirectionKey, std::to_string(degrees));
  json.StringMember(contract::kRotationConfidenceKey, NumberText(confidence));
  json.EndObject();
  return json.Take();
}

}  // namespace torvi::engine
