#pragma once
// The process-wide table from handle values to the objects they keep alive, and the
// list of native buffers handed to callers. Both are split into parts, each under its own
// lock, that a handle or a buffer address picks; threads working on their own values
// rarely meet on a lock, and any thread may read or free any handle or buffer.

#include <array>
#include <atomic>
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

// The number of separately locked parts of the table and of the buffer list: well above
// the threads a caller runs at once, so that two of them seldom want the same part.
inline constexpr std::size_t kTableParts = 64;
// Handle values a thread takes from the shared counter at a time.
inline constexpr TorviHandle kHandleBlock = 1024;

// The part a key names: the top bits of a multiplicative hash, so that keys in steps
// (blocks, aligned addresses) still spread over every part.
inline std::size_t PartOfKey(std::uint64_t key) {
  static_assert(kTableParts == 64);
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 58);
}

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
  // A fresh handle value. Each thread takes values from its own block, which it draws
  // from the shared counter a block at a time.
  Handle NextHandle();

  struct alignas(64) Part {
    mutable std::mutex mutex;
    std::unordered_map<Handle, PtrInfo> entries;
  };
  // The part of a handle is that of its block, hashed: a thread's handles stay in the
  // part its own block names (its lock stays in that thread's cache), and the blocks of
  // different threads spread over the parts.
  static std::size_t PartIndex(Handle handle) { return PartOfKey(handle / kHandleBlock); }
  Part& PartOf(Handle handle) { return parts_[PartIndex(handle)]; }
  const Part& PartOf(Handle handle) const { return parts_[PartIndex(handle)]; }

  std::array<Part, kTableParts> parts_;
  std::atomic<Handle> next_{0x1000};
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

  struct alignas(64) Part {
    mutable std::mutex mutex;
    std::unordered_set<void*> buffers;
  };
  Part& PartOf(const void* buffer);
  const Part& PartOf(const void* buffer) const;

  std::array<Part, kTableParts> parts_;
};

// The debug flag set by Torvi_LogDebug.
std::uint8_t DebugFlag();
void SetDebugFlag(std::uint8_t flag);

}  // namespace torvi::exports
