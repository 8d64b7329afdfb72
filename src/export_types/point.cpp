// The Point and PointF families. The setters add their value to the field rather than
// store it, and the offset exports change nothing: values behind handles never change,
// so an offset point comes from Point_Add.

#include "export/export_call.h"
#include "export_types/geometry_ops.h"
#include "torvi/types_geometry.h"

namespace torvi::types {
namespace {

struct NLPoint : GeometryOps<Point> {
  static Point CreateXY(std::int32_t x, std::int32_t y) { return {x, y}; }
  static bool IsEmpty(Point p) { return p.x == 0 && p.y == 0; }
  static std::int32_t X(Point p) { return p.x; }
  static std::int32_t Y(Point p) { return p.y; }
  static Point SetX(Point p, std::int32_t v) { return {WrapAdd(p.x, v), p.y}; }
  static Point SetY(Point p, std::int32_t v) { return {p.x, WrapAdd(p.y, v)}; }
  static PointF Implicit(Point p) { return ToPointF(p); }
  static Size Explicit(Point p) { return {p.x, p.y}; }
  static Point Add(Point p, Size s) { return p + s; }
  static Point Subtract(Point p, Size s) { return p - s; }
  static Point Ceiling(PointF p) { return ToPoint(p, Rounding::Ceiling); }
  static Point Truncate(PointF p) { return ToPoint(p, Rounding::Truncate); }
  static Point Round(PointF p) { return ToPoint(p, Rounding::Round); }
  static void Offset(Point, std::int32_t, std::int32_t) {}
  static void OffsetP(Point, Point) {}
};

struct NLPointF : GeometryOps<PointF> {
  static PointF CreateXY(float x, float y) { return {x, y}; }
  static bool IsEmpty(PointF p) { return p.x == 0 && p.y == 0; }
  static float X(PointF p) { return p.x; }
  static float Y(PointF p) { return p.y; }
  static PointF SetX(PointF p, float v) { return {p.x + v, p.y}; }
  static PointF SetY(PointF p, float v) { return {p.x, p.y + v}; }
  static PointF Add(PointF p, Size s) { return p + ToSizeF(s); }
  static PointF Subtract(PointF p, Size s) { return p - ToSizeF(s); }
  static PointF AddPS(PointF p, SizeF s) { return p + s; }
  static PointF SubtractPS(PointF p, SizeF s) { return p - s; }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Point_Create(TorviErrorSlot e) { return Invoke<&NLPoint::Create>(e); }
TORVI_API TorviHandle Point_CreateXY(int32_t x, int32_t y, TorviErrorSlot e) {
  return Invoke<&NLPoint::CreateXY>(e, x, y);
}
TORVI_API TorviBool Point_get_IsEmpty(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLPoint::IsEmpty>(e, H{self});
}
TORVI_API int32_t Point_get_X(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLPoint::X>(e, H{self}); }
TORVI_API TorviHandle Point_set_X(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLPoint::SetX>(e, H{self}, value);
}
TORVI_API int32_t Point_get_Y(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLPoint::Y>(e, H{self}); }
TORVI_API TorviHandle Point_set_Y(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLPoint::SetY>(e, H{self}, value);
}
TORVI_API TorviHandle Point_op_Implicit(TorviHandle p, TorviErrorSlot e) { return Invoke<&NLPoint::Implicit>(e, H{p}); }
TORVI_API TorviHandle Point_op_Explicit(TorviHandle p, TorviErrorSlot e) { return Invoke<&NLPoint::Explicit>(e, H{p}); }
TORVI_API TorviHandle Point_op_Addition(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPoint::Add>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle Point_op_Subtraction(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPoint::Subtract>(e, H{pt}, H{sz});
}
TORVI_API TorviBool Point_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLPoint::Equality>(e, H{left}, H{right});
}
TORVI_API TorviBool Point_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLPoint::Inequality>(e, H{left}, H{right});
}
TORVI_API TorviHandle Point_Add(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPoint::Add>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle Point_Subtract(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPoint::Subtract>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle Point_Ceiling(TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLPoint::Ceiling>(e, H{value});
}
TORVI_API TorviHandle Point_Truncate(TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLPoint::Truncate>(e, H{value});
}
TORVI_API TorviHandle Point_Round(TorviHandle value, TorviErrorSlot e) { return Invoke<&NLPoint::Round>(e, H{value}); }
TORVI_API TorviBool Point_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLPoint::Equals>(e, H{self}, H{obj});
}
TORVI_API int32_t Point_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLPoint::GetHashCode>(e, H{self});
}
TORVI_API void Point_Offset(TorviHandle self, int32_t dx, int32_t dy, TorviErrorSlot e) {
  Invoke<&NLPoint::Offset>(e, H{self}, dx, dy);
}
TORVI_API void Point_OffsetP(TorviHandle self, TorviHandle p, TorviErrorSlot e) {
  Invoke<&NLPoint::OffsetP>(e, H{self}, H{p});
}
TORVI_API char* Point_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLPoint::ToString>(e, H{self}); }
TORVI_API TorviHandle Point_Empty(TorviErrorSlot e) { return Invoke<&NLPoint::Create>(e); }
TORVI_API TorviHandle PointF_Create(TorviErrorSlot e) { return Invoke<&NLPointF::Create>(e); }
TORVI_API TorviHandle PointF_CreateXY(float x, float y, TorviErrorSlot e) {
  return Invoke<&NLPointF::CreateXY>(e, x, y);
}
TORVI_API TorviBool PointF_get_IsEmpty(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLPointF::IsEmpty>(e, H{self});
}
TORVI_API float PointF_get_X(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLPointF::X>(e, H{self}); }
TORVI_API TorviHandle PointF_set_X(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLPointF::SetX>(e, H{self}, value);
}
TORVI_API float PointF_get_Y(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLPointF::Y>(e, H{self}); }
TORVI_API TorviHandle PointF_set_Y(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLPointF::SetY>(e, H{self}, value);
}
TORVI_API TorviHandle PointF_op_Addition(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::Add>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle PointF_op_Subtraction(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::Subtract>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle PointF_op_AdditionPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::AddPS>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle PointF_op_SubtractionPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::SubtractPS>(e, H{pt}, H{sz});
}
TORVI_API TorviBool PointF_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLPointF::Equality>(e, H{left}, H{right});
}
TORVI_API TorviBool PointF_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLPointF::Inequality>(e, H{left}, H{right});
}
TORVI_API TorviHandle PointF_Add(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::Add>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle PointF_Subtract(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::Subtract>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle PointF_AddPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::AddPS>(e, H{pt}, H{sz});
}
TORVI_API TorviHandle PointF_SubtractPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot e) {
  return Invoke<&NLPointF::SubtractPS>(e, H{pt}, H{sz});
}
TORVI_API TorviBool PointF_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLPointF::Equals>(e, H{self}, H{obj});
}
TORVI_API int32_t PointF_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLPointF::GetHashCode>(e, H{self});
}
TORVI_API char* PointF_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLPointF::ToString>(e, H{self}); }
TORVI_API TorviHandle PointF_Empty(TorviErrorSlot e) { return Invoke<&NLPointF::Create>(e); }
}
