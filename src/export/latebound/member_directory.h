#pragma once
// The member directory that late-bound access looks names up in. C++ has no
// reflection, so every class the exports hand out describes its public fields,
// properties and methods once, next to the class (see registration.h and README.md).
// Types are the run-time types the handle table records: a reference type is its own
// class, a plain value is its box (Box<Rectangle>, Box<std::int32_t>).
//
// Registrations run during static initialisation; afterwards the directory is only
// read, so lookups need no lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/object.h"

namespace torvi::exports::latebound {

// A dynamically typed value: none is null, plain values are boxed.
using Value = std::shared_ptr<Object>;
using Arguments = std::vector<Value>;

enum class MemberKind { Method, Property, Field };

struct Parameter {
  std::type_index type;
  // A reference type or an optional value, so that none may be passed.
  bool acceptsNone = false;
  // Whether a value is an instance of the parameter's type: the type itself, a derived
  // class or an implemented interface.
  bool (*isInstance)(const Object&) = nullptr;
};

// Only public members are ever registered, so every member listed here is public.
struct Member {
  std::u16string name;
  MemberKind kind = MemberKind::Field;
  bool isStatic = false;
  std::type_index type = typeid(void);  // the value's type; a method's return type
  std::vector<Parameter> parameters;    // methods only

  // The object is ignored by static members. Each may throw; a missing setter is a
  // read-only member.
  std::function<Value(Object* self)> get;
  std::function<void(Object* self, const Value& value)> set;
  std::function<Value(Object* self, const Arguments& arguments)> call;

  // Same kind, name and parameter types: a derived member with this signature hides
  // the inherited one.
  bool SameSignature(const Member& other) const;
};

struct TypeEntry {
  explicit TypeEntry(std::type_index t) : type(t) {}

  std::type_index type;
  std::optional<std::type_index> base;  // the base class, if it is registered as one
  // Enumerations are registered with the reading of their value as a 32-bit integer.
  std::int32_t (*enumToInt32)(const Object&) = nullptr;
  std::vector<Member> members;  // in declaration order
};

class MemberDirectory {
 public:
  static MemberDirectory& Instance();

  // The entry of a type, made empty on first use.
  TypeEntry& Entry(std::type_index type);
  const TypeEntry* Find(std::type_index type) const;

  // The members named exactly name (case-sensitive) that late-bound access may try, in
  // the order it tries them: methods, then properties, then fields; within a kind the
  // type's own members before inherited ones, each in declaration order. Static members
  // come only from the type itself; a member hiding an inherited one with the same
  // signature is listed once.
  std::vector<const Member*> Lookup(std::type_index type, std::u16string_view name) const;

 private:
  MemberDirectory() = default;
  std::unordered_map<std::type_index, TypeEntry> entries_;
};

// The type rule: whether a value of the actual type fits a declared type. It fits the
// type itself, any registered base class, the root Object, an enumeration when it is a
// 32-bit integer, and the optional form of itself (a type whose first two properties
// are "HasValue" and "Value", with "Value" of the actual type).
bool IsTypeEq(std::type_index actual, std::type_index declared);

// The argument rule: no arguments fit no parameters; otherwise the counts must match
// and every argument must be an instance of its parameter's type or fit it by the type
// rule. None fits only a parameter that accepts none.
bool IsTypeEq(const std::optional<Arguments>& arguments, const std::vector<Parameter>& parameters);

// The value of an enumeration box as a 32-bit integer; none for anything else.
std::optional<std::int32_t> EnumAsInt32(const Object& value);

}  // namespace torvi::exports::latebound
