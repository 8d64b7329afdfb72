#pragma once
// Calling one registered public member of an object's own type by its name, as the
// collection exports do for the operations the collection interfaces don't carry. Only
// members of the late-bound member directory can be reached.

#include <cstdint>
#include <memory>
#include <string_view>

#include "export/latebound/member_directory.h"
#include "export/latebound/registration.h"
#include "foundation/errors.h"

namespace torvi::types {

TORVI_DERIVED_EXCEPTION(AmbiguousMatchException, Exception);
TORVI_DERIVED_EXCEPTION(TargetParameterCountException, Exception);
TORVI_DERIVED_EXCEPTION(TargetInvocationException, Exception);

// The one public member named name of kind Method (called with arguments) or Property
// (read; arguments must be empty), instance or static. No object or no such member is a
// null reference, several an ambiguous match; a wrong argument count or type fails
// before the member runs, and a failure inside it comes back as an invocation failure
// with the member's failure inside.
exports::latebound::Value InvokeByName(const std::shared_ptr<Object>& target, std::u16string_view name,
                                       exports::latebound::MemberKind kind,
                                       const exports::latebound::Arguments& arguments);

// A result that must be a bool or an int32: none is a null reference (the member has
// run), another type an invalid cast.
bool ResultAsBool(const exports::latebound::Value& result);
std::int32_t ResultAsInt32(const exports::latebound::Value& result);

// The members every collection the library hands out answers by name, as
// ICollection_get_IsSynchronized reads them: its count and whether it is synchronised.
template <class C>
exports::latebound::TypeBuilder<C>& CollectionMembers(exports::latebound::TypeBuilder<C>& type) {
  return type.Property(u"Count", [](C& collection) { return collection.Count(); })
      .Property(u"IsSynchronized", [](C& collection) { return collection.IsSynchronized(); });
}

}  // namespace torvi::types
