// Points, sizes and rectangles through their exports: conversions to integers, wrap-
// around, containment, overlap, intersection, union, equality, hashes, texts, and
// setters that leave the value they were given alone.
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/values/numeric.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

using GeometryTest = ExportTest;
// Checks the point, size and rectangle exports by building values behind handles, calling the
// export and reading the resulting value back for comparison. The integer family wraps and has one
// fixed answer for what it can't represent, while the float family follows IEEE rules, and many
// tests put the same case to both. Handles are treated as immutable values: operations return new
// ones, and one test reads its inputs again after each call to prove it. The closing check of
// Failed() in many tests makes sure that no call reported an error on the way to a right result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Int32ConversionTest, HalfwayAndOutOfRangeValues) {
  struct Row {
    double value;
    std::int32_t ceiling, round, truncate;
  };
  // Round takes halves to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Whatever
  // can't be represented, NaN and infinities included, gives INT_MIN. The range is tested after
  // rounding: 2147483647.5 rounds up to 2^31 and gives INT_MIN, but truncates to a valid INT_MAX.
  const std::vector<Row> rows = {
      {0.5, 1, 0, 0},
      {-0.5, 0, 0, 0},
      {1.5, 2, 2, 1},
      {2.5, 3, 2, 2},
      {-2.5, -2, -2, -2},
      {3.5, 4, 4, 3},
      {-1.9, -1, -2, -1},
      {1.2, 2, 1, 1},
      {2147483647.5, INT_MIN, INT_MIN, INT_MAX},
      {-2147483648.5, INT_MIN, INT_MIN, INT_MIN},
      {-2147483648.9, INT_MIN, INT_MIN, INT_MIN},
      {-2147483649.0, INT_MIN, INT_MIN, INT_MIN},
      {3e9, INT_MIN, INT_MIN, INT_MIN},
      {-3e9, INT_MIN, INT_MIN, INT_MIN},
      {std::nan(""), INT_MIN, INT_MIN, INT_MIN},
      {HUGE_VAL, INT_MIN, INT_MIN, INT_MIN},
      {-HUGE_VAL, INT_MIN, INT_MIN, INT_MIN},
      {2147483647.0, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ToInt32(row.value, Rounding::Ceiling), row.ceiling) << row.value;
    EXPECT_EQ(ToInt32(row.value, Rounding::Round), row.round) << row.value;
    EXPECT_EQ(ToInt32(row.value, Rounding::Truncate), row.truncate) << row.value;
  }
}

// Every float-to-integer export converts each field by itself with the same rule.
TEST_F(GeometryTest, FloatToIntegerExportsAgreeFieldByField) {
  struct Row {
    float value;
    std::int32_t ceiling, round, truncate;
  };
  // 2147483520 is the largest float below 2^31, so it is the last value that converts upwards.
  // -2147483648 is a valid result that looks the same as the answer for failure, so callers can't
  // tell the two apart by the number.
  const std::vector<Row> rows = {
      {0.5f, 1, 0, 0},
      {-0.5f, 0, 0, 0},
      {1.5f, 2, 2, 1},
      {2.5f, 3, 2, 2},
      {-2.5f, -2, -2, -2},
      {-1.9f, -1, -2, -1},
      {0.1f, 1, 0, 0},
      {-0.1f, 0, 0, 0},
      {2147483520.0f, 2147483520, 2147483520, 2147483520},
      {2147483647.5f, INT_MIN, INT_MIN, INT_MIN},  // the float is 2^31
      {3e9f, INT_MIN, INT_MIN, INT_MIN},
      {kNaN, INT_MIN, INT_MIN, INT_MIN},
      {kInf, INT_MIN, INT_MIN, INT_MIN},
      {-kInf, INT_MIN, INT_MIN, INT_MIN},
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
  };
  for (const auto& row : rows) {
    // The second field is a constant 1, so a value that can't be converted in one field is seen to
    // leave the other alone.
    const TorviHandle p = PointF_CreateXY(row.value, 1.0f, Slot());
    const TorviHandle s = SizeF_CreateWH(row.value, 1.0f, Slot());
    const TorviHandle r = RectangleF_CreateXYWH(row.value, row.value, row.value, row.value, Slot());
    EXPECT_EQ(Read<Point>(Point_Ceiling(p, Slot())), (Point{row.ceiling, 1})) << row.value;
    EXPECT_EQ(Read<Point>(Point_Round(p, Slot())), (Point{row.round, 1})) << row.value;
    EXPECT_EQ(Read<Point>(Point_Truncate(p, Slot())), (Point{row.truncate, 1})) << row.value;
    EXPECT_EQ(Read<Size>(Size_Ceiling(s, Slot())), (Size{row.ceiling, 1})) << row.value;
    // Some of these exports take a further argument in front, given as 0 here; the value to
    // convert comes second. Rectangle_Ceiling below has the same shape.
    EXPECT_EQ(Read<Size>(Size_Round(0, s, Slot())), (Size{row.round, 1})) << row.value;
    EXPECT_EQ(Read<Size>(Size_Truncate(s, Slot())), (Size{row.truncate, 1})) << row.value;
    // The plain conversion to Size truncates, so it is held to the same column as Size_Truncate.
    EXPECT_EQ(Read<Size>(SizeF_ToSize(s, Slot())), (Size{row.truncate, 1})) << row.value;
    const auto c = row.ceiling, n = row.round, t = row.truncate;
    EXPECT_EQ(Read<Rectangle>(Rectangle_Ceiling(0, r, Slot())), (Rectangle{c, c, c, c})) << row.value;
    EXPECT_EQ(Read<Rectangle>(Rectangle_Round(r, Slot())), (Rectangle{n, n, n, n})) << row.value;
    EXPECT_EQ(Read<Rectangle>(Rectangle_Truncate(r, Slot())), (Rectangle{t, t, t, t})) << row.value;
    EXPECT_FALSE(Failed());
  }
  // Fields, not edges, are converted: the right edge 1.7 would have become 2.
  const TorviHandle r = RectangleF_CreateXYWH(0.5f, 0, 1.2f, 1, Slot());
  // The width 1.2 becomes 2 by itself and x becomes 1, so the result's right edge is 3.
  EXPECT_EQ(Read<Rectangle>(Rectangle_Ceiling(0, r, Slot())), (Rectangle{1, 0, 2, 1}));
}

