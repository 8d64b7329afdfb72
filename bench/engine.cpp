// The stand-in engine's recognition entry on the sample page, called directly as
// the library calls it, beside the tesseract command line on the same page: the
// engine keeps its models loaded between calls, the command line loads them for
// every page.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/text/utf.h"
#include "platform/engine/contract/engine_contract.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace contract = torvi::contract;

const fs::path kModelDir = fs::path(TORVI_BINARY_DIR) / "models" / "default";
const fs::path kPage = fs::path(TORVI_SOURCE_DIR) / "samples" / "page.png";

std::string ScrambledName(const fs::path& path) {
  std::u16string name = torvi::text::Utf8ToUtf16(path.filename().string());
  for (std::size_t i = 0; i < name.size(); ++i) {
    name[i] = static_cast<char16_t>(name[i] ^ contract::kScrambleKey[i % contract::kScrambleKey.size()]);
  }
  return torvi::text::Utf16ToUtf8(name);
}

void* OpenEngine(benchmark::State& state) {
  void* engine = dlopen((kModelDir / "native" / contract::kEngineLibraryLinux).c_str(), RTLD_NOW);
  if (engine == nullptr) state.SkipWithError("build the target torvi_default_models first");
  return engine;
}

void BM_EngineRecognize(benchmark::State& state) {
  void* engine = OpenEngine(state);
  if (engine == nullptr) return;
  auto recognize = reinterpret_cast<contract::RecognizeEntryFn>(dlsym(engine, contract::kRecognizeEntry));
  const fs::path dir = kModelDir / "data" / "en";
  const std::string config = "rec_model_dir " + dir.string() + "\nchar_list_file " +
                             (dir / contract::kCharListFileName).string() + "\nimage_direction 0\nuse_angle_cls 1";
  const std::string name = ScrambledName(kPage);
  if (recognize(config.c_str(), kPage.c_str(), name.c_str()) == nullptr) state.SkipWithError("engine failed");
  for (auto _ : state) benchmark::DoNotOptimize(recognize(config.c_str(), kPage.c_str(), name.c_str()));
}
BENCHMARK(BM_EngineRecognize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineDetectRotation(benchmark::State& state) {
  void* engine = OpenEngine(state);
  if (engine == nullptr) return;
  auto rotation = reinterpret_cast<contract::RotationEntryFn>(dlsym(engine, contract::kRotationEntry));
  const std::string root = (kModelDir / "data").string();
  const std::string name = ScrambledName(kPage);
  for (auto _ : state) benchmark::DoNotOptimize(rotation(root.c_str(), kPage.c_str(), name.c_str()));
}
BENCHMARK(BM_EngineDetectRotation)->Unit(benchmark::kMillisecond)->UseRealTime();

// `tesseract page.png -`, its text thrown away; run without a shell.
void BM_TesseractCommandLine(benchmark::State& state) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "tesseract", image = kPage.string(), output = "-";
  char* argv[] = {program.data(), image.data(), output.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, "tesseract", &actions, nullptr, argv, environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("tesseract failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_TesseractCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
