#pragma once
// A set of objects kept unique by their own equality; an absent item is one more member
// of its own.

#include <cstdint>
#include <memory>

#include "foundation/collections/chained_map.h"

namespace torvi {

class ObjectSet : public Object {
 public:
  using Item = std::shared_ptr<const Object>;

  // False when an equal item (or, for none, another none) is already there.
  bool Add(const Item& item) {
    if (items_.Find(item) >= 0) return false;
    items_.Insert(item, item, false);
    return true;
  }
  bool Contains(const Item& item) const { return items_.Find(item) >= 0; }
  std::int32_t Count() const { return items_.LiveCount(); }

 private:
  // Object keys with the absent key allowed, standing for itself.
  struct Traits {
    std::int32_t Hash(const Item& key) const { return key ? ObjectKeyTraits{}.Hash(key) : 0; }
    bool Equal(const Item& stored, const Item& probe) const {
      if (!stored || !probe) return !stored && !probe;
      return ObjectKeyTraits{}.Equal(stored, probe);
    }
    void CheckKey(const Item&) const {}
  };
  using Map = ChainedMap<Item, Item, Traits>;

 public:
  // Enumerates the stored items in the order they were added.
  using Enumerator = Map::ValueEnumerator;
  Enumerator GetEnumerator() const { return items_.Values().GetEnumerator(); }

 private:
  Map items_;
};

}  // namespace torvi
