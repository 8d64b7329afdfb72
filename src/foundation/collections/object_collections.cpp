/*
 * Implements an object list, a hash table and the table's key and value views, together with their
 * enumerators. An enumerator copies the elements when it is created and remembers the source's
 * version; moving or resetting it after that version has changed throws. Enumerators and views
 * share ownership of the list or table they came from, so that object must itself be held by a
 * shared_ptr. Copying out goes through one bounds-checked helper.
 */
#include "foundation/collections/object_collections.h"

#include "foundation/arg_checks.h"
#include "foundation/errors.h"
#include "foundation/object.h"

namespace torvi {

namespace {

// Two empty references are equal and an empty one never equals an object; Equals is called only
// when both are present.
bool SameElement(const ObjectRef& a, const ObjectRef& b) {
  if (!a || !b) return !a && !b;
  return a->Equals(b.get());
}

// Walks a snapshot of elements; fails once its source has changed.
template <class Source>
class SnapshotEnumerator final : public IEnumerator {
 public:
  // The version is read through source_, not the parameter, which has been moved from by then.
  // This relies on source_ being declared before version_, since members initialize in declaration
  // order.
  SnapshotEnumerator(std::shared_ptr<Source> source, std::vector<ObjectRef> elements)
      : source_(std::move(source)), elements_(std::move(elements)), version_(source_->Version()) {}

  bool MoveNext() override {
    CheckVersion();
    // The position stops at the size, so further calls after the end keep returning false. With
    // two elements it goes -1, 0, 1, 2.
    if (position_ < static_cast<std::int64_t>(elements_.size())) ++position_;
    return position_ < static_cast<std::int64_t>(elements_.size());
  }
  // Does not check the version: after a change the current element can still be read from the
  // copy, and only MoveNext and Reset fail.
  ObjectRef Current() const override {
    if (position_ < 0) throw InvalidOperationException("InvalidOperation_EnumNotStarted");
    if (position_ >= static_cast<std::int64_t>(elements_.size()))
      throw InvalidOperationException("InvalidOperation_EnumEnded");
    return elements_[static_cast<std::size_t>(position_)];
  }
  void Reset() override {
    CheckVersion();
    position_ = -1;
  }

 private:
  void CheckVersion() const {
    if (source_->Version() != version_) throw InvalidOperationException("InvalidOperation_EnumFailedVersion");
  }
  std::shared_ptr<Source> source_;
  std::vector<ObjectRef> elements_;
  std::int32_t version_;
  std::int64_t position_ = -1;
};

class HashtableEnumerator final : public IDictionaryEnumerator {
 public:
  explicit HashtableEnumerator(std::shared_ptr<Hashtable> table) : table_(std::move(table)) {
    const auto& map = table_->Entries();
    version_ = map.Version();
    for (std::int32_t i = 0; i < map.Count(); ++i) {
      // The index runs over the map's slots, some of which may hold no entry, so dead ones are
      // skipped.
      if (map.IsLive(i)) entries_.push_back(DictionaryEntry{map.KeyAt(i), map.ValueAt(i)});
    }
  }
  bool MoveNext() override {
    CheckVersion();
    if (position_ < static_cast<std::int64_t>(entries_.size())) ++position_;
    return position_ < static_cast<std::int64_t>(entries_.size());
  }
  // Boxes the entry anew on each call, so two calls at one position return distinct objects.
  ObjectRef Current() const override { return std::make_shared<Box<DictionaryEntry>>(Entry()); }
  void Reset() override {
    CheckVersion();
    position_ = -1;
  }
  ObjectRef Key() const override { return Entry().key; }
  ObjectRef Value() const override { return Entry().value; }
  DictionaryEntry Entry() const override {
    if (position_ < 0) throw InvalidOperationException("InvalidOperation_EnumNotStarted");
    if (position_ >= static_cast<std::int64_t>(entries_.size()))
      throw InvalidOperationException("InvalidOperation_EnumEnded");
    return entries_[static_cast<std::size_t>(position_)];
  }