TEST_F(GeometryTest, IntegerToFloatRoundsToNearestFloat) {
  // 16777217 is 2^24 + 1, halfway between two floats, and goes to the even one, 16777216. The
  // other fields are exact and come through unchanged.
  EXPECT_EQ(Read<PointF>(Point_op_Implicit(Point_CreateXY(16777217, 1, Slot()), Slot())), (PointF{16777216.0f, 1.0f}));
  EXPECT_EQ(Read<SizeF>(Size_op_Implicit(Size_CreateWH(16777217, 0, Slot()), Slot())), (SizeF{16777216.0f, 0.0f}));
  EXPECT_EQ(Read<RectangleF>(RectangleF_op_Implicit(Rectangle_CreateXYWH(16777217, 0, 1, 1, Slot()), Slot())),
            (RectangleF{16777216.0f, 0, 1, 1}));
  // A float point takes an integer size as its second operand: 0.5 + 1 and 0 + 2.
  EXPECT_EQ(Read<PointF>(PointF_op_Addition(PointF_CreateXY(0.5f, 0, Slot()), Size_CreateWH(1, 2, Slot()), Slot())),
            (PointF{1.5f, 2.0f}));
}

TEST_F(GeometryTest, IntegerArithmeticWrapsAround) {
  const TorviHandle max0 = Point_CreateXY(INT_MAX, 0, Slot());
  const TorviHandle min0 = Point_CreateXY(INT_MIN, 0, Slot());
  const TorviHandle one = Size_CreateWH(1, 0, Slot());
  struct Row {
    const char* what;
    // The call is stored and made in the loop below, next to the check that names it.
    std::function<TorviHandle()> call;
    Point expected;
  };
  // One step past either end comes out at the other: INT_MAX + 1 is INT_MIN and INT_MIN - 1 is
  // INT_MAX. The point setters belong in this table because they add their argument to the field.
  const std::vector<Row> pointRows = {
      {"op_Addition", [&] { return Point_op_Addition(max0, one, Slot()); }, {INT_MIN, 0}},
      {"Add", [&] { return Point_Add(max0, one, Slot()); }, {INT_MIN, 0}},
      {"op_Subtraction", [&] { return Point_op_Subtraction(min0, one, Slot()); }, {INT_MAX, 0}},
      {"Subtract", [&] { return Point_Subtract(min0, one, Slot()); }, {INT_MAX, 0}},
      {"set_X", [&] { return Point_set_X(max0, 1, Slot()); }, {INT_MIN, 0}},
      {"set_Y", [&] { return Point_set_Y(min0, INT_MIN, Slot()); }, {INT_MIN, INT_MIN}},
  };
  for (const auto& row : pointRows) EXPECT_EQ(Read<Point>(row.call()), row.expected) << row.what;

  // Width and height start at opposite ends, so one call wraps downwards in one field and upwards
  // in the other.
  const TorviHandle minSize = Size_CreateWH(INT_MIN, INT_MAX, Slot());
  EXPECT_EQ(Read<Size>(Size_op_Subtraction(minSize, Size_CreateWH(1, -1, Slot()), Slot())), (Size{INT_MAX, INT_MIN}));
  EXPECT_EQ(Read<Size>(Size_Add(minSize, Size_CreateWH(-1, 1, Slot()), Slot())), (Size{INT_MAX, INT_MIN}));

  // The right edge is INT_MAX + 1 and the bottom INT_MAX + 2, which wrap to INT_MIN and INT_MIN +
  // 1.
  const TorviHandle wide = Rectangle_CreateXYWH(INT_MAX, INT_MAX, 1, 2, Slot());
  EXPECT_EQ(Rectangle_get_Right(wide, Slot()), INT_MIN);
  EXPECT_EQ(Rectangle_get_Bottom(wide, Slot()), INT_MIN + 1);
  // The width is INT_MAX - INT_MIN, which is 2^32 - 1 and wraps to -1.
  EXPECT_EQ(Read<Rectangle>(Rectangle_FromLTRB(INT_MIN, 0, INT_MAX, 0, Slot())), (Rectangle{INT_MIN, 0, -1, 0}));
  // Inflating by 1 moves x down by 1 and widens by 2, so x wraps to INT_MAX and the width to
  // INT_MIN + 1.
  EXPECT_EQ(Read<Rectangle>(Rectangle_InflateRXY(Rectangle_CreateXYWH(INT_MIN, 0, INT_MAX, 0, Slot()), 1, 0, Slot())),
            (Rectangle{INT_MAX, 0, INT_MIN + 1, 0}));
  // The edges wrap before they are compared, as every integer edge does.
  EXPECT_EQ(Rectangle_Contains(wide, INT_MAX, INT_MAX, Slot()), 0);
  // The wrapped edges lose to the edge at 1 when the larger one is taken, so the far rectangle
  // adds nothing to the union.
  EXPECT_EQ(Read<Rectangle>(Rectangle_Union(wide, Rectangle_CreateXYWH(0, 0, 1, 1, Slot()), Slot())),
            (Rectangle{0, 0, 1, 1}));
  EXPECT_FALSE(Failed());
}

