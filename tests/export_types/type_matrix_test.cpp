// Every handle argument of every value export, given a handle of each other value
// type, fails with the invalid-cast text and the zero result; an argument the export
// never reads accepts anything. The arguments of each export are bound from its own C
// signature, so the table names only the value type each handle must hold.
#include <bit>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/values/color.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

enum class Kind {
  Boolean,
  Byte,
  Char,
  Color,
  Point,
  PointF,
  Size,
  SizeF,
  Rectangle,
  RectangleF,
  Double,
  Int16,
  Int32,
  Int64,
  Single,
  UInt16,
  UInt32,
  UInt64,
  String,
  Culture,
  Any,
  Unread
};
// Numbers of the same width are other types too: an Int32 is no UInt32 or Single.
constexpr Kind kValueKinds[] = {Kind::Boolean, Kind::Byte,   Kind::Char,   Kind::Color,     Kind::Point,
                                Kind::PointF,  Kind::Size,   Kind::SizeF,  Kind::Rectangle, Kind::RectangleF,
                                Kind::Double,  Kind::Int16,  Kind::Int32,  Kind::Int64,     Kind::Single,
                                Kind::UInt16,  Kind::UInt32, Kind::UInt64, Kind::String,    Kind::Culture};

TorviHandle HandleOf(Kind kind) {
  switch (kind) {
    case Kind::Boolean: return exports::Helper<bool>::ObjectToPtr(true);
    case Kind::Byte: return exports::Helper<std::uint8_t>::ObjectToPtr(1);
    case Kind::Char: return exports::Helper<char16_t>::ObjectToPtr(u'1');
    case Kind::Color: return exports::Helper<Color>::ObjectToPtr(Color::FromArgb(1));
    case Kind::Point: return exports::Helper<Point>::ObjectToPtr({1, 1});
    case Kind::PointF: return exports::Helper<PointF>::ObjectToPtr({1, 1});
    case Kind::Size: return exports::Helper<Size>::ObjectToPtr({1, 1});
    case Kind::SizeF: return exports::Helper<SizeF>::ObjectToPtr({1, 1});
    case Kind::Rectangle: return exports::Helper<Rectangle>::ObjectToPtr({1, 1, 1, 1});
    case Kind::RectangleF: return exports::Helper<RectangleF>::ObjectToPtr({1, 1, 1, 1});
    case Kind::Double: return exports::Helper<double>::ObjectToPtr(1);
    case Kind::Int16: return exports::Helper<std::int16_t>::ObjectToPtr(1);
    case Kind::Int32: return exports::Helper<std::int32_t>::ObjectToPtr(1);
    case Kind::Int64: return exports::Helper<std::int64_t>::ObjectToPtr(1);
    case Kind::Single: return exports::Helper<float>::ObjectToPtr(1);
    case Kind::UInt16: return exports::Helper<std::uint16_t>::ObjectToPtr(1);
    case Kind::UInt32: return exports::Helper<std::uint32_t>::ObjectToPtr(1);
    case Kind::UInt64: return exports::Helper<std::uint64_t>::ObjectToPtr(1);
    case Kind::String: return exports::Helper<std::u16string>::ObjectToPtr(u"1");
    case Kind::Culture: {
      char* slot = nullptr;
      return CultureInfo_GetCultureInfoN(L"en-US", &slot);
    }
    case Kind::Any:
    case Kind::Unread: break;
  }
  return exports::Helper<Point>::ObjectToPtr({});
}

using Handles = std::vector<TorviHandle>;
using Caller = std::uint64_t (*)(const Handles&, TorviErrorSlot);

// Scalars get 1, texts "11", handles come from the list in order.
template <class A>
A ArgumentFor(std::size_t& next, const Handles& handles, TorviErrorSlot slot) {
  if constexpr (std::is_same_v<A, TorviHandle>) {
    return handles.at(next++);
  } else if constexpr (std::is_same_v<A, TorviErrorSlot>) {
    return slot;
  } else if constexpr (std::is_same_v<A, const wchar_t*>) {
    return L"11";  // long enough for index 1
  } else {
    return A{1};
  }
}

