// The twelve late-bound exports. They have no error slot, so no failure may leave
// them: whatever a member or a conversion throws becomes the empty outcome here.

#include "export/helper.h"
#include "export/latebound/late_access.h"
#include "export/nl_interface.h"
#include "torvi/latebound.h"

using namespace torvi;
using namespace torvi::exports;
using namespace torvi::exports::latebound;

namespace {

template <class R, class Body>
R Quietly(R empty, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return empty;
  }
}

template <class Body>
void Quietly(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace

TORVI_EXTERN_C TORVI_API TorviHandle Torvi_GetIntPtr(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Quietly(TorviHandle{0}, [&] {
    return HandleTable::Instance().Register(GetValue(self, PtrToString(name), PtrToString(parameters)));
  });
}

TORVI_EXTERN_C TORVI_API void Torvi_SetIntPtr(TorviHandle self, const wchar_t* name, TorviHandle value) {
  Quietly([&] { SetValue(self, PtrToString(name), NLInterface::GetIntPtrObject(value)); });
}

TORVI_EXTERN_C TORVI_API int32_t Torvi_GetIntValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Quietly(int32_t{0}, [&] {
    return GetTValue<int32_t>(self, PtrToString(name), PtrToString(parameters)).value_or(0);
  });
}

TORVI_EXTERN_C TORVI_API TorviBool Torvi_GetBoolValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Quietly(TorviBool{0}, [&] {
    return static_cast<TorviBool>(GetTValue<bool>(self, PtrToString(name), PtrToString(parameters)).value_or(false));
  });
}

TORVI_EXTERN_C TORVI_API double Torvi_GetDoubleValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Quietly(0.0, [&] {
    return GetTValue<double>(self, PtrToString(name), PtrToString(parameters)).value_or(0.0);
  });
}

TORVI_EXTERN_C TORVI_API char* Torvi_GetStringValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters) {
  return Quietly(static_cast<char*>(nullptr), [&]() -> char* {
    auto value = GetTValue<std::u16string>(self, PtrToString(name), PtrToString(parameters));
    return value ? StringToPtr(*value) : nullptr;
  });
}

TORVI_EXTERN_C TORVI_API TorviHandle Torvi_GetDateTimeValue(TorviHandle self, const wchar_t* name,
                                                          const wchar_t* parameters) {
  // A failed read still gives a handle, of the zero date-time.
  const DateTime value = Quietly(DateTime{}, [&] {
    return GetTValue<DateTime>(self, PtrToString(name), PtrToString(parameters)).value_or(DateTime{});
  });
  return Quietly(TorviHandle{0}, [&] { return Helper<DateTime>::ObjectToPtr(value); });
}

TORVI_EXTERN_C TORVI_API void Torvi_SetIntValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                              int32_t value) {
  Quietly([&] { SetTValue<int32_t>(self, PtrToString(name), PtrToString(parameters), value); });
}

TORVI_EXTERN_C TORVI_API void Torvi_SetBoolValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                               TorviBool value) {
  Quietly([&] { SetTValue<bool>(self, PtrToString(name), PtrToString(parameters), value != 0); });
}

TORVI_EXTERN_C TORVI_API void Torvi_SetDoubleValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                                 double value) {
  Quietly([&] { SetTValue<double>(self, PtrToString(name), PtrToString(parameters), value); });
}

TORVI_EXTERN_C TORVI_API void Torvi_SetStringValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                                 const wchar_t* value) {
  Quietly([&] {
    std::u16string text = PtrToString(value);
    SetTValue<std::u16string>(self, PtrToString(name), PtrToString(parameters), std::move(text));
  });
}

TORVI_EXTERN_C TORVI_API void Torvi_SetDateTimeValue(TorviHandle self, const wchar_t* name, const wchar_t* parameters,
                                                   TorviHandle value) {
  Quietly([&] {
    const DateTime date = Helper<DateTime>::PtrToObject(value);
    SetTValue<DateTime>(self, PtrToString(name), PtrToString(parameters), date);
  });
}