TEST_F(GeometryTest, ContainmentIncludesLeftAndTopEdgesOnly) {
  const TorviHandle r = Rectangle_CreateXYWH(0, 0, 10, 10, Slot());
  const TorviHandle rf = RectangleF_CreateXYWH(0, 0, 10, 10, Slot());
  // The same points go to the integer and the float forms, with 9 inside and 10 outside, since a
  // point on the right or bottom edge does not belong to the rectangle.
  const std::vector<std::tuple<int32_t, int32_t, bool>> rows = {{0, 0, true},   {9, 9, true},   {10, 5, false},
                                                                {5, 10, false}, {-1, 0, false}, {0, -1, false}};
  for (const auto& [x, y, inside] : rows) {
    EXPECT_EQ(Rectangle_Contains(r, x, y, Slot()), inside) << x << "," << y;
    EXPECT_EQ(Rectangle_ContainsP(r, Point_CreateXY(x, y, Slot()), Slot()), inside);
    EXPECT_EQ(RectangleF_Contains(rf, static_cast<float>(x), static_cast<float>(y), Slot()), inside);
    EXPECT_EQ(RectangleF_ContainsP(rf, PointF_CreateXY(static_cast<float>(x), static_cast<float>(y), Slot()), Slot()),
              inside);
  }
  // Just short of the edge is inside, so the coordinate is not rounded before the comparison.
  EXPECT_EQ(RectangleF_Contains(rf, 9.999f, 0, Slot()), 1);
  // Comparisons with NaN are false, so a NaN coordinate is outside without a special case.
  EXPECT_EQ(RectangleF_Contains(rf, kNaN, 0, Slot()), 0);
  // For a rectangle inside another the far edges may coincide, unlike for a point, so each
  // rectangle contains itself. The next case reaches 5 + 6 = 11 and is outside.
  EXPECT_EQ(Rectangle_ContainsR(r, r, Slot()), 1);
  EXPECT_EQ(Rectangle_ContainsR(r, Rectangle_CreateXYWH(5, 5, 6, 5, Slot()), Slot()), 0);
  EXPECT_EQ(RectangleF_ContainsR(rf, rf, Slot()), 1);
  const TorviHandle nan = RectangleF_CreateXYWH(0, 0, kNaN, 1, Slot());
  // A NaN width makes the right edge NaN, and then even the test against itself fails.
  EXPECT_EQ(RectangleF_ContainsR(nan, nan, Slot()), 0);
}

