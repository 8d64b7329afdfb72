/*
 * Fills the fixed-size list result with a count and either the values themselves or the address of
 * a recorded buffer. Each builder starts from a zeroed result, which is also what an absent list
 * returns. An empty string or byte list differs from it by a non-null slot 0, whereas an empty
 * handle list looks the same as an absent one.
 */
#include "export/intptr_array.h"

#include <climits>
#include <cstring>

namespace torvi::exports {
namespace {

std::int32_t CountOf(std::size_t size) {
  if (size > static_cast<std::size_t>(INT32_MAX)) {
    throw InvalidOperationException("The list is too long for a list result.");
  }
  return static_cast<std::int32_t>(size);
}

// A recorded buffer holding the given pointer-sized values, allocated also when empty.
std::uintptr_t RecordedWords(const std::vector<std::uintptr_t>& words) {
  void* buffer = AllocatedBuffers::Instance().Allocate(words.size() * sizeof(std::uintptr_t));
  if (!words.empty()) std::memcpy(buffer, words.data(), words.size() * sizeof(std::uintptr_t));
  return reinterpret_cast<std::uintptr_t>(buffer);
}

}  // namespace

namespace detail {
IntPtrArray HandlesToArray(const std::vector<Handle>& handles) {
  IntPtrArray result{};
  result.count = CountOf(handles.size());
  // The count tells a reader which form it has: 10 handles fill slots 0 to 9, while 11 leave only
  // a buffer address in slot 0.
  if (handles.size() <= 10) {
    for (std::size_t i = 0; i < handles.size(); ++i) result.slots[i] = handles[i];
  } else {
    result.slots[0] = RecordedWords(handles);
  }
  return result;
}
}  // namespace detail

IntPtrArray GetIntPtrArray(const std::optional<std::vector<std::u16string>>& items) {
  IntPtrArray result{};
  if (!items) return result;
  result.count = CountOf(items->size());
  std::vector<std::uintptr_t> addresses;
  addresses.reserve(items->size());
  // Every string gets its own recorded buffer besides the address array, so three strings make
  // four buffers. Freeing the array does not free the strings.
  for (const auto& item : *items) addresses.push_back(reinterpret_cast<std::uintptr_t>(StringToPtr(item)));
  result.slots[0] = RecordedWords(addresses);
  return result;
}

IntPtrArray GetIntPtrArray(const std::optional<ByteList>& bytes) {
  IntPtrArray result{};
  if (!bytes) return result;
  result.count = CountOf(bytes->bytes.size());
  void* buffer = AllocatedBuffers::Instance().Allocate(bytes->bytes.size());
  if (!bytes->bytes.empty()) std::memcpy(buffer, bytes->bytes.data(), bytes->bytes.size());
  result.slots[0] = reinterpret_cast<std::uintptr_t>(buffer);
  return result;
}

}  // namespace torvi::exports
