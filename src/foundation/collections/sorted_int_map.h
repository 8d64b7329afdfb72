#pragma once
// A map kept sorted by int key: parallel key and value arrays, binary-searched.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/arg_checks.h"
#include "foundation/collections/chained_map.h"
#include "foundation/errors.h"
#include "foundation/util/binary_search.h"

namespace torvi {

template <class V = ObjectRef>
class SortedIntMap : public Object {
 public:
  SortedIntMap() : keys_(kDefaultCapacity), values_(kDefaultCapacity) {}
  explicit SortedIntMap(std::int32_t capacity) {
    ArgChecks::ThrowIfNegative(capacity, "capacity");
    ArgChecks::ThrowIfOutOfRange(capacity, 0, kMaxArrayLength, "capacity");
    keys_.resize(static_cast<std::size_t>(capacity));
    values_.resize(static_cast<std::size_t>(capacity));
  }

  void Add(std::int32_t key, V value) {
    const std::int32_t found = IndexOfKey(key);
    if (found >= 0) throw ArgumentException("An item with the same key has already been added.", "key");
    InsertAt(~found, key, std::move(value));
  }

  // Stores key and value at index, moving the items from index up by one. The caller
  // keeps the order; index must lie in [0, count].
  void InsertAt(std::int32_t index, std::int32_t key, V value) {
    ArgChecks::ThrowIfOutOfRange(index, 0, count_, "index");
    if (count_ == Capacity()) {
      if (count_ == kMaxArrayLength) throw InvalidOperationException("The map is full.");
      const std::int64_t doubled = Capacity() == 0 ? kDefaultCapacity : std::int64_t{Capacity()} * 2;
      SetCapacity(static_cast<std::int32_t>(
          std::max<std::int64_t>(std::min<std::int64_t>(doubled, kMaxArrayLength), std::int64_t{count_} + 1)));
    }
    const auto at = static_cast<std::size_t>(index);
    const auto end = static_cast<std::size_t>(count_);
    std::move_backward(keys_.begin() + at, keys_.begin() + end, keys_.begin() + end + 1);
    std::move_backward(values_.begin() + at, values_.begin() + end, values_.begin() + end + 1);
    keys_[at] = key;
    values_[at] = std::move(value);
    ++count_;
  }

  void SetCapacity(std::int32_t value) {
    if (value == Capacity()) return;
    if (value < count_) throw ArgumentOutOfRangeException("Capacity is less than the count.", "value");
    ArgChecks::ThrowIfOutOfRange(value, INT32_MIN, kMaxArrayLength, "value");
    if (value <= 0) {
      // Contents are dropped: only an empty map gets here.
      keys_.assign(kDefaultCapacity, 0);
      values_.assign(kDefaultCapacity, V{});
      return;
    }
    keys_.resize(static_cast<std::size_t>(value));
    values_.resize(static_cast<std::size_t>(value));
    keys_.shrink_to_fit();
    values_.shrink_to_fit();
  }

  std::int32_t KeyAt(std::int32_t index) const {
    ArgChecks::ThrowIfOutOfRange(index, 0, std::int64_t{count_} - 1, "index");
    return keys_[static_cast<std::size_t>(index)];
  }
  const V& ValueAt(std::int32_t index) const {
    ArgChecks::ThrowIfOutOfRange(index, 0, std::int64_t{count_} - 1, "index");
    return values_[static_cast<std::size_t>(index)];
  }

  // IntArrays::BinarySearch over the keys: the index, or the complement of the
  // insertion point.
  std::int32_t IndexOfKey(std::int32_t key) const { return IntArrays::BinarySearch(Keys(), 0, count_, key); }
  // The value of key, or nullptr when it is missing.
  const V* Lookup(std::int32_t key) const {
    const std::int32_t index = IndexOfKey(key);
    return index >= 0 ? &values_[static_cast<std::size_t>(index)] : nullptr;
  }

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(keys_.size()); }
  // The sorted live keys [0, count).
  std::span<const std::int32_t> Keys() const { return {keys_.data(), static_cast<std::size_t>(count_)}; }

 private:
  static constexpr std::int32_t kDefaultCapacity = 16;

  std::vector<std::int32_t> keys_;
  std::vector<V> values_;
  std::int32_t count_ = 0;
};

}  // namespace torvi