TEST_F(GeometryTest, OverlapIntersectionAndUnion) {
  struct Row {
    Rectangle a, b;
    bool overlaps;
    Rectangle intersection, onion;
  };
  // In the first row the larger left edge and the smaller right edge are both 10, so the
  // intersection is a strip of width 0 at x 10 and not the zero rectangle, although the two do not
  // overlap. In the third row left 20 exceeds right 10, which gives the zero rectangle. In the
  // last row the union runs from min(0, -3) = -3 to max(-5, -2) = -2, hence width 1.
  const std::vector<Row> rows = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {10, 0, 0, 5}, {0, 0, 15, 10}},  // touching edge
      {{0, 0, 10, 10}, {0, 10, 10, 1}, false, {0, 10, 10, 0}, {0, 0, 10, 11}},
      {{0, 0, 10, 10}, {20, 20, 5, 5}, false, {}, {0, 0, 25, 25}},
      {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}, {0, 0, 15, 15}},
      {{}, {10, 10, 5, 5}, false, {}, {0, 0, 15, 15}},              // a zero rectangle still pulls to the origin
      {{0, 0, -5, -5}, {-3, -3, 1, 1}, false, {}, {-3, -3, 1, 1}},  // negative extents are not normalised
  };
  for (const auto& row : rows) {
    const TorviHandle a = Make(row.a), b = Make(row.b);
    EXPECT_EQ(Rectangle_IntersectsWith(a, b, Slot()), row.overlaps);
    // Asked both ways round, since overlap must not depend on which rectangle comes first.
    EXPECT_EQ(Rectangle_IntersectsWith(b, a, Slot()), row.overlaps);
    EXPECT_EQ(Read<Rectangle>(Rectangle_IntersectAB(a, b, Slot())), row.intersection);
    EXPECT_EQ(Read<Rectangle>(Rectangle_Union(a, b, Slot())), row.onion);
    // The same rows serve the float family; these small integers are exact as floats, so the
    // results can be compared exactly.
    const TorviHandle af = Make(ToRectangleF(row.a)), bf = Make(ToRectangleF(row.b));
    EXPECT_EQ(RectangleF_IntersectsWith(af, bf, Slot()), row.overlaps);
    EXPECT_EQ(Read<RectangleF>(RectangleF_IntersectAB(af, bf, Slot())), ToRectangleF(row.intersection));
    EXPECT_EQ(Read<RectangleF>(RectangleF_Union(0, af, bf, Slot())), ToRectangleF(row.onion));
  }
  const TorviHandle unit = RectangleF_CreateXYWH(0, 0, 10, 10, Slot());
  const TorviHandle nan = RectangleF_CreateXYWH(kNaN, 0, 1, 1, Slot());
  // A NaN edge leaves no ordered pair of edges, and the result is the zero rectangle, not one that
  // carries NaN.
  EXPECT_EQ(Read<RectangleF>(RectangleF_IntersectAB(unit, nan, Slot())), (RectangleF{}));
  EXPECT_EQ(RectangleF_IntersectsWith(unit, nan, Slot()), 0);
  // The union, unlike the intersection, passes NaN on, but only along the axis where it occurs: y
  // stays 0.
  const auto onion = Read<RectangleF>(RectangleF_Union(0, unit, nan, Slot()));
  EXPECT_TRUE(std::isnan(onion.x) && std::isnan(onion.width));
  EXPECT_EQ(onion.y, 0.0f);
  // Of +0 and -0 the larger is +0 and the smaller -0.
  const TorviHandle negZero = RectangleF_CreateXYWH(-0.0f, -0.0f, 1, 1, Slot());
  const auto meet =
      Read<RectangleF>(RectangleF_IntersectAB(negZero, RectangleF_CreateXYWH(0, 0, 1, 1, Slot()), Slot()));
  // The sign bit is examined because +0 and -0 compare equal and an ordinary comparison would
  // accept either.
  EXPECT_FALSE(std::signbit(meet.x));
  const auto join = Read<RectangleF>(RectangleF_Union(0, negZero, RectangleF_CreateXYWH(0, 0, 1, 1, Slot()), Slot()));
  EXPECT_TRUE(std::signbit(join.x));
  EXPECT_FALSE(Failed());
}

