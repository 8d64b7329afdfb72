// Collections through the collection-interface exports: lists and hash tables counted,
// walked, read and changed through their interfaces, the operations called by name on
// registered members, and dictionary entries.
#include <memory>
#include <string>
#include <vector>

#include "export/latebound/registration.h"
#include "foundation/collections/object_collections.h"
#include "support.h"

namespace torvi::types {
namespace {

using testing::ExportTest;

// A list type whose "IndexOf" has two overloads and whose "Add" is missing, and whose
// "Contains" answers with a number: what the by-name rules refuse.
class OddList final : public Object {
 public:
  std::int32_t IndexOf(const std::shared_ptr<Object>&) const { return 0; }
  std::int32_t IndexOfFrom(const std::shared_ptr<Object>&, std::int32_t from) const { return from; }
};
const exports::latebound::Registration<OddList> kOddListMembers([](auto& type) {
  type.Method(u"IndexOf", [](const OddList& list, std::shared_ptr<Object> item) { return list.IndexOf(item); })
      .Method(u"IndexOf", [](const OddList& list, std::shared_ptr<Object> item,
                             std::int32_t from) { return list.IndexOfFrom(item, from); })
      .Method(u"Contains", [](const OddList&, std::shared_ptr<Object>) { return std::int32_t{1}; })
      .Method(u"Remove",
              [](const OddList&, std::int32_t) { throw InvalidOperationException("NotSupported_ReadOnlyCollection"); })
      .Method(u"RemoveAt", [](const OddList&, std::int32_t, std::int32_t) {});
});

class CollectionsTest : public ExportTest {
 protected:
  TorviHandle Int(std::int32_t value) { return Make(value); }
  TorviHandle NewList(std::initializer_list<std::int32_t> values) {
    auto list = std::make_shared<ObjectList>();
    for (std::int32_t v : values) list->Add(std::make_shared<Box<std::int32_t>>(v));
    list_ = list;
    return exports::Helper<ObjectList>::ObjectToPtr(list);
  }
  std::vector<std::int32_t> Walk(TorviHandle enumerable) {
    std::vector<std::int32_t> out;
    const TorviHandle walk = IEnumerable_GetEnumerator(enumerable, Slot());
    while (IEnumerator_MoveNext(walk, Slot())) out.push_back(Read<std::int32_t>(IEnumerator_get_Current(walk, Slot())));
    return out;
  }
  std::shared_ptr<ObjectList> list_;
};

TEST_F(CollectionsTest, ListsCountWalkAndChangeByName) {
  const TorviHandle list = NewList({10, 20, 30});
  EXPECT_EQ(ICollection_get_Count(list, Slot()), 3);
  EXPECT_FALSE(ICollection_get_IsSynchronized(list, Slot()));
  EXPECT_EQ(Walk(list), (std::vector<std::int32_t>{10, 20, 30}));

  ICollectionT_Add(list, Int(40), Slot());
  EXPECT_TRUE(ICollectionT_Contains(list, Int(40), Slot()));  // equal values, other handles
  IListT_Insert(list, 0, Int(5), Slot());
  IListT_RemoveAt(list, 1, Slot());
  EXPECT_EQ(Walk(list), (std::vector<std::int32_t>{5, 20, 30, 40}));

  // set_Item at i with an item found nowhere else, then IndexOf of another handle of it.
  const TorviHandle item = Int(99);
  IListT_set_Item(list, 2, item, Slot());
  EXPECT_EQ(IListT_IndexOf(list, Int(99), Slot()), 2);
  EXPECT_EQ(IListT_IndexOf(list, Int(7), Slot()), -1);

  // The list's Remove returns nothing: the item goes, then the call fails.
  EXPECT_FALSE(ICollectionT_Remove(list, Int(99), Slot()));
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
  EXPECT_EQ(Walk(list), (std::vector<std::int32_t>{5, 20, 40}));

  // A failure inside the member comes back as an invocation failure.
  IListT_RemoveAt(list, 17, Slot());
  EXPECT_EQ(Message(), "Arg_TargetInvocationException");
  // An argument of a type the parameter refuses fails before the member runs.
  IListT_Insert(list, 0, Int(1), Slot());
  EXPECT_FALSE(Failed());
}

// Every kind of collection the exports hand out answers the ICollection members, the one
// read by name included.
TEST_F(CollectionsTest, EveryCollectionAnswersIsSynchronized) {
  const TorviHandle table = exports::Helper<Hashtable>::ObjectToPtr(std::make_shared<Hashtable>());
  IDictionary_Add(table, Int(1), Int(2), Slot());
  const TorviHandle match = Regex_MatchIP(0, L"a1", L"(\\d)", Slot());
  const TorviHandle groups = Torvi_GetIntPtr(match, L"Groups", nullptr);
  const TorviHandle group = Torvi_GetIntPtr(groups, L"get_Item", L"int : 1");
  struct Row {
    const char* kind;
    TorviHandle collection;
    std::int32_t count;
  };
  for (const Row& row :
       {Row{"list", NewList({1, 2}), 2}, Row{"hash table", table, 1},
        Row{"keys", IDictionary_get_Keys(table, Slot()), 1}, Row{"values", IDictionary_get_Values(table, Slot()), 1},
        Row{"matches", Regex_MatchesIP(0, L"a1b2", L"\\d", Slot()), 2}, Row{"groups", groups, 2},
        Row{"captures", Torvi_GetIntPtr(group, L"Captures", nullptr), 1}}) {
    ASSERT_NE(row.collection, 0u) << row.kind;
    EXPECT_FALSE(ICollection_get_IsSynchronized(row.collection, Slot())) << row.kind;
    EXPECT_FALSE(Failed()) << row.kind << ": " << SlotText();
    EXPECT_EQ(ICollection_get_Count(row.collection, Slot()), row.count) << row.kind;
    EXPECT_EQ(Torvi_GetIntValue(row.collection, L"Count", nullptr), row.count) << row.kind;
  }
}

TEST_F(CollectionsTest, ByNameRulesRefuseWhatDoesNotFit) {
  const TorviHandle odd = exports::Helper<OddList>::ObjectToPtr(std::make_shared<OddList>());
  EXPECT_EQ(IListT_IndexOf(odd, Int(1), Slot()), 0);
  EXPECT_EQ(Message(), "Arg_AmbiguousMatchException");
  ICollectionT_Add(odd, Int(1), Slot());
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
  EXPECT_FALSE(ICollectionT_Contains(odd, Int(1), Slot()));
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_FALSE(ICollectionT_Remove(odd, Make(std::u16string(u"text")), Slot()));
  EXPECT_EQ(Message().rfind("Arg_ObjObjEx, ", 0), 0u) << Message();
  IListT_RemoveAt(odd, 0, Slot());
  EXPECT_EQ(Message(), "Arg_ParmCnt");
  EXPECT_EQ(ICollection_get_IsSynchronized(odd, Slot()), 0);
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
  ICollectionT_Add(0, Int(1), Slot());
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
  // A collection interface the object lacks.
  EXPECT_EQ(ICollection_get_Count(odd, Slot()), 0);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_EQ(ICollection_get_Count(Boolean_Create(Slot()), Slot()), 0);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_EQ(ICollection_get_Count(0, Slot()), 0);
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
}

TEST_F(CollectionsTest, CopyToChecksTheCallersArrayAndHandsBackTheCopies) {
  const TorviHandle list = NewList({1, 2});
  // The list's two CopyTo overloads make the by-name call ambiguous.
  TorviHandle slots[3] = {0, 0, 0};
  ICollectionT_CopyTo(list, slots, 3, 1, Slot());
  EXPECT_EQ(Message(), "Arg_AmbiguousMatchException");
  ICollectionT_CopyTo(list, slots, -1, 0, Slot());
  EXPECT_EQ(Message(), "Arg_OverflowException");
  ICollectionT_CopyTo(list, nullptr, 3, 0, Slot());
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, array");

  // A hash table has one CopyTo: its entries land in the caller's array as new handles.
  auto table = std::make_shared<Hashtable>();
  table->Add(std::make_shared<Box<std::int32_t>>(1), std::make_shared<Box<std::int32_t>>(100));
  const TorviHandle handle = exports::Helper<Hashtable>::ObjectToPtr(table);
  const TorviHandle keep = Int(7);
  TorviHandle array[2] = {keep, 0};
  ICollectionT_CopyTo(handle, array, 2, 1, Slot());
  ASSERT_FALSE(Failed()) << SlotText();
  EXPECT_EQ(array[0], keep);
  EXPECT_EQ(Read<std::int32_t>(DictionaryEntry_get_Value(array[1], Slot())), 100);
  // Too small an array: the member refuses, nothing is written.
  TorviHandle small[1] = {0};
  ICollectionT_CopyTo(handle, small, 1, 1, Slot());
  EXPECT_EQ(Message(), "Arg_TargetInvocationException");
  EXPECT_EQ(small[0], 0u);
}

TEST_F(CollectionsTest, DictionariesReadWriteAndWalk) {
  const TorviHandle table = exports::Helper<Hashtable>::ObjectToPtr(std::make_shared<Hashtable>());
  const TorviHandle one = Make(std::u16string(u"one"));
  IDictionary_Add(table, one, Int(1), Slot());
  IDictionary_set_Item(table, Make(std::u16string(u"two")), Int(2), Slot());
  IDictionary_set_Item(table, Make(std::u16string(u"two")), Int(22), Slot());  // replaces
  EXPECT_EQ(ICollection_get_Count(table, Slot()), 2);
  EXPECT_EQ(Read<std::int32_t>(IDictionary_get_Item(table, Make(std::u16string(u"two")), Slot())), 22);
  EXPECT_EQ(IDictionary_get_Item(table, Make(std::u16string(u"none")), Slot()), 0u);
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(IDictionary_Contains(table, one, Slot()));
  IDictionary_Add(table, one, Int(3), Slot());
  EXPECT_EQ(Message(), "Argument_AddingDuplicate");
  EXPECT_FALSE(IDictionary_get_IsReadOnly(table, Slot()));
  EXPECT_FALSE(IDictionary_get_IsFixedSize(table, Slot()));

  EXPECT_EQ(Walk(IDictionary_get_Values(table, Slot())), (std::vector<std::int32_t>{1, 22}));
  EXPECT_EQ(ICollection_get_Count(IDictionary_get_Keys(table, Slot()), Slot()), 2);

  const TorviHandle walk = IDictionary_GetEnumerator(table, Slot());
  IDictionaryEnumerator_get_Key(walk, Slot());
  EXPECT_EQ(Message(), "InvalidOperation_EnumNotStarted");
  std::vector<std::u16string> keys;
  while (IEnumerator_MoveNext(walk, Slot())) {
    keys.push_back(Read<std::u16string>(IDictionaryEnumerator_get_Key(walk, Slot())));
    const TorviHandle entry = IEnumerator_get_Current(walk, Slot());
    EXPECT_EQ(Read<std::int32_t>(DictionaryEntry_get_Value(entry, Slot())),
              Read<std::int32_t>(IDictionaryEnumerator_get_Value(walk, Slot())));
  }
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"one", u"two"}));

  // Changing the table ends the walks made before.
  IEnumerator_Reset(walk, Slot());
  IDictionary_Remove(table, one, Slot());
  EXPECT_FALSE(IEnumerator_MoveNext(walk, Slot()));
  EXPECT_EQ(Message(), "InvalidOperation_EnumFailedVersion");
  IDictionary_Clear(table, Slot());
  EXPECT_EQ(ICollection_get_Count(table, Slot()), 0);
  EXPECT_EQ(IDictionary_get_Keys(Make(std::int32_t{1}), Slot()), 0u);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
}

