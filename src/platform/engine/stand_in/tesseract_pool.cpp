#include "tesseract_pool.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>

#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace torvi::engine {
namespace {

// Models a thread keeps; a caller switching between more languages than this
// reloads the oldest instead of holding every model in memory.
constexpr std::size_t kModelsPerThread = 4;

struct LoadedModel {
  std::string dataDir;
  std::string languages;
  std::unique_ptr<tesseract::TessBaseAPI> api;
};

}  // namespace

// Both settings are globals of their libraries: set once, before the first
// instance exists, so no thread reads them while they change.
void QuietLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    setMsgSeverity(L_SEVERITY_NONE);
    tesseract::TessBaseAPI quiet;
    quiet.SetVariable("debug_file", "/dev/null");
  });
}

tesseract::TessBaseAPI& ThreadTesseract(const std::string& dataDir, const std::string& languages) {
  thread_local std::list<LoadedModel> models;  // most recently used first
  for (auto it = models.begin(); it != models.end(); ++it) {
    if (it->dataDir == dataDir && it->languages == languages) {
      models.splice(models.begin(), models, it);
      return *models.front().api;
    }
  }
  QuietLibraries();
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  if (api->Init(dataDir.c_str(), languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
    throw std::runtime_error("models can't be loaded: " + languages + " in " + dataDir);
  }
  if (models.size() >= kModelsPerThread) models.pop_back();
  models.push_front({dataDir, languages, std::move(api)});
  return *models.front().api;
}

// Zero active levels runs every parallel region of this thread on the thread itself.
SerialWork::SerialWork() : savedLevels_(omp_get_max_active_levels()) { omp_set_max_active_levels(0); }

SerialWork::~SerialWork() { omp_set_max_active_levels(savedLevels_); }

ClearAfterCall::~ClearAfterCall() { api_.Clear(); }

}  // namespace torvi::engine
