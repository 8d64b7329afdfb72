/* Points, sizes and rectangles, integer and float, behind handles. Values behind handles
 * never change: every value result is a new handle. */
#ifndef TORVI_TYPES_GEOMETRY_H
#define TORVI_TYPES_GEOMETRY_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

/* Point: two int32 fields. The setters add their value to the field; Point_Offset and
 * Point_OffsetP check their arguments and change nothing (Point_Add gives an offset point). */
TORVI_API TorviHandle Point_Create(TorviErrorSlot error);
TORVI_API TorviHandle Point_CreateXY(int32_t x, int32_t y, TorviErrorSlot error);
TORVI_API TorviBool Point_get_IsEmpty(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Point_get_X(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Point_set_X(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API int32_t Point_get_Y(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Point_set_Y(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API TorviHandle Point_op_Implicit(TorviHandle p, TorviErrorSlot error);
TORVI_API TorviHandle Point_op_Explicit(TorviHandle p, TorviErrorSlot error);
TORVI_API TorviHandle Point_op_Addition(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle Point_op_Subtraction(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviBool Point_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviBool Point_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviHandle Point_Add(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle Point_Subtract(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle Point_Ceiling(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Point_Truncate(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Point_Round(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool Point_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t Point_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API void Point_Offset(TorviHandle self, int32_t dx, int32_t dy, TorviErrorSlot error);
TORVI_API void Point_OffsetP(TorviHandle self, TorviHandle p, TorviErrorSlot error);
TORVI_API char* Point_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Point_Empty(TorviErrorSlot error);

/* PointF: two float fields; the setters add their value to the field. */
TORVI_API TorviHandle PointF_Create(TorviErrorSlot error);
TORVI_API TorviHandle PointF_CreateXY(float x, float y, TorviErrorSlot error);
TORVI_API TorviBool PointF_get_IsEmpty(TorviHandle self, TorviErrorSlot error);
TORVI_API float PointF_get_X(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle PointF_set_X(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API float PointF_get_Y(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle PointF_set_Y(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API TorviHandle PointF_op_Addition(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle PointF_op_Subtraction(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle PointF_op_AdditionPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle PointF_op_SubtractionPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviBool PointF_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviBool PointF_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviHandle PointF_Add(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle PointF_Subtract(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle PointF_AddPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviHandle PointF_SubtractPS(TorviHandle pt, TorviHandle sz, TorviErrorSlot error);
TORVI_API TorviBool PointF_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t PointF_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API char* PointF_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle PointF_Empty(TorviErrorSlot error);

/* Size: two int32 fields; the setters replace the field. The first argument of
 * Size_op_Inequality and Size_Round must be a Size (or 0) but is otherwise unused. */
TORVI_API TorviHandle Size_Create(TorviErrorSlot error);
TORVI_API TorviHandle Size_CreateS(TorviHandle size, TorviErrorSlot error);
TORVI_API TorviHandle Size_CreateP(TorviHandle pt, TorviErrorSlot error);
TORVI_API TorviHandle Size_CreateWH(int32_t width, int32_t height, TorviErrorSlot error);
TORVI_API TorviHandle Size_op_Implicit(TorviHandle p, TorviErrorSlot error);
TORVI_API TorviHandle Size_op_Addition(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviHandle Size_op_Subtraction(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviBool Size_op_Equality(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviBool Size_op_Inequality(TorviHandle self, TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviHandle Size_op_Explicit(TorviHandle size, TorviErrorSlot error);
TORVI_API TorviBool Size_get_IsEmpty(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Size_get_Width(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Size_set_Width(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API int32_t Size_get_Height(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Size_set_Height(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API TorviHandle Size_Add(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviHandle Size_Ceiling(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Size_Subtract(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviHandle Size_Truncate(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Size_Round(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool Size_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t Size_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Size_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Size_Empty(TorviErrorSlot error);

/* SizeF: two float fields; the setters replace the field. */
TORVI_API TorviHandle SizeF_Create(TorviErrorSlot error);
TORVI_API TorviHandle SizeF_CreateS(TorviHandle size, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_CreateP(TorviHandle pt, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_CreateWH(float width, float height, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_op_Addition(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_op_Subtraction(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviBool SizeF_op_Equality(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviBool SizeF_op_Inequality(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_op_Explicit(TorviHandle size, TorviErrorSlot error);
TORVI_API TorviBool SizeF_get_IsEmpty(TorviHandle self, TorviErrorSlot error);
TORVI_API float SizeF_get_Width(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_set_Width(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API float SizeF_get_Height(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_set_Height(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_Add(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_Subtract(TorviHandle sz1, TorviHandle sz2, TorviErrorSlot error);
TORVI_API TorviBool SizeF_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t SizeF_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_ToPointF(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_ToSize(TorviHandle self, TorviErrorSlot error);
TORVI_API char* SizeF_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle SizeF_Empty(TorviErrorSlot error);

/* Rectangle: four int32 fields. The exports returning void check their arguments and
 * change nothing. The first argument of Rectangle_op_Equality must be a Rectangle (or 0);
 * that of Rectangle_op_Inequality and Rectangle_Ceiling is never read. */
TORVI_API TorviHandle Rectangle_Create(TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_CreateXYWH(int32_t x, int32_t y, int32_t width, int32_t height, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_CreateLS(TorviHandle location, TorviHandle size, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_FromLTRB(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                         TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_get_Location(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_get_Size(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_set_Size(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_X(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_set_X(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_Y(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_set_Y(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_Width(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_set_Width(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_Height(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_set_Height(TorviHandle self, int32_t value, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_Left(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_Top(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_Right(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Rectangle_get_Bottom(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_get_IsEmpty(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_op_Equality(TorviHandle self, TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_op_Inequality(TorviHandle self, TorviHandle left, TorviHandle right,
                                            TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_Truncate(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_Ceiling(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_Round(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_Contains(TorviHandle self, int32_t x, int32_t y, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_ContainsP(TorviHandle self, TorviHandle pt, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_ContainsR(TorviHandle self, TorviHandle rect, TorviErrorSlot error);
TORVI_API void Rectangle_Inflate(TorviHandle self, int32_t width, int32_t height, TorviErrorSlot error);
TORVI_API void Rectangle_InflateS(TorviHandle self, TorviHandle size, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_InflateRXY(TorviHandle rect, int32_t x, int32_t y, TorviErrorSlot error);
TORVI_API void Rectangle_Intersect(TorviHandle self, TorviHandle rect, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_IntersectAB(TorviHandle a, TorviHandle b, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_IntersectsWith(TorviHandle self, TorviHandle rect, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_Union(TorviHandle a, TorviHandle b, TorviErrorSlot error);
TORVI_API void Rectangle_set_Location(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API void Rectangle_Offset(TorviHandle self, TorviHandle pos, TorviErrorSlot error);
TORVI_API void Rectangle_OffsetXY(TorviHandle self, int32_t x, int32_t y, TorviErrorSlot error);
TORVI_API TorviBool Rectangle_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t Rectangle_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Rectangle_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Rectangle_Empty(TorviErrorSlot error);

/* RectangleF: four float fields. The exports returning void check their arguments and
 * change nothing. The first argument of RectangleF_Union must be a RectangleF (or 0). */
TORVI_API TorviHandle RectangleF_Create(TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_CreateXYWH(float x, float y, float width, float height, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_CreateLS(TorviHandle location, TorviHandle size, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_FromLTRB(float left, float top, float right, float bottom, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_get_Location(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_set_Location(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_get_Size(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_set_Size(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API float RectangleF_get_X(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_set_X(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API float RectangleF_get_Y(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_set_Y(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API float RectangleF_get_Width(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_set_Width(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API float RectangleF_get_Height(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_set_Height(TorviHandle self, float value, TorviErrorSlot error);
TORVI_API float RectangleF_get_Left(TorviHandle self, TorviErrorSlot error);
TORVI_API float RectangleF_get_Top(TorviHandle self, TorviErrorSlot error);
TORVI_API float RectangleF_get_Right(TorviHandle self, TorviErrorSlot error);
TORVI_API float RectangleF_get_Bottom(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_get_IsEmpty(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_op_Implicit(TorviHandle r, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_Contains(TorviHandle self, float x, float y, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_ContainsP(TorviHandle self, TorviHandle pt, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_ContainsR(TorviHandle self, TorviHandle rect, TorviErrorSlot error);
TORVI_API void RectangleF_Inflate(TorviHandle self, float x, float y, TorviErrorSlot error);
TORVI_API void RectangleF_InflateS(TorviHandle self, TorviHandle size, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_InflateRXY(TorviHandle rect, float x, float y, TorviErrorSlot error);
TORVI_API void RectangleF_Intersect(TorviHandle self, TorviHandle rect, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_IntersectAB(TorviHandle a, TorviHandle b, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_IntersectsWith(TorviHandle self, TorviHandle rect, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_Union(TorviHandle self, TorviHandle a, TorviHandle b, TorviErrorSlot error);
TORVI_API void RectangleF_Offset(TorviHandle self, TorviHandle pos, TorviErrorSlot error);
TORVI_API void RectangleF_OffsetXY(TorviHandle self, float x, float y, TorviErrorSlot error);
TORVI_API TorviBool RectangleF_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);
TORVI_API int32_t RectangleF_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API char* RectangleF_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle RectangleF_Empty(TorviErrorSlot error);

TORVI_END_DECLS

#endif