TEST_F(GeometryTest, EqualityComparesFieldsAsIeeeNumbersAndTypesExactly) {
  const TorviHandle nan = PointF_CreateXY(kNaN, 0, Slot());
  EXPECT_EQ(PointF_op_Equality(nan, PointF_CreateXY(kNaN, 0, Slot()), Slot()), 0);
  // The same handle is on both sides, so a shortcut that treats one object as equal to itself
  // would be caught here.
  EXPECT_EQ(PointF_op_Inequality(nan, nan, Slot()), 1);
  EXPECT_EQ(PointF_Equals(nan, nan, Slot()), 0);
  // Zeros of different sign are equal, as IEEE comparison has it.
  EXPECT_EQ(PointF_op_Equality(PointF_Create(Slot()), PointF_CreateXY(-0.0f, 0, Slot()), Slot()), 1);
  EXPECT_EQ(SizeF_op_Equality(SizeF_CreateWH(kNaN, 1, Slot()), SizeF_CreateWH(kNaN, 1, Slot()), Slot()), 0);
  const TorviHandle rnan = RectangleF_CreateXYWH(0, 0, 0, kNaN, Slot());
  EXPECT_EQ(RectangleF_Equals(rnan, rnan, Slot()), 0);
  EXPECT_EQ(RectangleF_op_Inequality(rnan, rnan, Slot()), 1);

  const TorviHandle p = Point_CreateXY(1, 2, Slot());
  // Equality needs the same type as well as the same numbers: a PointF or Size holding 1 and 2 is
  // not equal to the Point. Handle 0 and a number that was not obtained from an export both answer
  // false, and the check at the end shows that they raise no error either.
  const std::vector<std::pair<TorviHandle, bool>> others = {{Point_CreateXY(1, 2, Slot()), true},
                                                            {PointF_CreateXY(1, 2, Slot()), false},
                                                            {Size_CreateWH(1, 2, Slot()), false},
                                                            {0, false},
                                                            {0xdeadbeef, false},
                                                            {Boolean_CreateV(1, Slot()), false}};
  for (const auto& [other, equal] : others) EXPECT_EQ(Point_Equals(p, other, Slot()), equal);
  const TorviHandle s = Size_CreateWH(1, 2, Slot());
  EXPECT_EQ(Size_Equals(Size_CreateS(s, Slot()), s, Slot()), 1);
  // Copying a size gives a handle of its own, even though the values are equal.
  EXPECT_NE(Size_CreateS(s, Slot()), s);
  EXPECT_EQ(Size_Equals(s, p, Slot()), 0);
  const TorviHandle r = Rectangle_CreateXYWH(1, 2, 3, 4, Slot());
  EXPECT_EQ(Rectangle_Equals(r, RectangleF_CreateXYWH(1, 2, 3, 4, Slot()), Slot()), 0);
  EXPECT_EQ(Rectangle_op_Equality(0, r, Rectangle_CreateXYWH(1, 2, 3, 4, Slot()), Slot()), 1);
  EXPECT_EQ(Rectangle_op_Inequality(p, r, r, Slot()), 0);  // the first argument is never read
  // The operands are the second and third arguments, as for the rectangle operators above; the 0
  // in front takes no part.
  EXPECT_EQ(Size_op_Inequality(0, s, Size_CreateWH(1, 3, Slot()), Slot()), 1);
  EXPECT_FALSE(Failed());
}

TEST_F(GeometryTest, EmptinessDiffersBetweenTheFamilies) {
  struct Row {
    const char* what;
    // The exports run while the table is being built, so a row already holds its result and the
    // loop only compares.
    TorviBool result, expected;
  };
  // A Rectangle is empty only with all four fields zero, and a Size with both. A RectangleF is
  // empty as soon as its width or height is zero or negative, wherever it lies, so (0,0,0,5) gives
  // different answers in the two families. A NaN width is neither zero nor negative and does not
  // count as empty. Handle 0 reads as a zero rectangle.
  const std::vector<Row> rows = {
      {"Point (0,0)", Point_get_IsEmpty(Point_Empty(Slot()), Slot()), 1},
      {"Point (0,1)", Point_get_IsEmpty(Point_CreateXY(0, 1, Slot()), Slot()), 0},
      {"PointF (-0,0)", PointF_get_IsEmpty(PointF_CreateXY(-0.0f, 0, Slot()), Slot()), 1},
      {"PointF (NaN,0)", PointF_get_IsEmpty(PointF_CreateXY(kNaN, 0, Slot()), Slot()), 0},
      {"SizeF (0,-0)", SizeF_get_IsEmpty(SizeF_CreateWH(0, -0.0f, Slot()), Slot()), 1},
      {"Size (0,5)", Size_get_IsEmpty(Size_CreateWH(0, 5, Slot()), Slot()), 0},
      {"Rectangle (0,0,0,5)", Rectangle_get_IsEmpty(Rectangle_CreateXYWH(0, 0, 0, 5, Slot()), Slot()), 0},
      {"Rectangle zero", Rectangle_get_IsEmpty(0, Slot()), 1},
      {"RectangleF (0,0,0,5)", RectangleF_get_IsEmpty(RectangleF_CreateXYWH(0, 0, 0, 5, Slot()), Slot()), 1},
      {"RectangleF (5,5,-1,3)", RectangleF_get_IsEmpty(RectangleF_CreateXYWH(5, 5, -1, 3, Slot()), Slot()), 1},
      {"RectangleF (0,0,NaN,1)", RectangleF_get_IsEmpty(RectangleF_CreateXYWH(0, 0, kNaN, 1, Slot()), Slot()), 0},
  };
  for (const auto& row : rows) EXPECT_EQ(row.result, row.expected) << row.what;
  // The empty point is a new handle at each call, not a shared object.
  EXPECT_NE(Point_Empty(Slot()), Point_Empty(Slot()));
}

