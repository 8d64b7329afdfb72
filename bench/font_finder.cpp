// The font finder's first use in a process: listing every face of the installed fonts
// (what the first metafile with text pays), and that listing followed by the first
// family found, as the metafile players ask for it. Each iteration is a fresh process,
// so the time and the peak resident memory are those of one start-up; the counters
// give the mean and longest time and the highest peak over the iterations.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "fonts/lookup/font_finder.h"
#include "fonts/lookup/font_provider.h"
#include "fresh_process.h"

namespace {

void BM_FinderListsTheInstalledFaces(benchmark::State& state) {
  bench::InFreshProcesses(state, [] {
    if (torvi::fonts::FontFinder::SystemFaces().empty()) throw std::runtime_error("no faces");
  });
}
BENCHMARK(BM_FinderListsTheInstalledFaces)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ProviderFindsTheFirstFamily(benchmark::State& state) {
  bench::InFreshProcesses(state, [] {
    if (!torvi::fonts::FontProvider::Shared().FindOrFallback(u"Arial", 0)) throw std::runtime_error("no font");
  });
}
BENCHMARK(BM_ProviderFindsTheFirstFamily)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
