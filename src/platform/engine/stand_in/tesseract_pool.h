#pragma once
// Loaded Tesseract models, kept per thread between calls so that repeated scans
// pay the model load once. Each thread has its own instances: a TessBaseAPI must
// not be used by two threads at once, and callers scan in parallel.

#include <string>

namespace tesseract {
class TessBaseAPI;
}

namespace torvi::engine {

// Silences Tesseract's and leptonica's messages on stderr (once per process): an
// engine inside a caller's process reports through its answers instead.
void QuietLibraries();

// The thread's instance for the models in dataDir (a folder holding
// <language>.traineddata files) and languages ("eng", "eng+fra"), loading it on
// first use. Throws std::runtime_error when the models can't be loaded.
tesseract::TessBaseAPI& ThreadTesseract(const std::string& dataDir, const std::string& languages);

// Keeps the calling thread's Tesseract work on that thread while it lives.
// Tesseract splits parts of recognition over a team of OpenMP workers that spin
// while they wait. Callers scanning in parallel, in this process or in others,
// would each start a team and oversubscribe the cores, and spinning workers on a
// full machine slow every scan many times over. One page gains little from the
// team, so every call runs serially and parallel callers scale with the cores.
// The setting is the calling thread's own OpenMP state, restored afterwards, so the
// host's OpenMP work keeps its teams.
class SerialWork {
 public:
  SerialWork();
  ~SerialWork();
  SerialWork(const SerialWork&) = delete;
  SerialWork& operator=(const SerialWork&) = delete;

 private:
  int savedLevels_;
};

// Frees an instance's page and results when the scope ends, however it ends, keeping
// its loaded models.
class ClearAfterCall {
 public:
  explicit ClearAfterCall(tesseract::TessBaseAPI& api) : api_(api) {}
  ~ClearAfterCall();
  ClearAfterCall(const ClearAfterCall&) = delete;
  ClearAfterCall& operator=(const ClearAfterCall&) = delete;

 private:
  tesseract::TessBaseAPI& api_;
};

}  // namespace torvi::engine
