/* Colour values behind handles: the known colours, colours from ARGB components or a
 * name, their components, brightness, hue and saturation, equality and texts. A colour
 * handle of 0 stands for the empty colour. */
#ifndef TORVI_TYPES_COLOR_H
#define TORVI_TYPES_COLOR_H

#include "torvi/core.h"

/* The web colours that have a getter, in the order of their known-colour numbers (27 to
 * 167). Each X(Name) declares TorviHandle Color_get_<Name>(TorviErrorSlot error), which
 * returns a new handle of that known colour: Color_get_Transparent, Color_get_AliceBlue,
 * ..., Color_get_YellowGreen. */
// clang-format off
#define TORVI_WEB_COLORS(X) \
  X(Transparent)                                                                     \
  X(AliceBlue) X(AntiqueWhite) X(Aqua) X(Aquamarine) X(Azure) X(Beige) X(Bisque)     \
  X(Black) X(BlanchedAlmond) X(Blue) X(BlueViolet) X(Brown) X(BurlyWood)             \
  X(CadetBlue) X(Chartreuse) X(Chocolate) X(Coral) X(CornflowerBlue) X(Cornsilk)     \
  X(Crimson) X(Cyan) X(DarkBlue) X(DarkCyan) X(DarkGoldenrod) X(DarkGray)            \
  X(DarkGreen) X(DarkKhaki) X(DarkMagenta) X(DarkOliveGreen) X(DarkOrange)           \
  X(DarkOrchid) X(DarkRed) X(DarkSalmon) X(DarkSeaGreen) X(DarkSlateBlue)            \
  X(DarkSlateGray) X(DarkTurquoise) X(DarkViolet) X(DeepPink) X(DeepSkyBlue)         \
  X(DimGray) X(DodgerBlue) X(Firebrick) X(FloralWhite) X(ForestGreen) X(Fuchsia)     \
  X(Gainsboro) X(GhostWhite) X(Gold) X(Goldenrod) X(Gray) X(Green) X(GreenYellow)    \
  X(Honeydew) X(HotPink) X(IndianRed) X(Indigo) X(Ivory) X(Khaki) X(Lavender)        \
  X(LavenderBlush) X(LawnGreen) X(LemonChiffon) X(LightBlue) X(LightCoral)           \
  X(LightCyan) X(LightGoldenrodYellow) X(LightGray) X(LightGreen) X(LightPink)       \
  X(LightSalmon) X(LightSeaGreen) X(LightSkyBlue) X(LightSlateGray)                  \
  X(LightSteelBlue) X(LightYellow) X(Lime) X(LimeGreen) X(Linen) X(Magenta)          \
  X(Maroon) X(MediumAquamarine) X(MediumBlue) X(MediumOrchid) X(MediumPurple)        \
  X(MediumSeaGreen) X(MediumSlateBlue) X(MediumSpringGreen) X(MediumTurquoise)       \
  X(MediumVioletRed) X(MidnightBlue) X(MintCream) X(MistyRose) X(Moccasin)           \
  X(NavajoWhite) X(Navy) X(OldLace) X(Olive) X(OliveDrab) X(Orange) X(OrangeRed)     \
  X(Orchid) X(PaleGoldenrod) X(PaleGreen) X(PaleTurquoise) X(PaleVioletRed)          \
  X(PapayaWhip) X(PeachPuff) X(Peru) X(Pink) X(Plum) X(PowderBlue) X(Purple) X(Red)  \
  X(RosyBrown) X(RoyalBlue) X(SaddleBrown) X(Salmon) X(SandyBrown) X(SeaGreen)       \
  X(SeaShell) X(Sienna) X(Silver) X(SkyBlue) X(SlateBlue) X(SlateGray) X(Snow)       \
  X(SpringGreen) X(SteelBlue) X(Tan) X(Teal) X(Thistle) X(Tomato) X(Turquoise)       \
  X(Violet) X(Wheat) X(White) X(WhiteSmoke) X(Yellow) X(YellowGreen)
// clang-format on

TORVI_BEGIN_DECLS

#define TORVI_DECLARE_COLOR_GETTER(Name) TORVI_API TorviHandle Color_get_##Name(TorviErrorSlot error);
TORVI_WEB_COLORS(TORVI_DECLARE_COLOR_GETTER)
#undef TORVI_DECLARE_COLOR_GETTER

TORVI_API TorviHandle Color_Empty(TorviErrorSlot error);
/* The 32 bits taken as they are: 0xAARRGGBB. */
TORVI_API TorviHandle Color_FromArgb(int32_t argb, TorviErrorSlot error);
/* Components must lie in 0..255; the first one outside fails with
 * "InvalidEx2BoundArgument, <name>, <value>, 0, 255". */
TORVI_API TorviHandle Color_FromArgbRGB(int32_t red, int32_t green, int32_t blue, TorviErrorSlot error);
TORVI_API TorviHandle Color_FromArgbARGB(int32_t alpha, int32_t red, int32_t green, int32_t blue, TorviErrorSlot error);
TORVI_API TorviHandle Color_FromArgbAB(int32_t alpha, TorviHandle baseColor, TorviErrorSlot error);
/* A known colour by its name in any letter case (system colours and RebeccaPurple
 * included); any other text gives a named colour with ARGB 0. */
TORVI_API TorviHandle Color_FromName(const wchar_t* name, TorviErrorSlot error);

TORVI_API uint8_t Color_get_A(TorviHandle self, TorviErrorSlot error);
TORVI_API uint8_t Color_get_R(TorviHandle self, TorviErrorSlot error);
TORVI_API uint8_t Color_get_G(TorviHandle self, TorviErrorSlot error);
TORVI_API uint8_t Color_get_B(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Color_ToArgb(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Color_get_IsKnownColor(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Color_get_IsEmpty(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Color_get_IsNamedColor(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Color_get_IsSystemColor(TorviHandle self, TorviErrorSlot error);
/* The known or given name, else the ARGB value in lower-case hexadecimal ("ff0000ff"). */
TORVI_API char* Color_get_Name(TorviHandle self, TorviErrorSlot error);
/* HSL lightness (0..1), hue in degrees [0, 360) and saturation (0..1). */
TORVI_API float Color_GetBrightness(TorviHandle self, TorviErrorSlot error);
TORVI_API float Color_GetHue(TorviHandle self, TorviErrorSlot error);
TORVI_API float Color_GetSaturation(TorviHandle self, TorviErrorSlot error);
/* "Color [Red]", "Color [A=0, R=18, G=52, B=86]" or "Color [Empty]". */
TORVI_API char* Color_ToString(TorviHandle self, TorviErrorSlot error);
/* Equal colours hash equally within one run of the process. */
TORVI_API int32_t Color_GetHashCode(TorviHandle self, TorviErrorSlot error);
/* Equal when ARGB value, known colour, state and name all agree: Red is not the colour
 * made from the ARGB of red. */
TORVI_API TorviBool Color_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviBool Color_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot error);
TORVI_API TorviBool Color_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot error);

TORVI_END_DECLS

#endif
