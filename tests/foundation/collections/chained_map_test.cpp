#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/collections/chained_map.h"
#include "foundation/collections/object_set.h"

namespace torvi {
namespace {

// An object with value equality, as an object key with its own Equals would have.
class Token final : public Object {
 public:
  explicit Token(int tokenId) : id(tokenId) {}
  bool Equals(const Object* other) const override {
    const auto* token = dynamic_cast<const Token*>(other);
    return token != nullptr && token->id == id;
  }
  std::int32_t GetHashCode() const override { return id % 7; }  // many collisions on purpose
  int id;
};

ObjectRef Boxed(int v) { return std::make_shared<Box<int>>(v); }
int Unboxed(const ObjectRef& v) { return v ? static_cast<const Box<int>&>(*v).value : -1; }

// One row per key kind: how a key id becomes a key (ids that compare equal must give
// equal keys), and how an int becomes a value.
template <class MapType, int KeyIds>
struct KindBase {
  using Map = MapType;
  static constexpr int kKeyIds = KeyIds;
  static Map Make() { return Map(); }
};

struct IntKeyKind : KindBase<IntKeyMap<>, 400> {
  // An odd multiplier spreads ids over all of int32, the top bit included.
  static std::int32_t Key(int id, std::mt19937&) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) * 0x9E3779B1u);
  }
  static ObjectRef Value(int v) { return v % 5 == 0 ? nullptr : Boxed(v); }  // none is stored like any value
  static int Int(const ObjectRef& v) { return Unboxed(v); }
};
struct IntToIntKind : KindBase<IntToIntMap, 400> {
  static std::int32_t Key(int id, std::mt19937&) { return id - 200; }
  static std::int32_t Value(int v) { return v; }
  static int Int(std::int32_t v) { return v; }
};
struct IntToCharKind : KindBase<IntToCharMap, 300> {
  static std::int32_t Key(int id, std::mt19937&) {
    return static_cast<std::int32_t>(0xFFFF0000u | static_cast<std::uint32_t>(id));
  }
  static char16_t Value(int v) { return static_cast<char16_t>(v & 0xFFFF); }
  static int Int(char16_t v) { return v; }
};
struct IntKeyMap2Kind : KindBase<IntKeyMap2, 300> {
  static std::uint32_t Key(int id, std::mt19937&) { return 0x80000000u + static_cast<std::uint32_t>(id) * 3u; }
  static std::uint8_t Value(int v) { return static_cast<std::uint8_t>(v); }
  static int Int(std::uint8_t v) { return v; }
};
struct ByteKeyKind : KindBase<ByteKeyMap, 256> {
  static std::uint8_t Key(int id, std::mt19937&) { return static_cast<std::uint8_t>(id); }
  static std::uint32_t Value(int v) { return static_cast<std::uint32_t>(v); }
  static int Int(std::uint32_t v) { return static_cast<int>(v); }
};
struct CharKeyKind : KindBase<CharKeyMap<>, 400> {
  static char16_t Key(int id, std::mt19937&) { return static_cast<char16_t>(id * 163); }
  static ObjectRef Value(int v) { return Boxed(v); }
  static int Int(const ObjectRef& v) { return Unboxed(v); }
};
struct ObjectKeyKind : KindBase<ObjectKeyMap<>, 300> {
  // A fresh object each time: only its own equality can find the entry.
  static std::shared_ptr<const Object> Key(int id, std::mt19937&) { return std::make_shared<Token>(id); }
  static std::int32_t Value(int v) { return v; }
  static int Int(std::int32_t v) { return v; }
};
// Distinct words for distinct ids, some with non-ASCII letters.
std::u16string Word(int id) {
  std::u16string word;
  word.push_back(u'k');
  word.append(static_cast<std::size_t>(id % 5), u'\u00e9');
  word.push_back(static_cast<char16_t>(u'a' + id % 26));
  word.append(static_cast<std::size_t>(id / 26), u'z');
  return word;
}
struct StringKeyKind : KindBase<StringKeyMap<>, 300> {
  static std::u16string Key(int id, std::mt19937&) { return Word(id); }
  static ObjectRef Value(int v) { return Boxed(v); }
  static int Int(const ObjectRef& v) { return Unboxed(v); }
};
struct IgnoreCaseKind : KindBase<StringKeyMap2, 300> {
  static Map Make() { return Map(0, true); }
  // Random case changes, non-ASCII letters included, must find the same entry.
  static std::u16string Key(int id, std::mt19937& rng) {
    std::u16string word = Word(id);
    for (char16_t& c : word) {
      if (rng() % 2) c = c == u'\u00e9' ? u'\u00c9' : (c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
    }
    return word;
  }
  static std::int32_t Value(int v) { return v; }
  static int Int(std::int32_t v) { return v; }
};
struct StringKeyMap3Kind : KindBase<StringKeyMap3, 300> {
  static std::u16string Key(int id, std::mt19937&) { return Word(id); }
  static char16_t Value(int v) { return static_cast<char16_t>(v); }
  static int Int(char16_t v) { return v; }
};
struct StringToDoubleKind : KindBase<StringToDoubleMap, 300> {
  static std::u16string Key(int id, std::mt19937&) { return Word(id); }
  static double Value(int v) { return v + 0.5; }
  static int Int(double v) { return static_cast<int>(v - 0.5); }
};

// The entry order the maps promise: slots in insertion order, freed slots reused most
// recently freed first, everything reset by a clear.
struct EntryModel {
  std::vector<std::optional<std::pair<int, int>>> slots;  // (key id, value)
  std::vector<int> freed;
  std::map<int, int> slotOfKey;

