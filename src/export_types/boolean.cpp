// The Boolean family: a bool behind a handle.

#include "export_types/boolean.h"

#include <memory>

#include "export/export_call.h"
#include "export_types/boxed.h"
#include "foundation/text/invariant_text.h"
#include "foundation/text/utf.h"
#include "torvi/types_boolean.h"

namespace torvi::types {
namespace {

// Backs the Boolean exports. Each extern "C" function passes its error slot and arguments to
// Invoke, which runs an NLBoolean method; self arrives as a handle and reaches the method as a
// plain bool. Create and CreateV go the other way, and their Boxed result leaves as a new handle.
// Parsing sits in ParseBoolean, outside the unnamed namespace, so other code can share it. No
// state is kept between calls.
constexpr std::u16string_view kTrue = u"True";
constexpr std::u16string_view kFalse = u"False";

struct NLBoolean {
  static exports::Boxed<bool> Create() { return {false}; }
  static exports::Boxed<bool> CreateV(bool value) { return {value}; }
  static bool Value(bool value) { return value; }
  static std::int32_t GetHashCode(bool value) { return value ? 1 : 0; }
  static std::int32_t GetTypeCode(bool) { return 3; }
  // Null or an object of another type is simply unequal here, whereas CompareTo throws for another
  // type.
  static bool Equals(bool value, std::shared_ptr<Object> other) { return EqualsObject(value, other); }
  static bool EqualsO(bool value, bool other) { return value == other; }
  // False sorts before true: true against false gives 1, false against true gives -1.
  static std::int32_t CompareToV(bool value, bool other) { return value == other ? 0 : (value ? 1 : -1); }
  static std::int32_t CompareTo(bool value, std::shared_ptr<Object> other) {
    // Unbox returns null both for no object and for a wrong type, so no object must be ruled out
    // first. It sorts before either value, hence 1 even when value is false.
    if (!other) return 1;
    const bool* boolean = Unbox<bool>(other);
    if (boolean == nullptr) throw ArgumentException("Arg_MustBeBoolean");
    return CompareToV(value, *boolean);
  }
  static bool Parse(std::u16string text) { return ParseBoolean(text); }
  static std::u16string ToString(bool value) { return std::u16string(value ? kTrue : kFalse); }
  static std::u16string TrueString() { return std::u16string(kTrue); }
  static std::u16string FalseString() { return std::u16string(kFalse); }
};

}  // namespace

bool ParseBoolean(std::u16string_view text) {
  // The condition tests whether a word was recognised, not which one: "False" yields a present
  // result holding false, which is returned rather than falling through to the throw.
  if (const auto word = text::ParseTrueFalse(text)) return *word;
  throw FormatException("Format_BadBoolean, " + text::Utf16ToUtf8(text));
}

}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;

extern "C" {
TORVI_API TorviHandle Boolean_Create(TorviErrorSlot e) { return Invoke<&NLBoolean::Create>(e); }
TORVI_API TorviHandle Boolean_CreateV(TorviBool value, TorviErrorSlot e) {
  return Invoke<&NLBoolean::CreateV>(e, value);
}
TORVI_API TorviBool Boolean_Value(TorviHandle self, TorviErrorSlot e) { return Invoke<&NLBoolean::Value>(e, H{self}); }
TORVI_API int32_t Boolean_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLBoolean::GetHashCode>(e, H{self});
}
TORVI_API int32_t Boolean_GetTypeCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLBoolean::GetTypeCode>(e, H{self});
}
TORVI_API TorviBool Boolean_Equals(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  // obj travels as a handle because it may hold any object; EqualsO takes a plain bool instead.
  return Invoke<&NLBoolean::Equals>(e, H{self}, H{obj});
}
TORVI_API TorviBool Boolean_EqualsO(TorviHandle self, TorviBool obj, TorviErrorSlot e) {
  return Invoke<&NLBoolean::EqualsO>(e, H{self}, obj);
}
TORVI_API int32_t Boolean_CompareTo(TorviHandle self, TorviHandle obj, TorviErrorSlot e) {
  return Invoke<&NLBoolean::CompareTo>(e, H{self}, H{obj});
}
TORVI_API int32_t Boolean_CompareToV(TorviHandle self, TorviBool value, TorviErrorSlot e) {
  return Invoke<&NLBoolean::CompareToV>(e, H{self}, value);
}
TORVI_API TorviBool Boolean_Parse(const wchar_t* value, TorviErrorSlot e) {
  return Invoke<&NLBoolean::Parse>(e, value);
}
TORVI_API char* Boolean_ToString(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&NLBoolean::ToString>(e, H{self});
}
TORVI_API char* Boolean_TrueString(TorviErrorSlot e) { return Invoke<&NLBoolean::TrueString>(e); }
TORVI_API char* Boolean_FalseString(TorviErrorSlot e) { return Invoke<&NLBoolean::FalseString>(e); }
}