TEST_F(CollectionsTest, DictionaryEntriesAndTheGenericViews) {
  EXPECT_EQ(DictionaryEntry_get_Key(0, Slot()), 0u);
  EXPECT_FALSE(Failed());
  const TorviHandle entry = Make(DictionaryEntry{std::make_shared<Box<std::int32_t>>(1), nullptr});
  EXPECT_EQ(Read<std::int32_t>(DictionaryEntry_get_Key(entry, Slot())), 1);
  EXPECT_EQ(DictionaryEntry_get_Value(entry, Slot()), 0u);
  // The setters change a copy; the entry behind the handle stays as it was.
  DictionaryEntry_set_Value(entry, Int(5), Slot());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(DictionaryEntry_get_Value(entry, Slot()), 0u);
  EXPECT_EQ(DictionaryEntry_get_Key(Int(1), Slot()), 0u);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");

  // No type of the library provides the generic views.
  const TorviHandle list = NewList({1});
  EXPECT_EQ(ICollectionT_get_Count(list, Slot()), 0);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  EXPECT_FALSE(ICollectionT_get_IsReadOnly(list, Slot()));
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  ICollectionT_Clear(0, Slot());
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
  EXPECT_EQ(IListT_get_Item(list, 0, Slot()), 0u);
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
}

}  // namespace
}  // namespace torvi::types
