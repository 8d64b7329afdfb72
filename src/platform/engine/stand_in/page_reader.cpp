#include "page_reader.h"

#include <tesseract/baseapi.h>
#include <tesseract/osdetect.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine_threads.h"
#include "json_writer.h"
#include "page_image.h"
#include "page_strips.h"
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

// Where a strip lies on the page: added to every box read from it.
struct Offset {
  int x = 0;
  int y = 0;
};

// Points, score and Base64 text: the members every region level carries.
void WriteRegionCore(JsonWriter& json, ResultIterator& it, PageIteratorLevel level, Offset offset) {
  int left = 0, top = 0, right = 0, bottom = 0;
  it.BoundingBox(level, &left, &top, &right, &bottom);
  left += offset.x, right += offset.x;
  top += offset.y, bottom += offset.y;
  // Four corners clockwise from the top left; readers take the first and third.
  const std::string points = "[[" + std::to_string(left) + "," + std::to_string(top) + "],[" + std::to_string(right) +
                             "," + std::to_string(top) + "],[" + std::to_string(right) + "," + std::to_string(bottom) +
                             "],[" + std::to_string(left) + "," + std::to_string(bottom) + "]]";
  json.StringMember(contract::kRegionPointsKey, points);
  json.NumberMember(contract::kRegionScoreKey, std::clamp(it.Confidence(level) / 100.0, 0.0, 1.0));
  json.StringMember(contract::kRegionTextKey, Base64Encode(TrimmedText(it, level)));
}

// The characters of the word the iterator is on; leaves it on the word's last one.
void WriteLeaves(JsonWriter& json, ResultIterator& it, Offset offset) {
  json.BeginArray();
  do {
    if (it.Empty(tesseract::RIL_SYMBOL)) continue;
    json.BeginObject();
    WriteRegionCore(json, it, tesseract::RIL_SYMBOL, offset);
    json.EndObject();
  } while (!it.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) && it.Next(tesseract::RIL_SYMBOL));
  json.EndArray();
}