  void Put(int id, int value) {
    if (auto found = slotOfKey.find(id); found != slotOfKey.end()) {
      slots[static_cast<std::size_t>(found->second)]->second = value;
      return;
    }
    int slot;
    if (!freed.empty()) {
      slot = freed.back();
      freed.pop_back();
    } else {
      slot = static_cast<int>(slots.size());
      slots.emplace_back();
    }
    slots[static_cast<std::size_t>(slot)] = std::make_pair(id, value);
    slotOfKey[id] = slot;
  }
  bool Remove(int id) {
    auto found = slotOfKey.find(id);
    if (found == slotOfKey.end()) return false;
    slots[static_cast<std::size_t>(found->second)].reset();
    freed.push_back(found->second);
    slotOfKey.erase(found);
    return true;
  }
  void Clear() {
    slots.clear();
    freed.clear();
    slotOfKey.clear();
  }
};

template <class Kind>
class ChainedMapModelTest : public ::testing::Test {};

using Kinds = ::testing::Types<IntKeyKind, IntToIntKind, IntToCharKind, IntKeyMap2Kind, ByteKeyKind, CharKeyKind,
                               ObjectKeyKind, StringKeyKind, IgnoreCaseKind, StringKeyMap3Kind, StringToDoubleKind>;
TYPED_TEST_SUITE(ChainedMapModelTest, Kinds);

TYPED_TEST(ChainedMapModelTest, AgreesWithAModelOverRandomOperations) {
  using Kind = TypeParam;
  std::mt19937 rng(20240611);
  auto map = Kind::Make();
  EntryModel model;
  // An enumerator taken earlier must fail exactly when the map has changed since.
  auto stale = map.Values().GetEnumerator();
  bool changed = false;

  for (int step = 0; step < 6000; ++step) {
    const int id = static_cast<int>(rng() % Kind::kKeyIds);
    const int value = static_cast<int>(rng() % 200);
    const unsigned op = rng() % 100;
    const std::int32_t versionBefore = map.Version();
    if (op < 50) {
      map.Insert(Kind::Key(id, rng), Kind::Value(value), false);
      model.Put(id, value);
    } else if (op < 60) {
      const bool present = model.slotOfKey.count(id) != 0;
      if (present) {
        EXPECT_THROW(map.Insert(Kind::Key(id, rng), Kind::Value(value), true), InvalidOperationException);
      } else {
        map.Insert(Kind::Key(id, rng), Kind::Value(value), true);
        model.Put(id, value);
      }
    } else if (op < 99) {
      EXPECT_EQ(map.Remove(Kind::Key(id, rng)), model.Remove(id));
    } else {
      map.Clear();
      model.Clear();
    }
    changed = changed || map.Version() != versionBefore;
    if (changed) {
      ASSERT_THROW(stale.MoveNext(), InvalidOperationException) << "step " << step;
      stale = map.Values().GetEnumerator();
      changed = false;
    } else {
      ASSERT_NO_THROW(stale.Reset()) << "step " << step;  // Reset checks the version without moving
    }

    // The probed key agrees with the model.
    const std::int32_t entry = map.Find(Kind::Key(id, rng));
    const auto expected = model.slotOfKey.find(id);
    ASSERT_EQ(entry >= 0, expected != model.slotOfKey.end()) << "step " << step;
    if (entry >= 0) {
      EXPECT_EQ(entry, expected->second);
      EXPECT_EQ(Kind::Int(map.ValueAt(entry)),
                Kind::Int(Kind::Value(model.slots[static_cast<std::size_t>(entry)]->second)));
    }
    ASSERT_EQ(map.LiveCount(), static_cast<std::int32_t>(model.slotOfKey.size()));

    if (step % 97 == 0) {
      // Whole walk: entry order, freed slots skipped.
      std::vector<int> walked, expectedOrder;
      auto values = map.Values().GetEnumerator();
      while (values.MoveNext()) walked.push_back(Kind::Int(values.Current()));
      for (const auto& slot : model.slots) {
        if (slot) expectedOrder.push_back(Kind::Int(Kind::Value(slot->second)));
      }
      ASSERT_EQ(walked, expectedOrder) << "step " << step;
      EXPECT_EQ(map.KeysToArray().size(), model.slotOfKey.size());
    }
  }
}

TEST(ChainedMapTest, TableSizesFollowThePrimeSequence) {
  IntToIntMap map;
  EXPECT_EQ(map.TableSize(), 0);
  EXPECT_EQ(map.Find(1), -1);  // no arrays yet
  const std::vector<std::int32_t> expected = {3, 3, 3, 7, 7, 7, 7, 17};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(expected.size()); ++i) {
    map.Insert(i, i, true);
    EXPECT_EQ(map.TableSize(), expected[static_cast<std::size_t>(i)]) << "after entry " << i + 1;
  }
  EXPECT_EQ(IntToIntMap(100).TableSize(), 107);
  EXPECT_THROW(IntToIntMap(-1), ArgumentOutOfRangeException);
}

