#pragma once
// The storage shared by the hand-written lists: an items array whose length is the
// capacity and a count. Slots at and beyond the count always hold the element default,
// and every failed check throws before the list changes.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"
#include "foundation/object.h"

namespace torvi {

template <class T>
class GrowableList : public Object {
 public:
  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(items_.size()); }

  // Grows to at least min: 4 from empty, else double, else min itself.
  void EnsureCapacity(std::int32_t min) {
    if (Capacity() >= min) return;
    std::int64_t grown = Capacity() == 0 ? 4 : std::int64_t{Capacity()} * 2;
    grown = std::min<std::int64_t>(grown, kMaxArrayLength);
    if (grown < min) grown = min;
    SetCapacity(static_cast<std::int32_t>(grown));
  }

  void SetCapacity(std::int32_t value) {
    if (value == Capacity()) return;
    ArgChecks::ThrowIfNegative(value, "value");
    if (value < count_) throw ArgumentOutOfRangeException("Capacity is less than the count.", "value");
    ArgChecks::ThrowIfOutOfRange(value, 0, kMaxArrayLength, "value");
    if (value == 0) {
      std::vector<T>().swap(items_);
      return;
    }
    std::vector<T> grown(static_cast<std::size_t>(value));
    std::move(items_.begin(), items_.begin() + count_, grown.begin());
    items_ = std::move(grown);
  }

  void CheckIndex(std::int32_t index) const { ArgChecks::ThrowIfOutOfRange(index, 0, count_ - 1, "index"); }
  void CheckRange(std::int32_t start, std::int32_t length) const {
    ArgChecks::ThrowIfNegative(start, "start");
    ArgChecks::ThrowIfNegative(length, "length");
    if (std::int64_t{count_} < std::int64_t{start} + length) {
      throw ArgumentException("The range lies beyond the end of the list.", "length");
    }
  }

  void Add(T item) {
    if (count_ == kMaxArrayLength) throw InvalidOperationException("The list is full.");
    EnsureCapacity(count_ + 1);
    items_[static_cast<std::size_t>(count_)] = std::move(item);
    ++count_;
  }

  void Clear() {
    std::fill(items_.begin(), items_.begin() + count_, T{});
    count_ = 0;
  }

  const T& Get(std::int32_t index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
  }
  void Set(std::int32_t index, T item) {
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)] = std::move(item);
  }
  const T& operator[](std::int32_t index) const { return Get(index); }

  // The live items [0, count).
  std::span<const T> Items() const { return {items_.data(), static_cast<std::size_t>(count_)}; }
  std::span<T> MutableItems() { return {items_.data(), static_cast<std::size_t>(count_)}; }

 protected:
  explicit GrowableList(std::int32_t capacity) {
    ArgChecks::ThrowIfNegative(capacity, "capacity");
    ArgChecks::ThrowIfOutOfRange(capacity, 0, kMaxArrayLength, "capacity");
    items_.resize(static_cast<std::size_t>(capacity));
  }
  // Takes over an existing array as the storage; every element is live.
  explicit GrowableList(std::vector<T> items) : items_(std::move(items)) {
    ArgChecks::ThrowIfOutOfRange(static_cast<std::int64_t>(items_.size()), 0, kMaxArrayLength, "items");
    count_ = static_cast<std::int32_t>(items_.size());
  }

  // The items joined by a separator, each turned to text by format.
  template <class Format>
  std::u16string Join(std::u16string_view separator, Format format) const {
    std::u16string text;
    for (std::int32_t i = 0; i < count_; ++i) {
      if (i > 0) text += separator;
      format(text, items_[static_cast<std::size_t>(i)]);
    }
    return text;
  }

  std::vector<T> items_;
  std::int32_t count_ = 0;
};

}  // namespace torvi
