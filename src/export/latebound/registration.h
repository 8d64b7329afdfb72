#pragma once
// The registration helper: a class describes its public members in a few declarative
// lines next to the class, and the directory learns their types and how to reach them.
//
//   const latebound::Registration<Rectangle> kRectangleMembers([](auto& type) {
//     type.Field(u"X", &Rectangle::x).Field(u"Y", &Rectangle::y);
//   });
//
//   const latebound::Registration<OcrTextBlock, TextBlockBase> kBlockMembers([](auto& type) {
//     type.Property(u"Text", &OcrTextBlock::Text)
//         .Property(u"Level", &OcrTextBlock::Level, &OcrTextBlock::SetLevel)
//         .Method(u"Find", static_cast<int (OcrTextBlock::*)(int) const>(&OcrTextBlock::Find));
//   });
//
// Values cross as Value (shared_ptr<Object>): reference types as themselves, plain
// values boxed. Getters hand out copies of plain values; setters and method arguments
// take a copy in. None becomes null for a reference type, nullopt for an optional and
// the zero value for any other plain value.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "export/export_call.h"
#include "export/latebound/member_directory.h"
#include "foundation/errors.h"

namespace torvi::exports::latebound {

namespace detail {

template <class T>
using Bare = std::remove_cvref_t<T>;

// The export frame's own tests of a type: an object class, a shared_ptr, an optional.
template <class T>
concept Reference = ReferenceType<T>;
using exports::detail::IsOptional;
using exports::detail::IsSharedPtr;

// What a parameter or setter holds while the call runs.
template <class T>
using Stored = std::conditional_t<Reference<T>, std::shared_ptr<T>, T>;

}  // namespace detail

// The directory type of a C++ type. An optional string is a string that may be absent.
template <class T>
std::type_index TypeOf() {
  using B = detail::Bare<T>;
  if constexpr (std::is_void_v<B>) {
    return typeid(void);
  } else if constexpr (detail::Reference<B>) {
    return typeid(B);
  } else if constexpr (detail::IsSharedPtr<B>::value) {
    return typeid(typename B::element_type);
  } else if constexpr (std::is_same_v<B, std::optional<std::u16string>>) {
    return typeid(Box<std::u16string>);
  } else {
    return typeid(Box<B>);
  }
}

template <class T>
bool IsInstance(const Object& value) {
  using B = detail::Bare<T>;
  if constexpr (std::is_same_v<B, Object>) {
    return true;  // every value is an object
  } else if constexpr (detail::Reference<B>) {
    return dynamic_cast<const B*>(&value) != nullptr;
  } else if constexpr (detail::IsSharedPtr<B>::value) {
    return IsInstance<typename B::element_type>(value);
  } else if constexpr (detail::IsOptional<B>::value) {
    return dynamic_cast<const Box<B>*>(&value) != nullptr || IsInstance<typename B::value_type>(value);
  } else {
    return dynamic_cast<const Box<B>*>(&value) != nullptr;
  }
}

template <class T>
constexpr bool AcceptsNone() {
  using B = detail::Bare<T>;
  return detail::IsSharedPtr<B>::value || detail::IsOptional<B>::value;
}

// A C++ value as a directory value.
template <class T>
Value ToValue(T&& value) {
  using B = detail::Bare<T>;
  static_assert(!detail::Reference<B>, "objects are handed out as shared_ptr, never by reference");
  if constexpr (detail::IsSharedPtr<B>::value) {
    return std::static_pointer_cast<Object>(std::forward<T>(value));
  } else if constexpr (detail::IsOptional<B>::value) {
    if (!value) return nullptr;
    return ToValue(*std::forward<T>(value));
  } else {
    return std::make_shared<Box<B>>(std::forward<T>(value));
  }
}

// A directory value as a C++ value; a value of another type is a type-mismatch error.
template <class B>
detail::Stored<B> FromValue(const Value& value) {
  if constexpr (detail::Reference<B>) {
    if (!value) throw NullReferenceException("The value names no object.");
    auto typed = std::dynamic_pointer_cast<B>(value);
    if (!typed) throw InvalidCastException(kInvalidCast);
    return typed;
  } else if constexpr (detail::IsSharedPtr<B>::value) {
    using C = typename B::element_type;
    if (!value) return nullptr;
    if constexpr (std::is_same_v<C, Object>) {
      return value;
    } else {
      return FromValue<C>(value);
    }
  } else if constexpr (detail::IsOptional<B>::value) {
    if (!value) return std::nullopt;
    if (auto* box = dynamic_cast<const Box<B>*>(value.get())) return box->value;
    return B(FromValue<typename B::value_type>(value));
  } else {
    if (!value) return B{};
    if (auto* box = dynamic_cast<const Box<B>*>(value.get())) return box->value;
    if constexpr (std::is_enum_v<B>) {
      if (auto* number = dynamic_cast<const Box<std::int32_t>*>(value.get())) return static_cast<B>(number->value);
    }
    if constexpr (std::is_same_v<B, std::int32_t>) {
      if (auto number = EnumAsInt32(*value)) return *number;
    }
    throw InvalidCastException(kInvalidCast);
  }
}

namespace detail {

// What the callee receives from what FromValue stored: the object for a reference
// type, the value itself otherwise.
template <class P, class S>
decltype(auto) Pass(S& stored) {
  if constexpr (Reference<Bare<P>>) {
    return static_cast<P>(*stored);
  } else if constexpr (std::is_lvalue_reference_v<P>) {
    return static_cast<P>(stored);
  } else {
    return std::move(stored);
  }
}

template <class Tuple>
struct DropFirst {
  using type = std::tuple<>;  // only named, never used: a member pointer keeps its list
};
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
  using type = std::tuple<Rest...>;
};

// The parameters of a callable, as invoked after the receiver (if any): the export
// frame's signature of a function or member pointer, or of a lambda's call operator.
template <class F>
struct Callable : exports::detail::Signature<F> {
  static constexpr bool kMemberPointer = !std::is_void_v<typename exports::detail::Signature<F>::Receiver>;
};
template <class L>
requires requires { &L::operator(); }
struct Callable<L> : exports::detail::Signature<decltype(&L::operator())> {
  static constexpr bool kMemberPointer = false;  // a lambda: its first parameter is the receiver
};

// The parameter list an instance method shows: a lambda's receiver is not part of it.
template <class F>
using InstanceParams = std::conditional_t<Callable<F>::kMemberPointer, typename Callable<F>::Params,
                                          typename DropFirst<typename Callable<F>::Params>::type>;

template <class Params>
std::vector<Parameter> ParametersOf() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::vector<Parameter>{Parameter{TypeOf<std::tuple_element_t<I, Params>>(),
                                            AcceptsNone<std::tuple_element_t<I, Params>>(),
                                            &IsInstance<std::tuple_element_t<I, Params>>}...};
  }
  (std::make_index_sequence<std::tuple_size_v<Params>>{});
}

