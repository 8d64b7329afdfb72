#pragma once
// Reading the handle table by handle: the object and the run-time type it was
// registered with (late-bound member access looks members up on that type).

#include <memory>
#include <optional>
#include <typeindex>

#include "export/handle_table.h"

namespace torvi::exports {

class NLInterface {
 public:
  static std::shared_ptr<Object> GetIntPtrObject(Handle handle) { return HandleTable::Instance().Lookup(handle); }
  static std::optional<std::type_index> GetIntPtrType(Handle handle) { return HandleTable::Instance().TypeOf(handle); }
};

}  // namespace torvi::exports