TEST(ChainedMapTest, RemoveThenKeysToArrayAndFreedSlotReuse) {
  IntKeyMap<> map;
  for (std::int32_t key : {10, 20, 30, 40}) map.Insert(key, Boxed(key), true);
  EXPECT_TRUE(map.Remove(20));
  EXPECT_TRUE(map.Remove(40));
  EXPECT_FALSE(map.Remove(20));
  EXPECT_EQ(map.KeysToArray(), (std::vector<std::int32_t>{10, 30}));
  map.Insert(50, Boxed(50), true);  // takes the slot freed last (40's)
  map.Insert(60, Boxed(60), true);  // then 20's
  EXPECT_EQ(map.KeysToArray(), (std::vector<std::int32_t>{10, 60, 30, 50}));
  EXPECT_EQ(map.Count(), 4);
  // Overwriting keeps the position.
  map.Insert(10, Boxed(11), false);
  EXPECT_EQ(map.KeysToArray().front(), 10);
  EXPECT_EQ(Unboxed(map.GetValueOrDefault(10)), 11);
  // A failed add keeps the old value.
  EXPECT_THROW(map.Insert(10, Boxed(12), true), InvalidOperationException);
  EXPECT_EQ(Unboxed(map.GetValueOrDefault(10)), 11);
}

TEST(ChainedMapTest, EnumeratorRules) {
  StringKeyMap2 map;
  map.Insert(u"a", 1, true);
  map.Insert(u"b", 2, true);
  auto keys = map.Keys().GetEnumerator();
  EXPECT_THROW(keys.Current(), InvalidOperationException);  // not started
  ASSERT_TRUE(keys.MoveNext());
  EXPECT_EQ(keys.Current(), u"a");
  ASSERT_TRUE(keys.MoveNext());
  EXPECT_FALSE(keys.MoveNext());
  EXPECT_THROW(keys.Current(), InvalidOperationException);  // finished
  ASSERT_TRUE(keys.MoveNext());                             // starts again
  EXPECT_EQ(keys.Current(), u"a");
  map.Insert(u"a", 5, false);  // an overwrite is a change too
  EXPECT_THROW(keys.MoveNext(), InvalidOperationException);
  EXPECT_THROW(keys.Reset(), InvalidOperationException);
  // A clear of an empty map changes nothing.
  StringKeyMap2 empty;
  auto walk = empty.Keys().GetEnumerator();
  empty.Clear();
  EXPECT_FALSE(walk.MoveNext());
}

TEST(ChainedMapTest, KeyEqualityByKind) {
  StringKeyMap<> exact;
  StringKeyMap<> folded(0, true);
  exact.Insert(u"abc", Boxed(1), true);
  folded.Insert(u"abc", Boxed(1), true);
  EXPECT_LT(exact.Find(u"ABC"), 0);
  EXPECT_GE(folded.Find(u"ABC"), 0);
  // Non-ASCII letters fold too; a sharp s never equals a double S (lengths differ).
  folded.Insert(u"stra\u00dfe", Boxed(2), true);
  EXPECT_GE(folded.Find(u"STRA\u00dfE"), 0);
  EXPECT_LT(folded.Find(u"STRASSE"), 0);

  // Byte arrays are objects of identity: an equal copy is another key.
  ObjectKeyMap<const std::vector<std::uint8_t>> arrays;
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
  arrays.Insert(bytes, 7, true);
  EXPECT_GE(arrays.Find(bytes), 0);
  EXPECT_LT(arrays.Find(std::make_shared<const std::vector<std::uint8_t>>(*bytes)), 0);
  EXPECT_THROW(arrays.Find(nullptr), ArgumentNullException);
  EXPECT_THROW(arrays.Insert(nullptr, 1, false), ArgumentNullException);
}

TEST(ObjectSetTest, KeepsItemsUniqueByTheirOwnEquality) {
  ObjectSet set;
  EXPECT_TRUE(set.Add(std::make_shared<Token>(1)));
  EXPECT_FALSE(set.Add(std::make_shared<Token>(1)));
  EXPECT_TRUE(set.Add(std::make_shared<Token>(8)));  // same hash, other item
  EXPECT_TRUE(set.Add(nullptr));
  EXPECT_FALSE(set.Add(nullptr));
  EXPECT_EQ(set.Count(), 3);
  std::vector<int> ids;
  auto items = set.GetEnumerator();
  while (items.MoveNext()) ids.push_back(items.Current() ? static_cast<const Token&>(*items.Current()).id : 0);
  EXPECT_EQ(ids, (std::vector<int>{1, 8, 0}));
}

}  // namespace
}  // namespace torvi