TEST_F(GeometryTest, HashesAgreeForEqualValuesIncludingZerosAndNaNs) {
  EXPECT_EQ(Point_GetHashCode(Point_CreateXY(5, -7, Slot()), Slot()),
            Point_GetHashCode(Point_CreateXY(5, -7, Slot()), Slot()));
  // +0 and -0 compare equal, so their hashes must agree although their bits differ.
  EXPECT_EQ(PointF_GetHashCode(PointF_CreateXY(0, 1, Slot()), Slot()),
            PointF_GetHashCode(PointF_CreateXY(-0.0f, 1, Slot()), Slot()));
  // A NaN with another sign and payload than kNaN. NaNs do not compare equal, yet their hashes are
  // expected to agree, so the hash can't be taken from the raw bits alone.
  const float otherNaN = std::bit_cast<float>(0xFFC00001u);
  EXPECT_EQ(SizeF_GetHashCode(SizeF_CreateWH(kNaN, 1, Slot()), Slot()),
            SizeF_GetHashCode(SizeF_CreateWH(otherNaN, 1, Slot()), Slot()));
  EXPECT_EQ(RectangleF_GetHashCode(RectangleF_CreateXYWH(1, 2, 3, 4, Slot()), Slot()),
            RectangleF_GetHashCode(RectangleF_CreateXYWH(1, 2, 3, 4, Slot()), Slot()));
  // Field order matters, and the numbers are not the fields themselves.
  EXPECT_NE(Size_GetHashCode(Size_CreateWH(1, 2, Slot()), Slot()),
            Size_GetHashCode(Size_CreateWH(2, 1, Slot()), Slot()));
  EXPECT_NE(Rectangle_GetHashCode(Rectangle_CreateXYWH(1, 2, 3, 4, Slot()), Slot()),
            Rectangle_GetHashCode(Rectangle_CreateXYWH(4, 3, 2, 1, Slot()), Slot()));
}

