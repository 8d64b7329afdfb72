// Late-bound member access through the twelve exports, on test classes with fields,
// properties, overloads, a base class, an enumeration, an optional value, a static
// property and members that throw.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/helper.h"
#include "export/latebound/registration.h"
#include "foundation/text/utf.h"
#include "foundation/values/date_time.h"
#include "foundation/values/geometry.h"
#include "torvi/latebound.h"

namespace torvi::exports::latebound {
namespace {

// Both numbers differ from 0, the empty result of the int getter, so a real read can't be confused
// with a failed one.
enum class Shade : std::int32_t { Light = 1, Dark = 7 };

// Counts each Shape constructed, Squares included, since their base constructor runs too. The
// fixture makes a Square per test, so tests compare with this variable and not with a fixed
// number.
std::int32_t shapesMade = 0;

// The base class of the tests. Its id, label and area all differ from the empty results 0 and
// null, so reading an inherited member is distinguishable from not finding it.
struct Shape : Object {
  Shape() { ++shapesMade; }
  std::int32_t id = 1;
  std::u16string label = u"base";
  virtual std::u16string Describe() const { return u"shape"; }
  std::int32_t Area() const { return 10; }
};

// Carries one member for each case of the type rule. The tests rely on the starting values: side
// 3, big 5, shade Dark and an empty rank are what a refused setter must leave behind.
struct Square : Shape {
  std::int32_t side = 3;
  std::int64_t big = 5;
  double ratio = 0.5;
  bool visible = true;
  Shade shade = Shade::Dark;
  std::optional<std::int32_t> rank;
  DateTime stamp;
  Rectangle box{1, 2, 3, 4};
  // Declared as the root type, so it can hold any registered object, boxed values included, or
  // none.
  std::shared_ptr<Object> tag;
  const std::int32_t fixed = 8;
  // Setters return nothing to the caller, so this log is how a test learns whether a method ran,
  // which overload it was and how often.
  std::u16string calls;  // which members ran, in order

