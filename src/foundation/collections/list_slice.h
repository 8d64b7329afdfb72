#pragma once
// A read-only window (offset, count) over a borrowed indexable list, for handing out
// part of a list without copying. The source must outlive the slice.

#include <algorithm>
#include <cstdint>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"

namespace torvi {

template <class List>
class ListSlice {
 public:
  explicit ListSlice(const List* source) : source_(source) {
    if (source == nullptr) throw ArgumentNullException("Value cannot be null.", "source");
    count_ = source->Count();
  }

  std::int32_t Offset() const { return offset_; }
  std::int32_t Count() const { return count_; }

  decltype(auto) Get(std::int32_t index) const {
    ArgChecks::ThrowIfOutOfRange(index, 0, std::int64_t{count_} - 1, "index");
    // The source checks again: it may have shrunk since the window was set.
    return source_->Get(offset_ + index);
  }
  decltype(auto) operator[](std::int32_t index) const { return Get(index); }

  // Moves the start, clamped to the current end, keeping the end where it was.
  void SetOffset(std::int32_t offset) {
    const std::int64_t end = std::int64_t{offset_} + count_;
    offset_ = static_cast<std::int32_t>(std::min<std::int64_t>(offset, end));
    SetCount(static_cast<std::int32_t>(end - offset_));
  }

  // Sets the length, clamped to the source items after the offset.
  void SetCount(std::int32_t count) {
    count_ = count;
    const std::int64_t available = std::int64_t{source_->Count()} - offset_;
    if (available < count) count_ = static_cast<std::int32_t>(available);
  }

 private:
  const List* source_;
  std::int32_t offset_ = 0;
  std::int32_t count_ = 0;
};

}  // namespace torvi