// Converts the arguments, calls f with the receivers first, and boxes the result.
template <class Params, class F, class... Self>
Value CallWith(const F& f, const Arguments& arguments, Self&... self) {
  if (arguments.size() != std::tuple_size_v<Params>) {
    throw ArgumentException("Arg_ParmCnt", "parameters");
  }
  return [&]<std::size_t... I>(std::index_sequence<I...>)->Value {
    [[maybe_unused]] auto held = std::make_tuple(FromValue<Bare<std::tuple_element_t<I, Params>>>(arguments[I])...);
    using R = decltype(std::invoke(f, self..., Pass<std::tuple_element_t<I, Params>>(std::get<I>(held))...));
    if constexpr (std::is_void_v<R>) {
      std::invoke(f, self..., Pass<std::tuple_element_t<I, Params>>(std::get<I>(held))...);
      return nullptr;
    } else {
      return ToValue(std::invoke(f, self..., Pass<std::tuple_element_t<I, Params>>(std::get<I>(held))...));
    }
  }
  (std::make_index_sequence<std::tuple_size_v<Params>>{});
}

[[noreturn]] inline void ReadOnly() { throw NotSupportedException("NotSupported_ReadOnlyMember"); }

}  // namespace detail

// Makes sure the directory knows what it needs of a member's type: an enumeration's
// integer value, an optional value's "HasValue" and "Value" shape.
template <class T>
std::type_index Declare();

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeEntry& entry) : entry_(entry) {}

  template <class F, class C>
  requires std::is_base_of_v<C, T> || std::is_same_v<C, T> TypeBuilder& Field(std::u16string name, F C::*field) {
    static_assert(!detail::Reference<std::remove_cv_t<F>>, "an object member is held as shared_ptr");
    Member member = Make(std::move(name), MemberKind::Field, Declare<std::remove_cv_t<F>>());
    member.get = [field](Object* self) { return ToValue(Self(self).*field); };
    if constexpr (std::is_const_v<F>) {
      member.set = [](Object*, const Value&) { detail::ReadOnly(); };
    } else {
      member.set = [field](Object* self, const Value& value) { Self(self).*field = FromValue<F>(value); };
    }
    return Add(std::move(member));
  }

  // A property read by getter(object); without a setter it is read-only.
  template <class G>
  TypeBuilder& Property(std::u16string name, G getter) {
    return AddProperty<G>(std::move(name), getter, [](Object*, const Value&) { detail::ReadOnly(); });
  }
  // setter(object, value) writes it.
  template <class G, class S>
  TypeBuilder& Property(std::u16string name, G getter, S setter) {
    using V = detail::Bare<std::invoke_result_t<G, T&>>;
    return AddProperty<G>(std::move(name), getter, [setter](Object* self, const Value& value) {
      auto held = FromValue<V>(value);
      std::invoke(setter, Self(self), std::move(held));
    });
  }

  // A method: a member function pointer (cast to pick one overload), or a callable
  // whose first parameter is the object.
  template <class F>
  TypeBuilder& Method(std::u16string name, F method) {
    using Params = detail::InstanceParams<F>;
    Member member = Make(std::move(name), MemberKind::Method, Declare<typename detail::Callable<F>::Result>());
    member.parameters = DeclareParameters<Params>();
    member.call = [method](Object* self, const Arguments& arguments) {
      return detail::CallWith<Params>(method, arguments, Self(self));
    };
    return Add(std::move(member));
  }

  template <class G>
  TypeBuilder& StaticProperty(std::u16string name, G getter) {
    Member member = Make(std::move(name), MemberKind::Property, Declare<std::invoke_result_t<G>>());
    member.isStatic = true;
    member.get = [getter](Object*) { return ToValue(std::invoke(getter)); };
    member.set = [](Object*, const Value&) { detail::ReadOnly(); };
    return Add(std::move(member));
  }
  template <class G, class S>
  TypeBuilder& StaticProperty(std::u16string name, G getter, S setter) {
    StaticProperty(std::move(name), getter);
    using V = detail::Bare<std::invoke_result_t<G>>;
    entry_.members.back().set = [setter](Object*, const Value& value) { std::invoke(setter, FromValue<V>(value)); };
    return *this;
  }

  template <class F>
  TypeBuilder& StaticMethod(std::u16string name, F function) {
    using Params = typename detail::Callable<F>::Params;
    Member member = Make(std::move(name), MemberKind::Method, Declare<typename detail::Callable<F>::Result>());
    member.isStatic = true;
    member.parameters = DeclareParameters<Params>();
    member.call = [function](Object*, const Arguments& arguments) {
      return detail::CallWith<Params>(function, arguments);
    };
    return Add(std::move(member));
  }

  // The object a member is reached on, as this type. A base type's members are
  // reached on derived objects, hence the dynamic cast.
  static T& Self(Object* self) {
    if (self == nullptr) throw NullReferenceException("The handle names no object.");
    if constexpr (detail::Reference<T>) {
      auto* typed = dynamic_cast<T*>(self);
      if (typed == nullptr) throw InvalidCastException(kInvalidCast);
      return *typed;
    } else {
      auto* box = dynamic_cast<Box<T>*>(self);
      if (box == nullptr) throw InvalidCastException(kInvalidCast);
      return box->value;
    }
  }

 private:
  static Member Make(std::u16string name, MemberKind kind, std::type_index type) {
    Member member;
    member.name = std::move(name);
    member.kind = kind;
    member.type = type;
    return member;
  }

  template <class Params>
  static std::vector<Parameter> DeclareParameters() {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (Declare<std::tuple_element_t<I, Params>>(), ...); }
    (std::make_index_sequence<std::tuple_size_v<Params>>{});
    return detail::ParametersOf<Params>();
  }

  template <class G, class Set>
  TypeBuilder& AddProperty(std::u16string name, G getter, Set set) {
    Member member = Make(std::move(name), MemberKind::Property, Declare<std::invoke_result_t<G, T&>>());
    member.get = [getter](Object* self) { return ToValue(std::invoke(getter, Self(self))); };
    member.set = std::move(set);
    return Add(std::move(member));
  }

  TypeBuilder& Add(Member member) {
    entry_.members.push_back(std::move(member));
    return *this;
  }

  TypeEntry& entry_;
};

