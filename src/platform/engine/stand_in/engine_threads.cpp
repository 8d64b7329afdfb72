#include "engine_threads.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace torvi::engine {
namespace {

// How many callers at once the share is sized for. The share is rounded up: on a
// machine whose cores four callers can't split evenly, one call at a time (the common
// case) is better served by a thread more than by a core left idle.
constexpr int kCallersServed = 4;

// One helper thread and the job it is given.
class Helper {
 public:
  Helper() : thread_([this] { Serve(); }) {}
  ~Helper() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  void Start(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      job_ = std::move(job);
    }
    wake_.notify_one();
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || job_; });
      if (!job_) return;  // stopping with nothing left to do
      std::function<void()> job = std::move(job_);
      job_ = nullptr;
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::function<void()> job_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members it reads exist
};

// The calling thread's helpers, as many as it has needed so far.
std::vector<std::unique_ptr<Helper>>& ThreadHelpers() {
  thread_local std::vector<std::unique_ptr<Helper>> helpers;
  return helpers;
}

}  // namespace

int CallShare() {
  static const int share =
      std::max(1, (static_cast<int>(std::thread::hardware_concurrency()) + kCallersServed - 1) / kCallersServed);
  return share;
}

void RunShared(std::size_t count, const std::function<void(std::size_t)>& work) {
  const std::size_t threads = std::min(count, static_cast<std::size_t>(CallShare()));
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t running = 0;
  std::exception_ptr failure;
  // Thread t runs items t, t + threads, t + 2 * threads, ...
  auto runFrom = [&](std::size_t first) {
    for (std::size_t item = first; item < count; item += threads) {
      try {
        work(item);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  auto& helpers = ThreadHelpers();
  while (helpers.size() + 1 < threads) helpers.push_back(std::make_unique<Helper>());
  for (std::size_t t = 1; t < threads; ++t) {
    {
      std::lock_guard lock(mutex);
      ++running;
    }
    helpers[t - 1]->Start([&, t] {
      runFrom(t);
      std::lock_guard lock(mutex);
      if (--running == 0) finished.notify_one();
    });
  }
  if (threads > 0) runFrom(0);
  std::unique_lock lock(mutex);
  finished.wait(lock, [&] { return running == 0; });
  if (failure) std::rethrow_exception(failure);
}

}  // namespace torvi::engine
