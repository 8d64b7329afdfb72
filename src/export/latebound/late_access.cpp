#include "export/latebound/late_access.h"

#include "export/latebound/para_values.h"
#include "export/latebound/registration.h"
#include "export/nl_interface.h"

namespace torvi::exports::latebound {
namespace {

// The object behind a handle and the members its recorded type carries under a name.
// An unknown handle has no type to look in, so it has no members.
struct Target {
  std::shared_ptr<Object> object;
  std::vector<const Member*> members;

  Target(Handle handle, std::u16string_view name) {
    const auto type = NLInterface::GetIntPtrType(handle);
    object = NLInterface::GetIntPtrObject(handle);
    if (type && object) members = MemberDirectory::Instance().Lookup(*type, name);
  }
  Object* Self() const { return object.get(); }
};

// The parameter text read once, when the first method is tried.
class LazyArguments {
 public:
  explicit LazyArguments(std::u16string_view text) : text_(text) {}
  const std::optional<Arguments>& Get() {
    if (!parsed_) {
      arguments_ = ParseParaValues(text_);
      parsed_ = true;
    }
    return arguments_;
  }
  Value Call(const Member& method, Object* self) {
    const auto& arguments = Get();
    return method.call(self, arguments ? *arguments : Arguments{});
  }

 private:
  std::u16string_view text_;
  bool parsed_ = false;
  std::optional<Arguments> arguments_;
};

template <class T>
std::optional<T> Read(const Value& value) {
  if constexpr (std::is_same_v<T, std::u16string>) {
    return FromValue<std::optional<std::u16string>>(value);
  } else {
    return FromValue<T>(value);
  }
}

}  // namespace

Value GetValue(Handle handle, std::u16string_view name, std::u16string_view parameterText) {
  const Target target(handle, name);
  LazyArguments arguments(parameterText);
  for (const Member* member : target.members) {
    if (member->kind != MemberKind::Method) return member->get(target.Self());
    if (IsTypeEq(arguments.Get(), member->parameters)) return arguments.Call(*member, target.Self());
  }
  return nullptr;
}

void SetValue(Handle handle, std::u16string_view name, const Value& value) {
  const Target target(handle, name);
  for (const Member* member : target.members) {
    if (member->kind != MemberKind::Method) {
      member->set(target.Self(), value);
      return;
    }
    // Only the count is checked: the value's type is the method's business.
    if (member->parameters.size() == 1) {
      member->call(target.Self(), Arguments{value});
      return;
    }
  }
}

template <class T>
std::optional<T> GetTValue(Handle handle, std::u16string_view name, std::u16string_view parameterText) {
  const Target target(handle, name);
  const std::type_index wanted = TypeOf<T>();
  LazyArguments arguments(parameterText);
  for (const Member* member : target.members) {
    if (!IsTypeEq(wanted, member->type)) continue;
    if (member->kind != MemberKind::Method) return Read<T>(member->get(target.Self()));
    if (IsTypeEq(arguments.Get(), member->parameters)) return Read<T>(arguments.Call(*member, target.Self()));
  }
  return std::nullopt;
}

template <class T>
void SetTValue(Handle handle, std::u16string_view name, std::u16string_view parameterText, T value) {
  const Target target(handle, name);
  const std::type_index given = TypeOf<T>();
  LazyArguments arguments(parameterText);
  for (const Member* member : target.members) {
    if (member->kind != MemberKind::Method) {
      if (!IsTypeEq(given, member->type)) continue;
      member->set(target.Self(), ToValue(std::move(value)));
      return;
    }
    // Arguments in the parameter text take the value's place.
    const auto& parsed = arguments.Get();
    if (parsed && !parsed->empty()) {
      if (!IsTypeEq(parsed, member->parameters)) continue;
      member->call(target.Self(), *parsed);
      return;
    }
    if (member->parameters.size() == 1 && IsTypeEq(given, member->parameters.front().type)) {
      member->call(target.Self(), Arguments{ToValue(std::move(value))});
      return;
    }
  }
}

#define TORVI_LATEBOUND_TYPED(T)                                                            \
  template std::optional<T> GetTValue<T>(Handle, std::u16string_view, std::u16string_view); \
  template void SetTValue<T>(Handle, std::u16string_view, std::u16string_view, T);
TORVI_LATEBOUND_TYPED(std::int32_t)
TORVI_LATEBOUND_TYPED(bool)
TORVI_LATEBOUND_TYPED(double)
TORVI_LATEBOUND_TYPED(std::u16string)
TORVI_LATEBOUND_TYPED(DateTime)
#undef TORVI_LATEBOUND_TYPED

}  // namespace torvi::exports::latebound
