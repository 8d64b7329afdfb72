#pragma once
// The hash maps of the engine: one chained-bucket design over five parallel arrays, with
// prime table sizes and a version counter, instantiated once per key kind.
//
// Entries sit in the order they were added; a removed entry is linked into a free list
// and reused (most recently freed first) by the next inserts, so the enumeration order
// is that of the entry slots, never that of the hashes. An enumerator fails once the map
// has changed under it; it borrows the map, which must outlive it.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"
#include "foundation/math_util.h"
#include "foundation/object.h"
#include "foundation/text/text_case.h"

namespace torvi {

using ObjectRef = std::shared_ptr<Object>;

// Key kinds: Hash gives a non-negative int32, Equal compares a stored key with a probe,
// CheckKey throws for keys that may not be absent.
struct IntKeyTraits {
  template <class K>
  std::int32_t Hash(K key) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key) & 0x7FFFFFFF);
  }
  template <class K>
  bool Equal(K stored, K probe) const {
    return stored == probe;
  }
  template <class K>
  void CheckKey(const K&) const {}
};

struct CharKeyTraits : IntKeyTraits {
  std::int32_t Hash(char16_t key) const {
    return static_cast<std::int32_t>((std::uint32_t{key} * 65537u) & 0x7FFFFFFF);
  }
};

// Keys held by shared pointer, hashed and compared by the object's own Equals and
// GetHashCode (identity unless the type defines value equality). A type that is not an
// Object, such as a byte array, compares by identity.
struct ObjectKeyTraits {
  template <class T>
  std::int32_t Hash(const std::shared_ptr<T>& key) const {
    if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
      return key->GetHashCode() & 0x7FFFFFFF;
    } else {
      return Object::IdentityHash(key.get());
    }
  }
  template <class T>
  bool Equal(const std::shared_ptr<T>& stored, const std::shared_ptr<T>& probe) const {
    if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
      return stored->Equals(probe.get());
    } else {
      return stored == probe;
    }
  }
  template <class T>
  void CheckKey(const std::shared_ptr<T>& key) const {
    if (!key) throw ArgumentNullException("Value cannot be null.", "key");
  }
};

// Ordinal, or case-insensitive by TextCase::EqualsIgnoreCase; fixed at construction.
struct StringKeyTraits {
  bool ignoreCase = false;

  std::int32_t Hash(const std::u16string& key) const {
    std::uint32_t hash = 2166136261u;  // FNV-1a over the (folded) units
    for (char16_t unit : key) {
      hash = (hash ^ (ignoreCase ? TextCase::FoldUnit(unit) : unit)) * 16777619u;
    }
    return static_cast<std::int32_t>(hash & 0x7FFFFFFF);
  }
  bool Equal(const std::u16string& stored, const std::u16string& probe) const {
    return ignoreCase ? TextCase::EqualsIgnoreCase(stored, probe, false) : stored == probe;
  }
  void CheckKey(const std::u16string&) const {}
};

template <class Key, class Value, class Traits>
class ChainedMap : public Object {
 public:
  using KeyType = Key;
  using ValueType = Value;

  explicit ChainedMap(std::int32_t capacity = 0, Traits traits = {}) : traits_(traits) {
    ArgChecks::ThrowIfNegative(capacity, "capacity");
    if (capacity > 0) Initialize(capacity);
  }
  ChainedMap(std::int32_t capacity, bool ignoreCase) requires std::is_same_v<Traits, StringKeyTraits>
      : ChainedMap(capacity, StringKeyTraits{ignoreCase}) {}

  // The entry index of key, or -1.
  std::int32_t Find(const Key& key) const {
    traits_.CheckKey(key);
    if (buckets_.empty()) return -1;
    const std::int32_t hash = traits_.Hash(key);
    for (std::int32_t i = buckets_[Bucket(hash)]; i >= 0; i = next_[Index(i)]) {
      if (hashes_[Index(i)] == hash && traits_.Equal(keys_[Index(i)], key)) return i;
    }
    return -1;
  }

  bool Contains(const Key& key) const { return Find(key) >= 0; }

