#pragma once
// Builders of the 88-byte list result.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/helper.h"
#include "torvi/core.h"

namespace torvi::exports {

using IntPtrArray = TorviIntPtrArray;

// A list of bytes as a result (the byte form of the list result).
struct ByteList {
  std::vector<std::uint8_t> bytes;
};

namespace detail {
IntPtrArray HandlesToArray(const std::vector<Handle>& handles);
}

// Objects: up to ten handles in the slots, more in a recorded buffer in slot 0. Every
// item gets a new handle; an absent item gives 0.
template <ReferenceType T>
IntPtrArray GetIntPtrArray(const std::optional<std::vector<std::shared_ptr<T>>>& items) {
  if (!items) return IntPtrArray{};
  std::vector<Handle> handles;
  handles.reserve(items->size());
  for (const auto& item : *items) handles.push_back(Helper<T>::ObjectToPtr(item));
  return detail::HandlesToArray(handles);
}
template <ReferenceType T>
IntPtrArray GetIntPtrArray(const std::vector<std::shared_ptr<T>>& items) {
  return GetIntPtrArray(std::optional<std::vector<std::shared_ptr<T>>>(items));
}

// Strings: slot 0 always holds a recorded buffer of UTF-8 buffer addresses.
IntPtrArray GetIntPtrArray(const std::optional<std::vector<std::u16string>>& items);
inline IntPtrArray GetIntPtrArray(const std::vector<std::u16string>& items) {
  return GetIntPtrArray(std::optional<std::vector<std::u16string>>(items));
}

// Bytes: count is the byte count; slot 0 holds a recorded copy, even when empty.
IntPtrArray GetIntPtrArray(const std::optional<ByteList>& bytes);
inline IntPtrArray GetIntPtrArray(const ByteList& bytes) { return GetIntPtrArray(std::optional<ByteList>(bytes)); }

}  // namespace torvi::exports
