// The hostile fonts of tests/fonts/data/hostile (made by make_hostile_fonts.py there),
// each listed as the font finder lists a file, then opened; the crossing glyph also
// turned into outlines through the 2D layer's typeface and path simplification, as a
// metafile's text becomes outlines. Each run is a fresh process: the counters give its
// time and peak resident memory (targets: under 0.5 s and 100 MiB each).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fonts/metrics/sized_font.h"
#include "fonts/program/sfnt_font_file.h"
#include "fonts/sources/font_source.h"
#include "fresh_process.h"
#include "platform/skia/sk_path_ops.h"
#include "rendering/text/skia_text_font.h"

namespace {

using namespace torvi;

const std::string kFolder = std::string(TORVI_SOURCE_DIR) + "/tests/fonts/data/hostile/";

// Lists the file's faces and opens each; a file whose faces are refused opens none.
void ListAndOpen(const std::string& name) {
  auto source = std::make_shared<const fonts::FontFileSource>(kFolder + name);
  std::vector<fonts::FontFaceInfo> faces;
  fonts::SfntFontFile::ReadFaceInfos(faces, source, 0);
  try {
    for (const auto& face : faces) fonts::SfntFontFile::Open(face.source, face.fullName);
  } catch (const Exception&) {
    // Members made only to be listed lack the tables a face needs.
  }
  try {
    fonts::SfntFontFile::Load(std::make_shared<const std::vector<std::uint8_t>>(source->ReadAll()), u"");
  } catch (const Exception&) {
    // Refused: what the bounds are for.
  }
}

void Outlines() {
  auto source = std::make_shared<const fonts::FontFileSource>(kFolder + "glyph-crossing.ttf");
  const fonts::FontProgramPtr program = fonts::SfntFontFile::Open(source, u"Hostile Sans Regular");
  const fonts::SizedFont font(200, 0, program, false, false, false);
  if (rendering::SkiaTextFont::GetOutlines(font, u"Z").at(u'Z')->FigureCount() == 0)
    throw std::runtime_error("no outline");
  rendering::TextOutlineBuilder builder(font, {program->charMap.GetGlyph(u'Z')->glyphId});
  builder.Resolve();
}

// The zig-zag shape of the crossing glyph, small enough to stay just inside the
// crossing bound: what simplifying may cost at most.
void SimplifyAtTheBound() {
  sk::Path path;
  const int points = 88;  // two contours of this many points cross 1,932 times
  for (int contour = 0; contour < 2; ++contour) {
    for (int i = 0; i < points; ++i) {
      const float along = static_cast<float>(i < points / 2 ? i : points - i);
      const float across = i < points / 2 ? (i % 2 ? 400.0f : 0.0f) : (i % 2 ? 800.0f : 420.0f);
      const float x = contour == 0 ? along : across, y = contour == 0 ? across : along;
      if (i == 0)
        path.MoveTo(x, y);
      else
        path.LineTo(x, y);
    }
    path.Close();
  }
  sk::Path out;
  sk::Simplify(path, out);
  if (out == path) throw std::runtime_error("not simplified");
}

void BM_HostileFont(benchmark::State& state, const std::string& name) {
  bench::InFreshProcesses(state, [&] { ListAndOpen(name); });
}

void BM_CrossingGlyphOutlines(benchmark::State& state) { bench::InFreshProcesses(state, Outlines); }
void BM_SimplifyAtTheCrossingBound(benchmark::State& state) { bench::InFreshProcesses(state, SimplifyAtTheBound); }

const int kRegistered = [] {
  for (const char* name : {"name-overlapping.ttf", "name-languages.ttf", "collection-one-directory.ttc",
                           "collection-many-members.ttc", "cmap-shared.ttf", "cmap-distinct.ttf", "glyph-crossing.ttf"})
    benchmark::RegisterBenchmark((std::string("BM_HostileFont/") + name).c_str(), BM_HostileFont, std::string(name))
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  return 0;
}();
BENCHMARK(BM_CrossingGlyphOutlines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifyAtTheCrossingBound)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
