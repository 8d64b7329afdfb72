#pragma once
// What the engine tests share: loading an engine library the way the system does,
// the configuration text the system builds, the scrambled file name and reading the
// answers.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/contract/engine_contract.h"
#include "word_accuracy.h"

namespace torvi::engine::testing {

namespace fs = std::filesystem;

inline fs::path SamplesDir() { return fs::path(TORVI_SOURCE_DIR) / "samples"; }
inline fs::path DefaultModelDir() { return TORVI_DEFAULT_MODEL_DIR; }
inline fs::path ModelsRoot() { return DefaultModelDir() / "data"; }
inline fs::path EnginesDir() { return fs::path(TORVI_BINARY_DIR) / "engines"; }

// An engine library opened with RTLD_NOW, as the loader opens it, with its entries.
class EngineLibrary {
 public:
  explicit EngineLibrary(const fs::path& folder)
      : handle_(dlopen((folder / contract::kEngineLibraryLinux).c_str(), RTLD_NOW)) {}
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;
  ~EngineLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }

  bool Loaded() const { return handle_ != nullptr; }
  template <typename Fn>
  Fn Entry(const char* name) const {
    return handle_ == nullptr ? nullptr : reinterpret_cast<Fn>(dlsym(handle_, name));
  }
  contract::RecognizeEntryFn Recognize() const { return Entry<contract::RecognizeEntryFn>(contract::kRecognizeEntry); }
  contract::RotationEntryFn Rotation() const { return Entry<contract::RotationEntryFn>(contract::kRotationEntry); }

 private:
  void* handle_;
};

// The file-name part of path, scrambled as the system hands it to the engine.
std::string ScrambledName(const fs::path& path);

// The configuration text the system builds from its pipeline template for a models
// root, a language sub-folder and a page direction, lines ended by LF.
std::string SystemConfig(const fs::path& modelsRoot, const std::string& languageFolder = "en",
                         const std::string& direction = "0", const std::string& language = "english");

std::string DecodeBase64(const std::string& text);

// The decoded texts of an answer's regions, joined by newlines.
std::string RegionTexts(const nlohmann::json& answer);

// A box read from a points text "[[x1,y1],[x2,y2],[x3,y3],[x4,y4]]".
struct Corners {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Corners ParseCorners(const std::string& points);

}  // namespace torvi::engine::testing
