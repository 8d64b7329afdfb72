// The font finder's first use in a process: listing every face of the installed fonts
// (what the first metafile with text pays), and that listing followed by the first
// family found, as the metafile players ask for it. Each iteration is a fresh process,
// so the time and the peak resident memory are those of one start-up; the counters
// give the mean time and the highest peak over the iterations.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "fonts/lookup/font_finder.h"
#include "fonts/lookup/font_provider.h"
#include "fresh_process.h"

namespace {

template <class Work>
void InFreshProcesses(benchmark::State& state, Work work) {
  double peak = 0, start = 0, seconds = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    const bench::FreshRun run = bench::RunInFreshProcess(work);
    if (!run.ok) {
      state.SkipWithError("the first use failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    peak = std::max(peak, run.peakMiB);
    start = std::max(start, run.startMiB);
    ++runs;
  }
  state.counters["seconds"] = seconds / static_cast<double>(std::max<std::int64_t>(runs, 1));
  state.counters["peak_MiB"] = peak;
  state.counters["peak_over_start_MiB"] = peak - start;
}

void BM_FinderListsTheInstalledFaces(benchmark::State& state) {
  InFreshProcesses(state, [] {
    if (torvi::fonts::FontFinder::SystemFaces().empty()) throw std::runtime_error("no faces");
  });
}
BENCHMARK(BM_FinderListsTheInstalledFaces)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ProviderFindsTheFirstFamily(benchmark::State& state) {
  InFreshProcesses(state, [] {
    if (!torvi::fonts::FontProvider::Shared().FindOrFallback(u"Arial", 0)) throw std::runtime_error("no font");
  });
}
BENCHMARK(BM_ProviderFindsTheFirstFamily)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
