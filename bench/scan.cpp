// One scan through the exports, beside the stand-in engine's own recognition entry on
// the same PNG and the tesseract command line on the same page; four scanners at once
// beside four tesseract processes of one OpenMP thread each.
//
// Pages: /0 the sample page (samples/page.png), /1 an A4 page of body text at 300 dpi
// (bench/data/a4-page.png). Scans: /rotate:0 without the rotation step, /rotate:1 with.
//
// Targets (read off the report; nothing here asserts them):
//   - ScanAgainstCommandLine/page: plain_per_cli at most 0.5 and rotate_per_plain at
//     most 1.2, with words (the scan's word accuracy) and rotate_words at least
//     cli_words. It times the plain scan, the scan with the rotation step and the
//     single-thread command line one after the other in every iteration, so a loaded
//     machine weighs on all three alike (the command line with OpenMP on a loaded
//     machine takes minutes a page, so one thread is the stable peer); the ratios are
//     of their totals over the run;
//   - ScanThroughExports/page/rotate:0 takes at most 0.5 of TesseractCommandLine/page:
//     the engine reads a page in strips on a quarter of the cores (rounded up) and keeps its models
//     loaded between scans;
//   - ScanThroughExports stays within 10% of EngineEntryOnly: the library's own share
//     (decode, PNG work file, configuration, JSON) is under a tenth of a scan;
//     WorkFileOnly shows the image step of that share alone;
//   - FourScanners delivers at least 0.9 of the pages per second (items_per_second) of
//     FourTesseractProcesses;
//   - ScanParagraph/threads:4 does four scans at least 1.5 times faster than
//     ScanParagraph/threads:1 does them one after another.
//
// Build with -DTORVI_BENCH=ON; run build/<dir>/bench/bench_scan.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/text/utf.h"
#include "ocr/api/ocr_scanner.h"
#include "ocr/input/image_source.h"
#include "platform/engine/contract/engine_contract.h"
#include "torvi/torvi.h"
#include "word_accuracy.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace contract = torvi::contract;

fs::path ModelDir() { return fs::path(TORVI_BINARY_DIR) / "models" / "default"; }
fs::path Sample(const char* name) { return fs::path(TORVI_SOURCE_DIR) / "samples" / name; }
fs::path Page(std::int64_t index) {
  return index == 0 ? Sample("page.png") : fs::path(TORVI_SOURCE_DIR) / "bench" / "data" / "a4-page.png";
}

// A configured scanner handle; without the rotation step unless asked, so the variants
// compare one recognition with one recognition.
TorviHandle ConfiguredScanner(bool autoRotate = false) {
  char* error = nullptr;
  const std::wstring models = ModelDir().wstring();
  const TorviHandle options = ConfigureOptions_CreateML(models.c_str(), L"english", &error);
  ConfigureOptions_set_AutoRotate(options, autoRotate ? 1 : 0, &error);
  const TorviHandle scanner = OcrScanner_Create(&error);
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  if (error != nullptr) throw std::runtime_error(error);
  return scanner;
}

// Scans the image and returns the text read ("" after a failure, which skips the run).
std::string ScanOnce(benchmark::State& state, TorviHandle scanner, const std::wstring& image) {
  char* error = nullptr;
  if (OcrScanner_ScanF(scanner, image.c_str(), &error) != 1) {
    state.SkipWithError(error ? error : "scan failed");
    return "";
  }
  const TorviHandle text = OcrScanner_get_Text(scanner, &error);
  char* recognised = IOCRText_ToString(text, &error);
  benchmark::DoNotOptimize(recognised);
  std::string read = recognised ? recognised : "";
  Torvi_FreeHGlobal(recognised);
  Torvi_FreeHandle(text);
  return read;
}

using torvi::engine::testing::ReadText;

// What the page says: the A4 page is the sample page's text three times over.
std::string PageText(std::int64_t index) {
  const std::string text = ReadText(Sample("page.txt"));
  return index == 0 ? text : text + text + text;
}

