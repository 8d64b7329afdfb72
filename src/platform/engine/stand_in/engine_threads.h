#pragma once
// The engine's own threads. One call may spread its work over a fixed share of the
// machine: a quarter of the cores rounded up, at least one thread, the calling thread
// included. So four callers scanning at once fill the machine without crowding it,
// and a caller's other threads are never asked to do the engine's work.
//
// Each calling thread has its own helpers, made on its first call that needs them and
// ended with it. Item i of a call always runs on the same one of them, so the state a
// thread keeps between calls (its loaded models) is found again by the same caller's
// next call of the same shape.

#include <cstddef>
#include <functional>

namespace torvi::engine {

// Threads one call may use, the calling thread included.
int CallShare();

// Runs work(0) .. work(count - 1) and returns when all have run: item i on helper
// i % CallShare() (0 being the calling thread itself). The first exception thrown by
// an item is rethrown here, after the rest have run.
void RunShared(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace torvi::engine