  // add true: a present key fails and keeps its value; add false: it is overwritten.
  void Insert(const Key& key, Value value, bool add) {
    traits_.CheckKey(key);
    if (buckets_.empty()) Initialize(0);
    const std::int32_t hash = traits_.Hash(key);
    for (std::int32_t i = buckets_[Bucket(hash)]; i >= 0; i = next_[Index(i)]) {
      if (hashes_[Index(i)] == hash && traits_.Equal(keys_[Index(i)], key)) {
        if (add) throw InvalidOperationException("An item with the same key has already been added.");
        values_[Index(i)] = std::move(value);
        ++version_;
        return;
      }
    }
    std::int32_t entry;
    if (freeCount_ > 0) {
      entry = freeList_;
      freeList_ = next_[Index(entry)];
      --freeCount_;
    } else {
      if (count_ == TableSize()) Resize();
      entry = count_++;
    }
    const std::size_t bucket = Bucket(hash);
    hashes_[Index(entry)] = hash;
    next_[Index(entry)] = buckets_[bucket];
    keys_[Index(entry)] = key;
    values_[Index(entry)] = std::move(value);
    buckets_[bucket] = entry;
    ++version_;
  }

  bool Remove(const Key& key) {
    traits_.CheckKey(key);
    if (buckets_.empty()) return false;
    const std::int32_t hash = traits_.Hash(key);
    const std::size_t bucket = Bucket(hash);
    std::int32_t previous = -1;
    for (std::int32_t i = buckets_[bucket]; i >= 0; previous = i, i = next_[Index(i)]) {
      if (hashes_[Index(i)] != hash || !traits_.Equal(keys_[Index(i)], key)) continue;
      if (previous < 0) {
        buckets_[bucket] = next_[Index(i)];
      } else {
        next_[Index(previous)] = next_[Index(i)];
      }
      hashes_[Index(i)] = -1;
      next_[Index(i)] = freeList_;
      keys_[Index(i)] = Key{};
      values_[Index(i)] = Value{};
      freeList_ = i;
      ++freeCount_;
      ++version_;
      return true;
    }
    return false;
  }

  void Clear() {
    if (count_ == 0) return;
    std::fill(buckets_.begin(), buckets_.end(), -1);
    const auto used = static_cast<std::size_t>(count_);
    std::fill_n(hashes_.begin(), used, 0);
    std::fill_n(next_.begin(), used, 0);
    std::fill_n(keys_.begin(), used, Key{});
    std::fill_n(values_.begin(), used, Value{});
    freeList_ = -1;
    count_ = 0;
    freeCount_ = 0;
    ++version_;
  }

  // The value of key, or the value type's default (0, none) when it is missing.
  Value GetValueOrDefault(const Key& key) const {
    const std::int32_t entry = Find(key);
    return entry < 0 ? Value{} : values_[Index(entry)];
  }

