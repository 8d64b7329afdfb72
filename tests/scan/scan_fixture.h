#pragma once
// What the scan tests share: model folders that point at an engine build, the scripted
// engine's controls, and a fresh current directory per test (scans write their work
// files and log there).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "ocr/api/ocr_scanner.h"
#include "platform/engine/scripted/scripted_engine.h"
#include "torvi/torvi.h"

namespace torvi::scan::testing {

namespace fs = std::filesystem;

inline fs::path SamplesDir() { return fs::path(TORVI_SOURCE_DIR) / "samples"; }
inline fs::path DefaultModelDir() { return TORVI_DEFAULT_MODEL_DIR; }
inline fs::path EnginesDir() { return fs::path(TORVI_BINARY_DIR) / "engines"; }
inline fs::path ScriptedFolder() { return EnginesDir() / "scripted"; }
inline fs::path NoRotationFolder() { return EnginesDir() / "scripted_no_rotation"; }

// The scripted engine build in a folder, opened as the loader opens it (so both share
// the one loaded copy) and steered through its control entries.
class ScriptedEngine {
 public:
  explicit ScriptedEngine(const fs::path& folder = ScriptedFolder());
  ~ScriptedEngine();
  ScriptedEngine(const ScriptedEngine&) = delete;
  ScriptedEngine& operator=(const ScriptedEngine&) = delete;

  void Script(const char* name);
  // A null text makes that entry return null.
  void Answers(const char* recognition, const char* rotation);
  int Calls(const char* entry) const;
  // Argument 0, 1 or 2 of the entry's last call; "" when it was not called.
  std::string Argument(const char* entry, int index) const;
  std::string UnscrambledName(const char* entry) const;

 private:
  void* handle_;
  scripted::SetScriptFn setScript_;
  scripted::SetAnswersFn setAnswers_;
  scripted::CallCountFn callCount_;
  scripted::ArgumentFn argument_;
  scripted::UnscrambledNameFn unscrambledName_;
};

struct ModelFolder {
  fs::path nativeFolder = ScriptedFolder();
  bool log = false;
  bool rotate = true;
  std::string language = "english";
};

// Writes a model folder (settings file and an "en" language folder) under root.
fs::path WriteModelFolder(const fs::path& root, const ModelFolder& spec);

// Each test runs in a new empty current directory, removed afterwards.
class ScanTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A scanner configured from a model folder written for spec.
  std::shared_ptr<ocr::OcrScanner> Scanner(const ModelFolder& spec = {}, bool autoRotate = true);
  // The files directly in the current directory and in the work folder.
  std::vector<std::string> LeftoverFiles() const;
  std::vector<std::string> LogLines() const;

  fs::path work_;

 private:
  fs::path previous_;
  int folders_ = 0;
};

std::string Utf8(const std::u16string& text);
// The whole text of the scanner's last result, read through the C exports.
std::string TextOf(TorviHandle scanner);
using engine::testing::CharacterAccuracy;
using engine::testing::ReadText;
using engine::testing::WordAccuracy;

}  // namespace torvi::scan::testing