  std::int32_t Side() const { return side; }
  void SetSide(std::int32_t value) { side = value; }
  std::u16string Describe() const override { return u"square"; }
  // Two overloads with one parameter each, so only the argument's type can decide between them.
  // Each logs its own word and puts it in the result.
  std::u16string Echo(std::int32_t value) {
    calls += u"int;";
    return u"int " + text::Utf8ToUtf16(std::to_string(value));
  }
  std::u16string Echo(const std::u16string& value) {
    calls += u"string;";
    return u"string " + value;
  }
  std::int32_t Sum(std::int32_t a, std::int32_t b) const { return a + b; }
  // One library exception and one standard exception; a late-bound read must turn both into the
  // empty result.
  std::int32_t Fail() const { throw InvalidOperationException("broken"); }
  std::int32_t FailPlain() const { throw std::runtime_error("plain"); }
  // Takes two parameters and changes both side and the log, so a call made with the wrong number
  // of arguments would leave a trace in either.
  void Resize(std::int32_t by, std::int32_t times) {
    side += by * times;
    calls += u"resize;";
  }
  // Logs whether it got an object or none, and copies the id only from an object. Called with none
  // it leaves side alone.
  void Adopt(std::shared_ptr<Shape> other) {
    calls += other ? u"adopt;" : u"adopt none;";
    if (other) side = other->id;
  }
  // Returns -1 for none, to keep a call that ran without an object apart from a call that did not
  // run, which gives 0.
  std::int32_t SideOf(std::shared_ptr<Square> other) const { return other ? other->side : -1; }
  void Touch() { calls += u"touch;"; }
  // A name carried by a method, a property and a field: the method is tried first.
  std::int32_t Mode() const { return 100; }
  std::int32_t modeField = 300;
};

// Runs during static initialisation, which puts the members in the directory before the tests look
// them up. Within one source file such objects are initialised in the order written, so Shape's
// members are registered ahead of Square's.
const Registration<Shape> kShapeMembers([](auto& type) {
  type.Field(u"Id", &Shape::id)
      .Field(u"Label", &Shape::label)
      .Method(u"Describe", &Shape::Describe)
      .Method(u"Area", &Shape::Area)
      .StaticProperty(u"Made", [] { return shapesMade; });
});

// Names Shape as the base, which is how inherited members such as Id and Area are found on a
// Square. Perimeter has no setter and so is read-only, while Locked has one that throws. The casts
// on Echo pick one overload each, since the bare name is ambiguous. Mode is registered as field,
// property and then method, the reverse of the lookup order, so the tests show that the kind
// decides and not the order of registration.
const Registration<Square, Shape> kSquareMembers([](auto& type) {
  type.Property(u"Side", &Square::Side, &Square::SetSide)
      .Property(u"Perimeter", [](const Square& s) { return 4 * s.side; })
      .Property(u"Locked", &Square::Side, [](Square&, std::int32_t) { throw InvalidOperationException("locked"); })
      .Property(
          u"Shade", [](const Square& s) { return s.shade; }, [](Square& s, Shade v) { s.shade = v; })
      .Property(
          u"Rank", [](const Square& s) { return s.rank; }, [](Square& s, std::optional<std::int32_t> v) { s.rank = v; })
      .Field(u"Big", &Square::big)
      .Field(u"Ratio", &Square::ratio)
      .Field(u"Visible", &Square::visible)
      .Field(u"Stamp", &Square::stamp)
      .Field(u"Box", &Square::box)
      .Field(u"Tag", &Square::tag)
      .Field(u"Fixed", &Square::fixed)
      .Method(u"Describe", &Square::Describe)
      .Method(u"Echo", static_cast<std::u16string (Square::*)(std::int32_t)>(&Square::Echo))
      .Method(u"Echo", static_cast<std::u16string (Square::*)(const std::u16string&)>(&Square::Echo))
      .Method(u"Sum", &Square::Sum)
      .Method(u"Fail", &Square::Fail)
      .Method(u"FailPlain", &Square::FailPlain)
      .Method(u"Resize", &Square::Resize)
      .Method(u"Adopt", &Square::Adopt)
      .Method(u"SideOf", &Square::SideOf)
      .Method(u"Touch", &Square::Touch)
      .Field(u"Mode", &Square::modeField)
      .Property(u"Mode", [](const Square&) { return 200; })
      .Method(u"Mode", &Square::Mode)
      .StaticProperty(u"Unit", [] { return std::u16string(u"cm"); });
});

// A wide-string literal for the exports, which take wchar_t text.
struct Wide {
  // Keeps the converted text in the object itself, because the exports take only a bare pointer.
  explicit Wide(std::u16string_view text) : value(text::ToWide(text)) {}
  std::wstring value;
  // The pointer is valid only while this object lives. A temporary written inside a call lasts
  // until the whole call expression ends, so it can be passed directly, but the pointer must not
  // be stored for later.
  operator const wchar_t*() const { return value.c_str(); }
};

// Gives each test a fresh Square and one handle to it. Only that handle is freed at the end, so a
// test that creates others has to free them itself. TypedSetters replaces both members, and
// TearDown then frees the latest handle.
class LateAccess : public ::testing::Test {
 protected:
  void SetUp() override { handle = Helper<Square>::ObjectToPtr(square); }
  void TearDown() override { HandleTable::Instance().Free(handle); }