// The words of the line the iterator is on, as the region's group; leaves the
// iterator inside the line's last word.
void WriteWordGroup(JsonWriter& json, ResultIterator& it, Offset offset) {
  json.BeginObject();
  json.StringMember(contract::kGroupKindKey, "line");
  json.StringMember(contract::kGroupLabelKey, "");
  json.Key(contract::kGroupWordsKey);
  json.BeginArray();
  int wordCount = 0;
  do {
    if (it.Empty(tesseract::RIL_WORD)) continue;
    json.BeginObject();
    WriteRegionCore(json, it, tesseract::RIL_WORD, offset);
    json.Key(contract::kWordCharactersKey);
    WriteLeaves(json, it, offset);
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

// The regions of one strip: comma-separated JSON objects, and how many.
struct StripLines {
  std::string json;
  int count = 0;
};

StripLines ReadStrip(const std::string& modelDir, const std::string& languages, const std::string& whitelist,
                     const PageStrip& strip, const std::string& imagePath) {
  SerialWork serial;
  tesseract::TessBaseAPI& api = ThreadTesseract(modelDir, languages);
  ClearAfterCall clear{api};
  api.SetVariable("tessedit_char_whitelist", whitelist.c_str());
  api.SetPageSegMode(tesseract::PSM_AUTO);
  api.SetImage(strip.pixels.get());
  if (api.Recognize(nullptr) != 0) throw std::runtime_error("page can't be recognised: " + imagePath);

  const Offset offset{strip.left, strip.top};
  JsonWriter json;
  StripLines lines;
  std::unique_ptr<ResultIterator> it(api.GetIterator());
  if (!it) return lines;
  it->Begin();
  do {
    if (it->Empty(tesseract::RIL_TEXTLINE)) continue;
    json.BeginObject();
    WriteRegionCore(json, *it, tesseract::RIL_TEXTLINE, offset);
    json.Key(contract::kRegionGroupKey);
    WriteWordGroup(json, *it, offset);
    json.EndObject();
    ++lines.count;
  } while (it->Next(tesseract::RIL_TEXTLINE));
  lines.json = json.Take();
  return lines;
}

// The characters the orientation detector looks at on a whole page (its default), and
// the fewest a strip is given.
constexpr int kOrientationCharacters = 50;
constexpr int kMinOrientationCharacters = 10;

// The detector's score for each direction of a strip (0, 90, 180 and 270 degrees),
// all 0 when it finds too little text to score.
std::array<float, 4> OrientationScores(const std::string& modelsRoot, Pix* strip, int characters) {
  SerialWork serial;
  tesseract::TessBaseAPI& api = ThreadTesseract(modelsRoot, "osd");
  ClearAfterCall clear{api};
  api.SetVariable("min_characters_to_try", std::to_string(characters).c_str());
  api.SetPageSegMode(tesseract::PSM_OSD_ONLY);
  api.SetImage(strip);
  tesseract::OSResults results;
  std::array<float, 4> scores{};
  if (!api.DetectOS(&results)) return scores;
  for (std::size_t d = 0; d < 4; ++d) scores[d] = std::isfinite(results.orientations[d]) ? results.orientations[d] : 0;
  return scores;
}

// The page the rotation step decoded, kept for the recognition call on the same
// thread that follows it: the file it came from, as it was then, and its pixels.
struct RecentPage {
  std::string path;
  std::uintmax_t size = 0;
  fs::file_time_type written{};
  PixPtr pixels;
};

RecentPage& ThreadRecentPage() {
  thread_local RecentPage recent;
  return recent;
}

bool SameFile(const RecentPage& recent, const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return false;
  const fs::file_time_type written = fs::last_write_time(path, error);
  return !error && recent.path == path && recent.size == size && recent.written == written;
}

void KeepRecentPage(const std::string& path, PixPtr page) {
  RecentPage& recent = ThreadRecentPage();
  recent = {};
  std::error_code error;
  recent.size = fs::file_size(path, error);
  if (!error) recent.written = fs::last_write_time(path, error);
  if (error) return;
  recent.path = path;
  recent.pixels = std::move(page);
}

// The page at path: the rotation step's decode when it is of this very file, else a
// new one. Either way nothing stays kept.
PixPtr TakeRecentPage(const std::string& path) {
  RecentPage& recent = ThreadRecentPage();
  PixPtr page = recent.pixels && SameFile(recent, path) ? std::move(recent.pixels) : nullptr;
  recent = {};
  return page ? std::move(page) : LoadPage(path);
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
  const PixPtr page = TurnClockwise(TakeRecentPage(imagePath), turns);

  // The page in strips, each read on its own thread by that thread's instance.
  const std::vector<PageStrip> strips = CutIntoStrips(page.get(), CallShare(), CutDirection::kRows);
  std::vector<StripLines> read(strips.size());
  RunShared(strips.size(),
            [&](std::size_t i) { read[i] = ReadStrip(modelDir, languages, whitelist, strips[i], imagePath); });

  JsonWriter json;
  json.BeginObject();
  json.Key(contract::kAnswerRegionsKey);
  json.BeginArray();
  int regionCount = 0;
  for (const StripLines& lines : read) {
    if (lines.count == 0) continue;
    json.RawValues(lines.json);
    regionCount += lines.count;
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
  // Lines across the page give blank rows between them; a page on its side has blank
  // columns instead.
  std::vector<PageStrip> strips = CutIntoStrips(page.get(), CallShare(), CutDirection::kRows);
  if (strips.size() < static_cast<std::size_t>(CallShare())) {
    std::vector<PageStrip> columns = CutIntoStrips(page.get(), CallShare(), CutDirection::kColumns);
    if (columns.size() > strips.size()) strips = std::move(columns);
  }
  // Each strip looks at its share of the characters the detector would look at on the
  // whole page, and the strips' scores for each direction add up.
  const int charactersPerStrip =
      std::max(kMinOrientationCharacters, kOrientationCharacters / static_cast<int>(strips.size()));
  std::vector<std::array<float, 4>> scores(strips.size());
  RunShared(strips.size(), [&](std::size_t i) {
    scores[i] = OrientationScores(modelsRoot, strips[i].pixels.get(), charactersPerStrip);
  });
  std::array<float, 4> total{};
  for (const auto& strip : scores) {
    for (std::size_t d = 0; d < 4; ++d) total[d] += strip[d];
  }
  // The best direction and its lead over the next best, as the detector itself rates
  // a page: with little text it guesses, and a wrong turn ruins the whole page.
  std::size_t best = 0;
  for (std::size_t d = 1; d < 4; ++d) {
    if (total[d] > total[best]) best = d;
  }
  float second = -std::numeric_limits<float>::infinity();
  for (std::size_t d = 0; d < 4; ++d) {
    if (d != best) second = std::max(second, total[d]);
  }
  float confidence = total[best] - second;
  int degrees = static_cast<int>(best) * 90;
  if (!(confidence >= kMinOrientationConfidence)) {
    degrees = 0;
    if (!std::isfinite(confidence)) confidence = 0;
  }
  // The recognition call that follows reads the same page: it takes this decode.
  KeepRecentPage(imagePath, std::move(page));
  JsonWriter json;
  json.BeginObject();
  json.StringMember(contract::kRotationStatusKey, "ok");
  json.StringMember(contract::kRotationDirectionKey, std::to_string(degrees));
  json.StringMember(contract::kRotationConfidenceKey, NumberText(confidence));
  json.EndObject();
  return json.Take();
}

}  // namespace torvi::engine
