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
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine_threads.h"
#include "json_writer.h"
#include "page_image.h"
#include "page_layout.h"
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

std::string TrimmedText(ResultIterator& it, PageIteratorLevel level) {
  std::unique_ptr<char[]> raw(it.GetUTF8Text(level));
  std::string text = raw ? raw.get() : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Where the image being read lies on the page: added to every box read from it.
struct Offset {
  int x = 0;
  int y = 0;
};

// Box, score and text of the element the iterator is on at level, on the page.
ReadItem ItemAt(ResultIterator& it, PageIteratorLevel level, Offset offset) {
  ReadItem item;
  it.BoundingBox(level, &item.box.left, &item.box.top, &item.box.right, &item.box.bottom);
  item.box = {item.box.left + offset.x, item.box.top + offset.y, item.box.right + offset.x, item.box.bottom + offset.y};
  item.score = std::clamp(it.Confidence(level) / 100.0, 0.0, 1.0);
  item.text = TrimmedText(it, level);
  return item;
}

// Appends the lines api reads in image (a strip of the page, or the whole page), with
// their words and characters, in the image's reading order.
void ReadImage(tesseract::TessBaseAPI& api, const Pix* image, Offset offset, const std::string& imagePath,
               std::vector<ReadLine>& lines) {
  ClearAfterCall clear{api};
  api.SetPageSegMode(tesseract::PSM_AUTO);
  api.SetImage(const_cast<Pix*>(image));
  if (api.Recognize(nullptr) != 0) throw std::runtime_error("page can't be recognised: " + imagePath);

  std::unique_ptr<ResultIterator> it(api.GetIterator());
  if (!it) return;
  it->Begin();
  do {
    if (it->Empty(tesseract::RIL_TEXTLINE)) continue;
    ReadLine& line = lines.emplace_back();
    static_cast<ReadItem&>(line) = ItemAt(*it, tesseract::RIL_TEXTLINE, offset);
    do {
      if (it->Empty(tesseract::RIL_WORD)) continue;
      ReadWord& word = line.words.emplace_back();
      static_cast<ReadItem&>(word) = ItemAt(*it, tesseract::RIL_WORD, offset);
      do {
        if (!it->Empty(tesseract::RIL_SYMBOL)) word.characters.push_back(ItemAt(*it, tesseract::RIL_SYMBOL, offset));
      } while (!it->IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL) && it->Next(tesseract::RIL_SYMBOL));
    } while (!it->IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) && it->Next(tesseract::RIL_WORD));
  } while (it->Next(tesseract::RIL_TEXTLINE));
}

// The lines the thread's instance reads in image, on the page at offset.
std::vector<ReadLine> ReadOnThread(const std::string& modelDir, const std::string& languages,
                                   const std::string& whitelist, const Pix* image, Offset offset,
                                   const std::string& imagePath) {
  SerialWork serial;
  tesseract::TessBaseAPI& api = ThreadTesseract(modelDir, languages);
  api.SetVariable("tessedit_char_whitelist", whitelist.c_str());
  std::vector<ReadLine> lines;
  ReadImage(api, image, offset, imagePath, lines);
  return lines;
}

// Points, score and Base64 text: the members every region level carries.
void WriteRegionCore(JsonWriter& json, const ReadItem& item) {
  const LineBox& box = item.box;
  // Four corners clockwise from the top left; readers take the first and third.
  const std::string points = "[[" + std::to_string(box.left) + "," + std::to_string(box.top) + "],[" +
                             std::to_string(box.right) + "," + std::to_string(box.top) + "],[" +
                             std::to_string(box.right) + "," + std::to_string(box.bottom) + "],[" +
                             std::to_string(box.left) + "," + std::to_string(box.bottom) + "]]";
  json.StringMember(contract::kRegionPointsKey, points);
  json.NumberMember(contract::kRegionScoreKey, item.score);
  json.StringMember(contract::kRegionTextKey, Base64Encode(item.text));
}

