#pragma once
// The process-wide table from handle values to the objects they keep alive, and the
// list of native buffers handed to callers. One mutex guards both, so callers on
// different threads (two scanners, say) may use the boundary at the same time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "foundation/object.h"
#include "torvi/core.h"

namespace torvi::exports {

using Handle = TorviHandle;

struct PtrInfo {
  std::shared_ptr<Object> object;  // the strong reference the handle stands for
  std::type_index type;            // the object's run-time type when it was registered
};

class HandleTable {
 public:
  static HandleTable& Instance();

  // Registers a new strong reference and returns its handle. Handle values come from a
  // counter and are never handed out twice, so a stale handle can never name another
  // object. A null object gives 0.
  Handle Register(std::shared_ptr<Object> object);

  // The object behind a handle, or null for 0 and unknown handles.
  std::shared_ptr<Object> Lookup(Handle handle) const;
  std::optional<std::type_index> TypeOf(Handle handle) const;

  void Free(Handle handle);
  void FreeAll();
  std::size_t Count() const;

 private:
  HandleTable() = default;
  friend class AllocatedBuffers;

  mutable std::mutex mutex_;
  std::unordered_map<Handle, PtrInfo> entries_;
  Handle next_ = 0x1000;
};

// Native buffers handed out: UTF-8 texts, error texts, handle and text-pointer arrays,
// byte copies. Every one is released only through Free or FreeAll.
class AllocatedBuffers {
 public:
  static AllocatedBuffers& Instance();

  // A new recorded buffer of size bytes. A zero-length buffer is still a distinct,
  // valid address that can be freed.
  void* Allocate(std::size_t size);
  // Releases a recorded buffer; any other address is left alone. Returns whether it was
  // recorded.
  bool Free(void* buffer);
  void FreeAll();
  bool Contains(const void* buffer) const;
  std::size_t Count() const;

 private:
  AllocatedBuffers() = default;
  std::mutex& mutex() const;

  std::unordered_set<void*> buffers_;
};

// The debug flag set by Torvi_LogDebug.
std::uint8_t DebugFlag();
void SetDebugFlag(std::uint8_t flag);

}  // namespace torvi::exports
