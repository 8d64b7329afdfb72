#pragma once
// The one export pattern. Every export with an error slot is a single line that names
// the member it wraps and forwards its boundary arguments:
//
//   TORVI_API char* ConfigureOptions_get_Language(TorviHandle self, TorviErrorSlot error) {
//     return Invoke<&ConfigureOptions::GetLanguage>(error, H{self});
//   }
//
// Invoke converts each argument to the member's parameter type (H{...} marks a handle:
// objects and boxed values come from the handle table; wide strings become UTF-16;
// bytes become bools; scalars pass as they are), calls the member, converts the result
// (objects and non-scalar values become new handles, strings new UTF-8 buffers, lists
// list results), and turns any exception into the error-slot text and the zero result.
// No exception leaves it. Arguments convert left to right, so a failure names the first
// bad one.
//
// An export without an error slot passes kNoErrorSlot: a failure then only gives the
// zero result, or with InvokeOr<&Member, &Fallback> the converted result of Fallback().

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "export/helper.h"
#include "export/intptr_array.h"
#include "foundation/errors.h"
#include "torvi/core.h"

namespace torvi::exports {

// A handle argument at the boundary.
struct H {
  Handle value;
};

// A value-typed result that the caller receives as a new handle rather than as a
// scalar: Boxed<bool>{true} from a "create" member, for example.
template <class T>
struct Boxed {
  T value;
};

// The slot of the exports that have none (the core and late-bound functions).
inline constexpr TorviErrorSlot kNoErrorSlot = nullptr;

// How the slot text is built: "message:stack", or for the two scan exports the
// error's full text (kind, message, inner errors) before the colon.
enum class ErrorText { Message, Full };

// Writes the text of the current failure into the slot; a null slot is never written.
void ReportError(TorviErrorSlot slot, const std::exception_ptr& error, ErrorText mode) noexcept;

// Constructors as callable members: Invoke<&New<ConfigureOptions>>(error).
template <class T, class... Args>
std::shared_ptr<T> New(Args... args) {
  return std::make_shared<T>(std::move(args)...);
}

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsBoxed : std::false_type {};
template <class T>
struct IsBoxed<Boxed<T>> : std::true_type {};

// --- arguments -------------------------------------------------------------------

template <class P>
struct Tag {};

// A handle where an object is expected: null for no object.
template <ReferenceType C>
std::shared_ptr<C> From(Tag<std::shared_ptr<C>>, H h) {
  return Helper<C>::PtrToObject(h.value);
}
// A handle where a reference (or the receiver) is expected: an object is required.
template <ReferenceType C>
std::shared_ptr<C> From(Tag<C>, H h) {
  auto object = Helper<C>::PtrToObject(h.value);
  if (!object) throw NullReferenceException("The handle names no object.");
  return object;
}
// A handle where a value is expected: a copy, or the default value for no object.
template <class V>
requires ValueType<V> &&(!IsSharedPtr<V>::value)V From(Tag<V>, H h) { return Helper<V>::PtrToObject(h.value); }
inline std::u16string From(Tag<std::u16string>, const wchar_t* text) { return PtrToString(text); }
inline bool From(Tag<bool>, std::uint8_t flag) { return flag != 0; }
inline char16_t From(Tag<char16_t>, std::uint16_t unit) { return static_cast<char16_t>(unit); }
template <class P>
requires(std::is_arithmetic_v<P> || std::is_enum_v<P> || std::is_pointer_v<P>) P From(Tag<P>, P value) { return value; }

// What the member receives: the object itself for a reference parameter.
template <class Param, class Held>
decltype(auto) Pass(Held& held) {
  using D = std::remove_cvref_t<Param>;
  if constexpr (ReferenceType<D> && IsSharedPtr<Held>::value) {
    return static_cast<Param>(*held);
  } else if constexpr (std::is_lvalue_reference_v<Param>) {
    return static_cast<Param>(held);
  } else {
    return std::move(held);
  }
}

template <class Param, class B>
auto Hold(B&& arg) {
  return From(Tag<std::remove_cvref_t<Param>>{}, std::forward<B>(arg));
}

// --- results ---------------------------------------------------------------------

template <class R>
auto ToBoundary(R&& result) {
  using T = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<T, bool>) {
    return static_cast<TorviBool>(result ? 1 : 0);
  } else if constexpr (std::is_same_v<T, char16_t>) {
    return static_cast<std::uint16_t>(result);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_pointer_v<T>) {
    return result;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(result);
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    return StringToPtr(std::u16string_view(result));
  } else if constexpr (std::is_same_v<T, std::optional<std::u16string>>) {
    return OptionalStringToPtr(result);
  } else if constexpr (std::is_same_v<T, IntPtrArray>) {
    return result;
  } else if constexpr (IsSharedPtr<T>::value) {
    return Helper<typename T::element_type>::ObjectToPtr(std::forward<R>(result));
  } else if constexpr (IsBoxed<T>::value) {
    return Helper<decltype(result.value)>::ObjectToPtr(std::move(result.value));
  } else if constexpr (IsVector<T>::value || IsOptional<T>::value || std::is_same_v<T, ByteList>) {
    return GetIntPtrArray(result);
  } else {
    static_assert(ValueType<T>);
    return Helper<T>::ObjectToPtr(std::forward<R>(result));
  }
}

