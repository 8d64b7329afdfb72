#pragma once
// The standard collection interfaces through which callers count, walk, read and change
// the library's collections whatever their concrete type: match collections, the lists
// and dictionaries below, their key and value collections and their enumerators.
// Elements are objects; none is null.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/object.h"

namespace torvi {

using ObjectRef = std::shared_ptr<Object>;

// A position over a sequence: before the first element until MoveNext, then on one
// element until MoveNext returns false.
class IEnumerator : public virtual Object {
 public:
  virtual bool MoveNext() = 0;
  virtual ObjectRef Current() const = 0;
  virtual void Reset() = 0;
};

class IEnumerable : public virtual Object {
 public:
  virtual std::shared_ptr<IEnumerator> GetEnumerator() = 0;
};

// Objects to hand to CopyTo: a fixed-length array.
class ObjectArray final : public Object {
 public:
  explicit ObjectArray(std::vector<ObjectRef> elements) : items(std::move(elements)) {}
  std::vector<ObjectRef> items;
};

class ICollection : public virtual IEnumerable {
 public:
  // Copies the elements into array from index on; the array must hold them all.
  virtual void CopyTo(ObjectArray& array, std::int32_t index) = 0;
  virtual std::int32_t Count() = 0;
  virtual ObjectRef SyncRoot() = 0;
  virtual bool IsSynchronized() const { return false; }
};

// A key and its value, as a dictionary's enumerator yields them.
struct DictionaryEntry {
  ObjectRef key;
  ObjectRef value;
};

class IDictionaryEnumerator : public virtual IEnumerator {
 public:
  virtual ObjectRef Key() const = 0;
  virtual ObjectRef Value() const = 0;
  virtual DictionaryEntry Entry() const = 0;
};

class IDictionary : public virtual ICollection {
 public:
  // None when the key is absent.
  virtual ObjectRef GetItem(const ObjectRef& key) = 0;
  virtual void SetItem(const ObjectRef& key, const ObjectRef& value) = 0;
  virtual std::shared_ptr<ICollection> Keys() = 0;
  virtual std::shared_ptr<ICollection> Values() = 0;
  virtual bool Contains(const ObjectRef& key) = 0;
  virtual void Add(const ObjectRef& key, const ObjectRef& value) = 0;
  virtual void Clear() = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool IsFixedSize() const = 0;
  virtual std::shared_ptr<IDictionaryEnumerator> GetDictionaryEnumerator() = 0;
  virtual void Remove(const ObjectRef& key) = 0;
};

// Copies a collection's elements into array at index, after checking that they fit.
void CopyElements(const std::vector<ObjectRef>& elements, ObjectArray& array, std::int32_t index);

}  // namespace torvi