  // The live keys in entry order.
  std::vector<Key> KeysToArray() const {
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(LiveCount()));
    for (std::int32_t i = 0; i < count_; ++i) {
      if (hashes_[Index(i)] >= 0) keys.push_back(keys_[Index(i)]);
    }
    return keys;
  }

  // Entries ever used, freed ones included; the live ones are LiveCount.
  std::int32_t Count() const { return count_; }
  std::int32_t FreeCount() const { return freeCount_; }
  std::int32_t LiveCount() const { return count_ - freeCount_; }
  std::int32_t Version() const { return version_; }
  std::int32_t TableSize() const { return static_cast<std::int32_t>(buckets_.size()); }
  bool IgnoreCase() const requires std::is_same_v<Traits, StringKeyTraits> { return traits_.ignoreCase; }

  // Direct entry access for callers that walk the entries themselves.
  bool IsLive(std::int32_t entry) const { return entry >= 0 && entry < count_ && hashes_[Index(entry)] >= 0; }
  const Key& KeyAt(std::int32_t entry) const {
    CheckEntry(entry);
    return keys_[Index(entry)];
  }
  const Value& ValueAt(std::int32_t entry) const {
    CheckEntry(entry);
    return values_[Index(entry)];
  }
  Value& ValueAt(std::int32_t entry) {
    CheckEntry(entry);
    return values_[Index(entry)];
  }

  // Walks the live entries in entry order; fails once the map has changed.
  class Enumerator {
   public:
    explicit Enumerator(const ChainedMap& map) : map_(&map), version_(map.version_) {}

    bool MoveNext() {
      CheckVersion();
      ++position_;
      while (position_ < map_->count_) {
        if (map_->hashes_[Index(position_)] >= 0) return true;
        ++position_;
      }
      position_ = -1;
      return false;
    }
    void Reset() {
      CheckVersion();
      position_ = -1;
    }
    const Key& CurrentKey() const {
      CheckPositioned();
      return map_->keys_[Index(position_)];
    }
    const Value& CurrentValue() const {
      CheckPositioned();
      return map_->values_[Index(position_)];
    }

   private:
    void CheckVersion() const {
      if (version_ != map_->version_) {
        throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
      }
    }
    void CheckPositioned() const {
      if (position_ < 0) throw InvalidOperationException("Enumeration has either not started or has already finished.");
    }

    const ChainedMap* map_;
    std::int32_t version_;
    std::int32_t position_ = -1;
  };

  // Views whose enumerators give the values or the keys.
  class ValueEnumerator : public Enumerator {
   public:
    using Enumerator::Enumerator;
    const Value& Current() const { return this->CurrentValue(); }
  };
  class KeyEnumerator : public Enumerator {
   public:
    using Enumerator::Enumerator;
    const Key& Current() const { return this->CurrentKey(); }
  };
  struct ValueCollection {
    const ChainedMap* map;
    ValueEnumerator GetEnumerator() const { return ValueEnumerator(*map); }
  };
  struct KeyCollection {
    const ChainedMap* map;
    KeyEnumerator GetEnumerator() const { return KeyEnumerator(*map); }
  };
  ValueCollection Values() const { return ValueCollection{this}; }
  KeyCollection Keys() const { return KeyCollection{this}; }
  Enumerator GetEnumerator() const { return Enumerator(*this); }

 private:
  static std::size_t Index(std::int32_t i) { return static_cast<std::size_t>(i); }
  std::size_t Bucket(std::int32_t hash) const { return static_cast<std::size_t>(hash) % buckets_.size(); }
  void CheckEntry(std::int32_t entry) const {
    ArgChecks::ThrowIfOutOfRange(entry, 0, std::int64_t{count_} - 1, "entry");
  }

  void Initialize(std::int32_t capacity) {
    ArgChecks::ThrowIfOutOfRange(capacity, 0, kMaxArrayLength, "capacity");
    const auto size = static_cast<std::size_t>(MathUtil::GetPrime(capacity));
    buckets_.assign(size, -1);
    hashes_.assign(size, 0);
    next_.assign(size, 0);
    keys_.assign(size, Key{});
    values_.assign(size, Value{});
    freeList_ = -1;
  }

  // Runs only when the table is full and nothing is free.
  void Resize() {
    const std::int64_t doubled = std::int64_t{count_} * 2;
    if (doubled > kMaxArrayLength) throw InvalidOperationException("The map cannot grow any further.");
    const auto size = static_cast<std::size_t>(MathUtil::GetPrime(static_cast<std::int32_t>(doubled)));
    const auto used = static_cast<std::size_t>(count_);
    buckets_.assign(size, -1);
    hashes_.resize(size, 0);
    next_.assign(size, 0);
    keys_.resize(size);
    values_.resize(size);
    for (std::size_t i = 0; i < used; ++i) {
      const std::size_t bucket = static_cast<std::size_t>(hashes_[i]) % size;
      next_[i] = buckets_[bucket];
      buckets_[bucket] = static_cast<std::int32_t>(i);
    }
  }

  Traits traits_;
  std::vector<std::int32_t> buckets_;
  std::vector<std::int32_t> hashes_;
  std::vector<std::int32_t> next_;
  std::vector<Key> keys_;
  std::vector<Value> values_;
  std::int32_t count_ = 0;
  std::int32_t version_ = 0;
  std::int32_t freeList_ = -1;
  std::int32_t freeCount_ = 0;
};

// The variants, named by key and value kind. The object-valued ones take the value type
// as a parameter (an object reference unless a caller keeps something more specific).
template <class V = ObjectRef>
using IntKeyMap = ChainedMap<std::int32_t, V, IntKeyTraits>;
using IntToIntMap = ChainedMap<std::int32_t, std::int32_t, IntKeyTraits>;
using IntToCharMap = ChainedMap<std::int32_t, char16_t, IntKeyTraits>;
using IntKeyMap2 = ChainedMap<std::uint32_t, std::uint8_t, IntKeyTraits>;
using ByteKeyMap = ChainedMap<std::uint8_t, std::uint32_t, IntKeyTraits>;
template <class V = ObjectRef>
using CharKeyMap = ChainedMap<char16_t, V, CharKeyTraits>;
template <class K = const Object>
using ObjectKeyMap = ChainedMap<std::shared_ptr<K>, std::int32_t, ObjectKeyTraits>;
template <class V = ObjectRef>
using StringKeyMap = ChainedMap<std::u16string, V, StringKeyTraits>;
using StringKeyMap2 = ChainedMap<std::u16string, std::int32_t, StringKeyTraits>;
using StringKeyMap3 = ChainedMap<std::u16string, char16_t, StringKeyTraits>;
using StringToDoubleMap = ChainedMap<std::u16string, double, StringKeyTraits>;

}  // namespace torvi
