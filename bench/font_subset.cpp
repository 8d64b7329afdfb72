// TrueType subsets beside the two usual subsetters doing the same work on the same
// fonts and characters: hb-subset (libharfbuzz-bin) and fontTools' subsetter
// (python3-fonttools). Target: at least as fast as both.
//
// Like with like: at their defaults both also subset GSUB, GPOS and GDEF (with a glyph
// closure over them), drop glyph names and the .notdef outline, keep only some name
// records and recompute the OS/2 Unicode ranges, none of which ours does. So each is
// told to write exactly the tables ours writes (every other table of the font is
// dropped), to keep the glyph names and the .notdef outline, every name record, and
// the Unicode ranges as they are; the run fails when its output holds other tables
// than ours.
//
// Timing: ours is timed as usual, over the face parsed once (as hb-subset keeps its
// face across iterations). hb-subset runs N and 2N subsets in one process each, best
// of three, and the difference over N is its time per subset: start-up and the first
// subset cancel out. fontTools times itself in one process over many subsets. A
// subsetter that is not installed is reported as 0.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fonts/sfnt/font_data_writer.h"
#include "fonts/sfnt/sfnt_directory.h"
#include "fonts/subset/font_subset_glyph_map.h"

namespace {

struct SubsetCase {
  const char* font;
  std::u32string text;
};

std::u32string Block(char32_t first, char32_t last) {
  std::u32string text;
  for (char32_t c = first; c <= last; ++c) text.push_back(c);
  return text;
}

const std::vector<SubsetCase>& Cases() {
  static const std::vector<SubsetCase> cases = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", U"The quick brown fox jumps over the lazy dog."},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Block(0x0400, 0x04FF)},
      {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", U"The quick brown fox jumps over the lazy dog."},
  };
  return cases;
}

std::string CodePointList(const std::u32string& text) {
  std::string list;
  char buffer[16];
  for (char32_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%s%X", list.empty() ? "" : ",", static_cast<unsigned>(c));
    list += buffer;
  }
  return list;
}

std::set<std::string> TagsOf(const std::vector<std::uint8_t>& font) {
  torvi::fonts::SfntDirectory directory(font);
  directory.Read();
  std::set<std::string> tags;
  for (const auto& [tag, record] : directory.Records()) tags.emplace(tag.begin(), tag.end());
  return tags;
}

std::string Joined(const std::set<std::string>& tags) {
  std::string list;
  for (const auto& tag : tags) list += (list.empty() ? "" : ",") + tag;
  return list;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Seconds(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// hb-subset's seconds per subset, or 0 when it is missing or writes other tables.
double HarfBuzzSecondsPerSubset(const SubsetCase& c, const std::string& dropped, const std::set<std::string>& ours,
                                int repeats) {
  const std::string output = std::string(TORVI_BINARY_DIR) + "/bench_font_subset_hb.ttf";
  const std::string base = "hb-subset --font-file='" + std::string(c.font) + "' --unicodes=" + CodePointList(c.text) +
                           " --drop-tables='" + dropped +
                           "' --glyph-names --notdef-outline --name-IDs='*' --name-languages='*'"
                           " --no-prune-unicode-ranges --output-file='" +
                           output + "' 2>/dev/null";
  if (Seconds(base) < 0 || TagsOf(ReadFile(output)) != ours) return 0;
  auto best = [&](int iterations) {
    double fastest = 1e9;
    for (int run = 0; run < 3; ++run)
      fastest = std::min(fastest, Seconds(base + " --num-iterations=" + std::to_string(iterations)));
    return fastest;
  };
  return std::max(0.0, (best(2 * repeats) - best(repeats)) / repeats);
}

// fontTools times itself in one process: load, subset and save, as pyftsubset does,
// with the same options.
double FontToolsSecondsPerSubset(const SubsetCase& c, const std::string& dropped, int repeats) {
  const std::string script =
      "import io,sys,time\n"
      "from fontTools.ttLib import TTFont\n"
      "from fontTools import subset\n"
      "path,codes,drop,n=sys.argv[1],[int(x,16) for x in sys.argv[2].split(',')],sys.argv[3],int(sys.argv[4])\n"
      "def once():\n"
      "  o=subset.Options()\n"
      "  o.drop_tables=drop.split(',')\n"
      "  o.layout_closure=False\n"
      "  o.glyph_names=True\n"
      "  o.notdef_outline=True\n"
      "  o.name_IDs=['*']\n"
      "  o.name_languages=['*']\n"
      "  o.prune_unicode_ranges=False\n"
      "  font=TTFont(path)\n"
      "  s=subset.Subsetter(o)\n"
      "  s.populate(unicodes=codes)\n"
      "  s.subset(font)\n"
      "  font.save(io.BytesIO())\n"
      "once()\n"
      "t=time.perf_counter()\n"
      "for _ in range(n): once()\n"
      "print((time.perf_counter()-t)/n)\n";
  const std::string scriptPath = std::string(TORVI_BINARY_DIR) + "/bench_font_subset_fonttools.py";
  std::ofstream(scriptPath) << script;
  FILE* pipe = popen(("/usr/bin/python3 '" + scriptPath + "' '" + c.font + "' " + CodePointList(c.text) + " '" +
                      dropped + "' " + std::to_string(repeats) + " 2>/dev/null")
                         .c_str(),
                     "r");
  if (!pipe) return 0;
  double seconds = 0;
  if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = 0;
  pclose(pipe);
  return seconds;
}

void BM_TrueTypeSubsetBesideAnchors(benchmark::State& state) {
  const SubsetCase& c = Cases()[static_cast<std::size_t>(state.range(0))];
  const std::vector<std::uint8_t> bytes = ReadFile(c.font);
  if (bytes.empty()) {
    state.SkipWithError("font not installed");
    return;
  }
  // The face is parsed once, as the font program is in the library and as hb-subset
  // keeps its face across repeats; each subset starts from the request.
  auto source = std::make_shared<torvi::fonts::SubsetSource>(torvi::fonts::SubsetSource::Open(bytes, 0, false));
  auto subsetOnce = [&] {
    torvi::fonts::TrueTypeSubsetRequest request(source);
    request.AddDefaultGlyph();
    for (char32_t ch : c.text) request.AddChar(static_cast<std::int32_t>(ch));
    torvi::fonts::FontDataWriter output;
    request.Write(output);
    return output.TakeBytes();
  };
  // The tables ours writes; the others' are told to drop every other table.
  const std::set<std::string> ours = TagsOf(subsetOnce());
  std::set<std::string> dropped;
  for (const auto& tag : TagsOf(bytes))
    if (!ours.count(tag)) dropped.insert(tag);

  std::int64_t subsets = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(subsetOnce().data());
    ++subsets;
  }
  const double oursSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             static_cast<double>(std::max<std::int64_t>(subsets, 1));
  const double harfBuzz = HarfBuzzSecondsPerSubset(c, Joined(dropped), ours, 500);
  const double fontTools = FontToolsSecondsPerSubset(c, Joined(dropped), 20);
  state.counters["ours_us"] = oursSeconds * 1e6;
  state.counters["hb_subset_us"] = harfBuzz * 1e6;
  state.counters["fonttools_us"] = fontTools * 1e6;
  // Above 1: we are faster.
  state.counters["hb_subset_over_ours"] = harfBuzz / oursSeconds;
  state.counters["fonttools_over_ours"] = fontTools / oursSeconds;
}
BENCHMARK(BM_TrueTypeSubsetBesideAnchors)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
