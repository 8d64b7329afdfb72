#pragma once
// A list and a hash table of objects behind the standard collection interfaces.
// Changing either invalidates its enumerators; equality of elements and keys is the
// objects' own (identity unless the type defines value equality).

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/collections/chained_map.h"
#include "foundation/collections/collection_interfaces.h"

namespace torvi {

class ObjectList final : public ICollection, public std::enable_shared_from_this<ObjectList> {
 public:
  ObjectList() = default;
  explicit ObjectList(std::vector<ObjectRef> items) : items_(std::move(items)) {}

  std::shared_ptr<IEnumerator> GetEnumerator() override;
  void CopyTo(ObjectArray& array, std::int32_t index) override { CopyElements(items_, array, index); }
  // The whole list at the start of array.
  void CopyTo(ObjectArray& array) { CopyElements(items_, array, 0); }
  std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
  ObjectRef SyncRoot() override { return shared_from_this(); }

  ObjectRef GetItem(std::int32_t index) const;
  void SetItem(std::int32_t index, ObjectRef item);
  std::int32_t Add(ObjectRef item);
  bool Contains(const ObjectRef& item) const { return IndexOf(item) >= 0; }
  // The first element equal to item, or -1.
  std::int32_t IndexOf(const ObjectRef& item) const;
  void Insert(std::int32_t index, ObjectRef item);
  // Removes the first element equal to item, if any.
  void Remove(const ObjectRef& item);
  void RemoveAt(std::int32_t index);
  void Clear();

  const std::vector<ObjectRef>& Items() const { return items_; }
  std::int32_t Version() const { return version_; }

 private:
  std::vector<ObjectRef> items_;
  std::int32_t version_ = 0;
};

class Hashtable final : public IDictionary, public std::enable_shared_from_this<Hashtable> {
 public:
  std::shared_ptr<IEnumerator> GetEnumerator() override { return GetDictionaryEnumerator(); }
  void CopyTo(ObjectArray& array, std::int32_t index) override;  // as DictionaryEntry values
  std::int32_t Count() override { return map_.LiveCount(); }
  ObjectRef SyncRoot() override { return shared_from_this(); }

  ObjectRef GetItem(const ObjectRef& key) override;
  void SetItem(const ObjectRef& key, const ObjectRef& value) override;
  std::shared_ptr<ICollection> Keys() override;
  std::shared_ptr<ICollection> Values() override;
  bool Contains(const ObjectRef& key) override;
  // A key already present fails.
  void Add(const ObjectRef& key, const ObjectRef& value) override;
  void Clear() override { map_.Clear(); }
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  std::shared_ptr<IDictionaryEnumerator> GetDictionaryEnumerator() override;
  void Remove(const ObjectRef& key) override;

  using Map = ChainedMap<ObjectRef, ObjectRef, ObjectKeyTraits>;
  const Map& Entries() const { return map_; }

 private:
  Map map_;
};

// The key or value collection of a hash table: a live view.
class HashtableView final : public ICollection, public std::enable_shared_from_this<HashtableView> {
 public:
  HashtableView(std::shared_ptr<Hashtable> table, bool keys) : table_(std::move(table)), keys_(keys) {}
  std::shared_ptr<IEnumerator> GetEnumerator() override;
  void CopyTo(ObjectArray& array, std::int32_t index) override { CopyElements(Elements(), array, index); }
  std::int32_t Count() override { return table_->Count(); }
  ObjectRef SyncRoot() override { return table_->SyncRoot(); }

 private:
  std::vector<ObjectRef> Elements() const;
  std::shared_ptr<Hashtable> table_;
  bool keys_;
};

}  // namespace torvi
