/*
 * Tests how objects, boxed values and text buffers are registered, read back, freed and cleared.
 * Helper turns an object into a handle and back with a type check, while NLInterface reads the
 * object or its run-time type without naming one. Handles and buffers live in process-wide
 * instances, so the fixture empties them after each test, and the checks on absolute counts depend
 * on that. The last tests use the same tables from several threads at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "export/handle_table.h"
#include "export/helper.h"
#include "export/nl_interface.h"
#include "foundation/values/color.h"
#include "torvi/core.h"

namespace torvi::exports {
namespace {

struct Thing : Object {
  explicit Thing(int v) : value(v) {}
  int value;
};
// Shares only the Object base with Thing, so reading a Thing as this type must fail.
struct OtherThing : Object {};

class HandleTableTest : public ::testing::Test {
 protected:
  void TearDown() override { Torvi_FreeAllAllocated(); }
};

// Each registration keeps the object alive on its own: freeing a leaves b readable.
TEST_F(HandleTableTest, SameObjectTwiceGivesTwoIndependentHandles) {
  auto thing = std::make_shared<Thing>(7);
  Handle a = Helper<Thing>::ObjectToPtr(thing);
  Handle b = Helper<Thing>::ObjectToPtr(thing);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  Torvi_FreeHandle(a);
  EXPECT_EQ(Helper<Thing>::PtrToObject(a), nullptr);
  ASSERT_NE(Helper<Thing>::PtrToObject(b), nullptr);
  EXPECT_EQ(Helper<Thing>::PtrToObject(b)->value, 7);
}

// Guards against a stale handle quietly naming a newer object. The thousand new handles stay
// registered during the loop, and the old value must still read as none afterwards.
TEST_F(HandleTableTest, FreedHandleValueIsNeverHandedOutAgain) {
  Handle freed = Helper<Thing>::ObjectToPtr(std::make_shared<Thing>(1));
  Torvi_FreeHandle(freed);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_NE(Helper<Thing>::ObjectToPtr(std::make_shared<Thing>(i)), freed);
  }
  EXPECT_EQ(NLInterface::GetIntPtrObject(freed), nullptr);
}

TEST_F(HandleTableTest, NullObjectRegistersNothing) {
  const auto before = HandleTable::Instance().Count();
  EXPECT_EQ(Helper<Thing>::ObjectToPtr(nullptr), 0u);
  EXPECT_EQ(HandleTable::Instance().Count(), before);
}

TEST_F(HandleTableTest, UnknownHandlesReadAsNone) {
  EXPECT_EQ(Helper<Thing>::PtrToObject(0), nullptr);
  EXPECT_EQ(Helper<Thing>::PtrToObject(0xdeadbeef), nullptr);
  // A value type has no null to return, so an unknown handle reads as its default, here 0.
  EXPECT_EQ(Helper<int>::PtrToObject(0xdeadbeef), 0);
  EXPECT_FALSE(NLInterface::GetIntPtrType(0).has_value());
}

TEST_F(HandleTableTest, WrongTypeIsAnInvalidCast) {
  Handle thing = Helper<Thing>::ObjectToPtr(std::make_shared<Thing>(1));
  EXPECT_THROW(Helper<OtherThing>::PtrToObject(thing), InvalidCastException);
  EXPECT_NE(Helper<Object>::PtrToObject(thing), nullptr);  // any object never fails

  // Boxed values need exactly their own type, also where the layout is the same.
  Handle i32 = Helper<std::int32_t>::ObjectToPtr(5);
  EXPECT_EQ(Helper<std::int32_t>::PtrToObject(i32), 5);
  EXPECT_THROW(Helper<std::uint32_t>::PtrToObject(i32), InvalidCastException);
  EXPECT_THROW(Helper<Thing>::PtrToObject(i32), InvalidCastException);
}

// The handle is made through a pointer to the base, yet the type reported must be Thing, the
// dynamic type of the object.
TEST_F(HandleTableTest, RunTimeTypeIsTheRegisteredObjectsType) {
  std::shared_ptr<Object> asBase = std::make_shared<Thing>(3);
  Handle h = Helper<Object>::ObjectToPtr(asBase);
  ASSERT_TRUE(NLInterface::GetIntPtrType(h).has_value());
  EXPECT_EQ(*NLInterface::GetIntPtrType(h), std::type_index(typeid(Thing)));
}

// Color is registered by value, so changing the copy read from the handle must not reach the
// stored one.
TEST_F(HandleTableTest, ValueHandleHoldsACopy) {
  Handle h = Helper<Color>::ObjectToPtr(Color::FromArgb(0x11223344));
  Color copy = Helper<Color>::PtrToObject(h);
  copy.value = 0;
  EXPECT_EQ(Helper<Color>::PtrToObject(h).ToArgb(), 0x11223344u);
}

TEST_F(HandleTableTest, FreeAllInvalidatesEveryHandleAndBuffer) {
  std::vector<Handle> handles;
  for (int i = 0; i < 20; ++i) handles.push_back(Helper<Thing>::ObjectToPtr(std::make_shared<Thing>(i)));
  char* text = StringToPtr(u"abc");
  ASSERT_TRUE(AllocatedBuffers::Instance().Contains(text));
  Torvi_FreeAllAllocated();
  for (Handle h : handles) EXPECT_EQ(NLInterface::GetIntPtrObject(h), nullptr);
  EXPECT_EQ(AllocatedBuffers::Instance().Count(), 0u);
  // The layer goes on working afterwards.
  EXPECT_NE(Helper<Thing>::ObjectToPtr(std::make_shared<Thing>(1)), 0u);
}

TEST_F(HandleTableTest, CreateColorPacksArgbAndRejectsOutOfRange) {
  Handle h = Torvi_CreateColor(255, 0, 128, 255);
  ASSERT_NE(h, 0u);
  Color c = Helper<Color>::PtrToObject(h);
  // The components pack from alpha down to blue, one byte each: 255, 0, 128, 255 become FF, 00,
  // 80, FF.
  EXPECT_EQ(c.ToArgb(), 0xFF0080FFu);
  EXPECT_EQ(c.state, Color::kStateArgbValueValid);
  EXPECT_EQ(c.knownColor, 0);

  const auto before = HandleTable::Instance().Count();
  struct Row {
    int a, r, g, b;
  };
  // One bad component per row, each in a different position, so a check left out for any of them
  // shows up. The unchanged count below proves that a refused colour registers nothing.
  for (Row row : {Row{256, 0, 0, 0}, Row{0, 256, 0, 0}, Row{0, 0, -1, 0}, Row{0, 0, 0, INT32_MIN}}) {
    EXPECT_EQ(Torvi_CreateColor(row.a, row.r, row.g, row.b), 0u);
  }
  EXPECT_EQ(HandleTable::Instance().Count(), before);
}

TEST_F(HandleTableTest, TwoThreadsRegisterAndFreeConcurrently) {
  // Each thread frees only what it made itself. The handle must read back its own i while the
  // other thread is changing the same tables.
  auto work = [] {
    for (int i = 0; i < 5000; ++i) {
      Handle h = Helper<Thing>::ObjectToPtr(std::make_shared<Thing>(i));
      char* text = StringToPtr(u"x");
      EXPECT_EQ(Helper<Thing>::PtrToObject(h)->value, i);
      Torvi_FreeHandle(h);
      Torvi_FreeHGlobal(text);
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
}

// Handles made on many threads at once are all different, and each reads (and frees)
// the same from any thread; a freed handle reads as none everywhere.
TEST_F(HandleTableTest, HandlesFromManyThreadsAreDistinctAndReadAnywhere) {
  constexpr int kThreads = 8;
  constexpr int kEach = 3000;
  // Sized before the threads start: each thread appends only to its own inner vector, so no lock
  // is needed as long as the outer one doesn't grow.
  std::vector<std::vector<Handle>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made] {
      for (int i = 0; i < kEach; ++i)
        made[t].push_back(Helper<Thing>::ObjectToPtr(std::make_shared<Thing>(t * kEach + i)));
      // Buffers too, freed on the thread that made them.
      for (int i = 0; i < 100; ++i) Torvi_FreeHGlobal(StringToPtr(u"x"));
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<Handle> all;
  for (const auto& handles : made) all.insert(handles.begin(), handles.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_EQ(all.count(0), 0u);

  // Each thread reads and frees the handles another thread made.
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made] {
      // Each thread takes its neighbour's handles, wrapping at the end: thread 7 reads those of
      // thread 0. Each handle thus has exactly one thread freeing it. Item 5 made by thread 2 must
      // hold 2 * 3000 + 5 = 6005.
      const auto& theirs = made[(t + 1) % kThreads];
      const int owner = (t + 1) % kThreads;
      for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(Helper<Thing>::PtrToObject(theirs[i])->value, owner * kEach + i);
        Torvi_FreeHandle(theirs[i]);
        EXPECT_EQ(Helper<Thing>::PtrToObject(theirs[i]), nullptr);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // An absolute zero, which holds only because the fixture empties the tables after each earlier
  // test.
  EXPECT_EQ(HandleTable::Instance().Count(), 0u);
  EXPECT_EQ(AllocatedBuffers::Instance().Count(), 0u);
}

}  // namespace
}  // namespace torvi::exports
