// The Size and SizeF families. Unlike the point setters, the size setters replace the
// field. Size_op_Inequality and Size_Round take a leading Size that is checked like any
// argument but takes no part in the result.

#include "export/export_call.h"
#include "export_types/geometry_ops.h"
#include "torvi/types_geometry.h"

namespace torvi::types {
namespace {

struct NLSize : GeometryOps<Size> {
  static Size CreateS(Size s) { return s; }
  static Size CreateP(Point p) { return {p.x, p.y}; }
  static Size CreateWH(std::int32_t width, std::int32_t height) { return {width, height}; }
  static SizeF Implicit(Size s) { return ToSizeF(s); }
  static Point Explicit(Size s) { return {s.width, s.height}; }
  static Size Add(Size a, Size b) { return a + b; }
  static Size Subtract(Size a, Size b) { return a - b; }
  static bool Inequality(Size, Size a, Size b) { return a != b; }
  static bool IsEmpty(Size s) { return s.width == 0 && s.height == 0; }
  static std::int32_t Width(Size s) { return s.width; }
  static std::int32_t Height(Size s) { return s.height; }
  static Size SetWidth(Size s, std::int32_t v) { return {v, s.height}; }
  static Size SetHeight(Size s, std::int32_t v) { return {s.width, v}; }
  static Size Ceiling(SizeF s) { return ToSize(s, Rounding::Ceiling); }
  static Size Truncate(SizeF s) { return ToSize(s, Rounding::Truncate); }
  static Size Round(Size, SizeF s) { return ToSize(s, Rounding::Round); }
};

struct NLSizeF : GeometryOps<SizeF> {
  static SizeF CreateS(SizeF s) { return s; }
  static SizeF CreateP(PointF p) { return {p.x, p.y}; }
  static SizeF CreateWH(float width, float height) { return {width, height}; }
  static SizeF Add(SizeF a, SizeF b) { return a + b; }
  static SizeF Subtract(SizeF a, SizeF b) { return a - b; }
  static PointF ToPointF(SizeF s) { return {s.width, s.height}; }
  static Size ToSize(SizeF s) { return torvi::ToSize(s, Rounding::Truncate); }
  static bool IsEmpty(SizeF s) { return s.width == 0 && s.height == 0; }
  static float Width(SizeF s) { return s.width; }
  static float Height(SizeF s) { return s.height; }
  static SizeF SetWidth(SizeF s, float v) { return {v, s.height}; }
  static SizeF SetHeight(SizeF s, float v) { return {s.width, v}; }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Size_Create(TorviErrorSlot e) { return Invoke<&NLSize::Create>(e); }
TORVI_API TorviHandle Size_CreateS(TorviHandle size, TorviErrorSlot e) { return Invoke<&NLSize::CreateS>(e, H{size}); }
TORVI_API TorviHandle Size_CreateP(TorviHandle pt, TorviErrorSlot e) { return Invoke<&NLSize::CreateP>(e, H{pt}); }
TORVI_API TorviHandle Size_CreateWH(int32_t width, int32_t height, TorviErrorSlot e) {
  return Invoke<&NLSize::CreateWH>(e, width, height);
}
TORVI_API TorviHandle Size_op_Implicit(TorviHandle p, TorviErrorSlot e) { return Invoke<&NLSize::Implicit>(e, H{p}); }
TORVI_API TorviHandle Size_op_Addition(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSize::Add>(e, H{sz1}, H{sz2});
}
TORVI_API TorviHandle Size_op_Subtraction(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSize::Subtract>(e, H{sz1}, H{sz2});
}
TORVI_API TorviBool Size_op_Equality(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSize::Equality>(e, H{sz1}, H{sz2});
}
TORVI_API TorviBool Size_op_Inequality(TorviHandle self, TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSize::Inequality>(e, H{self}, H{sz1}, H{sz2});
}
TORVI_API TorviHandle Size_op_Explicit(TorviHandle size, TorviErrorSlot e) {
  return Invoke<&NLSize::Explicit>(e, H{size});
}
TORVI_API TorviBool Size_get_IsEmpty(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLSize::IsEmpty>(e, H{self});
}
TORVI_API int32_t Size_get_Width(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLSize::Width>(e, H{self}); }
TORVI_API TorviHandle Size_set_Width(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLSize::SetWidth>(e, H{self}, value);
}
TORVI_API int32_t Size_get_Height(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLSize::Height>(e, H{self}); }
TORVI_API TorviHandle Size_set_Height(TorviHandle self, int32_t value, TorviErrorSlot e) {
  return Invoke<&NLSize::SetHeight>(e, H{self}, value);
}
TORVI_API TorviHandle Size_Add(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSize::Add>(e, H{sz1}, H{sz2});
}
TORVI_API TorviHandle Size_Ceiling(TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLSize::Ceiling>(e, H{value});
}
TORVI_API TorviHandle Size_Subtract(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSize::Subtract>(e, H{sz1}, H{sz2});
}
TORVI_API TorviHandle Size_Truncate(TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLSize::Truncate>(e, H{value});
}
TORVI_API TorviHandle Size_Round(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&NLSize::Round>(e, H{self}, H{value});
}
TORVI_API TorviBool Size_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLSize::Equals>(e, H{self}, H{obj});
}
TORVI_API int32_t Size_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLSize::GetHashCode>(e, H{self});
}
TORVI_API char* Size_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLSize::ToString>(e, H{self}); }
TORVI_API TorviHandle Size_Empty(TorviErrorSlot e) { return Invoke<&NLSize::Create>(e); }
TORVI_API TorviHandle SizeF_Create(TorviErrorSlot e) { return Invoke<&NLSizeF::Create>(e); }
TORVI_API TorviHandle SizeF_CreateS(TorviHandle size, TorviErrorSlot e) {
  return Invoke<&NLSizeF::CreateS>(e, H{size});
}
TORVI_API TorviHandle SizeF_CreateP(TorviHandle pt, TorviErrorSlot e) { return Invoke<&NLSizeF::CreateP>(e, H{pt}); }
TORVI_API TorviHandle SizeF_CreateWH(float width, float height, TorviErrorSlot e) {
  return Invoke<&NLSizeF::CreateWH>(e, width, height);
}
TORVI_API TorviHandle SizeF_op_Addition(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSizeF::Add>(e, H{sz1}, H{sz2});
}
TORVI_API TorviHandle SizeF_op_Subtraction(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSizeF::Subtract>(e, H{sz1}, H{sz2});
}
TORVI_API TorviBool SizeF_op_Equality(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSizeF::Equality>(e, H{sz1}, H{sz2});
}
TORVI_API TorviBool SizeF_op_Inequality(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSizeF::Inequality>(e, H{sz1}, H{sz2});
}
TORVI_API TorviHandle SizeF_op_Explicit(TorviHandle size, TorviErrorSlot e) {
  return Invoke<&NLSizeF::ToPointF>(e, H{size});
}
TORVI_API TorviBool SizeF_get_IsEmpty(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLSizeF::IsEmpty>(e, H{self});
}
TORVI_API float SizeF_get_Width(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLSizeF::Width>(e, H{self}); }
TORVI_API TorviHandle SizeF_set_Width(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLSizeF::SetWidth>(e, H{self}, value);
}
TORVI_API float SizeF_get_Height(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLSizeF::Height>(e, H{self}); }
TORVI_API TorviHandle SizeF_set_Height(TorviHandle self, float value, TorviErrorSlot e) {
  return Invoke<&NLSizeF::SetHeight>(e, H{self}, value);
}
TORVI_API TorviHandle SizeF_Add(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSizeF::Add>(e, H{sz1}, H{sz2});
}
TORVI_API TorviHandle SizeF_Subtract(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot e) {
  return Invoke<&NLSizeF::Subtract>(e, H{sz1}, H{sz2});
}
TORVI_API TorviBool SizeF_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLSizeF::Equals>(e, H{self}, H{obj});
}
TORVI_API int32_t SizeF_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLSizeF::GetHashCode>(e, H{self});
}
TORVI_API TorviHandle SizeF_ToPointF(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLSizeF::ToPointF>(e, H{self});
}
TORVI_API TorviHandle SizeF_ToSize(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLSizeF::ToSize>(e, H{self}); }
TORVI_API char* SizeF_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLSizeF::ToString>(e, H{self}); }
TORVI_API TorviHandle SizeF_Empty(TorviErrorSlot e) { return Invoke<&NLSizeF::Create>(e); }
}