void ScanThroughExports(benchmark::State& state) {
  const TorviHandle scanner = ConfiguredScanner(state.range(1) != 0);
  const std::wstring image = Page(state.range(0)).wstring();
  // The engine loads its models on a thread's first call; that is not per-scan work.
  ScanOnce(state, scanner, image);
  for (auto _ : state) ScanOnce(state, scanner, image);
  Torvi_FreeAllAllocated();
}
BENCHMARK(ScanThroughExports)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"page", "rotate"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void EngineEntryOnly(benchmark::State& state) {
  // The configuration and the PNG exactly as a scan hands them to the engine.
  torvi::ocr::ConfigureOptions options(torvi::text::Utf8ToUtf16(ModelDir().string()), u"english");
  torvi::ocr::OcrScanner scanner;
  scanner.ConfigureDependencies(options);
  const std::string config = torvi::text::Utf16ToUtf8(scanner.GetRecognizer()->Settings().BuildEngineConfig());
  torvi::ocr::ImageSource source(torvi::text::Utf8ToUtf16(Sample("page.png").string()));
  const std::string png = torvi::text::Utf16ToUtf8(source.GetFilePath());
  std::u16string name = torvi::text::Utf8ToUtf16(png);
  for (std::size_t i = 0; i < name.size(); ++i) {
    name[i] = static_cast<char16_t>(name[i] ^ contract::kScrambleKey[i % contract::kScrambleKey.size()]);
  }
  const std::string scrambled = torvi::text::Utf16ToUtf8(name);

  const fs::path library = ModelDir() / "native" / contract::kEngineLibraryLinux;
  void* handle = dlopen(library.c_str(), RTLD_NOW);
  void* symbol = handle ? dlsym(handle, contract::kRecognizeEntry) : nullptr;
  contract::RecognizeEntryFn recognize = nullptr;
  std::memcpy(&recognize, &symbol, sizeof recognize);
  if (recognize == nullptr) {
    state.SkipWithError("the stand-in engine did not load");
    return;
  }
  for (auto _ : state) {
    const char* answer = recognize(config.c_str(), png.c_str(), scrambled.c_str());
    if (answer == nullptr) state.SkipWithError("the engine failed");
    benchmark::DoNotOptimize(answer);
  }
  source.Dispose();
}
BENCHMARK(EngineEntryOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library's largest own share of a scan: the page decoded and written as the PNG
// work file the engine reads.
void WorkFileOnly(benchmark::State& state) {
  const std::u16string page = torvi::text::Utf8ToUtf16(Sample("page.png").string());
  for (auto _ : state) {
    torvi::ocr::ImageSource source(page);
    benchmark::DoNotOptimize(source.GetFilePath());
    source.Dispose();
  }
}
BENCHMARK(WorkFileOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs `processes` tesseract command lines on the page at once and waits for all; false
// when one could not start or failed. A fixed command line: nothing from outside
// reaches the arguments. oneThread limits each to one OpenMP thread; the text read
// goes to the file textOut (the last process's, when there are several).
bool RunTesseract(const fs::path& page, int processes, bool oneThread, const char* textOut = "/dev/null") {
  char program[] = "tesseract";
  char out[] = "stdout";
  char quiet[] = "--loglevel";
  char level[] = "OFF";
  std::string pageArgument = page.string();
  char* argv[] = {program, pageArgument.data(), out, quiet, level, nullptr};
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  if (oneThread) variables.emplace_back("OMP_THREAD_LIMIT=1");
  std::vector<char*> environment;
  for (auto& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, textOut, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<pid_t> children;
  bool ok = true;
  for (int i = 0; i < processes; ++i) {
    pid_t child = 0;
    if (posix_spawnp(&child, program, &actions, nullptr, argv, environment.data()) != 0) {
      ok = false;
      break;
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  posix_spawn_file_actions_destroy(&actions);
  return ok;
}

void TesseractCommandLine(benchmark::State& state) {
  const fs::path page = Page(state.range(0));
  for (auto _ : state) {
    if (!RunTesseract(page, 1, false)) state.SkipWithError("tesseract is not installed or failed");
  }
}
BENCHMARK(TesseractCommandLine)->Arg(0)->Arg(1)->ArgName("page")->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain scan, the scan with the rotation step and the single-thread command line,
// one after the other in each iteration; the iteration's time is the plain scan's.
void ScanAgainstCommandLine(benchmark::State& state) {
  const fs::path page = Page(state.range(0));
  const std::wstring image = page.wstring();
  const std::string expected = PageText(state.range(0));
  const TorviHandle plain = ConfiguredScanner(false);
  const TorviHandle rotating = ConfiguredScanner(true);
  const fs::path cliText = fs::temp_directory_path() / ("torvi-bench-scan-" + std::to_string(::getpid()) + ".txt");
  // The engine loads its models on a thread's first call; that is not per-scan work.
  ScanOnce(state, plain, image);
  ScanOnce(state, rotating, image);
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
  };
  double plainTotal = 0, rotateTotal = 0, cliTotal = 0;
  std::string plainRead, rotateRead;
  for (auto _ : state) {
    auto start = Clock::now();
    plainRead = ScanOnce(state, plain, image);
    const double plainSeconds = seconds(start);
    start = Clock::now();
    rotateRead = ScanOnce(state, rotating, image);
    rotateTotal += seconds(start);
    start = Clock::now();
    if (!RunTesseract(page, 1, true, cliText.c_str())) state.SkipWithError("tesseract is not installed or failed");
    cliTotal += seconds(start);
    plainTotal += plainSeconds;
    state.SetIterationTime(plainSeconds);
  }
  state.counters["plain_per_cli"] = cliTotal > 0 ? plainTotal / cliTotal : 0;
  state.counters["rotate_per_plain"] = plainTotal > 0 ? rotateTotal / plainTotal : 0;
  state.counters["words"] = torvi::engine::testing::WordAccuracy(expected, plainRead);
  state.counters["rotate_words"] = torvi::engine::testing::WordAccuracy(expected, rotateRead);
  state.counters["cli_words"] = torvi::engine::testing::WordAccuracy(expected, ReadText(cliText));
  std::error_code ignored;
  fs::remove(cliText, ignored);
  Torvi_FreeAllAllocated();
}
BENCHMARK(ScanAgainstCommandLine)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("page")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Four scanners on four threads, each scanning the A4 page; pages per second over all.
void FourScanners(benchmark::State& state) {
  const TorviHandle scanner = ConfiguredScanner();
  const std::wstring image = Page(1).wstring();
  ScanOnce(state, scanner, image);
  for (auto _ : state) ScanOnce(state, scanner, image);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FourScanners)->Threads(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Four tesseract processes at once on the A4 page, one OpenMP thread each.
void FourTesseractProcesses(benchmark::State& state) {
  for (auto _ : state) {
    if (!RunTesseract(Page(1), 4, true)) state.SkipWithError("tesseract is not installed or failed");
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(FourTesseractProcesses)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each thread its own scanner on the paragraph; real time per scan over all threads.
void ScanParagraph(benchmark::State& state) {
  const TorviHandle scanner = ConfiguredScanner();
  const std::wstring image = Sample("paragraph.png").wstring();
  for (auto _ : state) ScanOnce(state, scanner, image);
}
BENCHMARK(ScanParagraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