// The result's bits, so that every zero result reads as 0.
template <class R>
std::uint64_t BitsOf(R result) {
  if constexpr (std::is_same_v<R, float>) {
    return std::bit_cast<std::uint32_t>(result);
  } else if constexpr (std::is_pointer_v<R>) {
    return reinterpret_cast<std::uintptr_t>(result);
  } else {
    return static_cast<std::uint64_t>(result);
  }
}

template <class R, class... A>
constexpr std::size_t HandleCount(R (*)(A...)) {
  return (std::size_t{0} + ... + std::is_same_v<A, TorviHandle>);
}

template <auto F, class R, class... A>
std::uint64_t CallWith(R (*)(A...), const Handles& handles, TorviErrorSlot slot) {
  std::size_t next = 0;
  std::tuple<A...> args{ArgumentFor<A>(next, handles, slot)...};  // braces: left to right
  if constexpr (std::is_void_v<R>) {
    std::apply(F, args);
    return 0;
  } else {
    return BitsOf(std::apply(F, args));
  }
}

template <auto F>
std::uint64_t Call(const Handles& handles, TorviErrorSlot slot) {
  return CallWith<F>(F, handles, slot);
}

struct Row {
  const char* name;
  std::vector<Kind> kinds;
  Caller call;
  std::size_t handleCount;
};
#define ROW(f, ...) \
  Row { #f, {__VA_ARGS__ }, &Call < &f>, HandleCount(&f) }

using K = Kind;
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      ROW(Boolean_Value, K::Boolean),
      ROW(Boolean_GetHashCode, K::Boolean),
      ROW(Boolean_GetTypeCode, K::Boolean),
      ROW(Boolean_Equals, K::Boolean, K::Any),
      ROW(Boolean_EqualsO, K::Boolean),
      ROW(Boolean_CompareToV, K::Boolean),
      ROW(Boolean_ToString, K::Boolean),
      ROW(Byte_Value, K::Byte),
      ROW(Byte_GetHashCode, K::Byte),
      ROW(Byte_GetTypeCode, K::Byte),
      ROW(Byte_Equals, K::Byte, K::Any),
      ROW(Byte_EqualsO, K::Byte),
      ROW(Byte_CompareToV, K::Byte),
      ROW(Byte_ToString, K::Byte),
      ROW(Byte_ToStringF, K::Byte),

      ROW(Char_Value, K::Char),
      ROW(Char_GetHashCode, K::Char),
      ROW(Char_GetTypeCode, K::Char),
      ROW(Char_Equals, K::Char, K::Any),
      ROW(Char_EqualsO, K::Char, K::Char),
      ROW(Char_CompareToV, K::Char, K::Char),
      ROW(Char_ToString, K::Char),
      ROW(Char_ToStringC, K::Char),
      ROW(Char_IsControl, K::Char),
      ROW(Char_IsDigit, K::Char),
      ROW(Char_IsLetter, K::Char),
      ROW(Char_IsLetterOrDigit, K::Char),
      ROW(Char_IsLower, K::Char),
      ROW(Char_IsUpper, K::Char),
      ROW(Char_IsNumber, K::Char),
      ROW(Char_IsPunctuation, K::Char),
      ROW(Char_IsSeparator, K::Char),
      ROW(Char_IsSymbol, K::Char),
      ROW(Char_IsWhiteSpace, K::Char),
      ROW(Char_IsSurrogate, K::Char),
      ROW(Char_IsHighSurrogate, K::Char),
      ROW(Char_IsLowSurrogate, K::Char),
      ROW(Char_GetUnicodeCategory, K::Char),
      ROW(Char_GetNumericValue, K::Char),
      ROW(Char_IsControlSI, K::Char),
      ROW(Char_IsDigitSI, K::Char),
      ROW(Char_IsLetterSI, K::Char),
      ROW(Char_IsLetterOrDigitSI, K::Char),
      ROW(Char_IsLowerSI, K::Char),
      ROW(Char_IsUpperSI, K::Char),
      ROW(Char_IsNumberSI, K::Char),
      ROW(Char_IsPunctuationSI, K::Char),
      ROW(Char_IsSeparatorSI, K::Char),
      ROW(Char_IsSymbolSI, K::Char),
      ROW(Char_IsWhiteSpaceSI, K::Char),
      ROW(Char_IsSurrogateSI, K::Char),
      ROW(Char_IsHighSurrogateSI, K::Char),
      ROW(Char_IsLowSurrogateSI, K::Char),
      ROW(Char_GetUnicodeCategorySI, K::Char),
      ROW(Char_GetNumericValueSI, K::Char),
      ROW(Char_IsSurrogatePair, K::Char),
      ROW(Char_IsSurrogatePairHL, K::Char, K::Char, K::Char),
      ROW(Char_ConvertToUtf32SI, K::Char),
      ROW(Char_ConvertFromUtf32, K::Char),
      ROW(Char_ToUpperC, K::Char),
      ROW(Char_ToLowerC, K::Char),
      ROW(Char_ToUpperInvariant, K::Char),
      ROW(Char_ToLowerInvariant, K::Char),

      ROW(Color_FromArgbAB, K::Color),
      ROW(Color_get_A, K::Color),
      ROW(Color_get_R, K::Color),
      ROW(Color_get_G, K::Color),
      ROW(Color_get_B, K::Color),
      ROW(Color_ToArgb, K::Color),
      ROW(Color_get_IsKnownColor, K::Color),
      ROW(Color_get_IsEmpty, K::Color),
      ROW(Color_get_IsNamedColor, K::Color),
      ROW(Color_get_IsSystemColor, K::Color),
      ROW(Color_get_Name, K::Color),
      ROW(Color_GetBrightness, K::Color),
      ROW(Color_GetHue, K::Color),
      ROW(Color_GetSaturation, K::Color),
      ROW(Color_ToString, K::Color),
      ROW(Color_GetHashCode, K::Color),
      ROW(Color_op_Equality, K::Color, K::Color),
      ROW(Color_op_Inequality, K::Color, K::Color),
      ROW(Color_Equals, K::Color, K::Any),

      ROW(Point_get_IsEmpty, K::Point),
      ROW(Point_get_X, K::Point),
      ROW(Point_set_X, K::Point),
      ROW(Point_get_Y, K::Point),
      ROW(Point_set_Y, K::Point),
      ROW(Point_op_Implicit, K::Point),
      ROW(Point_op_Explicit, K::Point),
      ROW(Point_op_Addition, K::Point, K::Size),
      ROW(Point_op_Subtraction, K::Point, K::Size),
      ROW(Point_op_Equality, K::Point, K::Point),
      ROW(Point_op_Inequality, K::Point, K::Point),
      ROW(Point_Add, K::Point, K::Size),
      ROW(Point_Subtract, K::Point, K::Size),
      ROW(Point_Ceiling, K::PointF),
      ROW(Point_Truncate, K::PointF),
      ROW(Point_Round, K::PointF),
      ROW(Point_Equals, K::Point, K::Any),
      ROW(Point_GetHashCode, K::Point),
      ROW(Point_Offset, K::Point),
      ROW(Point_OffsetP, K::Point, K::Point),
      ROW(Point_ToString, K::Point),

      ROW(PointF_get_IsEmpty, K::PointF),
      ROW(PointF_get_X, K::PointF),
      ROW(PointF_set_X, K::PointF),
      ROW(PointF_get_Y, K::PointF),
      ROW(PointF_set_Y, K::PointF),
      ROW(PointF_op_Addition, K::PointF, K::Size),
      ROW(PointF_op_Subtraction, K::PointF, K::Size),
      ROW(PointF_op_AdditionPS, K::PointF, K::SizeF),
      ROW(PointF_op_SubtractionPS, K::PointF, K::SizeF),
      ROW(PointF_op_Equality, K::PointF, K::PointF),
      ROW(PointF_op_Inequality, K::PointF, K::PointF),
      ROW(PointF_Add, K::PointF, K::Size),
      ROW(PointF_Subtract, K::PointF, K::Size),
      ROW(PointF_AddPS, K::PointF, K::SizeF),
      ROW(PointF_SubtractPS, K::PointF, K::SizeF),
      ROW(PointF_Equals, K::PointF, K::Any),
      ROW(PointF_GetHashCode, K::PointF),
      ROW(PointF_ToString, K::PointF),

      ROW(Size_CreateS, K::Size),
      ROW(Size_CreateP, K::Point),
      ROW(Size_op_Implicit, K::Size),
      ROW(Size_op_Addition, K::Size, K::Size),
      ROW(Size_op_Subtraction, K::Size, K::Size),
      ROW(Size_op_Equality, K::Size, K::Size),
      ROW(Size_op_Inequality, K::Size, K::Size, K::Size),
      ROW(Size_op_Explicit, K::Size),
      ROW(Size_get_IsEmpty, K::Size),
      ROW(Size_get_Width, K::Size),
      ROW(Size_set_Width, K::Size),
      ROW(Size_get_Height, K::Size),
      ROW(Size_set_Height, K::Size),
      ROW(Size_Add, K::Size, K::Size),
      ROW(Size_Ceiling, K::SizeF),
      ROW(Size_Subtract, K::Size, K::Size),
      ROW(Size_Truncate, K::SizeF),
      ROW(Size_Round, K::Size, K::SizeF),
      ROW(Size_Equals, K::Size, K::Any),
      ROW(Size_GetHashCode, K::Size),
      ROW(Size_ToString, K::Size),

      ROW(SizeF_CreateS, K::SizeF),
      ROW(SizeF_CreateP, K::PointF),
      ROW(SizeF_op_Addition, K::SizeF, K::SizeF),
      ROW(SizeF_op_Subtraction, K::SizeF, K::SizeF),
      ROW(SizeF_op_Equality, K::SizeF, K::SizeF),
      ROW(SizeF_op_Inequality, K::SizeF, K::SizeF),
      ROW(SizeF_op_Explicit, K::SizeF),
      ROW(SizeF_get_IsEmpty, K::SizeF),
      ROW(SizeF_get_Width, K::SizeF),
      ROW(SizeF_set_Width, K::SizeF),
      ROW(SizeF_get_Height, K::SizeF),
      ROW(SizeF_set_Height, K::SizeF),
      ROW(SizeF_Add, K::SizeF, K::SizeF),
      ROW(SizeF_Subtract, K::SizeF, K::SizeF),
      ROW(SizeF_Equals, K::SizeF, K::Any),
      ROW(SizeF_GetHashCode, K::SizeF),
      ROW(SizeF_ToPointF, K::SizeF),
      ROW(SizeF_ToSize, K::SizeF),
      ROW(SizeF_ToString, K::SizeF),

      ROW(Rectangle_CreateLS, K::Point, K::Size),
      ROW(Rectangle_get_Location, K::Rectangle),
      ROW(Rectangle_get_Size, K::Rectangle),
      ROW(Rectangle_set_Size, K::Rectangle, K::Size),
      ROW(Rectangle_get_X, K::Rectangle),
      ROW(Rectangle_set_X, K::Rectangle),
      ROW(Rectangle_get_Y, K::Rectangle),
      ROW(Rectangle_set_Y, K::Rectangle),
      ROW(Rectangle_get_Width, K::Rectangle),
      ROW(Rectangle_set_Width, K::Rectangle),
      ROW(Rectangle_get_Height, K::Rectangle),
      ROW(Rectangle_set_Height, K::Rectangle),
      ROW(Rectangle_get_Left, K::Rectangle),
      ROW(Rectangle_get_Top, K::Rectangle),
      ROW(Rectangle_get_Right, K::Rectangle),
      ROW(Rectangle_get_Bottom, K::Rectangle),
      ROW(Rectangle_get_IsEmpty, K::Rectangle),
      ROW(Rectangle_op_Equality, K::Rectangle, K::Rectangle, K::Rectangle),
      ROW(Rectangle_op_Inequality, K::Unread, K::Rectangle, K::Rectangle),
      ROW(Rectangle_Truncate, K::RectangleF),
      ROW(Rectangle_Ceiling, K::Unread, K::RectangleF),
      ROW(Rectangle_Round, K::RectangleF),
      ROW(Rectangle_Contains, K::Rectangle),
      ROW(Rectangle_ContainsP, K::Rectangle, K::Point),
      ROW(Rectangle_ContainsR, K::Rectangle, K::Rectangle),
      ROW(Rectangle_Inflate, K::Rectangle),
      ROW(Rectangle_InflateS, K::Rectangle, K::Size),
      ROW(Rectangle_InflateRXY, K::Rectangle),
      ROW(Rectangle_Intersect, K::Rectangle, K::Rectangle),
      ROW(Rectangle_IntersectAB, K::Rectangle, K::Rectangle),
      ROW(Rectangle_IntersectsWith, K::Rectangle, K::Rectangle),
      ROW(Rectangle_Union, K::Rectangle, K::Rectangle),
      ROW(Rectangle_set_Location, K::Rectangle, K::Point),
      ROW(Rectangle_Offset, K::Rectangle, K::Point),
      ROW(Rectangle_OffsetXY, K::Rectangle),
      ROW(Rectangle_Equals, K::Rectangle, K::Any),
      ROW(Rectangle_GetHashCode, K::Rectangle),
      ROW(Rectangle_ToString, K::Rectangle),

      ROW(RectangleF_CreateLS, K::PointF, K::SizeF),
      ROW(RectangleF_get_Location, K::RectangleF),
      ROW(RectangleF_set_Location, K::RectangleF, K::PointF),
      ROW(RectangleF_get_Size, K::RectangleF),
      ROW(RectangleF_set_Size, K::RectangleF, K::SizeF),
      ROW(RectangleF_get_X, K::RectangleF),
      ROW(RectangleF_set_X, K::RectangleF),
      ROW(RectangleF_get_Y, K::RectangleF),
      ROW(RectangleF_set_Y, K::RectangleF),
      ROW(RectangleF_get_Width, K::RectangleF),
      ROW(RectangleF_set_Width, K::RectangleF),
      ROW(RectangleF_get_Height, K::RectangleF),
      ROW(RectangleF_set_Height, K::RectangleF),
      ROW(RectangleF_get_Left, K::RectangleF),
      ROW(RectangleF_get_Top, K::RectangleF),
      ROW(RectangleF_get_Right, K::RectangleF),
      ROW(RectangleF_get_Bottom, K::RectangleF),
      ROW(RectangleF_get_IsEmpty, K::RectangleF),
      ROW(RectangleF_op_Implicit, K::Rectangle),
      ROW(RectangleF_op_Equality, K::RectangleF, K::RectangleF),
      ROW(RectangleF_op_Inequality, K::RectangleF, K::RectangleF),
      ROW(RectangleF_Contains, K::RectangleF),
      ROW(RectangleF_ContainsP, K::RectangleF, K::PointF),
      ROW(RectangleF_ContainsR, K::RectangleF, K::RectangleF),
      ROW(RectangleF_Inflate, K::RectangleF),
      ROW(RectangleF_InflateS, K::RectangleF, K::SizeF),
      ROW(RectangleF_InflateRXY, K::RectangleF),
      ROW(RectangleF_Intersect, K::RectangleF, K::RectangleF),
      ROW(RectangleF_IntersectAB, K::RectangleF, K::RectangleF),
      ROW(RectangleF_IntersectsWith, K::RectangleF, K::RectangleF),
      ROW(RectangleF_Union, K::RectangleF, K::RectangleF, K::RectangleF),
      ROW(RectangleF_Offset, K::RectangleF, K::PointF),
      ROW(RectangleF_OffsetXY, K::RectangleF),
      ROW(RectangleF_Equals, K::RectangleF, K::Any),
      ROW(RectangleF_GetHashCode, K::RectangleF),
      ROW(RectangleF_ToString, K::RectangleF),

      ROW(Double_Value, K::Double),
      ROW(Double_CompareToV, K::Double),
      ROW(Double_Equals, K::Double, K::Any),
      ROW(Double_EqualsO, K::Double),
      ROW(Double_GetHashCode, K::Double),
      ROW(Double_GetTypeCode, K::Double),
      ROW(Double_ToString, K::Double),
      ROW(Double_ToStringF, K::Double),
      ROW(Double_ToStringP, K::Double, K::Culture),
      ROW(Double_ToStringFP, K::Double, K::Culture),
      ROW(Int16_Value, K::Int16),
      ROW(Int16_CompareToV, K::Int16, K::Int16),
      ROW(Int16_Equals, K::Int16, K::Any),
      ROW(Int16_EqualsO, K::Int16, K::Int16),
      ROW(Int16_GetHashCode, K::Int16),
      ROW(Int16_ToString, K::Int16),
      ROW(Int16_GetTypeCode, K::Int16),
      ROW(Int32_Value, K::Int32),
      ROW(Int64_Value, K::Int64),
      ROW(Single_Value, K::Single),
      ROW(UInt16_Value, K::UInt16),
      ROW(UInt32_Value, K::UInt32),
      ROW(UInt64_Value, K::UInt64),
      ROW(String_Value, K::String),
      ROW(CultureInfo_get_Name, K::Culture),
      ROW(CultureInfo_get_LCID, K::Culture),
      ROW(CultureInfo_get_Parent, K::Culture),
      ROW(CultureInfo_Clone, K::Culture),
      ROW(CultureInfo_Equals, K::Culture, K::Any),
      ROW(CultureInfo_get_IsReadOnly, K::Culture),
  };
  return rows;
}

