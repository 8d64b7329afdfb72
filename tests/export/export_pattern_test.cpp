// The export pattern exercised through small exports defined here, shaped like the
// library's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_call.h"
#include "torvi/core.h"

namespace torvi::exports {
namespace {

// Slots are not 8-byte aligned, so they are read by value, never bound to a reference.
std::uintptr_t SlotOf(const TorviIntPtrArray& list, int k) { return list.slots[k]; }

// Deriving from Object makes this travel as a shared object: a handle refers to the same Counter
// on each call, so Add and SetLabel through one handle are seen by later calls.
struct Counter : Object {
  int count = 0;
  std::u16string label = u"start";

  int Add(int by) { return count += by; }
  std::u16string Label() const { return label; }
  void SetLabel(std::u16string text) { label = std::move(text); }
  bool IsPositive() const { return count > 0; }
  std::vector<std::shared_ptr<Counter>> Split(int parts) const {
    std::vector<std::shared_ptr<Counter>> out;
    for (int i = 0; i < parts; ++i) out.push_back(std::make_shared<Counter>());
    return out;
  }
  // Fail throws the library's own exception type and FailStd a standard one, so the tests can show
  // that both end up as text in the error slot.
  int Fail() const { throw InvalidOperationException("x"); }
  int FailStd() const { throw std::runtime_error("plain"); }
};

// Has no Object base, so it stands for plain values. Offset returns a new point and leaves this
// one as it is, which the test on values relies on.
struct PointValue {
  int x = 0, y = 0;
  PointValue Offset(int dx, int dy) const { return {x + dx, y + dy}; }
  int X() const { return x; }
};

PointValue MakePoint(int x, int y) { return {x, y}; }
// Takes shared pointers, so handle 0 can arrive as a null pointer and be compared. BothCounts
// below takes references and therefore needs a real object for each argument.
bool SameCounter(std::shared_ptr<Counter> a, std::shared_ptr<Counter> b) { return a == b; }
Boxed<bool> BoxBool(bool v) { return {v}; }
int BothCounts(const Counter& a, const Counter& b) { return a.count + b.count; }
// Fails on demand: a negative argument throws, any other comes back unchanged, so one function
// serves both the success and the failure case of the exports without a slot.
int Fallible(int v) {
  if (v < 0) throw ArgumentException("negative");
  return v;
}
int Seven() { return 7; }

extern "C" {
// Each export only names the target function and passes its arguments on. Raw handles are wrapped
// in H so that Invoke can tell them from plain numbers and turn them into the object the target's
// parameter asks for.
TorviHandle Test_Counter_Create(TorviErrorSlot e) { return Invoke<&New<Counter>>(e); }
int32_t Test_Counter_Add(TorviHandle self, int32_t by, TorviErrorSlot e) {
  return Invoke<&Counter::Add>(e, H{self}, by);
}
char* Test_Counter_get_Label(TorviHandle self, TorviErrorSlot e) { return Invoke<&Counter::Label>(e, H{self}); }
void Test_Counter_set_Label(TorviHandle self, const wchar_t* v, TorviErrorSlot e) {
  Invoke<&Counter::SetLabel>(e, H{self}, v);
}
TorviBool Test_Counter_get_IsPositive(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&Counter::IsPositive>(e, H{self});
}
TorviIntPtrArray Test_Counter_Split(TorviHandle self, int32_t n, TorviErrorSlot e) {
  return Invoke<&Counter::Split>(e, H{self}, n);
}
int32_t Test_Counter_Fail(TorviHandle self, TorviErrorSlot e) { return Invoke<&Counter::Fail>(e, H{self}); }
// The same throwing method as above with ErrorText::Full, which puts the exception's type name
// before the message.
int32_t Test_Counter_FailFull(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&Counter::Fail, ErrorText::Full>(e, H{self});
}
int32_t Test_Counter_FailStd(TorviHandle self, TorviErrorSlot e) { return Invoke<&Counter::FailStd>(e, H{self}); }
TorviHandle Test_Point_Create(int32_t x, int32_t y, TorviErrorSlot e) { return Invoke<&MakePoint>(e, x, y); }
TorviHandle Test_Point_Offset(TorviHandle self, int32_t dx, int32_t dy, TorviErrorSlot e) {
  return Invoke<&PointValue::Offset>(e, H{self}, dx, dy);
}
int32_t Test_Point_get_X(TorviHandle self, TorviErrorSlot e) { return Invoke<&PointValue::X>(e, H{self}); }
TorviBool Test_Same(TorviHandle a, TorviHandle b, TorviErrorSlot e) { return Invoke<&SameCounter>(e, H{a}, H{b}); }
TorviHandle Test_BoxBool(TorviBool v, TorviErrorSlot e) { return Invoke<&BoxBool>(e, v); }
int32_t Test_BothCounts(TorviHandle a, TorviHandle b, TorviErrorSlot e) { return Invoke<&BothCounts>(e, H{a}, H{b}); }
int32_t Test_Quiet(int32_t v) { return Invoke<&Fallible>(kNoErrorSlot, v); }
// Seven supplies the result when Fallible throws: -1 gives 7, while 3 succeeds and stays 3.
int32_t Test_QuietOrSeven(int32_t v) { return InvokeOr<&Fallible, &Seven>(kNoErrorSlot, v); }
}

// Frees all handles and buffers after each test, error texts included. That is why a test may set
// slot back to null without freeing the text it pointed to.
class ExportPatternTest : public ::testing::Test {
 protected:
  void TearDown() override { Torvi_FreeAllAllocated(); }
  char* slot = nullptr;
};

// The slot starts at a local array and its address is compared at the end, so even a call that
// wrote null on success would be noticed.
TEST_F(ExportPatternTest, SuccessLeavesTheSlotAsItWas) {
  char sentinel[] = "earlier";
  slot = sentinel;
  TorviHandle c = Test_Counter_Create(&slot);
  EXPECT_EQ(Test_Counter_Add(c, 5, &slot), 5);
  EXPECT_EQ(Test_Counter_get_IsPositive(c, &slot), 1);
  Test_Counter_set_Label(c, L"caf\u00e9", &slot);
  EXPECT_STREQ(Test_Counter_get_Label(c, &slot), "caf\xc3\xa9");
  Test_Counter_set_Label(c, nullptr, &slot);  // a null string reads as ""
  EXPECT_STREQ(Test_Counter_get_Label(c, &slot), "");
  EXPECT_EQ(slot, sentinel);
}

TEST_F(ExportPatternTest, FailureWritesMessageColonStackAndReturnsZero) {
  TorviHandle c = Test_Counter_Create(&slot);
  EXPECT_EQ(Test_Counter_Fail(c, &slot), 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot, "x:");
  // The text is one of the library's tracked buffers, so a caller can release it with
  // Torvi_FreeHGlobal.
  EXPECT_TRUE(AllocatedBuffers::Instance().Contains(slot));

  // Cleared before each further call, so that the text checked next can't be the one left by the
  // call before.
  slot = nullptr;
  Test_Counter_FailFull(c, &slot);
  EXPECT_STREQ(slot, "torvi.InvalidOperationException: x:");

  slot = nullptr;
  Test_Counter_FailStd(c, &slot);
  EXPECT_STREQ(slot, "plain:");
}

TEST_F(ExportPatternTest, NullSlotIsNeverWritten) {
  TorviHandle c = Test_Counter_Create(nullptr);
  EXPECT_EQ(Test_Counter_Fail(c, nullptr), 0);
}

// Covers three ways to have no usable Counter: handle 0, a value that was not handed out, and a
// live handle of another type. Numbers come back as 0 and strings as null.
TEST_F(ExportPatternTest, MissingOrWrongObjectsFailInTheSlot) {
  EXPECT_EQ(Test_Counter_Add(0, 1, &slot), 0);
  ASSERT_NE(slot, nullptr);
  slot = nullptr;
  EXPECT_EQ(Test_Counter_get_Label(0xfeedface, &slot), nullptr);
  ASSERT_NE(slot, nullptr);
  slot = nullptr;
  TorviHandle p = Test_Point_Create(1, 2, &slot);
  EXPECT_EQ(Test_Counter_Add(p, 1, &slot), 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot, "Arg_InvalidCastException:");
}

// Two bad arguments: the first one's error is the one reported, whatever order the
// compiler evaluates call arguments in.
TEST_F(ExportPatternTest, ArgumentsConvertLeftToRight) {
  const TorviHandle point = Test_Point_Create(1, 2, &slot);
  const TorviHandle counter = Test_Counter_Create(&slot);
  // Handle 0 and a point are both wrong for a Counter but give different messages, so the text
  // tells which argument was converted first. Swapping them below must swap the message.
  EXPECT_EQ(Test_BothCounts(0, point, &slot), 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot, "The handle names no object.:");
  slot = nullptr;
  EXPECT_EQ(Test_BothCounts(point, 0, &slot), 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot, "Arg_InvalidCastException:");
  slot = nullptr;
  EXPECT_EQ(Test_BothCounts(counter, counter, &slot), 0);
  EXPECT_EQ(slot, nullptr);
}

// Exports without a slot: a failure is the zero result, or the fallback's, and writes
// no buffer.
TEST_F(ExportPatternTest, ExportsWithoutASlotFailQuietly) {
  // Compared as a difference, so the check does not depend on which buffers already exist.
  const auto before = AllocatedBuffers::Instance().Count();
  EXPECT_EQ(Test_Quiet(5), 5);
  EXPECT_EQ(Test_Quiet(-1), 0);
  EXPECT_EQ(Test_QuietOrSeven(-1), 7);
  EXPECT_EQ(Test_QuietOrSeven(3), 3);
  EXPECT_EQ(AllocatedBuffers::Instance().Count(), before);
}

TEST_F(ExportPatternTest, FailedListResultIsAllZero) {
  TorviIntPtrArray list = Test_Counter_Split(0, 3, &slot);
  ASSERT_NE(slot, nullptr);
  // Looks at the raw bytes, so the count, the slots and the reserved tail must all be zero.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&list);
  for (std::size_t i = 0; i < sizeof list; ++i) EXPECT_EQ(bytes[i], 0);
}

TEST_F(ExportPatternTest, ValuesTravelAsHandlesAndAreNeverChangedInPlace) {
  TorviHandle p = Test_Point_Create(1, 2, &slot);
  TorviHandle moved = Test_Point_Offset(p, 10, 20, &slot);
  EXPECT_NE(moved, p);
  EXPECT_EQ(Test_Point_get_X(p, &slot), 1);
  EXPECT_EQ(Test_Point_get_X(moved, &slot), 11);
  // Unlike a missing Counter, a missing value is no error: x comes from a default PointValue and
  // the slot stays null.
  EXPECT_EQ(Test_Point_get_X(0, &slot), 0);  // no object: the default value
  EXPECT_EQ(slot, nullptr);
  TorviHandle boxed = Test_BoxBool(2, &slot);  // any non-zero byte is true
  EXPECT_TRUE(Helper<bool>::PtrToObject(boxed));
}

TEST_F(ExportPatternTest, ObjectParametersAcceptNoObject) {
  TorviHandle c = Test_Counter_Create(&slot);
  EXPECT_EQ(Test_Same(c, c, &slot), 1);
  EXPECT_EQ(Test_Same(c, 0, &slot), 0);
  EXPECT_EQ(slot, nullptr);
}

TEST_F(ExportPatternTest, ListResultsGiveNewHandles) {
  TorviHandle c = Test_Counter_Create(&slot);
  TorviIntPtrArray list = Test_Counter_Split(c, 2, &slot);
  EXPECT_EQ(list.count, 2);
  // Split makes a separate Counter per part, so each slot must hold its own handle, and each must
  // lead back to a live object.
  EXPECT_NE(SlotOf(list, 0), SlotOf(list, 1));
  EXPECT_NE(Helper<Counter>::PtrToObject(SlotOf(list, 1)), nullptr);
}

}  // namespace
}  // namespace torvi::exports
