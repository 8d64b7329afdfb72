/*
 * Keeps objects alive behind numeric handles and records the malloc buffers given to callers. An
 * operation on one handle or buffer hashes it to a part and locks only that part, while FreeAll
 * and Count visit the parts one after another, so they give no snapshot of the whole while other
 * threads are working. Entries leave their part under the lock; what they held is released after
 * it. Both singletons are allocated once and not destroyed, so calls made during static
 * destruction still find them.
 */
#include "export/handle_table.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace torvi::exports {

HandleTable& HandleTable::Instance() {
  static HandleTable* table = new HandleTable();  // lives until the process ends
  return *table;
}

// The thread-locals mark the unused rest of this thread's block. Both start at 0, so a thread's
// first call finds them equal and draws a block. With the counter starting at 0x1000 (4096), the
// first block is 4096 to 5119 and the next 5120 to 6143.
Handle HandleTable::NextHandle() {
  thread_local Handle next = 0;
  thread_local Handle blockEnd = 0;
  if (next == blockEnd) {
    // Relaxed order is enough: the atomic add alone keeps blocks disjoint, and the entries
    // themselves are published under the part's mutex.
    next = next_.fetch_add(kHandleBlock, std::memory_order_relaxed);
    blockEnd = next + kHandleBlock;
  }
  return next++;
}

Handle HandleTable::Register(std::shared_ptr<Object> object) {
  if (!object) return 0;
  const Object& registered = *object;
  // Read before `object` is moved into the entry, after which it would be null.
  const std::type_index type = typeid(registered);
  const Handle handle = NextHandle();
  Part& part = PartOf(handle);
  std::lock_guard lock(part.mutex);
  part.entries.emplace(handle, PtrInfo{std::move(object), type});
  return handle;
}

std::shared_ptr<Object> HandleTable::Lookup(Handle handle) const {
  if (handle == 0) return nullptr;
  const Part& part = PartOf(handle);
  std::lock_guard lock(part.mutex);
  auto it = part.entries.find(handle);
  // The shared_ptr is copied while the lock is held, so the object outlives a Free on another
  // thread for as long as the caller keeps the result.
  return it == part.entries.end() ? nullptr : it->second.object;
}

std::optional<std::type_index> HandleTable::TypeOf(Handle handle) const {
  if (handle == 0) return std::nullopt;
  const Part& part = PartOf(handle);
  std::lock_guard lock(part.mutex);
  auto it = part.entries.find(handle);
  if (it == part.entries.end()) return std::nullopt;
  return it->second.type;
}

void HandleTable::Free(Handle handle) {
  std::shared_ptr<Object> released;  // dropped after the lock is let go
  // Handle 0 needs no test: Register never stores it, so the search finds nothing.
  Part& part = PartOf(handle);
  {
    std::lock_guard lock(part.mutex);
    auto it = part.entries.find(handle);
    if (it == part.entries.end()) return;
    released = std::move(it->second.object);
    part.entries.erase(it);
  }
}

void HandleTable::FreeAll() {
  for (Part& part : parts_) {
    std::unordered_map<Handle, PtrInfo> released;
    {
      std::lock_guard lock(part.mutex);
      // The swap keeps the lock short. An object registered meanwhile in a part already visited
      // stays in the table.
      released.swap(part.entries);
    }
    // Objects are destroyed outside the lock: a destructor may itself use the table.
  }
}

std::size_t HandleTable::Count() const {
  std::size_t count = 0;
  for (const Part& part : parts_) {
    std::lock_guard lock(part.mutex);
    count += part.entries.size();
  }
  return count;
}

AllocatedBuffers& AllocatedBuffers::Instance() {
  static AllocatedBuffers* buffers = new AllocatedBuffers();
  return *buffers;
}

// A buffer's part is that of its 64 KB of address space: the allocator gives each thread
// its own arena, so a thread's buffers mostly share a part, as its handles do.
AllocatedBuffers::Part& AllocatedBuffers::PartOf(const void* buffer) {
  return parts_[PartOfKey(reinterpret_cast<std::uintptr_t>(buffer) >> 16)];
}
// Must pick the same part as the overload above, or Contains would search where Allocate did not
// insert.
const AllocatedBuffers::Part& AllocatedBuffers::PartOf(const void* buffer) const {
  return parts_[PartOfKey(reinterpret_cast<std::uintptr_t>(buffer) >> 16)];
}

void* AllocatedBuffers::Allocate(std::size_t size) {
  // malloc(0) may return null, which would look like a lack of memory.
  void* buffer = std::malloc(size == 0 ? 1 : size);
  if (buffer == nullptr) throw std::bad_alloc();
  try {
    Part& part = PartOf(buffer);
    std::lock_guard lock(part.mutex);
    part.buffers.insert(buffer);
  } catch (...) {
    // The insert can throw too; the unrecorded buffer could then no longer be released through
    // this class.
    std::free(buffer);
    throw;
  }
  return buffer;
}

bool AllocatedBuffers::Free(void* buffer) {
  if (buffer == nullptr) return false;
  {
    Part& part = PartOf(buffer);
    std::lock_guard lock(part.mutex);
    // Erasing comes before std::free: once freed, the address may be handed out and recorded again
    // by another thread. Of two calls racing on one buffer, only one erases it and goes on to free
    // it.
    if (part.buffers.erase(buffer) == 0) return false;
  }
  std::free(buffer);
  return true;
}

void AllocatedBuffers::FreeAll() {
  for (Part& part : parts_) {
    std::unordered_set<void*> released;
    {
      std::lock_guard lock(part.mutex);
      released.swap(part.buffers);
    }
    for (void* buffer : released) std::free(buffer);
  }
}

bool AllocatedBuffers::Contains(const void* buffer) const {
  const Part& part = PartOf(buffer);
  std::lock_guard lock(part.mutex);
  return part.buffers.count(const_cast<void*>(buffer)) != 0;
}

std::size_t AllocatedBuffers::Count() const {
  std::size_t count = 0;
  for (const Part& part : parts_) {
    std::lock_guard lock(part.mutex);
    count += part.buffers.size();
  }
  return count;
}

namespace {
std::atomic<std::uint8_t> debugFlag{0};
}
std::uint8_t DebugFlag() { return debugFlag.load(); }
void SetDebugFlag(std::uint8_t flag) { debugFlag.store(flag); }

}  // namespace torvi::exports