// A line as a region whose group holds its words, each with its characters as leaves.
void WriteRegion(JsonWriter& json, const ReadLine& line) {
  json.BeginObject();
  WriteRegionCore(json, line);
  json.Key(contract::kRegionGroupKey);
  json.BeginObject();
  json.StringMember(contract::kGroupKindKey, "line");
  json.StringMember(contract::kGroupLabelKey, "");
  json.Key(contract::kGroupWordsKey);
  json.BeginArray();
  for (const ReadWord& word : line.words) {
    json.BeginObject();
    WriteRegionCore(json, word);
    json.Key(contract::kWordCharactersKey);
    json.BeginArray();
    for (const ReadItem& character : word.characters) {
      json.BeginObject();
      WriteRegionCore(json, character);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.IntegerMember(contract::kGroupValueKey, static_cast<std::int64_t>(line.words.size()));
  json.EndObject();
  json.EndObject();
}

// A number as text in the C locale, shortest form that reads back the same.
std::string NumberText(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// What finding the whole page's layout costs beside reading the page (about a fifth,
// measured on text pages from a paragraph to A4), and the least share of a strip the
// thread that finds it still reads.
constexpr double kLayoutShareOfReading = 0.2;
constexpr double kMinFirstStripWeight = 0.1;

// The line boxes of each table of the page that a cut between strips runs through.
std::vector<std::vector<LineBox>> TablesCut(const std::vector<PageLine>& pageLines,
                                            const std::vector<PageStrip>& strips) {
  std::vector<std::vector<LineBox>> tables;
  for (std::size_t first = 0; first < pageLines.size();) {
    std::size_t end = first + 1;
    while (end < pageLines.size() && pageLines[end].block == pageLines[first].block) ++end;
    if (pageLines[first].table) {
      std::vector<LineBox> table;
      for (std::size_t i = first; i < end; ++i) table.push_back(pageLines[i].box);
      const LineBox bounds = BoundsOf(table);
      const bool cut = std::any_of(strips.begin() + 1, strips.end(), [&](const PageStrip& strip) {
        return strip.top > bounds.top && strip.top < bounds.bottom;
      });
      if (cut) tables.push_back(std::move(table));
    }
    first = end;
  }
  return tables;
}

// The characters the orientation detector looks at on a whole page (its default); the
// fewer it glances at first, which settle an ordinary page; and the fewest a strip is
// given.
constexpr int kOrientationCharacters = 50;
constexpr int kGlanceCharacters = 20;
constexpr int kMinStripCharacters = 3;

// The detector's score for each direction of a strip (0, 90, 180 and 270 degrees),
// all 0 when it finds too little text to score. It looks at up to five times
// `characters` shapes.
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

// Which way a page is turned, as its strips tell.
struct PageTurn {
  int degrees = 0;
  float confidence = 0;  // the best direction's lead over the next best
  bool clear = false;    // the lead is enough to act on
};

// The detector's scores for each direction over strips [first, last), each strip
// looking at its share of `characters` on the call's threads.
std::array<float, 4> StripScores(const std::string& modelsRoot, const std::vector<PageStrip>& strips, std::size_t first,
                                 std::size_t last, int characters) {
  const std::size_t count = last - first;
  const int perStrip = std::max(kMinStripCharacters, characters / static_cast<int>(count));
  std::vector<std::array<float, 4>> scores(count);
  RunShared(count, [&](std::size_t i) {
    scores[i] = OrientationScores(modelsRoot, strips[first + i].pixels.get(), perStrip);
  });
  std::array<float, 4> total{};
  for (const auto& strip : scores) {
    for (std::size_t d = 0; d < 4; ++d) total[d] += strip[d];
  }
  return total;
}

// The best direction counts when it leads the next best by the detector's confidence
// threshold, as the detector itself rates a page: with little text it guesses, and a
// wrong turn ruins the whole page. Otherwise the page stays as it is.
PageTurn Judge(const std::array<float, 4>& scores) {
  std::size_t best = 0;
  for (std::size_t d = 1; d < 4; ++d) {
    if (scores[d] > scores[best]) best = d;
  }
  float second = -std::numeric_limits<float>::infinity();
  for (std::size_t d = 0; d < 4; ++d) {
    if (d != best) second = std::max(second, scores[d]);
  }
  PageTurn turn;
  turn.confidence = scores[best] - second;
  turn.clear = turn.confidence >= kMinOrientationConfidence;
  if (turn.clear) turn.degrees = static_cast<int>(best) * 90;
  if (!std::isfinite(turn.confidence)) turn.confidence = 0;
  return turn;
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

  // A page of many lines is read in strips on the call's threads, and the words read go
  // back onto the whole page's lines: the calling thread finds the page's layout before
  // its own, smaller strip. A page too short for strips is read whole, as the command
  // line reads it.
  std::vector<ReadLine> lines;
  std::vector<PageLine> pageLines;
  const int share = CallShare();
  const double firstWeight = (1 - kLayoutShareOfReading * (share - 1)) / (1 + kLayoutShareOfReading);
  const std::vector<PageStrip> strips =
      CutIntoStrips(page.get(), share, CutDirection::kRows, std::max(kMinFirstStripWeight, firstWeight));
  std::vector<std::vector<ReadLine>> read(strips.size());
  RunShared(strips.size(), [&](std::size_t i) {
    if (i == 0 && strips.size() > 1) {
      SerialWork serial;
      pageLines = FindTextLines(ThreadTesseract(modelDir, languages), page.get());
    }
    read[i] = ReadOnThread(modelDir, languages, whitelist, strips[i].pixels.get(), {strips[i].left, strips[i].top},
                           imagePath);
  });
  for (std::vector<ReadLine>& part : read) {
    for (ReadLine& line : part) lines.push_back(std::move(line));
  }
  if (strips.size() > 1) {
    // A strip of a few table rows reads a column of figures as a line of its own: a
    // table that a cut ran through is read again whole.
    for (const std::vector<LineBox>& table : TablesCut(pageLines, strips)) {
      const PageStrip image = LinesImage(page.get(), table);
      ForgetWordsWithin(lines, BoundsOf(table));
      for (ReadLine& line :
           ReadOnThread(modelDir, languages, whitelist, image.pixels.get(), {image.left, image.top}, imagePath)) {
        lines.push_back(std::move(line));
      }
    }
    lines = OntoPageLines(std::move(lines), pageLines);
  }

  JsonWriter json;
  json.BeginObject();
  json.Key(contract::kAnswerRegionsKey);
  json.BeginArray();
  for (const ReadLine& line : lines) WriteRegion(json, line);
  const auto regionCount = static_cast<std::int64_t>(lines.size());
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
  // columns instead. Twice the strips the call has threads for, where the page has the
  // lines: the first of them are looked at first.
  const std::size_t share = static_cast<std::size_t>(CallShare());
  const int wanted = static_cast<int>(2 * share);
  std::vector<PageStrip> strips = CutIntoStrips(page.get(), wanted, CutDirection::kRows);
  if (strips.size() < share) {
    std::vector<PageStrip> columns = CutIntoStrips(page.get(), wanted, CutDirection::kColumns);
    if (columns.size() > strips.size()) strips = std::move(columns);
  }
  // A glance at a few characters of the first strips settles most pages. A page it
  // leaves in doubt is looked at as closely as the detector would look at the whole
  // page: the rest of those characters in the other strips, their scores added to the
  // glance's, or, when the glance saw every strip, all of them in every strip again.
  const std::size_t glanced = std::min(share, strips.size());
  std::array<float, 4> scores = StripScores(modelsRoot, strips, 0, glanced, kGlanceCharacters);
  PageTurn turn = Judge(scores);
  if (!turn.clear && glanced < strips.size()) {
    const std::array<float, 4> more =
        StripScores(modelsRoot, strips, glanced, strips.size(), kOrientationCharacters - kGlanceCharacters);
    for (std::size_t d = 0; d < 4; ++d) scores[d] += more[d];
    turn = Judge(scores);
  } else if (!turn.clear) {
    turn = Judge(StripScores(modelsRoot, strips, 0, strips.size(), kOrientationCharacters));
  }
  // The recognition call that follows reads the same page: it takes this decode.
  KeepRecentPage(imagePath, std::move(page));
  JsonWriter json;
  json.BeginObject();
  json.StringMember(contract::kRotationStatusKey, "ok");
  json.StringMember(contract::kRotationDirectionKey, std::to_string(turn.degrees));
  json.StringMember(contract::kRotationConfidenceKey, NumberText(turn.confidence));
  json.EndObject();
  return json.Take();
}

}  // namespace torvi::engine
