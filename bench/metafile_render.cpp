// Each file of the metafile corpus drawn onto a bitmap and written as PNG, beside
// LibreOffice converting the same file to PNG (soffice --headless --convert-to png,
// which starts a whole office process). Each benchmark times LibreOffice once, then our
// rendering as usual, and reports the ratio as the counter "times_faster" (target: 5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"
#include "metafile/render/metafile_header_services.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(TORVI_SOURCE_DIR) / "tests/metafile/data/corpus";
const fs::path kDir = fs::temp_directory_path() / "torvi-bench-metafile";

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".emf" || ext == ".wmf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Seconds LibreOffice takes to convert the file, or a negative value when it cannot.
double LibreOfficeSeconds(const fs::path& file) {
  fs::create_directories(kDir);
  const std::string command = "cd '" + kDir.string() + "' && HOME='" + kDir.string() +
                              "' soffice --headless --convert-to png '" + file.string() + "' >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Render(benchmark::State& state, const fs::path& file) {
  torvi::metafile::RegisterMetafileServices();
  const std::vector<std::uint8_t> bytes = torvi::ReadAllBytes(file);
  const fs::path output = kDir / "ours.png";
  fs::create_directories(kDir);
  try {
    torvi::MemoryStream input(bytes, false);
    torvi::imaging::Bitmap(input, true).Save(output, 6);
  } catch (const torvi::Exception& error) {
    state.SkipWithError(("does not render: " + error.Message()).c_str());
    return;
  }
  const double theirs = LibreOfficeSeconds(file);
  const auto start = std::chrono::steady_clock::now();
  std::int64_t runs = 0;
  for (auto _ : state) {
    torvi::MemoryStream input(bytes, false);
    torvi::imaging::Bitmap bitmap(input, true);
    bitmap.Save(output, 6);
    ++runs;
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(std::max<std::int64_t>(runs, 1));
  if (theirs > 0) {
    state.counters["libreoffice_ms"] = theirs * 1000;
    state.counters["times_faster"] = theirs / ours;
  } else {
    state.counters["libreoffice_ms"] = -1;  // soffice is not installed
  }
}

const bool registered = [] {
  for (const fs::path& file : CorpusFiles()) {
    benchmark::RegisterBenchmark(("MetafileToPng/" + file.filename().string()).c_str(), [file](
                                                                                            benchmark::State& state) {
      Render(state, file);
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
