// The twelve late-bound exports. They have no error slot, so whatever a member or a
// conversion throws becomes the empty outcome through the export pattern.

#include "export/export_call.h"
#include "export/helper.h"
#include "export/latebound/late_access.h"
#include "torvi/latebound.h"

using namespace torvi;
using namespace torvi::exports;
using namespace torvi::exports::latebound;

namespace {

// The walk in the shapes the boundary converts: names and parameter texts arrive as
// UTF-16, absent typed values read as the type's zero.
Handle GetIntPtr(Handle self, std::u16string name, std::u16string parameters) {
  return HandleTable::Instance().Register(GetValue(self, name, parameters));
}
void SetIntPtr(Handle self, std::u16string name, std::shared_ptr<Object> value) { SetValue(self, name, value); }

template <class T>
T GetTyped(Handle self, std::u16string name, std::u16string parameters) {
  return GetTValue<T>(self, name, parameters).value_or(T{});
}
std::optional<std::u16string> GetString(Handle self, std::u16string name, std::u16string parameters) {
  return GetTValue<std::u16string>(self, name, parameters);
}
// A failed read still gives a handle, of the zero date-time.
DateTime ZeroDateTime() { return DateTime{}; }

template <class T>
void SetTyped(Handle self, std::u16string name, std::u16string parameters, T value) {
  SetTValue<T>(self, name, parameters, std::move(value));
}

}  // namespace

extern "C" {

TORVI_API TorviHandle Torvi_GetIntPtr(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Invoke<&GetIntPtr>(kNoErrorSlot, self, name, parameters);
}

TORVI_API void Torvi_SetIntPtr(TorviHandle self, const wchar_t* name, TorviHandle value) {
  Invoke<&SetIntPtr>(kNoErrorSlot, self, name, H{value});
}

TORVI_API int32_t Torvi_GetIntValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Invoke<&GetTyped<std::int32_t>>(kNoErrorSlot, self, name, parameters);
}

TORVI_API TorviBool Torvi_GetBoolValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Invoke<&GetTyped<bool>>(kNoErrorSlot, self, name, parameters);
}

TORVI_API double Torvi_GetDoubleValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Invoke<&GetTyped<double>>(kNoErrorSlot, self, name, parameters);
}

TORVI_API char* Torvi_GetStringValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Invoke<&GetString>(kNoErrorSlot, self, name, parameters);
}

TORVI_API TorviHandle Torvi_GetDateTimeValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return InvokeOr<&GetTyped<DateTime>, &ZeroDateTime>(kNoErrorSlot, self, name, parameters);
}

TORVI_API void Torvi_SetIntValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters, int32_t value) {
  Invoke<&SetTyped<std::int32_t>>(kNoErrorSlot, self, name, parameters, value);
}

TORVI_API void Torvi_SetBoolValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters, TorviBool value) {
  Invoke<&SetTyped<bool>>(kNoErrorSlot, self, name, parameters, value);
}

TORVI_API void Torvi_SetDoubleValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters, double value) {
  Invoke<&SetTyped<double>>(kNoErrorSlot, self, name, parameters, value);
}

TORVI_API void Torvi_SetStringValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                    const wchar_t* value) {
  Invoke<&SetTyped<std::u16string>>(kNoErrorSlot, self, name, parameters, value);
}

TORVI_API void Torvi_SetDateTimeValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                      TorviHandle value) {
  Invoke<&SetTyped<DateTime>>(kNoErrorSlot, self, name, parameters, H{value});
}

}  // extern "C"