  std::shared_ptr<Square> square = std::make_shared<Square>();
  Handle handle = 0;
};

// Takes over the buffer an export returned: copies the text, then frees it, so the pointer must
// not be used afterwards. Null becomes nullopt, which keeps a missing string apart from an empty
// one.
std::optional<std::string> TakeString(char* text) {
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  Torvi_FreeHGlobal(text);
  return out;
}

// Reads the date-time and frees its handle in one step, so each handle can be passed here only
// once.
std::int64_t TicksOf(Handle dateHandle) {
  const std::int64_t ticks = Helper<DateTime>::PtrToObject(dateHandle).Ticks();
  HandleTable::Instance().Free(dateHandle);
  return ticks;
}

TEST_F(LateAccess, TypedGettersFollowTheTypeRule) {
  // The optional starts empty and would read as 0, so it gets a value before the table expects 6.
  square->rank = 6;
  struct Row {
    std::u16string name;
    std::u16string parameters;
    std::int32_t expected;
  };
  // A 0 in the expected column is the empty result, used for a missing member, arguments that
  // don't fit, a wrong type and a throwing member alike. In the row with its own separators,
  // int=2;3 splits at the semicolon into a typed 2 and an untyped 3, and Sum gives 5.
  const std::vector<Row> rows = {
      {u"Side", u"", 3},                    // property
      {u"Id", u"", 1},                      // inherited field
      {u"Shade", u"", 7},                   // an enumeration reads as its number
      {u"Rank", u"", 6},                    // the optional form of int
      {u"Big", u"", 0},                     // a 64-bit field is not an int
      {u"Fixed", u"", 8},                   // a const field reads
      {u"Area", u"", 10},                   // inherited method
      {u"Sum", u"int : 2, int : 3", 5},     // typed arguments
      {u"Sum", u"2, 3", 5},                 // untyped arguments
      {u"Sum", u"${;:=}int=2;3", 5},        // other separators
      {u"Sum", u"2", 0},                    // too few arguments
      {u"Sum", u"2, 3, 4", 0},              // too many
      {u"Sum", u"", 0},                     // none at all
      {u"Sum", u"string : 2, int : 3", 0},  // wrong type
      {u"Sum", u"long : 2, int : 3", 0},    // no widening
      {u"Mode", u"", 100},                  // methods before properties before fields
      {u"Fail", u"", 0},                    // a throwing member gives the empty result
      {u"FailPlain", u"", 0},
      {u"side", u"", 0},  // names are case-sensitive
      {u"Missing", u"", 0},
  };
  for (const auto& row : rows) {
    // Each row reads through the same handle. The message prints name and parameters, since a bare
    // 0 would not tell which row failed.
    EXPECT_EQ(Torvi_GetIntValue(handle, Wide(row.name), Wide(row.parameters)), row.expected)
        << text::Utf16ToUtf8(row.name) << " (" << text::Utf16ToUtf8(row.parameters) << ")";
  }
  // An empty optional has no number to give, so the int getter falls back to 0.
  square->rank.reset();
  EXPECT_EQ(Torvi_GetIntValue(handle, Wide(u"Rank"), nullptr), 0);
}

TEST_F(LateAccess, OverloadsAreChosenByArgumentType) {
  // The untyped 5 reaches the int overload, which is registered first, although it could also be
  // read as text. The untyped hello is no number and goes to the string overload. A named type
  // settles it regardless of order: string : 5 gives string 5.
  const std::vector<std::pair<std::u16string, std::string>> rows = {
      {u"int : 5", "int 5"},
      {u"5", "int 5"},
      {u"string : 5", "string 5"},
      {u"hello", "string hello"},
  };
  for (const auto& [parameters, expected] : rows) {
    EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Echo"), Wide(parameters))), expected)
        << text::Utf16ToUtf8(parameters);
  }
  // Both overloads need an argument, so without parameters neither runs and the result is null.
  EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Echo"), nullptr)), std::nullopt);
  // A derived override is listed once, in place of the inherited member.
  EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Describe"), nullptr)), "square");
  EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Label"), nullptr)), "base");
  EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Missing"), nullptr)), std::nullopt);
}

TEST_F(LateAccess, OtherTypedGetters) {
  square->stamp = *DateTime::FromParts(2020, 5, 17, 8, 30);
  EXPECT_EQ(Torvi_GetDoubleValue(handle, Wide(u"Ratio"), nullptr), 0.5);
  EXPECT_EQ(Torvi_GetDoubleValue(handle, Wide(u"Side"), nullptr), 0.0);  // an int is not a double
  EXPECT_EQ(Torvi_GetDoubleValue(handle, Wide(u"Missing"), nullptr), 0.0);
  EXPECT_EQ(Torvi_GetBoolValue(handle, Wide(u"Visible"), nullptr), 1);
  // Side holds 3, yet the result is 0: a number is not taken as true, because the bool getter
  // accepts no int.
  EXPECT_EQ(Torvi_GetBoolValue(handle, Wide(u"Side"), nullptr), 0);
  EXPECT_EQ(TicksOf(Torvi_GetDateTimeValue(handle, Wide(u"Stamp"), nullptr)), square->stamp.Ticks());
  // No member still gives a handle, of the zero date-time.
  const Handle zero = Torvi_GetDateTimeValue(handle, Wide(u"Missing"), nullptr);
  EXPECT_NE(zero, 0u);
  // The handle is real and has to be freed like any other, which TicksOf does.
  EXPECT_EQ(TicksOf(zero), 0);
}

TEST_F(LateAccess, RootTypedMemberConvertsOnlyWhatItHolds) {
  // The member's declared type says nothing about its content, so the getter has to go by the
  // object held. A boxed string reads as a string and gives the int getter 0; with no object the
  // string getter gives null.
  square->tag = std::make_shared<Box<std::u16string>>(u"note");
  EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Tag"), nullptr)), "note");
  EXPECT_EQ(Torvi_GetIntValue(handle, Wide(u"Tag"), nullptr), 0);
  square->tag = nullptr;
  EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Tag"), nullptr)), std::nullopt);
}

TEST_F(LateAccess, TypedSetters) {
  // Made once and shared by the rows, so it is freed only after the loop has run the last setter.
  const Handle date = Helper<DateTime>::ObjectToPtr(*DateTime::FromParts(1999, 12, 31));
  // One setter call and the state it must leave behind. The setters report nothing to the caller,
  // so a refused call is recognised only by the object being unchanged.
  struct Row {
    const char* what;
    std::function<void()> set;
    std::function<bool(const Square&)> holds;
  };
  // The actions capture the fixture by reference and therefore use the handle current when they
  // run, not the one that existed when the table was built. With the parameter text 1, 2, Resize
  // makes side 3 + 1 * 2 = 5 and the separate value 0 plays no part. With only 1 the value 2 is
  // not added as the missing argument, so nothing runs.
  const std::vector<Row> rows = {
      {"property", [&] { Torvi_SetIntValue(handle, Wide(u"Side"), nullptr, 9); },
       [](const Square& s) { return s.side == 9; }},
      {"inherited field", [&] { Torvi_SetIntValue(handle, Wide(u"Id"), nullptr, 4); },
       [](const Square& s) { return s.id == 4; }},
      {"enumeration from int", [&] { Torvi_SetIntValue(handle, Wide(u"Shade"), nullptr, 1); },
       [](const Square& s) { return s.shade == Shade::Light; }},
      {"optional from int", [&] { Torvi_SetIntValue(handle, Wide(u"Rank"), nullptr, 2); },
       [](const Square& s) { return s.rank == 2; }},
      {"64-bit field unchanged", [&] { Torvi_SetIntValue(handle, Wide(u"Big"), nullptr, 9); },
       [](const Square& s) { return s.big == 5; }},
      {"double", [&] { Torvi_SetDoubleValue(handle, Wide(u"Ratio"), nullptr, 2.5); },
       [](const Square& s) { return s.ratio == 2.5; }},
      {"double into int unchanged", [&] { Torvi_SetDoubleValue(handle, Wide(u"Side"), nullptr, 2.5); },
       [](const Square& s) { return s.side == 3; }},
      {"bool", [&] { Torvi_SetBoolValue(handle, Wide(u"Visible"), nullptr, 0); },
       [](const Square& s) { return !s.visible; }},
      {"string", [&] { Torvi_SetStringValue(handle, Wide(u"Label"), nullptr, Wide(u"new")); },
       [](const Square& s) { return s.label == u"new"; }},
      {"null string reads as empty", [&] { Torvi_SetStringValue(handle, Wide(u"Label"), nullptr, nullptr); },
       [](const Square& s) { return s.label.empty(); }},
      {"date-time", [&] { Torvi_SetDateTimeValue(handle, Wide(u"Stamp"), nullptr, date); },
       [](const Square& s) { return s.stamp == *DateTime::FromParts(1999, 12, 31); }},
      {"method with the value", [&] { Torvi_SetStringValue(handle, Wide(u"Echo"), nullptr, Wide(u"v")); },
       [](const Square& s) { return s.calls == u"string;"; }},
      {"method with the parameter text, value unused",
       [&] { Torvi_SetStringValue(handle, Wide(u"Echo"), Wide(u"int : 4"), Wide(u"v")); },
       [](const Square& s) { return s.calls == u"int;"; }},
      {"arguments that fit nothing", [&] { Torvi_SetIntValue(handle, Wide(u"Resize"), Wide(u"1"), 2); },
       [](const Square& s) { return s.calls.empty() && s.side == 3; }},
      {"method called with arguments", [&] { Torvi_SetIntValue(handle, Wide(u"Resize"), Wide(u"1, 2"), 0); },
       [](const Square& s) { return s.calls == u"resize;" && s.side == 5; }},
      {"read-only property", [&] { Torvi_SetIntValue(handle, Wide(u"Perimeter"), nullptr, 1); },
       [](const Square& s) { return s.side == 3; }},
      {"const field", [&] { Torvi_SetIntValue(handle, Wide(u"Fixed"), nullptr, 1); },
       [](const Square& s) { return s.fixed == 8; }},
      {"throwing setter", [&] { Torvi_SetIntValue(handle, Wide(u"Locked"), nullptr, 1); },
       [](const Square& s) { return s.side == 3; }},
      {"wrong date-time handle", [&] { Torvi_SetDateTimeValue(handle, Wide(u"Stamp"), nullptr, handle); },
       [](const Square& s) { return s.stamp.Ticks() == 0; }},
  };
  for (const auto& row : rows) {
    // A new object for each row, so every check starts from the default values and an empty call
    // log. The old handle is freed first, because TearDown knows only the last one.
    square = std::make_shared<Square>();
    HandleTable::Instance().Free(handle);
    handle = Helper<Square>::ObjectToPtr(square);
    row.set();
    EXPECT_TRUE(row.holds(*square)) << row.what;
  }
  HandleTable::Instance().Free(date);
}

TEST_F(LateAccess, UntypedGetAndSet) {
  // The int comes back boxed behind a handle of its own, which is freed at the end of the test and
  // is reused below as a value to assign.
  const Handle side = Torvi_GetIntPtr(handle, Wide(u"Side"), nullptr);
  EXPECT_EQ(Helper<std::int32_t>::PtrToObject(side), 3);

  // A plain value comes out as a copy: changing it leaves the object alone.
  const Handle box = Torvi_GetIntPtr(handle, Wide(u"Box"), nullptr);
  // Writes to the copy through its own handle. The copy must then read 50 while the square's box
  // keeps its x of 1.
  Torvi_SetIntValue(box, Wide(u"X"), nullptr, 50);
  EXPECT_EQ(Torvi_GetIntValue(box, Wide(u"X"), nullptr), 50);
  EXPECT_EQ(square->box.x, 1);

  // A void method runs and gives no handle; a method whose arguments do not fit does not run.
  EXPECT_EQ(Torvi_GetIntPtr(handle, Wide(u"Touch"), nullptr), 0u);
  EXPECT_EQ(Torvi_GetIntPtr(handle, Wide(u"Touch"), Wide(u"1")), 0u);
  // Touch was requested twice but is logged once: the second request had an argument that the
  // method does not take.
  EXPECT_EQ(square->calls, u"touch;");

  Torvi_SetIntPtr(handle, Wide(u"Tag"), side);
  // The same pointer, not an equal copy: assigning through a handle shares the registered object,
  // and the boxed int stays alive through tag.
  EXPECT_EQ(square->tag, HandleTable::Instance().Lookup(side));
  Torvi_SetIntPtr(handle, Wide(u"Tag"), 0);
  EXPECT_EQ(square->tag, nullptr);

  // Methods: exactly one parameter; the value's type is the method's business.
  const auto other = std::make_shared<Square>();
  // Differs from the default id of 1, so that a side of 42 later proves Adopt received this very
  // object.
  other->id = 42;
  const Handle otherHandle = Helper<Square>::ObjectToPtr(other);
  Torvi_SetIntPtr(handle, Wide(u"Resize"), side);  // two parameters: not called
  Torvi_SetIntPtr(handle, Wide(u"Adopt"), side);   // an int is no shape: not called
  Torvi_SetIntPtr(handle, Wide(u"Adopt"), otherHandle);
  Torvi_SetIntPtr(handle, Wide(u"Adopt"), 0);
  // Neither refused call left a word in the log. The last Adopt got none and logged it, but did
  // not touch side, which keeps the 42 from the call before.
  EXPECT_EQ(square->calls, u"touch;adopt;adopt none;");
  EXPECT_EQ(square->side, 42);

  // An intptr item passes the registered object, none for 0.
  const std::u16string named = u"intptr : " + text::Utf8ToUtf16(std::to_string(otherHandle));
  // The fixture's own square has side 42 by now, so the 3 can only come from the object named by
  // the handle number in the text.
  EXPECT_EQ(Torvi_GetIntValue(handle, Wide(u"SideOf"), Wide(named)), 3);
  // The -1 shows that the method ran with no object. In the next line an int does not fit an
  // object parameter even when it is 0, so the method does not run and the result is the empty 0.
  EXPECT_EQ(Torvi_GetIntValue(handle, Wide(u"SideOf"), Wide(u"intptr : 0")), -1);
  EXPECT_EQ(Torvi_GetIntValue(handle, Wide(u"SideOf"), Wide(u"int : 0")), 0);

  for (Handle h : {side, box, otherHandle}) HandleTable::Instance().Free(h);
}

TEST_F(LateAccess, StaticMembersComeFromTheTypeItself) {
  // Both shapes exist before the first read, so the count stays the same across the two
  // comparisons below.
  const auto shape = std::make_shared<Shape>();
  const Handle first = Helper<Shape>::ObjectToPtr(shape);
  const Handle second = Helper<Shape>::ObjectToPtr(std::make_shared<Shape>());
  EXPECT_EQ(Torvi_GetIntValue(first, Wide(u"Made"), nullptr), shapesMade);
  EXPECT_EQ(Torvi_GetIntValue(second, Wide(u"Made"), nullptr), shapesMade);
  // A base's static members are not reached through a derived object.
  EXPECT_EQ(Torvi_GetIntValue(handle, Wide(u"Made"), nullptr), 0);
  EXPECT_EQ(TakeString(Torvi_GetStringValue(handle, Wide(u"Unit"), nullptr)), "cm");
  // The base's own members are reached on its objects, without the derived ones.
  EXPECT_EQ(TakeString(Torvi_GetStringValue(first, Wide(u"Describe"), nullptr)), "shape");
  // Side belongs to the derived class, so on a plain Shape the name is unknown and gives 0.
  EXPECT_EQ(Torvi_GetIntValue(first, Wide(u"Side"), nullptr), 0);
  HandleTable::Instance().Free(first);
  HandleTable::Instance().Free(second);
}

TEST_F(LateAccess, UnknownHandlesAndNamesGiveTheEmptyOutcome) {
  // Freed before use, so the loop covers a handle that was once valid as well as the plain 0.
  const Handle freed = Helper<Square>::ObjectToPtr(std::make_shared<Square>());
  HandleTable::Instance().Free(freed);
  for (Handle unknown : {Handle{0}, freed}) {
    EXPECT_EQ(Torvi_GetIntPtr(unknown, Wide(u"Side"), nullptr), 0u);
    EXPECT_EQ(Torvi_GetIntValue(unknown, Wide(u"Side"), nullptr), 0);
    EXPECT_EQ(Torvi_GetBoolValue(unknown, Wide(u"Visible"), nullptr), 0);
    EXPECT_EQ(Torvi_GetDoubleValue(unknown, Wide(u"Ratio"), nullptr), 0.0);
    EXPECT_EQ(Torvi_GetStringValue(unknown, Wide(u"Label"), nullptr), nullptr);
    // Even an unknown handle gives back a new date-time handle, holding zero ticks, so it goes
    // through TicksOf to be freed.
    EXPECT_EQ(TicksOf(Torvi_GetDateTimeValue(unknown, Wide(u"Stamp"), nullptr)), 0);
    // The setters have no result to compare; these calls show that each one returns normally when
    // there is no object to change.
    Torvi_SetIntPtr(unknown, Wide(u"Tag"), handle);
    Torvi_SetIntValue(unknown, Wide(u"Side"), nullptr, 1);
    Torvi_SetBoolValue(unknown, Wide(u"Visible"), nullptr, 1);
    Torvi_SetDoubleValue(unknown, Wide(u"Ratio"), nullptr, 1);
    Torvi_SetStringValue(unknown, Wide(u"Label"), nullptr, nullptr);
    Torvi_SetDateTimeValue(unknown, Wide(u"Stamp"), nullptr, 0);
  }
  // Here the object is valid and only the name is null, which counts as a member that doesn't
  // exist.
  EXPECT_EQ(Torvi_GetIntValue(handle, nullptr, nullptr), 0);
  EXPECT_EQ(Torvi_GetIntPtr(handle, nullptr, nullptr), 0u);
}

TEST(MemberDirectory, LookupOrderKindsThenOwnBeforeInherited) {
  // Asks the directory directly, where the order of the candidates can be seen; through the
  // exports only the first fitting one shows. The order must be method, property, field, although
  // they were registered the other way round.
  const auto members = MemberDirectory::Instance().Lookup(typeid(Square), u"Mode");
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->kind, MemberKind::Method);
  EXPECT_EQ(members[1]->kind, MemberKind::Property);
  EXPECT_EQ(members[2]->kind, MemberKind::Field);

