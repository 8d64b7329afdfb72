// Each hostile metafile of tests/metafile/data/hostile converted to PNG the way a scan
// converts its input, in a child process of its own, so that its peak memory is its
// own and a crash is seen rather than suffered. Counters: "peak_MiB" (the child's
// largest resident size), "picture" (1 when a PNG came out, 0 for an error) and
// "crashed". Targets in a release build: under 1 s and 300 MiB each, never a crash.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"
#include "metafile/render/metafile_header_services.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(TORVI_SOURCE_DIR) / "tests/metafile/data/hostile";

// A child still working after this long has failed the target many times over.
constexpr unsigned kChildSeconds = 20;

std::vector<fs::path> HostileFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".emf" || ext == ".wmf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Exit code 0: a picture; 1: an error the library reported.
[[noreturn]] void ConvertInChild(const std::vector<std::uint8_t>& bytes) {
  alarm(kChildSeconds);
  int code = 1;
  try {
    torvi::MemoryStream input(bytes, false);
    const std::vector<std::uint8_t> png = torvi::imaging::PngConvert::ImageStreamToPngBytes(input);
    code = png.empty() ? 1 : 0;
  } catch (const torvi::Exception&) {
    code = 1;
  }
  _exit(code);
}

void Convert(benchmark::State& state, const fs::path& file) {
  torvi::metafile::RegisterMetafileServices();
  const std::vector<std::uint8_t> bytes = torvi::ReadAllBytes(file);
  double peakMiB = 0;
  bool picture = false;
  bool crashed = false;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) ConvertInChild(bytes);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
      state.SkipWithError("the child process could not be run");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    peakMiB = std::max(peakMiB, static_cast<double>(usage.ru_maxrss) / 1024.0);  // ru_maxrss is in KiB
    crashed = crashed || !WIFEXITED(status);
    picture = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  state.counters["peak_MiB"] = peakMiB;
  state.counters["picture"] = picture ? 1 : 0;
  state.counters["crashed"] = crashed ? 1 : 0;
  if (crashed) state.SkipWithError("the conversion crashed or ran past its time");
}

const bool registered = [] {
  for (const fs::path& file : HostileFiles()) {
    benchmark::RegisterBenchmark(("HostileToPng/" + file.filename().string()).c_str(),
                                 [file](benchmark::State& state) { Convert(state, file); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
