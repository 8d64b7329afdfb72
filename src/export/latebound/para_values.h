#pragma once
// The parameter text of late-bound method calls: typed items such as
// "string : a, int : 7", with an item separator (", ") and a type separator (" : ")
// that a leading "${item:type}" changes. Numbers and dates are read culture-
// invariantly, whatever the process's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export/latebound/member_directory.h"
#include "foundation/values/date_time.h"

namespace torvi::exports::latebound {

// One argument per item, in order; none for an empty text. An item value that does not
// read under its keyword stays text, and so does an item that is not "keyword : value".
std::optional<Arguments> ParseParaValues(std::u16string_view text);

// The pre-test of an untyped item: optional white space, an optional sign, digits,
// optional white space. Whether the value fits 32 bits is decided by the parse.
bool IsNumber(std::u16string_view text);

// The invariant readings the item keywords use.
std::optional<std::int32_t> ParseInt32(std::u16string_view text);
std::optional<std::int64_t> ParseInt64(std::u16string_view text);
std::optional<double> ParseDouble(std::u16string_view text);
std::optional<bool> ParseBoolean(std::u16string_view text);
std::optional<DateTime> ParseDateTime(std::u16string_view text);

}  // namespace torvi::exports::latebound
