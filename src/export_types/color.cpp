// The Color family: colour values behind handles. The value logic is foundation's
// Color; each export forwards to it.

#include <memory>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "foundation/values/color.h"
#include "foundation/values/known_colors.h"
#include "torvi/types_color.h"

namespace torvi::types {
namespace {

// The position of each getter's colour among the web colours, from 0 for Transparent.
enum WebColorPosition {
#define TORVI_POSITION(Name) kPosition##Name,
  TORVI_WEB_COLORS(TORVI_POSITION)
#undef TORVI_POSITION
};

std::uint8_t Channel(const Color& c, int shift) { return static_cast<std::uint8_t>(c.ToArgb() >> shift); }

struct NLColor {
  template <int Position>
  static Color Known() {
    return Color::FromKnownColor(static_cast<std::int16_t>(KnownColors::kTransparent + Position));
  }
  static Color Empty() { return {}; }
  static Color FromArgb(std::int32_t argb) { return Color::FromArgb(static_cast<std::uint32_t>(argb)); }
  static Color FromArgbRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return Color::FromArgb(255, red, green, blue);
  }
  static Color FromArgbARGB(std::int32_t alpha, std::int32_t red, std::int32_t green, std::int32_t blue) {
    return Color::FromArgb(alpha, red, green, blue);
  }
  static Color FromArgbAB(std::int32_t alpha, Color baseColor) {
    Color::CheckComponent(alpha, "alpha");
    return Color::FromArgb(static_cast<std::uint32_t>(alpha) << 24 | (baseColor.ToArgb() & 0x00FFFFFFu));
  }
  static Color FromName(std::u16string name) { return Color::FromName(name); }
  static std::uint8_t A(Color c) { return Channel(c, 24); }
  static std::uint8_t R(Color c) { return Channel(c, 16); }
  static std::uint8_t G(Color c) { return Channel(c, 8); }
  static std::uint8_t B(Color c) { return Channel(c, 0); }
  static std::int32_t ToArgb(Color c) { return static_cast<std::int32_t>(c.ToArgb()); }
  static bool IsKnownColor(Color c) { return c.IsKnownColor(); }
  static bool IsEmpty(Color c) { return c.IsEmpty(); }
  static bool IsNamedColor(Color c) { return c.IsNamedColor(); }
  static bool IsSystemColor(Color c) { return c.IsSystemColor(); }
  static std::u16string Name(Color c) { return c.Name(); }
  static float GetBrightness(Color c) { return c.GetBrightness(); }
  static float GetHue(Color c) { return c.GetHue(); }
  static float GetSaturation(Color c) { return c.GetSaturation(); }
  static std::u16string ToString(Color c) { return c.ToString(); }
  static std::int32_t GetHashCode(Color c) { return c.GetHashCode(); }
  static bool Equality(Color left, Color right) { return left == right; }
  static bool Inequality(Color left, Color right) { return !(left == right); }
  static bool Equals(Color c, std::shared_ptr<Object> other) { return EqualsObject(c, other); }
};

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
#define TORVI_DEFINE_COLOR_GETTER(Name) \
  TORVI_API TorviHandle Color_get_##Name(TorviErrorSlot e) { return Invoke<&NLColor::Known<kPosition##Name>>(e); }
TORVI_WEB_COLORS(TORVI_DEFINE_COLOR_GETTER)
#undef TORVI_DEFINE_COLOR_GETTER

TORVI_API TorviHandle Color_Empty(TorviErrorSlot e) { return Invoke<&NLColor::Empty>(e); }
TORVI_API TorviHandle Color_FromArgb(int32_t argb, TorviErrorSlot e) { return Invoke<&NLColor::FromArgb>(e, argb); }
TORVI_API TorviHandle Color_FromArgbRGB(int32_t red, int32_t green, int32_t blue, TorviErrorSlot e) {
  return Invoke<&NLColor::FromArgbRGB>(e, red, green, blue);
}
TORVI_API TorviHandle Color_FromArgbARGB(int32_t alpha, int32_t red, int32_t green, int32_t blue, TorviErrorSlot e) {
  return Invoke<&NLColor::FromArgbARGB>(e, alpha, red, green, blue);
}
TORVI_API TorviHandle Color_FromArgbAB(int32_t alpha, TorviHandle baseColor, TorviErrorSlot e) {
  return Invoke<&NLColor::FromArgbAB>(e, alpha, H{baseColor});
}
TORVI_API TorviHandle Color_FromName(const wchar_t* name, TorviErrorSlot e) {
  return Invoke<&NLColor::FromName>(e, name);
}
TORVI_API uint8_t Color_get_A(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::A>(e, H{self}); }
TORVI_API uint8_t Color_get_R(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::R>(e, H{self}); }
TORVI_API uint8_t Color_get_G(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::G>(e, H{self}); }
TORVI_API uint8_t Color_get_B(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::B>(e, H{self}); }
TORVI_API int32_t Color_ToArgb(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::ToArgb>(e, H{self}); }
TORVI_API TorviBool Color_get_IsKnownColor(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLColor::IsKnownColor>(e, H{self});
}
TORVI_API TorviBool Color_get_IsEmpty(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLColor::IsEmpty>(e, H{self});
}
TORVI_API TorviBool Color_get_IsNamedColor(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLColor::IsNamedColor>(e, H{self});
}
TORVI_API TorviBool Color_get_IsSystemColor(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLColor::IsSystemColor>(e, H{self});
}
TORVI_API char* Color_get_Name(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::Name>(e, H{self}); }
TORVI_API float Color_GetBrightness(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLColor::GetBrightness>(e, H{self});
}
TORVI_API float Color_GetHue(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::GetHue>(e, H{self}); }
TORVI_API float Color_GetSaturation(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLColor::GetSaturation>(e, H{self});
}
TORVI_API char* Color_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLColor::ToString>(e, H{self}); }
TORVI_API int32_t Color_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLColor::GetHashCode>(e, H{self});
}
TORVI_API TorviBool Color_op_Equality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLColor::Equality>(e, H{left}, H{right});
}
TORVI_API TorviBool Color_op_Inequality(TorviHandle left, TorviHandle right, TorviErrorSlot e) {
  return Invoke<&NLColor::Inequality>(e, H{left}, H{right});
}
TORVI_API TorviBool Color_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLColor::Equals>(e, H{self}, H{obj});
}
}
