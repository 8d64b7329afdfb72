/*
 * Checks how strings, byte arrays and object lists turn into the raw pointers, handles and
 * ten-slot structures that callers receive, and back again. Buffers handed out are recorded in a
 * shared AllocatedBuffers list and objects are reached through a HandleTable, so the tests ask
 * Contains about an address or compare counts before and after a call. Torvi_FreeHGlobal releases
 * one buffer, and the fixture's TearDown calls Torvi_FreeAllAllocated for whatever a test leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/export_call.h"
#include "export/helper.h"
#include "export/intptr_array.h"
#include "torvi/core.h"

namespace torvi::exports {
namespace {

// Slots are not 8-byte aligned, so they are read by value, never bound to a reference.
std::uintptr_t SlotOf(const TorviIntPtrArray& list, int k) { return list.slots[k]; }

class MarshalTest : public ::testing::Test {
 protected:
  // The exact count of eleven handles expected further down depends on this: handles surviving
  // from an earlier test in the same process would be counted too.
  void TearDown() override { Torvi_FreeAllAllocated(); }
};

struct Item : Object {};

TEST_F(MarshalTest, WideStringsInValidateUtf32) {
  EXPECT_EQ(PtrToString(nullptr), u"");
  // wchar_t holds a UTF-32 unit here, so 0x1F600 is one element that becomes a surrogate pair in
  // the result. 0xD800 is a lone surrogate and 0x110000 lies one past the last code point, so each
  // becomes U+FFFD.
  const wchar_t text[] = {L'a', 0x1F600, 0xD800, 0x110000, L'z', 0, L'q', 0};
  EXPECT_EQ(PtrToString(text), std::u16string(u"a\U0001F600\uFFFD\uFFFDz"));  // stops at the first zero unit
}

TEST_F(MarshalTest, StringsOutAreRecordedUtf8WithLoneSurrogatesReplaced) {
  struct Row {
    std::u16string in;
    std::string out;
  };
  // U+1F600 arrives as two UTF-16 units and leaves as one four-byte sequence. A lone high or low
  // surrogate becomes EF BF BD, the UTF-8 form of U+FFFD, and the x after it is kept, so only the
  // bad unit is replaced.
  const std::vector<Row> rows = {
      {u"", ""},
      {u"abc", "abc"},
      {u"\u00e9\u4e2d", "\xc3\xa9\xe4\xb8\xad"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
      {std::u16string(1, char16_t(0xD800)) + u"x", "\xef\xbf\xbdx"},
      {std::u16string(1, char16_t(0xDC00)), "\xef\xbf\xbd"},
  };
  for (const auto& row : rows) {
    char* buffer = StringToPtr(row.in);
    EXPECT_TRUE(AllocatedBuffers::Instance().Contains(buffer));
    EXPECT_EQ(std::string(buffer), row.out);
  }
}

TEST_F(MarshalTest, EmptyStringIsAFreeableOneByteBuffer) {
  const auto before = AllocatedBuffers::Instance().Count();
  char* empty = StringToPtr(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\0');
  EXPECT_EQ(AllocatedBuffers::Instance().Count(), before + 1);
  Torvi_FreeHGlobal(empty);
  EXPECT_EQ(AllocatedBuffers::Instance().Count(), before);
}

// Torvi_FreeHGlobal releases only what the library handed out: a foreign address, an
// address inside a buffer and one already released leave every other buffer alone.
TEST_F(MarshalTest, ForeignAddressesLeaveTheBufferListUnchanged) {
  char* kept = StringToPtr(u"kept");
  char* released = StringToPtr(u"gone");
  Torvi_FreeHGlobal(released);
  const auto before = AllocatedBuffers::Instance().Count();
  char foreign[16] = {};
  // No string is converted between the release and this loop, so the stale address cannot have
  // been handed out again as a new recorded buffer.
  for (void* address : {static_cast<void*>(foreign), static_cast<void*>(kept + 1), static_cast<void*>(released),
                        static_cast<void*>(nullptr)}) {
    Torvi_FreeHGlobal(address);
    EXPECT_EQ(AllocatedBuffers::Instance().Count(), before);
  }
  EXPECT_TRUE(AllocatedBuffers::Instance().Contains(kept));
  EXPECT_STREQ(kept, "kept");
}

// The debug flag is process-wide: any non-zero byte turns it on, 0 turns it off.
TEST_F(MarshalTest, DebugFlagFollowsTorviLogDebug) {
  // The flag outlives the test, so the earlier value is kept here and put back at the end.
  const std::uint8_t was = DebugFlag();
  // 0x80 has its lowest bit clear, so a check of that bit alone would wrongly read it as off.
  for (std::uint8_t flag : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{0x80}, std::uint8_t{0}}) {
    Torvi_LogDebug(flag);
    EXPECT_EQ(DebugFlag() != 0, flag != 0) << int(flag);
  }
  Torvi_LogDebug(was);
}

TEST_F(MarshalTest, MissingStringFails) { EXPECT_THROW(OptionalStringToPtr(std::nullopt), ArgumentNullException); }

TEST_F(MarshalTest, ByteArrayCopies) {
  const auto before = AllocatedBuffers::Instance().Count();
  // An empty array gives null and records nothing, unlike the empty string, which gets a buffer of
  // one byte.
  EXPECT_EQ(ByteArrayToPtr({}), nullptr);
  EXPECT_EQ(AllocatedBuffers::Instance().Count(), before);
  const std::uint8_t bytes[] = {1, 2, 3};
  auto* copy = static_cast<std::uint8_t*>(ByteArrayToPtr(bytes));
  EXPECT_EQ(std::memcmp(copy, bytes, 3), 0);
  EXPECT_EQ(AllocatedBuffers::Instance().Count(), before + 1);
}

TEST_F(MarshalTest, ObjectArraysFromCallers) {
  // A live handle, the zero handle and a number that is no handle. The last two become null
  // elements and do not fail the whole conversion.
  Handle items[] = {Helper<Item>::ObjectToPtr(std::make_shared<Item>()), 0, 0xabcdef};
  auto objects = Helper<Item>::PtrToObjectArray(items, 3);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_NE(objects[0], nullptr);
  EXPECT_EQ(objects[1], nullptr);
  EXPECT_EQ(objects[2], nullptr);
  // A negative count throws even with a valid array. A null array throws only when the count
  // promises elements, so null with 0 is an empty list.
  EXPECT_THROW(Helper<Item>::PtrToObjectArray(items, -1), ArgumentOutOfRangeException);
  EXPECT_THROW(Helper<Item>::PtrToObjectArray(nullptr, 2), ArgumentNullException);
  EXPECT_TRUE(Helper<Item>::PtrToObjectArray(nullptr, 0).empty());
}

std::vector<std::shared_ptr<Item>> Items(int n) {
  std::vector<std::shared_ptr<Item>> items;
  for (int i = 0; i < n; ++i) items.push_back(std::make_shared<Item>());
  return items;
}

TEST_F(MarshalTest, ObjectListsUpToTenStandInTheSlots) {
  // 0, 1 and 10 are the edges of the direct form, where handle k sits in slot k and the slots from
  // n upwards are zero.
  for (int n : {0, 1, 10}) {
    IntPtrArray list = GetIntPtrArray(Items(n));
    EXPECT_EQ(list.count, n);
    std::vector<Handle> seen;
    for (int k = 0; k < 10; ++k) {
      if (k < n) {
        EXPECT_NE(Helper<Item>::PtrToObject(SlotOf(list, k)), nullptr);
        seen.push_back(SlotOf(list, k));
      } else {
        EXPECT_EQ(SlotOf(list, k), 0u);
      }
    }
    EXPECT_EQ(list.reserved, 0);
  }
}

TEST_F(MarshalTest, ObjectListsAboveTenGoThroughARecordedBuffer) {
  // Eleven is the first length that no longer fits the ten slots. Slot 0 then holds the address of
  // a buffer with the eleven handles, so a reader must look at count before taking slot 0 for a
  // handle.
  IntPtrArray list = GetIntPtrArray(Items(11));
  EXPECT_EQ(list.count, 11);
  ASSERT_TRUE(AllocatedBuffers::Instance().Contains(reinterpret_cast<void*>(SlotOf(list, 0))));
  for (int k = 1; k < 10; ++k) EXPECT_EQ(SlotOf(list, k), 0u);
  const auto* handles = reinterpret_cast<const Handle*>(SlotOf(list, 0));
  for (int i = 0; i < 11; ++i) EXPECT_NE(Helper<Item>::PtrToObject(handles[i]), nullptr);
  // Freeing the slot buffer leaves the handles it lists alive.
  Torvi_FreeHGlobal(reinterpret_cast<void*>(SlotOf(list, 0)));
  EXPECT_EQ(HandleTable::Instance().Count(), 11u);
}

TEST_F(MarshalTest, StringListsAlwaysUseTheSlotBuffer) {
  // An empty string list still puts a buffer address in slot 0, where an empty object list leaves
  // zero.
  IntPtrArray empty = GetIntPtrArray(std::vector<std::u16string>{});
  EXPECT_EQ(empty.count, 0);
  EXPECT_TRUE(AllocatedBuffers::Instance().Contains(reinterpret_cast<void*>(SlotOf(empty, 0))));

  IntPtrArray one = GetIntPtrArray(std::vector<std::u16string>{u"h\u00e9"});
  EXPECT_EQ(one.count, 1);
  const auto* texts = reinterpret_cast<const char* const*>(SlotOf(one, 0));
  EXPECT_STREQ(texts[0], "h\xc3\xa9");
  // The text is a recorded buffer of its own, apart from the pointer buffer in slot 0.
  EXPECT_TRUE(AllocatedBuffers::Instance().Contains(texts[0]));
  for (int k = 1; k < 10; ++k) EXPECT_EQ(SlotOf(one, k), 0u);

  // An absent list and an empty one both have count 0; only slot 0 tells them apart, being zero
  // here.
  IntPtrArray none = GetIntPtrArray(std::optional<std::vector<std::u16string>>());
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(SlotOf(none, 0), 0u);
}

TEST_F(MarshalTest, ByteListsCopyAlsoWhenEmpty) {
  IntPtrArray empty = GetIntPtrArray(ByteList{});
  EXPECT_EQ(empty.count, 0);
  EXPECT_TRUE(AllocatedBuffers::Instance().Contains(reinterpret_cast<void*>(SlotOf(empty, 0))));
  IntPtrArray bytes = GetIntPtrArray(ByteList{{9, 8, 7}});
  EXPECT_EQ(bytes.count, 3);
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(SlotOf(bytes, 0))[2], 7);
}

}  // namespace
}  // namespace torvi::exports
