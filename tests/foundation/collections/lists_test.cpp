/*
 * Checks the growable lists and the slice window laid over one of them: how capacity grows and
 * shrinks, which arguments throw, and how inserts, removals, text forms and equality behave. Most
 * tests build a small list, act on it and compare its joined text, or its points read through
 * Items() as float pairs. Tables of rows drive the growth, range and insertion cases. A slice
 * holds a pointer to its source, so the source must outlive it and later changes to the source
 * show through.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/collections/list_slice.h"
#include "foundation/collections/lists.h"

namespace torvi {
namespace {

using XY = std::pair<float, float>;
// Float pairs compare with == and are printed member by member when an expectation fails.
std::vector<XY> Pairs(const std::vector<PointF>& points) {
  std::vector<XY> out;
  for (PointF p : points) out.emplace_back(p.x, p.y);
  return out;
}
// The braces build a temporary vector from the iterator pair. Items() spans the live elements and
// not the spare capacity, so unused slots never enter a comparison.
std::vector<XY> PointsOf(const PointList& list) { return Pairs({list.Items().begin(), list.Items().end()}); }

TEST(GrowableListTest, GrowthRule) {
  struct Row {
    std::int32_t start;
    std::int32_t min;
    std::int32_t expected;
  };
  // Growth from nothing starts at 4, otherwise the capacity doubles, so 3 becomes 6 and is not
  // rounded to a power of two. A request beyond the doubled size wins: 4 asked for 100 gives 100,
  // not 8. A request already met changes nothing.
  for (Row row : {Row{0, 1, 4}, Row{4, 5, 8}, Row{4, 100, 100}, Row{8, 8, 8}, Row{0, 0, 0}, Row{3, 4, 6}}) {
    IntList list(row.start);
    list.EnsureCapacity(row.min);
    EXPECT_EQ(list.Capacity(), row.expected) << row.start << " -> " << row.min;
  }
  IntList appended;
  for (int i = 0; i < 5; ++i) appended.Add(i);
  EXPECT_EQ(appended.Capacity(), 8);  // full at 4, the fifth doubles
}

TEST(GrowableListTest, FailedChecksLeaveTheListUnchanged) {
  IntList list;
  for (int i = 0; i < 3; ++i) list.Add(i * 10);
  // Capacity 2 would cut off the third element, so it is refused; the count and text checked below
  // show that nothing was lost.
  EXPECT_THROW(list.SetCapacity(list.Count() - 1), ArgumentOutOfRangeException);
  EXPECT_THROW(list.SetCapacity(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(IntList(-1), ArgumentOutOfRangeException);
  // The sum is compared in 64 bits, so asking for one element past the limit cannot overflow the
  // 32-bit argument.
  EXPECT_THROW(IntList(kMaxArrayLength + 1LL > INT32_MAX ? INT32_MAX : kMaxArrayLength + 1),
               ArgumentOutOfRangeException);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.ToString(), u"0 10 20");

  // Index 3 equals the count, the first position past the end.
  for (std::int32_t bad : {-1, 3, INT32_MIN}) EXPECT_THROW(list.Get(bad), ArgumentOutOfRangeException) << bad;
  struct Range {
    std::int32_t start, length;
    bool ok;
  };
  // An empty range starting right at the end is valid, while start 2 with length 2 would end at 4
  // in a list of three. In the last row a 32-bit sum of start and length would wrap to -2 and look
  // small enough.
  for (Range r : {Range{0, 3, true}, Range{3, 0, true}, Range{-1, 1, false}, Range{0, -1, false}, Range{2, 2, false},
                  Range{INT32_MAX, INT32_MAX, false}}) {
    if (r.ok) {
      EXPECT_NO_THROW(list.CheckRange(r.start, r.length));
    } else {
      // The table leaves the exception type open; the type for a range that runs past the end is
      // pinned after the loop.
      EXPECT_ANY_THROW(list.CheckRange(r.start, r.length)) << r.start << "," << r.length;
    }
  }
  EXPECT_THROW(list.CheckRange(2, 2), ArgumentException);
}

TEST(GrowableListTest, ShrinkingToZeroAndClearResetSlots) {
  IntList list;
  list.Add(7);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Capacity 0 is accepted only because Clear brought the count to 0 first. The list must then be
  // able to take storage again from nothing.
  list.SetCapacity(0);
  EXPECT_EQ(list.Capacity(), 0);
  list.SetCapacity(2);
  list.Add(5);
  EXPECT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list[0], 5);
}

TEST(PointListTest, InsertRangeCases) {
  const PointF a{1, 1}, b{2, 2}, c{3, 3}, x{9, 9};
  struct Row {
    const char* name;
    std::int32_t index;
    std::vector<PointF> source;
    std::vector<PointF> expected;
  };
  const std::vector<Row> rows = {
      {"at start", 0, {x}, {x, a, b, c}},
      {"in middle", 1, {x, x}, {a, x, x, b, c}},
      {"at end", 3, {x}, {a, b, c, x}},
      {"nothing", 2, {}, {a, b, c}},
  };
  for (const Row& row : rows) {
    // Each row gets a fresh list, so one insertion cannot shift the positions of the next.
    PointList list(std::vector<PointF>{a, b, c});
    list.InsertRange(row.index, row.source, static_cast<std::int32_t>(row.source.size()));
    EXPECT_EQ(PointsOf(list), Pairs(row.expected)) << row.name;
  }
  PointList list(std::vector<PointF>{a, b, c});
  // Index 3, the count, is a valid place to append, as the "at end" row shows; 4 would leave a
  // gap.
  EXPECT_THROW(list.InsertRange(4, std::vector<PointF>{x}, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(list.InsertRange(0, std::vector<PointF>{x}, 2), ArgumentException);  // count beyond source
  EXPECT_THROW(list.InsertRangeFrom(0, nullptr), ArgumentNullException);
  EXPECT_EQ(PointsOf(list), Pairs({a, b, c}));
}

TEST(PointListTest, InsertingAListIntoItselfInsertsItsOldPointsOnce) {
  const PointF a{1, 1}, b{2, 2}, c{3, 3};
  // Inserting at 1 moves b and c to slots 4 and 5. A plain forward copy from the list's own
  // storage would then read slots it had just written and give a, a, a, a, b, c.
  const std::vector<PointF> expected = {a, a, b, c, b, c};
  // Once with room to spare (no reallocation), once where the storage moves.
  for (std::int32_t capacity : {16, 3}) {
    PointList list(capacity);
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.InsertRangeFrom(1, &list);
    EXPECT_EQ(PointsOf(list), Pairs(expected)) << capacity;
  }
}

TEST(PointListTest, RemoveAtResetsTheFreedSlot) {
  PointList list;
  list.Add(1, 2);
  list.Add(3, 4);
  list.RemoveAt(list.Count() - 1);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.ToString(), u"{X=1, Y=2}");
  // Index 1 held a point before the removal but now equals the count, so it is refused.
  EXPECT_THROW(list.RemoveAt(1), ArgumentOutOfRangeException);
  // Growing the count over the freed slot shows what it holds: the default point.
  list.InsertRange(0, std::vector<PointF>{{5, 5}}, 1);
  EXPECT_EQ(PointsOf(list), Pairs({{5, 5}, {1, 2}}));
  PointList wrapped(std::vector<PointF>{{1, 1}, {2, 2}});
  wrapped.RemoveAt(0);
  wrapped.SetCapacity(2);
  EXPECT_EQ(wrapped.ToString(), u"{X=2, Y=2}");
}

TEST(ListTextTest, TextForms) {
  PointList points;
  points.Add(1.5f, -2);
  points.Add(0.1f, 1e20f);
  // Floats print in their shortest form, so 0.1f gives 0.1 and not its longer exact value. Points
  // are joined by a comma and a space, rectangles below by a semicolon and a space.
  EXPECT_EQ(points.ToString(), u"{X=1.5, Y=-2}, {X=0.1, Y=1E+20}");
  RectList rects;
  rects.Add(RectangleF{1, 2, 3, 4.25f});
  rects.Add(RectangleF{});
  EXPECT_EQ(rects.ToString(), u"{X=1,Y=2,Width=3,Height=4.25}; {X=0,Y=0,Width=0,Height=0}");
  StringList strings;
  strings.Add(u"a");
  strings.Add(std::nullopt);
  strings.Add(u"b");
  // The missing string adds no text but keeps its separator, hence two bars in a row.
  EXPECT_EQ(strings.ToString(), u"a||b");
  EXPECT_EQ(IntList().ToString(), u"");
}

TEST(StringListTest, RemoveTakesTheFirstOccurrenceOnly) {
  StringList list;
  for (const char16_t* s : {u"x", u"y", u"x"}) list.Add(std::u16string(s));
  list.Add(std::nullopt);
  EXPECT_TRUE(list.Remove(u"x"));
  // The second x stays, and the bar at the end belongs to the missing string in the last slot.
  EXPECT_EQ(list.ToString(), u"y|x|");
  EXPECT_FALSE(list.Remove(u"X"));  // ordinal, case-sensitive
  EXPECT_TRUE(list.Remove(std::nullopt));
  EXPECT_EQ(list.Count(), 2);
  // Four adds filled the first allocation of 4, and removing two elements does not give storage
  // back.
  EXPECT_EQ(list.Capacity(), 4);
}

TEST(IntListTest, EqualsComparesElementsOfIntListsOnly) {
  IntList a(std::vector<std::int32_t>{1, 2, 3});
  IntList b(8);
  for (int v : {1, 2, 3}) b.Add(v);
  IntList c(std::vector<std::int32_t>{1, 2});
  EXPECT_TRUE(a.Equals(&a));
  EXPECT_TRUE(a.Equals(&b));  // capacity does not matter
  EXPECT_FALSE(a.Equals(&c));
  EXPECT_FALSE(a.Equals(nullptr));
  // Shares only the base class with IntList, so equality has to reject it by type before looking
  // at elements.
  struct OtherList final : Object {};
  OtherList other;
  EXPECT_FALSE(a.Equals(&other));
}

TEST(ListSliceTest, WindowRules) {
  IntList source(std::vector<std::int32_t>{10, 11, 12, 13, 14});
  ListSlice<IntList> slice(&source);
  EXPECT_EQ(slice.Count(), 5);
  slice.SetOffset(2);
  EXPECT_EQ(slice.Offset(), 2);
  EXPECT_EQ(slice.Count(), 3);
  // Indexes count from the offset, so slice[0] reads source element 2.
  EXPECT_EQ(slice[0], 12);
  EXPECT_THROW(slice.Get(3), ArgumentOutOfRangeException);
  EXPECT_THROW(slice.Get(-1), ArgumentOutOfRangeException);
  slice.SetCount(100);
  // A count larger than what remains is capped: 5 elements minus offset 2 leaves 3.
  EXPECT_EQ(slice.Count(), 3);
  slice.SetOffset(99);  // clamped to the end
  EXPECT_EQ(slice.Offset(), 5);
  EXPECT_EQ(slice.Count(), 0);

  // The source shrank under the window: the count follows what is left after the offset.
  IntList smaller(std::vector<std::int32_t>{1, 2});
  ListSlice<IntList> over(&smaller);
  over.SetOffset(1);
  over.SetCount(5);
  EXPECT_EQ(over.Count(), 1);
  smaller.Clear();
  over.SetOffset(5);
  // The offset is clamped to 2 here although the source now holds no elements, which is why the
  // count below goes negative.
  EXPECT_EQ(over.Offset(), 2);
  EXPECT_EQ(over.Count(), -2);  // source count - offset
  // With a negative count no index is valid, not even 0.
  EXPECT_THROW(over.Get(0), ArgumentOutOfRangeException);
  EXPECT_THROW(ListSlice<IntList>(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace torvi
