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

// Tesseract's parallel loops ask for teams of this many threads.
constexpr int kTesseractTeamSize = 4;

// Whether a call may start a team of workers while busyThreads threads already run
// engine calls on a machine of `cores` cores: only when it is the one call in flight.
// Calls that arrive later run on their own threads, and one team plus one thread per
// later caller keeps the machine's cores free unless the callers alone fill them.
inline bool MayStartTeam(int busyThreads, unsigned cores) {
  return busyThreads == 0 && static_cast<unsigned>(kTesseractTeamSize) <= cores;
}

// Keeps Tesseract's OpenMP workers from oversubscribing the cores while it lives.
// Tesseract splits parts of recognition over a team of workers; a lone caller
// gains from the team, but callers scanning in parallel would each start one. So a
// call gets its team only when no other call is in flight (MayStartTeam); otherwise
// its work stays on the calling thread. The limit is the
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
