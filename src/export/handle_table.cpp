#include "export/handle_table.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace torvi::exports {

HandleTable& HandleTable::Instance() {
  static HandleTable* table = new HandleTable();  // lives until the process ends
  return *table;
}

Handle HandleTable::Register(std::shared_ptr<Object> object) {
  if (!object) return 0;
  const Object& registered = *object;
  const std::type_index type = typeid(registered);
  std::lock_guard lock(mutex_);
  const Handle handle = next_++;
  entries_.emplace(handle, PtrInfo{std::move(object), type});
  return handle;
}

std::shared_ptr<Object> HandleTable::Lookup(Handle handle) const {
  if (handle == 0) return nullptr;
  std::lock_guard lock(mutex_);
  auto it = entries_.find(handle);
  return it == entries_.end() ? nullptr : it->second.object;
}

std::optional<std::type_index> HandleTable::TypeOf(Handle handle) const {
  if (handle == 0) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto it = entries_.find(handle);
  if (it == entries_.end()) return std::nullopt;
  return it->second.type;
}

void HandleTable::Free(Handle handle) {
  std::shared_ptr<Object> released;  // dropped after the lock is let go
  {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(handle);
    if (it == entries_.end()) return;
    released = std::move(it->second.object);
    entries_.erase(it);
  }
}

void HandleTable::FreeAll() {
  std::unordered_map<Handle, PtrInfo> released;
  {
    std::lock_guard lock(mutex_);
    released.swap(entries_);
  }
  // Objects are destroyed outside the lock: a destructor may itself use the table.
}

std::size_t HandleTable::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

AllocatedBuffers& AllocatedBuffers::Instance() {
  static AllocatedBuffers* buffers = new AllocatedBuffers();
  return *buffers;
}

// Handles and buffers share one lock.
std::mutex& AllocatedBuffers::mutex() const { return HandleTable::Instance().mutex_; }

void* AllocatedBuffers::Allocate(std::size_t size) {
  void* buffer = std::malloc(size == 0 ? 1 : size);
  if (buffer == nullptr) throw std::bad_alloc();
  try {
    std::lock_guard lock(mutex());
    buffers_.insert(buffer);
  } catch (...) {
    std::free(buffer);
    throw;
  }
  return buffer;
}

bool AllocatedBuffers::Free(void* buffer) {
  if (buffer == nullptr) return false;
  {
    std::lock_guard lock(mutex());
    if (buffers_.erase(buffer) == 0) return false;
  }
  std::free(buffer);
  return true;
}

void AllocatedBuffers::FreeAll() {
  std::unordered_set<void*> released;
  {
    std::lock_guard lock(mutex());
    released.swap(buffers_);
  }
  for (void* buffer : released) std::free(buffer);
}

bool AllocatedBuffers::Contains(const void* buffer) const {
  std::lock_guard lock(mutex());
  return buffers_.count(const_cast<void*>(buffer)) != 0;
}

std::size_t AllocatedBuffers::Count() const {
  std::lock_guard lock(mutex());
  return buffers_.size();
}

namespace {
std::atomic<std::uint8_t> debugFlag{0};
}
std::uint8_t DebugFlag() { return debugFlag.load(); }
void SetDebugFlag(std::uint8_t flag) { debugFlag.store(flag); }

}  // namespace torvi::exports