TEST_F(GeometryTest, TextForms) {
  // The spacing is part of the contract and differs by type: Point and both rectangles have no
  // space after the comma, while PointF and both sizes do. Float fields follow the shortest-text
  // rules, with 1E+09 and -0 as they are. Handle 0 prints as the zero point.
  const std::vector<std::pair<char*, std::string>> rows = {
      {Point_ToString(Point_CreateXY(-3, 7, Slot()), Slot()), "{X=-3,Y=7}"},
      {Point_ToString(0, Slot()), "{X=0,Y=0}"},
      {PointF_ToString(PointF_CreateXY(1.5f, -0.25f, Slot()), Slot()), "{X=1.5, Y=-0.25}"},
      {PointF_ToString(PointF_CreateXY(1e9f, 0.00001f, Slot()), Slot()), "{X=1E+09, Y=1E-05}"},
      {PointF_ToString(PointF_CreateXY(kNaN, -kInf, Slot()), Slot()), "{X=NaN, Y=-Infinity}"},
      {Size_ToString(Size_CreateWH(10, -2, Slot()), Slot()), "{Width=10, Height=-2}"},
      {SizeF_ToString(SizeF_CreateWH(0.5f, 1e9f, Slot()), Slot()), "{Width=0.5, Height=1E+09}"},
      {Rectangle_ToString(Rectangle_CreateXYWH(1, 2, 3, 4, Slot()), Slot()), "{X=1,Y=2,Width=3,Height=4}"},
      {Rectangle_ToString(Rectangle_CreateXYWH(INT_MIN, 0, 0, 0, Slot()), Slot()),
       "{X=-2147483648,Y=0,Width=0,Height=0}"},
      {RectangleF_ToString(RectangleF_CreateXYWH(0.5f, 0, 1e9f, 2, Slot()), Slot()),
       "{X=0.5,Y=0,Width=1E+09,Height=2}"},
      {RectangleF_ToString(RectangleF_CreateXYWH(-0.0f, 3.4028235e38f, 0.0001f, 16777216, Slot()), Slot()),
       "{X=-0,Y=3.4028235E+38,Width=0.0001,Height=16777216}"},
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(Take(text), expected);
}

TEST_F(GeometryTest, SettersReturnNewValuesAndLeaveTheirArgumentAlone) {
  const Point p{3, 4};
  const PointF pf{1.5f, 2};
  const Size s{3, 4};
  const SizeF sf{1.5f, 2};
  const Rectangle r{1, 2, 3, 4};
  const RectangleF rf{1, 2, 3, 4};
  // The same handles serve all the rows below, so a setter that wrote into its argument would
  // spoil the later rows as well as its own check.
  const TorviHandle hp = Make(p), hpf = Make(pf), hs = Make(s), hsf = Make(sf), hr = Make(r), hrf = Make(rf);
  struct Row {
    const char* what;
    // The check is deferred, so each setter runs in the loop at the end, directly before the
    // originals are read again.
    std::function<bool()> check;
  };
  // Point setters add; size and rectangle setters replace.
  const std::vector<Row> rows = {
      {"Point_set_X",
       [&] {
         // Adds to the field: 3 + 10 = 13.
         return Read<Point>(Point_set_X(hp, 10, Slot())) == Point{13, 4};
       }},
      {"Point_set_Y",
       [&] {
         return Read<Point>(Point_set_Y(hp, -4, Slot())) == Point{3, 0};
       }},
      {"PointF_set_X",
       [&] {
         // Adds as well: 1.5 + 0.5 = 2. The sizes below would give 0.5 for the same argument.
         return Read<PointF>(PointF_set_X(hpf, 0.5f, Slot())) == PointF{2, 2};
       }},
      {"PointF_set_Y",
       [&] {
         return Read<PointF>(PointF_set_Y(hpf, 0.5f, Slot())) == PointF{1.5f, 2.5f};
       }},
      {"Size_set_Width",
       [&] {
         // Replaces the field: the width becomes 10, not 3 + 10.
         return Read<Size>(Size_set_Width(hs, 10, Slot())) == Size{10, 4};
       }},
      {"Size_set_Height",
       [&] {
         return Read<Size>(Size_set_Height(hs, 10, Slot())) == Size{3, 10};
       }},
      {"SizeF_set_Width",
       [&] {
         return Read<SizeF>(SizeF_set_Width(hsf, 0.5f, Slot())) == SizeF{0.5f, 2};
       }},
      {"SizeF_set_Height",
       [&] {
         return Read<SizeF>(SizeF_set_Height(hsf, 0.5f, Slot())) == SizeF{1.5f, 0.5f};
       }},
      {"Rectangle_set_X",
       [&] {
         return Read<Rectangle>(Rectangle_set_X(hr, 10, Slot())) == Rectangle{10, 2, 3, 4};
       }},
      {"Rectangle_set_Y",
       [&] {
         return Read<Rectangle>(Rectangle_set_Y(hr, 10, Slot())) == Rectangle{1, 10, 3, 4};
       }},
      {"Rectangle_set_Width",
       [&] {
         return Read<Rectangle>(Rectangle_set_Width(hr, 10, Slot())) == Rectangle{1, 2, 10, 4};
       }},
      {"Rectangle_set_Height",
       [&] {
         return Read<Rectangle>(Rectangle_set_Height(hr, 10, Slot())) == Rectangle{1, 2, 3, 10};
       }},
      {"Rectangle_set_Size",
       [&] {
         return Read<Rectangle>(Rectangle_set_Size(hr, Make(Size{7, 8}), Slot())) == Rectangle{1, 2, 7, 8};
       }},
      {"RectangleF_set_X",
       [&] {
         return Read<RectangleF>(RectangleF_set_X(hrf, 9, Slot())) == RectangleF{9, 2, 3, 4};
       }},
      {"RectangleF_set_Height",
       [&] {
         return Read<RectangleF>(RectangleF_set_Height(hrf, 9, Slot())) == RectangleF{1, 2, 3, 9};
       }},
      {"RectangleF_set_Size",
       [&] {
         return Read<RectangleF>(RectangleF_set_Size(hrf, Make(SizeF{7, 8}), Slot())) == RectangleF{1, 2, 7, 8};
       }},
      {"RectangleF_set_Location",
       [&] {
         return Read<RectangleF>(RectangleF_set_Location(hrf, Make(PointF{7, 8}), Slot())) == RectangleF{7, 8, 3, 4};
       }},
      {"Rectangle_InflateRXY",
       [&] {
         // Inflating moves each side outwards: x is 1 - 2 = -1 and y is 2 - 3 = -1, while the
         // width grows by 4 to 7 and the height by 6 to 10.
         return Read<Rectangle>(Rectangle_InflateRXY(hr, 2, 3, Slot())) == Rectangle{-1, -1, 7, 10};
       }},
      {"RectangleF_InflateRXY",
       [&] {
         // A negative amount shrinks, and the result is not clamped: the width is 3 - 6 = -3, with
         // x moved to 1 + 3 = 4.
         return Read<RectangleF>(RectangleF_InflateRXY(hrf, -3, 0, Slot())) == RectangleF{4, 2, -3, 4};
       }},
  };
  // The exports that return nothing check their arguments and change nothing either.
  Point_Offset(hp, 5, 5, Slot());
  // The point is its own offset here; done in place, this would double it to {6, 8}.
  Point_OffsetP(hp, hp, Slot());
  Rectangle_Inflate(hr, 1, 1, Slot());
  Rectangle_InflateS(hr, hs, Slot());
  // Meeting a zero rectangle would leave nothing of the original if it were done in place, so a
  // change would be plain to see.
  Rectangle_Intersect(hr, Make(Rectangle{}), Slot());
  Rectangle_Offset(hr, hp, Slot());
  Rectangle_OffsetXY(hr, 1, 1, Slot());
  Rectangle_set_Location(hr, hp, Slot());
  RectangleF_Inflate(hrf, 1, 1, Slot());
  RectangleF_InflateS(hrf, hsf, Slot());
  RectangleF_Intersect(hrf, hrf, Slot());
  RectangleF_Offset(hrf, hpf, Slot());
  RectangleF_OffsetXY(hrf, 1, 1, Slot());
  // Runs after the calls above, so the first comparisons with the originals also show that none of
  // those calls had changed them.
  for (const auto& row : rows) {
    EXPECT_TRUE(row.check()) << row.what;
    EXPECT_FALSE(Failed()) << row.what;
    // The values are read again after each row, so a change is reported next to the setter that
    // caused it.
    EXPECT_EQ(Read<Point>(hp), p);
    EXPECT_EQ(Read<PointF>(hpf), pf);
    EXPECT_EQ(Read<Size>(hs), s);
    EXPECT_EQ(Read<SizeF>(hsf), sf);
    EXPECT_EQ(Read<Rectangle>(hr), r);
    EXPECT_EQ(Read<RectangleF>(hrf), rf);
  }
}

TEST_F(GeometryTest, ConversionsBetweenPointsSizesAndRectangles) {
  EXPECT_EQ(Read<Size>(Point_op_Explicit(Point_CreateXY(3, 4, Slot()), Slot())), (Size{3, 4}));
  EXPECT_EQ(Read<Point>(Size_op_Explicit(Size_CreateWH(3, 4, Slot()), Slot())), (Point{3, 4}));
  EXPECT_EQ(Read<Size>(Size_CreateP(Point_CreateXY(3, 4, Slot()), Slot())), (Size{3, 4}));
  EXPECT_EQ(Read<SizeF>(SizeF_CreateP(PointF_CreateXY(1.5f, 2, Slot()), Slot())), (SizeF{1.5f, 2}));
  // One size serves the two conversions and the subtraction, which must agree on width as x and
  // height as y.
  const TorviHandle sf = SizeF_CreateWH(1.5f, 2, Slot());
  EXPECT_EQ(Read<PointF>(SizeF_op_Explicit(sf, Slot())), (PointF{1.5f, 2}));
  EXPECT_EQ(Read<PointF>(SizeF_ToPointF(sf, Slot())), (PointF{1.5f, 2}));
  // Subtracts the width from x and the height from y: 1 - 1.5 = -0.5 and 1 - 2 = -1.
  EXPECT_EQ(Read<PointF>(PointF_SubtractPS(PointF_CreateXY(1, 1, Slot()), sf, Slot())), (PointF{-0.5f, -1}));
  const TorviHandle r = Rectangle_CreateLS(Point_CreateXY(1, 2, Slot()), Size_CreateWH(3, 4, Slot()), Slot());
  EXPECT_EQ(Read<Rectangle>(r), (Rectangle{1, 2, 3, 4}));
  EXPECT_EQ(Read<Point>(Rectangle_get_Location(r, Slot())), (Point{1, 2}));
  EXPECT_EQ(Read<Size>(Rectangle_get_Size(r, Slot())), (Size{3, 4}));
  EXPECT_EQ(Rectangle_get_Left(r, Slot()) + Rectangle_get_Top(r, Slot()), 3);
  // The extent is simply the difference of the edges, 5 - 10 = -5. Edges given in the wrong order
  // are neither swapped nor refused.
  EXPECT_EQ(Read<Rectangle>(Rectangle_FromLTRB(10, 10, 5, 5, Slot())), (Rectangle{10, 10, -5, -5}));
  // Only the width is compared, 0.5 - 1 = -0.5; the infinite bottom edge must not disturb it.
  EXPECT_EQ(Read<RectangleF>(RectangleF_FromLTRB(1, 1, 0.5f, kInf, Slot())).width, -0.5f);
  // Infinity plus negative infinity is NaN. An ordinary comparison would be false even for the
  // right result, hence SameFloat.
  EXPECT_TRUE(SameFloat(RectangleF_get_Right(RectangleF_CreateXYWH(kInf, 0, -kInf, 0, Slot()), Slot()), kNaN));
  EXPECT_FALSE(Failed());
}

}  // namespace
}  // namespace torvi::types::testing
