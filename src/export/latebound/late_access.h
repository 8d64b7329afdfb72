#pragma once
// The walk behind the late-bound exports: look the name up on the handle's recorded
// run-time type and use the first member that passes the test of the access asked for.
// Members may throw; the exports turn any failure into their empty outcome.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export/handle_table.h"
#include "export/latebound/member_directory.h"
#include "foundation/values/date_time.h"

namespace torvi::exports::latebound {

// Untyped read: a field, a property, or a method whose parameters the parameter text
// fits. None when no member passes or the value is absent.
Value GetValue(Handle handle, std::u16string_view name, std::u16string_view parameterText);

// Untyped write: a field, a property, or a method of exactly one parameter.
void SetValue(Handle handle, std::u16string_view name, const Value& value);

// Typed read for T = int32, bool, double, u16string, DateTime: a member whose type T
// fits. None when no member passes (or, for a string, when the value is absent).
template <class T>
std::optional<T> GetTValue(Handle handle, std::u16string_view name, std::u16string_view parameterText);

// Typed write: a field or property whose type T fits, or a method called with the
// parameter text's arguments when there are any, else with the value.
template <class T>
void SetTValue(Handle handle, std::u16string_view name, std::u16string_view parameterText, T value);

}  // namespace torvi::exports::latebound
