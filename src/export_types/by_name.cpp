/*
 * Runs a registered member chosen by name at run time and unboxes its result. InvokeByName looks
 * the name up under the object's dynamic type, narrows by kind, checks the arguments and only then
 * calls. Callers pass the returned value to ResultAsBool or ResultAsInt32.
 */
#include "export_types/by_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeindex>
#include <vector>

#include "export/helper.h"
#include "foundation/text/utf.h"
#include "foundation/util/c_ptr.h"

namespace torvi::types {

namespace latebound = exports::latebound;

namespace {

void FreeMalloced(char* text) { std::free(text); }

std::string TypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle returns a malloc buffer, so it must be released with free, not delete. If
  // demangling fails, the raw type name is used.
  const CPtr<char, FreeMalloced> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
  return status == 0 && demangled ? demangled.get() : type.name();
}

[[noreturn]] void NoObject() { throw NullReferenceException("Arg_NullReferenceException"); }

}  // namespace

latebound::Value InvokeByName(const std::shared_ptr<Object>& target, std::u16string_view name,
                              latebound::MemberKind kind, const latebound::Arguments& arguments) {
  if (!target) NoObject();
  const std::type_index type(typeid(*target));
  std::vector<const latebound::Member*> found;
  for (const latebound::Member* member : latebound::MemberDirectory::Instance().Lookup(type, name)) {
    // A method and a property may share a name, so only members of the requested kind count
    // towards ambiguity.
    if (member->kind == kind) found.push_back(member);
  }
  if (found.empty()) NoObject();
  if (found.size() > 1) throw AmbiguousMatchException("Arg_AmbiguousMatchException");
  const latebound::Member& member = *found.front();

  if (kind == latebound::MemberKind::Property) {
    if (!arguments.empty()) throw TargetParameterCountException("Arg_ParmCnt");
  } else {
    if (arguments.size() != member.parameters.size()) throw TargetParameterCountException("Arg_ParmCnt");
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const latebound::Parameter& parameter = member.parameters[i];
      // No object is the default value of a plain parameter, as a call by name passes it.
      if (!arguments[i]) continue;
      const std::type_index actual(typeid(*arguments[i]));
      // An argument is refused only when both tests reject it.
      if (!parameter.isInstance(*arguments[i]) && !latebound::IsTypeEq(actual, parameter.type)) {
        throw ArgumentException("Arg_ObjObjEx, " + TypeName(actual) + ", " + TypeName(parameter.type));
      }
    }
  }
  try {
    return kind == latebound::MemberKind::Property ? member.get(target.get()) : member.call(target.get(), arguments);
  } catch (...) {
    // Only failures from the member are wrapped, since the checks above sit outside the try.
    // current_exception has to be taken inside the handler.
    throw TargetInvocationException("Arg_TargetInvocationException", std::current_exception());
  }
}

bool ResultAsBool(const latebound::Value& result) {
  if (!result) NoObject();
  const auto* box = dynamic_cast<const Box<bool>*>(result.get());
  if (box == nullptr) throw InvalidCastException(exports::kInvalidCast);
  return box->value;
}

std::int32_t ResultAsInt32(const latebound::Value& result) {
  if (!result) NoObject();
  // The box must hold exactly an int32; a boxed Int16 7 is not widened.
  const auto* box = dynamic_cast<const Box<std::int32_t>*>(result.get());
  if (box == nullptr) throw InvalidCastException(exports::kInvalidCast);
  return box->value;
}

}  // namespace torvi::types