template <class F>
struct Signature;
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Result = R;
  using Params = std::tuple<P...>;
  using Receiver = void;
};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...)> {
  using Result = R;
  using Params = std::tuple<P...>;
  using Receiver = C;
};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...) const> : Signature<R (C::*)(P...)> {};
template <class R, class... P>
struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...) noexcept> : Signature<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct Signature<R (C::*)(P...) const noexcept> : Signature<R (C::*)(P...)> {};

template <class R>
using BoundaryOf = decltype(ToBoundary(std::declval<R>()));

template <class R>
struct ZeroOf {
  static BoundaryOf<R> Get() { return BoundaryOf<R>{}; }
};
template <>
struct ZeroOf<void> {
  static void Get() {}
};

// The converted arguments. A braced list evaluates its elements in order, where the
// arguments of a call such as std::make_tuple may be evaluated in any order.
template <class Params, std::size_t... I, class... B>
auto HoldAll(std::index_sequence<I...>, B&&... args) {
  return std::tuple<decltype(Hold<std::tuple_element_t<I, Params>>(std::forward<B>(args)))...>{
      Hold<std::tuple_element_t<I, Params>>(std::forward<B>(args))...};
}

template <auto F, class Params, std::size_t... I, class... B>
decltype(auto) CallFree(std::index_sequence<I...> order, B&&... args) {
  [[maybe_unused]] auto held = HoldAll<Params>(order, std::forward<B>(args)...);
  return F(Pass<std::tuple_element_t<I, Params>>(std::get<I>(held))...);
}

template <auto F, class Receiver, class Params, std::size_t... I, class Self, class... B>
decltype(auto) CallMember(std::index_sequence<I...> order, Self&& self, B&&... args) {
  auto receiver = From(Tag<Receiver>{}, std::forward<Self>(self));
  [[maybe_unused]] auto held = HoldAll<Params>(order, std::forward<B>(args)...);
  if constexpr (ReferenceType<Receiver>) {
    return ((*receiver).*F)(Pass<std::tuple_element_t<I, Params>>(std::get<I>(held))...);
  } else {
    return (receiver.*F)(Pass<std::tuple_element_t<I, Params>>(std::get<I>(held))...);
  }
}

template <auto F, class Receiver, class Params, class Self, class... B>
decltype(auto) CallMemberFirst(Self self, B... rest) {
  return CallMember<F, Receiver, Params>(std::index_sequence_for<B...>{}, self, rest...);
}

// No fallback: a failure gives the zero of the boundary type.
inline constexpr std::nullptr_t kZeroFallback = nullptr;

template <auto Fallback, class Body>
auto Guarded(TorviErrorSlot slot, ErrorText mode, Body&& body) {
  using R = decltype(body());
  try {
    if constexpr (std::is_void_v<R>) {
      body();
    } else {
      return ToBoundary(body());
    }
  } catch (...) {
    ReportError(slot, std::current_exception(), mode);
  }
  if constexpr (!std::is_null_pointer_v<decltype(Fallback)>) {
    try {
      return ToBoundary(Fallback());
    } catch (...) {}
  }
  return ZeroOf<R>::Get();
}

template <auto F, auto Fallback, ErrorText Mode, class... B>
auto Call(TorviErrorSlot slot, B... args) {
  using Sig = detail::Signature<decltype(F)>;
  using Params = typename Sig::Params;
  using Receiver = typename Sig::Receiver;
  return detail::Guarded<Fallback>(slot, Mode, [&]() -> decltype(auto) {
    if constexpr (std::is_void_v<Receiver>) {
      static_assert(sizeof...(B) == std::tuple_size_v<Params>, "one boundary argument per parameter");
      return detail::CallFree<F, Params>(std::make_index_sequence<std::tuple_size_v<Params>>{}, args...);
    } else {
      static_assert(sizeof...(B) == std::tuple_size_v<Params> + 1, "receiver, then one argument per parameter");
      return detail::CallMemberFirst<F, Receiver, Params>(args...);
    }
  });
}

}  // namespace detail

template <auto F, ErrorText Mode = ErrorText::Message, class... B>
auto Invoke(TorviErrorSlot slot, B... args) {
  return detail::Call<F, detail::kZeroFallback, Mode>(slot, args...);
}

// The same, but a failure gives the converted result of Fallback() (a handle of a
// default value, say) instead of the zero result.
template <auto F, auto Fallback, class... B>
auto InvokeOr(TorviErrorSlot slot, B... args) {
  return detail::Call<F, Fallback, ErrorText::Message>(slot, args...);
}

}  // namespace torvi::exports
