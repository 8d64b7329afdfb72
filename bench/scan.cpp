// One scan through the exports, beside the stand-in engine's own recognition entry on
// the same PNG and the tesseract command line on the same page; four scanners at once
// beside four tesseract processes of one OpenMP thread each.
//
// Pages: /0 the sample page (samples/page.png), /1 an A4 page of body text at 300 dpi
// (bench/data/a4-page.png). Scans: /rotate:0 without the rotation step, /rotate:1 with.
//
// Targets (read off the report on an idle machine; nothing here asserts them):
//   - ScanThroughExports/page/rotate:0 takes at most 0.5 of TesseractCommandLine/page,
//     and /rotate:1 at most 0.7: the engine reads a page in strips on a quarter of
//     the cores and keeps its models loaded between scans;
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

void ScanOnce(benchmark::State& state, TorviHandle scanner, const std::wstring& image) {
  char* error = nullptr;
  if (OcrScanner_ScanF(scanner, image.c_str(), &error) != 1) {
    state.SkipWithError(error ? error : "scan failed");
    return;
  }
  const TorviHandle text = OcrScanner_get_Text(scanner, &error);
  char* recognised = IOCRText_ToString(text, &error);
  benchmark::DoNotOptimize(recognised);
  Torvi_FreeHGlobal(recognised);
  Torvi_FreeHandle(text);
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
// reaches the arguments. oneThread limits each to one OpenMP thread.
bool RunTesseract(const fs::path& page, int processes, bool oneThread) {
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
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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