  const auto describe = MemberDirectory::Instance().Lookup(typeid(Square), u"Describe");
  ASSERT_EQ(describe.size(), 1u);  // the override hides the base's member
  const auto echo = MemberDirectory::Instance().Lookup(typeid(Square), u"Echo");
  ASSERT_EQ(echo.size(), 2u);  // overloads in declaration order
  // The int overload was registered first and must be listed first. That order decides which
  // overload an untyped 5 reaches.
  EXPECT_EQ(echo[0]->parameters.front().type, std::type_index(typeid(Box<std::int32_t>)));
}

TEST(MemberDirectory, TypeRule) {
  struct Row {
    std::type_index actual;
    std::type_index declared;
    bool fits;
  };
  // The rule has a direction. A Square fits where a Shape is declared but not the reverse, and a
  // boxed 32-bit int fits an enumeration while the enumeration does not fit an int. A 64-bit int
  // fits neither the enumeration nor the optional, so nothing is narrowed.
  const std::vector<Row> rows = {
      {typeid(Box<std::int32_t>), typeid(Box<std::int32_t>), true},
      {typeid(Square), typeid(Shape), true},
      {typeid(Shape), typeid(Square), false},
      {typeid(Box<Rectangle>), typeid(Object), true},
      {typeid(Box<std::int32_t>), TypeOf<Shade>(), true},
      {typeid(Box<std::int64_t>), TypeOf<Shade>(), false},
      {TypeOf<Shade>(), typeid(Box<std::int32_t>), false},
      {typeid(Box<std::int32_t>), TypeOf<std::optional<std::int32_t>>(), true},
      {typeid(Box<std::int64_t>), TypeOf<std::optional<std::int32_t>>(), false},
      {typeid(Box<std::u16string>), typeid(Box<std::int32_t>), false},
  };
  for (const auto& row : rows) {
    // The type names in the message depend on the compiler and serve only to identify the failing
    // row.
    EXPECT_EQ(IsTypeEq(row.actual, row.declared), row.fits) << row.actual.name() << " / " << row.declared.name();
  }
}

TEST(MemberDirectory, ArgumentRule) {
  // Builds a parameter list from whatever is passed, so that a row can state its parameters in one
  // expression.
  const auto params = [](auto... types) { return std::vector<Parameter>{types...}; };
  // Each parameter carries its type, a flag and a function that tests a value. The flag is false
  // for the plain int and true for the shape, and the rows expect none to be accepted only by the
  // shape.
  const Parameter intParam{typeid(Box<std::int32_t>), false, &IsInstance<std::int32_t>};
  const Parameter shapeParam{typeid(Shape), true, &IsInstance<std::shared_ptr<Shape>>};
  const Value five = std::make_shared<Box<std::int32_t>>(5);
  const Value square = std::make_shared<Square>();
  struct Row {
    const char* what;
    // No list at all and an empty list are different values here, but both must fit a member
    // without parameters, as the first two rows check.
    std::optional<Arguments> arguments;
    std::vector<Parameter> parameters;
    bool fits;
  };
  // The count must match exactly before types matter: two ints do not fit a single int parameter,
  // although each would fit alone. A null argument stands for no object, which a plain value can't
  // be.
  const std::vector<Row> rows = {
      {"nothing for nothing", std::nullopt, {}, true},
      {"empty list for nothing", Arguments{}, {}, true},
      {"no list for a parameter", std::nullopt, params(intParam), false},
      {"an argument for nothing", Arguments{five}, {}, false},
      {"count differs", Arguments{five, five}, params(intParam), false},
      {"same type", Arguments{five}, params(intParam), true},
      {"derived object", Arguments{square}, params(shapeParam), true},
      {"none for an object", Arguments{nullptr}, params(shapeParam), true},
      {"none for a plain value", Arguments{nullptr}, params(intParam), false},
      {"wrong type", Arguments{five}, params(shapeParam), false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsTypeEq(row.arguments, row.parameters), row.fits) << row.what;
}

}  // namespace
}  // namespace torvi::exports::latebound
