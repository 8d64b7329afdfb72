// The Rectangle and RectangleF families. The exports that return nothing check their
// arguments and change nothing, since values behind handles never change: the inflated,
// intersected or moved rectangle comes from InflateRXY, IntersectAB or CreateLS. Some
// exports take a leading argument the result does not use: Rectangle_op_Equality and
// RectangleF_Union check theirs like any argument, Rectangle_op_Inequality and
// Rectangle_Ceiling never read it.

#include "export/export_call.h"
#include "export_types/geometry_ops.h"
#include "torvi/types_geometry.h"

namespace torvi::types {
namespace {

// What the two families share, over the rectangle R with its point P and size S.
template <class R, class P, class S>
struct RectangleOps : GeometryOps<R> {
  using T = decltype(R::x);
  static R CreateXYWH(T x, T y, T width, T height) { return {x, y, width, height}; }
  static R CreateLS(P location, S size) { return {location.x, location.y, size.width, size.height}; }
  static R FromLTRB(T left, T top, T right, T bottom) { return torvi::FromLTRB(left, top, right, bottom); }
  static P Location(const R& r) { return {r.x, r.y}; }
  static S GetSize(const R& r) { return {r.width, r.height}; }
  static R SetSize(const R& r, S size) { return {r.x, r.y, size.width, size.height}; }
  static T X(const R& r) { return r.x; }
  static T Y(const R& r) { return r.y; }
  static T Width(const R& r) { return r.width; }
  static T Height(const R& r) { return r.height; }
  static T Right(const R& r) { return torvi::Right(r); }
  static T Bottom(const R& r) { return torvi::Bottom(r); }
  static R SetX(R r, T v) {
    r.x = v;
    return r;
  }
  static R SetY(R r, T v) {
    r.y = v;
    return r;
  }
  static R SetWidth(R r, T v) {
    r.width = v;
    return r;
  }
  static R SetHeight(R r, T v) {
    r.height = v;
    return r;
  }
  static bool Contains(const R& r, T x, T y) { return torvi::Contains(r, P{x, y}); }
  static bool ContainsP(const R& r, P p) { return torvi::Contains(r, p); }
  static bool ContainsR(const R& r, const R& inner) { return torvi::Contains(r, inner); }
  static bool IntersectsWith(const R& a, const R& b) { return torvi::IntersectsWith(a, b); }
  static R IntersectAB(const R& a, const R& b) { return torvi::Intersect(a, b); }
  static R Union(const R& a, const R& b) { return torvi::Union(a, b); }
  static R InflateRXY(const R& r, T x, T y) { return torvi::Inflate(r, x, y); }
  static void Inflate(const R&, T, T) {}
  static void InflateS(const R&, S) {}
  static void Intersect(const R&, const R&) {}
  static void Offset(const R&, P) {}
  static void OffsetXY(const R&, T, T) {}
};

struct NLRectangle : RectangleOps<Rectangle, Point, Size> {
  static bool IsEmpty(const Rectangle& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }
  static bool Equality(const Rectangle&, const Rectangle& a, const Rectangle& b) { return a == b; }
  static Rectangle Ceiling(const RectangleF& r) { return ToRectangle(r, Rounding::Ceiling); }
  static Rectangle Round(const RectangleF& r) { return ToRectangle(r, Rounding::Round); }
  static Rectangle Truncate(const RectangleF& r) { return ToRectangle(r, Rounding::Truncate); }
  static void SetLocation(const Rectangle&, Point) {}
};

struct NLRectangleF : RectangleOps<RectangleF, PointF, SizeF> {
  // A NaN extent compares false both ways, so it does not make the rectangle empty.
  static bool IsEmpty(const RectangleF& r) { return r.width <= 0 || r.height <= 0; }
  static RectangleF UnionOf(const RectangleF&, const RectangleF& a, const RectangleF& b) { return torvi::Union(a, b); }
  static RectangleF Implicit(const Rectangle& r) { return ToRectangleF(r); }
  static RectangleF SetLocation(const RectangleF& r, PointF p) { return {p.x, p.y, r.width, r.height}; }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Rectangle_Create(TorviErrorSlot e) { return Invoke<&NLRectangle::Create>(e); }
TORVI_API TorviHandle Rectangle_CreateXYWH(int32_t x, int32_t y, int32_t width, int32_t height, TorviErrorSlot e) {
  return Invoke<&NLRectangle::CreateXYWH>(e, x, y, width, height);
}
TORVI_API TorviHandle Rectangle_CreateLS(TorviHandle location, TorviHandle size, TorviErrorSlot e) {
  return Invoke<&NLRectangle::CreateLS>(e, H{location}, H{size});
}
TORVI_API TorviHandle Rectangle_FromLTRB(int32_t left, int32_t top, int32_t right, int32_t bottom, TorviErrorSlot e) {
  return Invoke<&NLRectangle::FromLTRB>(e, left, top, right, bottom);
}
TORVI_API TorviHandle Rectangle_get_Location(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Location>(e, H{self});
}
TORVI_API TorviHandle Rectangle_get_Size(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::GetSize>(e, H{self});
}
TORVI_API TorviHandle Rectangle_set_Size(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::SetSize>(e, H{self}, H{value});
}
TORVI_API int32_t Rectangle_get_X(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangle::X>(e, H{self}); }
TORVI_API TorviHandle Rectangle_set_X(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::SetX>(e, H{self}, value);
}
TORVI_API int32_t Rectangle_get_Y(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangle::Y>(e, H{self}); }
TORVI_API TorviHandle Rectangle_set_Y(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::SetY>(e, H{self}, value);
}
TORVI_API int32_t Rectangle_get_Width(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Width>(e, H{self});
}
TORVI_API TorviHandle Rectangle_set_Width(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::SetWidth>(e, H{self}, value);
}
TORVI_API int32_t Rectangle_get_Height(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Height>(e, H{self});
}
TORVI_API TorviHandle Rectangle_set_Height(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::SetHeight>(e, H{self}, value);
}
TORVI_API int32_t Rectangle_get_Left(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangle::X>(e, H{self}); }
TORVI_API int32_t Rectangle_get_Top(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangle::Y>(e, H{self}); }
TORVI_API int32_t Rectangle_get_Right(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Right>(e, H{self});
}
TORVI_API int32_t Rectangle_get_Bottom(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Bottom>(e, H{self});
}
TORVI_API TorviBool Rectangle_get_IsEmpty(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::IsEmpty>(e, H{self});
}
TORVI_API TorviBool Rectangle_op_Equality(TorviHandle self, TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Equality>(e, H{self}, H{left}, H{right});
}
TORVI_API TorviBool Rectangle_op_Inequality(TorviHandle /* not read */, TorviHandle left, TorviHandle right,
                                            TorviErrorSlot e) {
  return Invoke<&NLRectangle::Inequality>(e, H{left}, H{right});
}
TORVI_API TorviHandle Rectangle_Truncate(TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Truncate>(e, H{value});
}
TORVI_API TorviHandle Rectangle_Ceiling(TorviHandle /* not read */, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Ceiling>(e, H{value});
}
TORVI_API TorviHandle Rectangle_Round(TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Round>(e, H{value});
}
TORVI_API TorviBool Rectangle_Contains(TorviHandle self, int32_t x, int32_t y, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Contains>(e, H{self}, x, y);
}
TORVI_API TorviBool Rectangle_ContainsP(TorviHandle self, TorviHandle pt, TorviErrorSlot e) {
  return Invoke<&NLRectangle::ContainsP>(e, H{self}, H{pt});
}
TORVI_API TorviBool Rectangle_ContainsR(TorviHandle self, TorviHandle rect, TorviErrorSlot e) {
  return Invoke<&NLRectangle::ContainsR>(e, H{self}, H{rect});
}
TORVI_API void Rectangle_Inflate(TorviHandle self, int32_t width, int32_t height, TorviErrorSlot e) {
  Invoke<&NLRectangle::Inflate>(e, H{self}, width, height);
}
TORVI_API void Rectangle_InflateS(TorviHandle self, TorviHandle size, TorviErrorSlot e) {
  Invoke<&NLRectangle::InflateS>(e, H{self}, H{size});
}
TORVI_API TorviHandle Rectangle_InflateRXY(TorviHandle rect, int32_t x, int32_t y, TorviErrorSlot e) {
  return Invoke<&NLRectangle::InflateRXY>(e, H{rect}, x, y);
}
TORVI_API void Rectangle_Intersect(TorviHandle self, TorviHandle rect, TorviErrorSlot e) {
  Invoke<&NLRectangle::Intersect>(e, H{self}, H{rect});
}
TORVI_API TorviHandle Rectangle_IntersectAB(TorviHandle a, TorviHandle b, TorviErrorSlot e) {
  return Invoke<&NLRectangle::IntersectAB>(e, H{a}, H{b});
}
TORVI_API TorviBool Rectangle_IntersectsWith(TorviHandle self, TorviHandle rect, TorviErrorSlot e) {
  return Invoke<&NLRectangle::IntersectsWith>(e, H{self}, H{rect});
}
TORVI_API TorviHandle Rectangle_Union(TorviHandle a, TorviHandle b, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Union>(e, H{a}, H{b});
}
TORVI_API void Rectangle_set_Location(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  Invoke<&NLRectangle::SetLocation>(e, H{self}, H{value});
}
TORVI_API void Rectangle_Offset(TorviHandle self, TorviHandle pos, TorviErrorSlot e) {
  Invoke<&NLRectangle::Offset>(e, H{self}, H{pos});
}
TORVI_API void Rectangle_OffsetXY(TorviHandle self, int32_t x, int32_t y, TorviErrorSlot e) {
  Invoke<&NLRectangle::OffsetXY>(e, H{self}, x, y);
}
TORVI_API TorviBool Rectangle_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLRectangle::Equals>(e, H{self}, H{obj});
}
TORVI_API int32_t Rectangle_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::GetHashCode>(e, H{self});
}
TORVI_API char* Rectangle_ToString(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangle::ToString>(e, H{self});
}
TORVI_API TorviHandle Rectangle_Empty(TorviErrorSlot e) { return Invoke<&NLRectangle::Create>(e); }
TORVI_API TorviHandle RectangleF_Create(TorviErrorSlot e) { return Invoke<&NLRectangleF::Create>(e); }
TORVI_API TorviHandle RectangleF_CreateXYWH(float x, float y, float width, float height, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::CreateXYWH>(e, x, y, width, height);
}
TORVI_API TorviHandle RectangleF_CreateLS(TorviHandle location, TorviHandle size, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::CreateLS>(e, H{location}, H{size});
}
TORVI_API TorviHandle RectangleF_FromLTRB(float left, float top, float right, float bottom, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::FromLTRB>(e, left, top, right, bottom);
}
TORVI_API TorviHandle RectangleF_get_Location(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Location>(e, H{self});
}
TORVI_API TorviHandle RectangleF_set_Location(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::SetLocation>(e, H{self}, H{value});
}
TORVI_API TorviHandle RectangleF_get_Size(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::GetSize>(e, H{self});
}
TORVI_API TorviHandle RectangleF_set_Size(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::SetSize>(e, H{self}, H{value});
}
TORVI_API float RectangleF_get_X(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangleF::X>(e, H{self}); }
TORVI_API TorviHandle RectangleF_set_X(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::SetX>(e, H{self}, value);
}
TORVI_API float RectangleF_get_Y(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangleF::Y>(e, H{self}); }
TORVI_API TorviHandle RectangleF_set_Y(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::SetY>(e, H{self}, value);
}
TORVI_API float RectangleF_get_Width(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Width>(e, H{self});
}
TORVI_API TorviHandle RectangleF_set_Width(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::SetWidth>(e, H{self}, value);
}
TORVI_API float RectangleF_get_Height(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Height>(e, H{self});
}
TORVI_API TorviHandle RectangleF_set_Height(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::SetHeight>(e, H{self}, value);
}
TORVI_API float RectangleF_get_Left(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangleF::X>(e, H{self}); }
TORVI_API float RectangleF_get_Top(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLRectangleF::Y>(e, H{self}); }
TORVI_API float RectangleF_get_Right(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Right>(e, H{self});
}
TORVI_API float RectangleF_get_Bottom(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Bottom>(e, H{self});
}
TORVI_API TorviBool RectangleF_get_IsEmpty(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::IsEmpty>(e, H{self});
}
TORVI_API TorviHandle RectangleF_op_Implicit(TorviHandle r, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Implicit>(e, H{r});
}
TORVI_API TorviBool RectangleF_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Equality>(e, H{left}, H{right});
}
TORVI_API TorviBool RectangleF_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Inequality>(e, H{left}, H{right});
}
TORVI_API TorviBool RectangleF_Contains(TorviHandle self, float x, float y, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Contains>(e, H{self}, x, y);
}
TORVI_API TorviBool RectangleF_ContainsP(TorviHandle self, TorviHandle pt, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::ContainsP>(e, H{self}, H{pt});
}
TORVI_API TorviBool RectangleF_ContainsR(TorviHandle self, TorviHandle rect, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::ContainsR>(e, H{self}, H{rect});
}
TORVI_API void RectangleF_Inflate(TorviHandle self, float x, float y, TorviErrorSlot e) {
  Invoke<&NLRectangleF::Inflate>(e, H{self}, x, y);
}
TORVI_API void RectangleF_InflateS(TorviHandle self, TorviHandle size, TorviErrorSlot e) {
  Invoke<&NLRectangleF::InflateS>(e, H{self}, H{size});
}
TORVI_API TorviHandle RectangleF_InflateRXY(TorviHandle rect, float x, float y, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::InflateRXY>(e, H{rect}, x, y);
}
TORVI_API void RectangleF_Intersect(TorviHandle self, TorviHandle rect, TorviErrorSlot e) {
  Invoke<&NLRectangleF::Intersect>(e, H{self}, H{rect});
}
TORVI_API TorviHandle RectangleF_IntersectAB(TorviHandle a, TorviHandle b, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::IntersectAB>(e, H{a}, H{b});
}
TORVI_API TorviBool RectangleF_IntersectsWith(TorviHandle self, TorviHandle rect, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::IntersectsWith>(e, H{self}, H{rect});
}
TORVI_API TorviHandle RectangleF_Union(TorviHandle self, TorviHandle a, TorviHandle b, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::UnionOf>(e, H{self}, H{a}, H{b});
}
TORVI_API void RectangleF_Offset(TorviHandle self, TorviHandle pos, TorviErrorSlot e) {
  Invoke<&NLRectangleF::Offset>(e, H{self}, H{pos});
}
TORVI_API void RectangleF_OffsetXY(TorviHandle self, float x, float y, TorviErrorSlot e) {
  Invoke<&NLRectangleF::OffsetXY>(e, H{self}, x, y);
}
TORVI_API TorviBool RectangleF_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::Equals>(e, H{self}, H{obj});
}
TORVI_API int32_t RectangleF_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::GetHashCode>(e, H{self});
}
TORVI_API char* RectangleF_ToString(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLRectangleF::ToString>(e, H{self});
}
TORVI_API TorviHandle RectangleF_Empty(TorviErrorSlot e) { return Invoke<&NLRectangleF::Create>(e); }
}
