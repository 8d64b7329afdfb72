// TrueType subsets beside the two usual subsetters on the same fonts and characters:
// hb-subset (libharfbuzz-bin) and fontTools' subsetter (python3-fonttools). Each
// subsetter's time per subset is measured in the same run, with its start-up cost
// taken out, and reported as counters with the ratios to ours; the target is to be
// faster than both. A subsetter that is not installed is reported as 0.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fonts/sfnt/font_data_writer.h"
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

double Seconds(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// hb-subset repeats its work when asked; two runs of different lengths cancel the
// start-up.
double HarfBuzzSecondsPerSubset(const SubsetCase& c, int repeats) {
  const std::string base = "hb-subset --font-file='" + std::string(c.font) + "' --unicodes=" + CodePointList(c.text) +
                           " --output-file=/dev/null";
  const double once = Seconds(base + " --num-iterations=1 2>/dev/null");
  const double many = Seconds(base + " --num-iterations=" + std::to_string(repeats + 1) + " 2>/dev/null");
  if (once < 0 || many < 0) return 0;
  return (many - once) / repeats;
}

// fontTools times itself in one process: load, subset and save, as pyftsubset does.
double FontToolsSecondsPerSubset(const SubsetCase& c, int repeats) {
  const std::string script =
      "import io,sys,time\n"
      "from fontTools.ttLib import TTFont\n"
      "from fontTools import subset\n"
      "path,codes,n=sys.argv[1],[int(x,16) for x in sys.argv[2].split(',')],int(sys.argv[3])\n"
      "def once():\n"
      "  font=TTFont(path)\n"
      "  s=subset.Subsetter(subset.Options())\n"
      "  s.populate(unicodes=codes)\n"
      "  s.subset(font)\n"
      "  font.save(io.BytesIO())\n"
      "once()\n"
      "t=time.perf_counter()\n"
      "for _ in range(n): once()\n"
      "print((time.perf_counter()-t)/n)\n";
  const std::string scriptPath = std::string(TORVI_BINARY_DIR) + "/bench_font_subset_fonttools.py";
  std::ofstream(scriptPath) << script;
  FILE* pipe = popen(("/usr/bin/python3 '" + scriptPath + "' '" + c.font + "' " + CodePointList(c.text) + " " +
                      std::to_string(repeats) + " 2>/dev/null")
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
  std::ifstream in(c.font, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    benchmark::DoNotOptimize(output.Bytes().data());
  };
  std::int64_t subsets = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    subsetOnce();
    ++subsets;
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(std::max<std::int64_t>(subsets, 1));
  const double harfBuzz = HarfBuzzSecondsPerSubset(c, 200);
  const double fontTools = FontToolsSecondsPerSubset(c, 20);
  state.counters["ours_us"] = ours * 1e6;
  state.counters["hb_subset_us"] = harfBuzz * 1e6;
  state.counters["fonttools_us"] = fontTools * 1e6;
  // Above 1: we are faster.
  state.counters["hb_subset_over_ours"] = harfBuzz / ours;
  state.counters["fonttools_over_ours"] = fontTools / ours;
}
BENCHMARK(BM_TrueTypeSubsetBesideAnchors)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