class TypeMatrixTest : public ExportTest {
 protected:
  Handles Matching(const Row& row) {
    Handles handles;
    for (Kind kind : row.kinds) handles.push_back(HandleOf(kind == Kind::Any ? Kind::Point : kind));
    return handles;
  }
};

TEST_F(TypeMatrixTest, TableMatchesTheSignatures) {
  for (const Row& row : Rows()) EXPECT_EQ(row.kinds.size(), row.handleCount) << row.name;
}

TEST_F(TypeMatrixTest, MatchingHandlesSucceed) {
  for (const Row& row : Rows()) {
    row.call(Matching(row), Slot());
    EXPECT_FALSE(Failed()) << row.name << ": " << SlotText();
  }
}

TEST_F(TypeMatrixTest, EveryOtherValueTypeIsAnInvalidCast) {
  for (const Row& row : Rows()) {
    for (std::size_t position = 0; position < row.kinds.size(); ++position) {
      const Kind expected = row.kinds[position];
      if (expected == Kind::Any) continue;
      for (Kind given : kValueKinds) {
        if (given == expected) continue;
        Handles handles = Matching(row);
        handles[position] = HandleOf(given);
        const std::uint64_t result = row.call(handles, Slot());
        if (expected == Kind::Unread) {
          EXPECT_FALSE(Failed()) << row.name << " argument " << position << " is not read";
        } else {
          EXPECT_EQ(SlotText(), "Arg_InvalidCastException:") << row.name << " argument " << position;
          EXPECT_EQ(result, 0u) << row.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace torvi::types::testing
