#pragma once
// Loaded Tesseract models, kept per thread between calls so that repeated scans
// pay the model load once. Each thread has its own instances: a TessBaseAPI must
// not be used by two threads at once, and callers scan in parallel.

#include <string>

namespace tesseract {
class TessBaseAPI;
}

namespace torvi::engine {

// The thread's instance for the models in dataDir (a folder holding
// <language>.traineddata files) and languages ("eng", "eng+fra"), loading it on
// first use. Throws std::runtime_error when the models can't be loaded.
tesseract::TessBaseAPI& ThreadTesseract(const std::string& dataDir, const std::string& languages);

// Tesseract's parallel loops ask for teams of this many threads.
constexpr int kTesseractTeamSize = 4;

// Whether a call may start a team of workers when busyThreads threads already run
// engine calls on a machine of `cores` cores: only while the team still fits.
inline bool TeamFits(int busyThreads, unsigned cores) {
  return static_cast<long long>(busyThreads) + kTesseractTeamSize <= static_cast<long long>(cores);
}

// Keeps Tesseract's OpenMP workers from oversubscribing the cores while it lives.
// Tesseract splits parts of recognition over a team of workers; a lone caller
// gains from the team, but callers scanning in parallel would each start one. So a
// call gets its team only while the threads of the calls in flight leave room for
// it (TeamFits); otherwise its work stays on the calling thread. The limit is the
// calling thread's own OpenMP setting, restored afterwards, so the host's OpenMP
// work is never touched.
class WorkerTeamLimit {
 public:
  WorkerTeamLimit();
  ~WorkerTeamLimit();
  WorkerTeamLimit(const WorkerTeamLimit&) = delete;
  WorkerTeamLimit& operator=(const WorkerTeamLimit&) = delete;

 private:
  int savedLevels_;
  int threads_;  // this call's share of the busy threads: a team or the caller alone
};

}  // namespace torvi::engine
