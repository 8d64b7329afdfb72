// One scan of the sample page through the exports, beside the stand-in engine's own
// recognition entry on the same PNG and the tesseract command line on the same page.
//
// Targets (read off the report; nothing here asserts them):
//   - ScanThroughExports stays within 10% of EngineEntryOnly: the library's own share
//     (decode, PNG work file, configuration, JSON) is under a tenth of a scan;
//     WorkFileOnly shows the image step of that share alone;
//   - ScanThroughExports takes at most 0.6 of TesseractCommandLine per page, since
//     repeated scans in one process keep the model loaded;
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

// A configured scanner handle; the rotation step is off so every variant does the same
// engine work: one recognition.
TorviHandle ConfiguredScanner() {
  char* error = nullptr;
  const std::wstring models = ModelDir().wstring();
  const TorviHandle options = ConfigureOptions_CreateML(models.c_str(), L"english", &error);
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
  const TorviHandle scanner = ConfiguredScanner();
  const std::wstring image = Sample("page.png").wstring();
  // The engine loads its model on a thread's first call; that is not per-scan work.
  ScanOnce(state, scanner, image);
  for (auto _ : state) ScanOnce(state, scanner, image);
  Torvi_FreeAllAllocated();
}
BENCHMARK(ScanThroughExports)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A fixed command line: nothing from outside reaches the arguments.
void TesseractCommandLine(benchmark::State& state) {
  const std::string page = Sample("page.png").string();
  char program[] = "tesseract";
  char out[] = "stdout";
  char quiet[] = "--loglevel";
  char level[] = "OFF";
  std::string pageArgument = page;
  char* argv[] = {program, pageArgument.data(), out, quiet, level, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawnp(&child, program, &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("tesseract is not installed");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("tesseract failed");
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(TesseractCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each thread its own scanner on the paragraph; real time per scan over all threads.
void ScanParagraph(benchmark::State& state) {
  const TorviHandle scanner = ConfiguredScanner();
  const std::wstring image = Sample("paragraph.png").wstring();
  for (auto _ : state) ScanOnce(state, scanner, image);
}
BENCHMARK(ScanParagraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