 private:
  void CheckVersion() const {
    if (table_->Entries().Version() != version_) throw InvalidOperationException("InvalidOperation_EnumFailedVersion");
  }
  std::shared_ptr<Hashtable> table_;
  std::vector<DictionaryEntry> entries_;
  std::int32_t version_ = 0;
  std::int64_t position_ = -1;
};

void CheckKey(const ObjectRef& key) {
  if (!key) throw ArgumentNullException("ArgumentNull_Key", "key");
}

}  // namespace

void CopyElements(const std::vector<ObjectRef>& elements, ObjectArray& array, std::int32_t index) {
  if (index < 0) throw ArgumentOutOfRangeException("ArgumentOutOfRange_NeedNonNegNum", "index");
  // The subtraction is done in 64 bits and may go negative, which also rejects an index past the
  // end when there is nothing to copy. An array of 5 with index 3 has room for 2, so 3 elements
  // throw before the first write.
  if (static_cast<std::int64_t>(array.items.size()) - index < static_cast<std::int64_t>(elements.size())) {
    throw ArgumentException("Arg_ArrayPlusOffTooSmall");
  }
  for (std::size_t i = 0; i < elements.size(); ++i) array.items[static_cast<std::size_t>(index) + i] = elements[i];
}

std::shared_ptr<IEnumerator> ObjectList::GetEnumerator() {
  return std::make_shared<SnapshotEnumerator<ObjectList>>(shared_from_this(), items_);
}

ObjectRef ObjectList::GetItem(std::int32_t index) const {
  // On an empty list the upper bound is -1, so no index is accepted.
  ArgChecks::ThrowIfOutOfRange(index, 0, static_cast<std::int64_t>(items_.size()) - 1, "index");
  return items_[static_cast<std::size_t>(index)];
}

void ObjectList::SetItem(std::int32_t index, ObjectRef item) {
  ArgChecks::ThrowIfOutOfRange(index, 0, static_cast<std::int64_t>(items_.size()) - 1, "index");
  items_[static_cast<std::size_t>(index)] = std::move(item);
  ++version_;
}

std::int32_t ObjectList::Add(ObjectRef item) {
  // Positions and Count are 32-bit, so the size may not grow past INT32_MAX.
  if (items_.size() >= static_cast<std::size_t>(INT32_MAX)) throw InvalidOperationException("The list is full.");
  items_.push_back(std::move(item));
  ++version_;
  return static_cast<std::int32_t>(items_.size() - 1);
}

std::int32_t ObjectList::IndexOf(const ObjectRef& item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (SameElement(items_[i], item)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void ObjectList::Insert(std::int32_t index, ObjectRef item) {
  // An index equal to the size is allowed and appends.
  ArgChecks::ThrowIfOutOfRange(index, 0, static_cast<std::int64_t>(items_.size()), "index");
  items_.insert(items_.begin() + index, std::move(item));
  ++version_;
}

void ObjectList::Remove(const ObjectRef& item) {
  const std::int32_t index = IndexOf(item);
  // When nothing matches, the version stays as it was and running enumerators remain usable.
  if (index >= 0) RemoveAt(index);
}

void ObjectList::RemoveAt(std::int32_t index) {
  ArgChecks::ThrowIfOutOfRange(index, 0, static_cast<std::int64_t>(items_.size()) - 1, "index");
  items_.erase(items_.begin() + index);
  ++version_;
}

void ObjectList::Clear() {
  items_.clear();
  // Raised even if the list was already empty, so enumerators are invalidated either way.
  ++version_;
}

void Hashtable::CopyTo(ObjectArray& array, std::int32_t index) {
  std::vector<ObjectRef> entries;
  for (std::int32_t i = 0; i < map_.Count(); ++i) {
    if (map_.IsLive(i))
      entries.push_back(std::make_shared<Box<DictionaryEntry>>(DictionaryEntry{map_.KeyAt(i), map_.ValueAt(i)}));
  }
  // The boxes are built in a separate vector first, so a failed bounds check leaves the target
  // array untouched.
  CopyElements(entries, array, index);
}

ObjectRef Hashtable::GetItem(const ObjectRef& key) {
  CheckKey(key);
  // An empty result can also mean that an empty value was stored under the key; Contains tells the
  // two apart.
  return map_.GetValueOrDefault(key);
}

void Hashtable::SetItem(const ObjectRef& key, const ObjectRef& value) {
  CheckKey(key);
  map_.Insert(key, value, false);
}

std::shared_ptr<IEnumerator> HashtableView::GetEnumerator() {
  // SnapshotEnumerator needs a source with a Version method, which the view lacks. This adapter
  // passes on the table's version and keeps the table alive, while the view itself may go away.
  struct Versioned {
    std::shared_ptr<Hashtable> table;
    std::int32_t Version() const { return table->Entries().Version(); }
  };
  return std::make_shared<SnapshotEnumerator<Versioned>>(std::make_shared<Versioned>(Versioned{table_}), Elements());
}

std::vector<ObjectRef> HashtableView::Elements() const {
  std::vector<ObjectRef> out;
  const auto& map = table_->Entries();
  for (std::int32_t i = 0; i < map.Count(); ++i) {
    // Keys and values are gathered in the same slot order, so the two views line up position by
    // position while the table is unchanged.
    if (map.IsLive(i)) out.push_back(keys_ ? map.KeyAt(i) : map.ValueAt(i));
  }
  return out;
}

// Each call makes a new view that reads the table when used, so later changes to the table show
// through it.
std::shared_ptr<ICollection> Hashtable::Keys() { return std::make_shared<HashtableView>(shared_from_this(), true); }
std::shared_ptr<ICollection> Hashtable::Values() { return std::make_shared<HashtableView>(shared_from_this(), false); }

bool Hashtable::Contains(const ObjectRef& key) {
  CheckKey(key);
  return map_.Find(key) >= 0;
}

void Hashtable::Add(const ObjectRef& key, const ObjectRef& value) {
  CheckKey(key);
  // Looked up before inserting, so a duplicate key throws while the stored value is still
  // unchanged.
  if (map_.Find(key) >= 0) throw ArgumentException("Argument_AddingDuplicate");
  map_.Insert(key, value, true);
}

std::shared_ptr<IDictionaryEnumerator> Hashtable::GetDictionaryEnumerator() {
  // The plain GetEnumerator returns this one too, so walking a table as an ordinary collection
  // yields boxed entries.
  return std::make_shared<HashtableEnumerator>(shared_from_this());
}

void Hashtable::Remove(const ObjectRef& key) {
  CheckKey(key);
  map_.Remove(key);
}

}  // namespace torvi
