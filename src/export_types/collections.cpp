// The collection-interface families and the dictionary entry: counting, walking, reading
// and changing collections through their interfaces, and the operations the interfaces
// don't carry, called by name on registered members.

#include <memory>
#include <vector>

#include "export/export_call.h"
#include "export/latebound/registration.h"
#include "export_types/boxed.h"
#include "export_types/by_name.h"
#include "foundation/collections/collection_interfaces.h"
#include "foundation/collections/object_collections.h"
#include "torvi/types_collections.h"

namespace torvi::types {
namespace {

namespace latebound = exports::latebound;
using exports::Handle;
using exports::Helper;
using latebound::MemberKind;

// The views of generic collections that the exports are written against. No type of the
// library provides them, so a registered object always fails the cast.
class CollectionView : public virtual IEnumerable {
 public:
  virtual std::int32_t Count() = 0;
  virtual bool IsReadOnly() = 0;
  virtual void Clear() = 0;
};
class ListView : public virtual IEnumerable {
 public:
  virtual ObjectRef GetItem(std::int32_t index) = 0;
  virtual ObjectRef Unwrap() = 0;
};

// The receiver as the family's interface: another object fails the cast, none is a null
// reference.
template <class I>
I& As(Handle handle) {
  std::shared_ptr<I> object = Helper<I>::PtrToObject(handle);
  if (!object) throw NullReferenceException("Arg_NullReferenceException");
  // The handle table keeps the object alive for the call.
  return *object;
}

ObjectRef AnyObject(Handle handle) { return Helper<Object>::PtrToObject(handle); }
ObjectRef Int(std::int32_t value) { return std::make_shared<Box<std::int32_t>>(value); }

latebound::Value Call(Handle self, std::u16string_view name, latebound::Arguments arguments) {
  return InvokeByName(AnyObject(self), name, MemberKind::Method, arguments);
}

struct NLICollection {
  static std::int32_t get_Count(Handle self) { return As<ICollection>(self).Count(); }
  static bool get_IsSynchronized(Handle self) {
    return ResultAsBool(InvokeByName(AnyObject(self), u"IsSynchronized", MemberKind::Property, {}));
  }
};

struct NLICollectionT {
  static std::int32_t get_Count(Handle self) { return As<CollectionView>(self).Count(); }
  static bool get_IsReadOnly(Handle self) { return As<CollectionView>(self).IsReadOnly(); }
  static void Clear(Handle self) { As<CollectionView>(self).Clear(); }
  // The item converts before the collection, as every by-name operation does.
  static void Add(Handle self, Handle item) {
    ObjectRef value = AnyObject(item);
    Call(self, u"Add", {value});
  }
  static bool Contains(Handle self, Handle item) {
    ObjectRef value = AnyObject(item);
    return ResultAsBool(Call(self, u"Contains", {value}));
  }
  static bool Remove(Handle self, Handle item) {
    ObjectRef value = AnyObject(item);
    return ResultAsBool(Call(self, u"Remove", {value}));
  }
  // The caller's count handles become the array the member fills; afterwards each slot
  // whose element changed receives a new handle of it (0 for none), so the caller sees
  // what was copied. The caller's own handles are left as they are.
  static void CopyTo(Handle self, Handle* handles, std::int32_t count, std::int32_t index) {
    if (count < 0) throw OverflowException("Arg_OverflowException");
    auto array = std::make_shared<ObjectArray>(Helper<Object>::PtrToObjectArray(handles, count));
    const std::vector<ObjectRef> before = array->items;
    Call(self, u"CopyTo", {array, Int(index)});
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (array->items[i] != before[i]) handles[i] = Helper<Object>::ObjectToPtr(array->items[i]);
    }
  }
};

struct NLIDictionary {
  static ObjectRef get_Item(Handle self, Handle key) {
    IDictionary& dictionary = As<IDictionary>(self);
    return dictionary.GetItem(AnyObject(key));
  }
  static void set_Item(Handle self, Handle key, Handle value) {
    IDictionary& dictionary = As<IDictionary>(self);
    dictionary.SetItem(AnyObject(key), AnyObject(value));
  }
  static std::shared_ptr<ICollection> get_Keys(Handle self) { return As<IDictionary>(self).Keys(); }
  static std::shared_ptr<ICollection> get_Values(Handle self) { return As<IDictionary>(self).Values(); }
  static bool Contains(Handle self, Handle key) {
    IDictionary& dictionary = As<IDictionary>(self);
    return dictionary.Contains(AnyObject(key));
  }
  static void Add(Handle self, Handle key, Handle value) {
    IDictionary& dictionary = As<IDictionary>(self);
    dictionary.Add(AnyObject(key), AnyObject(value));
  }
  static void Clear(Handle self) { As<IDictionary>(self).Clear(); }
  static bool get_IsReadOnly(Handle self) { return As<IDictionary>(self).IsReadOnly(); }
  static bool get_IsFixedSize(Handle self) { return As<IDictionary>(self).IsFixedSize(); }
  static std::shared_ptr<IDictionaryEnumerator> GetEnumerator(Handle self) {
    return As<IDictionary>(self).GetDictionaryEnumerator();
  }
  static void Remove(Handle self, Handle key) {
    IDictionary& dictionary = As<IDictionary>(self);
    dictionary.Remove(AnyObject(key));
  }
};

struct NLIDictionaryEnumerator {
  static ObjectRef get_Key(Handle self) { return As<IDictionaryEnumerator>(self).Key(); }
  static ObjectRef get_Value(Handle self) { return As<IDictionaryEnumerator>(self).Value(); }
};

struct NLIEnumerable {
  static std::shared_ptr<IEnumerator> GetEnumerator(Handle self) { return As<IEnumerable>(self).GetEnumerator(); }
};

struct NLIEnumerator {
  static bool MoveNext(Handle self) { return As<IEnumerator>(self).MoveNext(); }
  static ObjectRef get_Current(Handle self) { return As<IEnumerator>(self).Current(); }
  static void Reset(Handle self) { As<IEnumerator>(self).Reset(); }
};

struct NLIListT {
  static ObjectRef get_Item(Handle self, std::int32_t index) { return As<ListView>(self).GetItem(index); }
  static void set_Item(Handle self, std::int32_t index, Handle item) {
    ObjectRef value = AnyObject(item);
    Call(self, u"set_Item", {Int(index), value});
  }
  static std::int32_t IndexOf(Handle self, Handle item) {
    ObjectRef value = AnyObject(item);
    return ResultAsInt32(Call(self, u"IndexOf", {value}));
  }
  static void Insert(Handle self, std::int32_t index, Handle item) {
    ObjectRef value = AnyObject(item);
    Call(self, u"Insert", {Int(index), value});
  }
  static void RemoveAt(Handle self, std::int32_t index) { Call(self, u"RemoveAt", {Int(index)}); }
};

// The entry setters change a copy: an entry behind a handle is a value, and values behind
// handles are never changed in place.
struct NLDictionaryEntry {
  static ObjectRef get_Key(DictionaryEntry entry) { return entry.key; }
  static ObjectRef get_Value(DictionaryEntry entry) { return entry.value; }
  static void set_Key(DictionaryEntry entry, std::shared_ptr<Object> key) { entry.key = std::move(key); }
  static void set_Value(DictionaryEntry entry, std::shared_ptr<Object> value) { entry.value = std::move(value); }
};

// The list and the hash table as late-bound access and the by-name operations see them,
// with the overloads their callers know.
const latebound::Registration<ObjectList> kObjectListMembers([](auto& type) {
  CollectionMembers(type)
      .Method(u"get_Item", [](ObjectList& list, std::int32_t index) { return list.GetItem(index); })
      .Method(u"set_Item", [](ObjectList& list, std::int32_t index,
                              std::shared_ptr<Object> item) { list.SetItem(index, std::move(item)); })
      .Method(u"Add", [](ObjectList& list, std::shared_ptr<Object> item) { return list.Add(std::move(item)); })
      .Method(u"Contains", [](ObjectList& list, std::shared_ptr<Object> item) { return list.Contains(item); })
      .Method(u"IndexOf", [](ObjectList& list, std::shared_ptr<Object> item) { return list.IndexOf(item); })
      .Method(u"Insert", [](ObjectList& list, std::int32_t index,
                            std::shared_ptr<Object> item) { list.Insert(index, std::move(item)); })
      .Method(u"Remove", [](ObjectList& list, std::shared_ptr<Object> item) { list.Remove(item); })
      .Method(u"RemoveAt", [](ObjectList& list, std::int32_t index) { list.RemoveAt(index); })
      .Method(u"Clear", [](ObjectList& list) { list.Clear(); })
      .Method(u"CopyTo", [](ObjectList& list, ObjectArray& array) { list.CopyTo(array); })
      .Method(u"CopyTo", [](ObjectList& list, ObjectArray& array, std::int32_t index) { list.CopyTo(array, index); });
});

const latebound::Registration<Hashtable> kHashtableMembers([](auto& type) {
  CollectionMembers(type)
      .Method(u"get_Item", [](Hashtable& table, std::shared_ptr<Object> key) { return table.GetItem(key); })
      .Method(u"set_Item", [](Hashtable& table, std::shared_ptr<Object> key,
                              std::shared_ptr<Object> value) { table.SetItem(key, value); })
      .Method(u"Add", [](Hashtable& table, std::shared_ptr<Object> key,
                         std::shared_ptr<Object> value) { table.Add(key, value); })
      .Method(u"Contains", [](Hashtable& table, std::shared_ptr<Object> key) { return table.Contains(key); })
      .Method(u"ContainsKey", [](Hashtable& table, std::shared_ptr<Object> key) { return table.Contains(key); })
      .Method(u"Remove", [](Hashtable& table, std::shared_ptr<Object> key) { table.Remove(key); })
      .Method(u"Clear", [](Hashtable& table) { table.Clear(); })
      .Method(u"CopyTo", [](Hashtable& table, ObjectArray& array, std::int32_t index) { table.CopyTo(array, index); });
});

const latebound::Registration<HashtableView> kHashtableViewMembers([](auto& type) { CollectionMembers(type); });

const latebound::Registration<DictionaryEntry> kDictionaryEntryMembers([](auto& type) {
  type.Property(u"Key", [](const DictionaryEntry& entry) { return entry.key; })
      .Property(u"Value", [](const DictionaryEntry& entry) { return entry.value; });
});

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API int32_t ICollection_get_Count(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLICollection::get_Count>(e, self);
}
TORVI_API TorviBool ICollection_get_IsSynchronized(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLICollection::get_IsSynchronized>(e, self);
}

TORVI_API int32_t ICollectionT_get_Count(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLICollectionT::get_Count>(e, self);
}
TORVI_API TorviBool ICollectionT_get_IsReadOnly(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLICollectionT::get_IsReadOnly>(e, self);
}
TORVI_API void ICollectionT_Clear(TorviHandle self, TorviErrorSlot e) { Invoke<&NLICollectionT::Clear>(e, self); }
TORVI_API void ICollectionT_Add(TorviHandle self, TorviHandle item, TorviErrorSlot e) {
  Invoke<&NLICollectionT::Add>(e, self, item);
}
TORVI_API TorviBool ICollectionT_Contains(TorviHandle self, TorviHandle item, TorviErrorSlot e) {
  return Invoke<&NLICollectionT::Contains>(e, self, item);
}
TORVI_API TorviBool ICollectionT_Remove(TorviHandle self, TorviHandle item, TorviErrorSlot e) {
  return Invoke<&NLICollectionT::Remove>(e, self, item);
}
TORVI_API void ICollectionT_CopyTo(TorviHandle self, TorviHandle* array, int32_t count, int32_t arrayIndex,
                                   TorviErrorSlot e) {
  Invoke<&NLICollectionT::CopyTo>(e, self, array, count, arrayIndex);
}

TORVI_API TorviHandle IDictionary_get_Item(TorviHandle self, TorviHandle key, TorviErrorSlot e) {
  return Invoke<&NLIDictionary::get_Item>(e, self, key);
}
TORVI_API void IDictionary_set_Item(TorviHandle self, TorviHandle key, TorviHandle value, TorviErrorSlot e) {
  Invoke<&NLIDictionary::set_Item>(e, self, key, value);
}
TORVI_API TorviHandle IDictionary_get_Keys(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIDictionary::get_Keys>(e, self);
}
TORVI_API TorviHandle IDictionary_get_Values(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIDictionary::get_Values>(e, self);
}
TORVI_API TorviBool IDictionary_Contains(TorviHandle self, TorviHandle key, TorviErrorSlot e) {
  return Invoke<&NLIDictionary::Contains>(e, self, key);
}
TORVI_API void IDictionary_Add(TorviHandle self, TorviHandle key, TorviHandle value, TorviErrorSlot e) {
  Invoke<&NLIDictionary::Add>(e, self, key, value);
}
TORVI_API void IDictionary_Clear(TorviHandle self, TorviErrorSlot e) { Invoke<&NLIDictionary::Clear>(e, self); }
TORVI_API TorviBool IDictionary_get_IsReadOnly(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIDictionary::get_IsReadOnly>(e, self);
}
TORVI_API TorviBool IDictionary_get_IsFixedSize(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIDictionary::get_IsFixedSize>(e, self);
}
TORVI_API TorviHandle IDictionary_GetEnumerator(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIDictionary::GetEnumerator>(e, self);
}
TORVI_API void IDictionary_Remove(TorviHandle self, TorviHandle key, TorviErrorSlot e) {
  Invoke<&NLIDictionary::Remove>(e, self, key);
}

TORVI_API TorviHandle IDictionaryEnumerator_get_Key(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIDictionaryEnumerator::get_Key>(e, self);
}
TORVI_API TorviHandle IDictionaryEnumerator_get_Value(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIDictionaryEnumerator::get_Value>(e, self);
}

TORVI_API TorviHandle IEnumerable_GetEnumerator(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIEnumerable::GetEnumerator>(e, self);
}

TORVI_API TorviBool IEnumerator_MoveNext(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIEnumerator::MoveNext>(e, self);
}
TORVI_API TorviHandle IEnumerator_get_Current(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLIEnumerator::get_Current>(e, self);
}
TORVI_API void IEnumerator_Reset(TorviHandle self, TorviErrorSlot e) { Invoke<&NLIEnumerator::Reset>(e, self); }

TORVI_API TorviHandle IListT_get_Item(TorviHandle self, int32_t index, TorviErrorSlot e) {
  return Invoke<&NLIListT::get_Item>(e, self, index);
}
TORVI_API void IListT_set_Item(TorviHandle self, int32_t index, TorviHandle item, TorviErrorSlot e) {
  Invoke<&NLIListT::set_Item>(e, self, index, item);
}
TORVI_API int32_t IListT_IndexOf(TorviHandle self, TorviHandle item, TorviErrorSlot e) {
  return Invoke<&NLIListT::IndexOf>(e, self, item);
}
TORVI_API void IListT_Insert(TorviHandle self, int32_t index, TorviHandle item, TorviErrorSlot e) {
  Invoke<&NLIListT::Insert>(e, self, index, item);
}
TORVI_API void IListT_RemoveAt(TorviHandle self, int32_t index, TorviErrorSlot e) {
  Invoke<&NLIListT::RemoveAt>(e, self, index);
}

TORVI_API TorviHandle DictionaryEntry_get_Key(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLDictionaryEntry::get_Key>(e, H{self});
}
TORVI_API TorviHandle DictionaryEntry_get_Value(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLDictionaryEntry::get_Value>(e, H{self});
}
TORVI_API void DictionaryEntry_set_Key(TorviHandle self, TorviHandle key, TorviErrorSlot e) {
  Invoke<&NLDictionaryEntry::set_Key>(e, H{self}, H{key});
}
TORVI_API void DictionaryEntry_set_Value(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  Invoke<&NLDictionaryEntry::set_Value>(e, H{self}, H{value});
}
}
