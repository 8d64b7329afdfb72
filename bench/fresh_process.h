#pragma once
// Runs a piece of work once in a forked child and reports its wall time and the
// child's peak resident memory: for work that happens once per process (the font
// finder's start-up) and for inputs whose cost is the point (hostile fonts), where a
// peak shared with earlier benchmarks would hide what one run costs.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

struct FreshRun {
  bool ok = false;
  double seconds = 0;
  double peakMiB = 0;   // the child's peak resident set while the work ran
  double startMiB = 0;  // its resident set when the work began (libraries, the benchmark)
};

namespace detail {

inline double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
  return 0;
}

}  // namespace detail

// work() runs in the child; a throw or a crash there makes the run not ok.
template <class Work>
FreshRun RunInFreshProcess(Work&& work) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    close(channel[0]);
    FreshRun run;
    // The peak starts again from what the child holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    run.startMiB = detail::StatusMiB("VmRSS:");
    try {
      const auto start = std::chrono::steady_clock::now();
      work();
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      run.peakMiB = detail::StatusMiB("VmHWM:");
      run.ok = true;
    } catch (...) {
      run.ok = false;
    }
    const ssize_t written = write(channel[1], &run, sizeof run);
    _exit(written == static_cast<ssize_t>(sizeof run) ? 0 : 1);
  }
  close(channel[1]);
  FreshRun run;
  if (read(channel[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) run = {};
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.ok = false;
  return run;
}

// A benchmark whose every iteration is work() in a fresh process (use with
// UseManualTime): counters "seconds" (the mean) and "max_seconds", and "peak_MiB",
// the highest peak of the runs.
template <class Work>
void InFreshProcesses(benchmark::State& state, Work work) {
  double peak = 0, total = 0, longest = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    const FreshRun run = RunInFreshProcess(work);
    if (!run.ok) {
      state.SkipWithError("the run failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    total += run.seconds;
    longest = std::max(longest, run.seconds);
    peak = std::max(peak, run.peakMiB);
    ++runs;
  }
  state.counters["seconds"] = total / static_cast<double>(std::max<std::int64_t>(runs, 1));
  state.counters["max_seconds"] = longest;
  state.counters["peak_MiB"] = peak;
}

}  // namespace bench