template <class T>
std::type_index Declare() {
  using B = detail::Bare<T>;
  const std::type_index type = TypeOf<B>();
  if constexpr (std::is_enum_v<B>) {
    static_assert(std::is_same_v<std::underlying_type_t<B>, std::int32_t>,
                  "late-bound access reads enumerations as 32-bit integers");
    MemberDirectory::Instance().Entry(type).enumToInt32 = [](const Object& value) {
      return static_cast<std::int32_t>(dynamic_cast<const Box<B>&>(value).value);
    };
  } else if constexpr (detail::IsOptional<B>::value && !std::is_same_v<B, std::optional<std::u16string>>) {
    TypeEntry& entry = MemberDirectory::Instance().Entry(type);
    if (entry.members.empty()) {
      TypeBuilder<B>(entry)
          .Property(u"HasValue", [](const B& v) { return v.has_value(); })
          .Property(u"Value", [](const B& v) {
            if (!v) throw InvalidOperationException("InvalidOperation_NoValue");
            return *v;
          });
    }
  }
  return type;
}

// Registers T's members when the program starts: one namespace-scope object per class,
// in the file next to the class. Base names the registered base class whose instance
// members T inherits.
template <class T, class Base = void>
class Registration {
 public:
  Registration() : Registration([](TypeBuilder<T>&) {}) {}

  template <class Describe>
  explicit Registration(Describe describe) {
    Declare<T>();
    TypeEntry& entry = MemberDirectory::Instance().Entry(TypeOf<T>());
    if constexpr (!std::is_void_v<Base>) {
      static_assert(detail::Reference<T> && std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                    "a base is a class this one derives from");
      entry.base = TypeOf<Base>();
    }
    TypeBuilder<T> builder(entry);
    describe(builder);
  }
};

}  // namespace torvi::exports::latebound
