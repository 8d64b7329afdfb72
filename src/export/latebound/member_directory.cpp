#include "export/latebound/member_directory.h"

#include <algorithm>

namespace torvi::exports::latebound {

bool Member::SameSignature(const Member& other) const {
  if (kind != other.kind || name != other.name || parameters.size() != other.parameters.size()) return false;
  return std::equal(parameters.begin(), parameters.end(), other.parameters.begin(),
                    [](const Parameter& a, const Parameter& b) { return a.type == b.type; });
}

MemberDirectory& MemberDirectory::Instance() {
  static MemberDirectory* directory = new MemberDirectory();  // lives until the process ends
  return *directory;
}

TypeEntry& MemberDirectory::Entry(std::type_index type) { return entries_.try_emplace(type, type).first->second; }

const TypeEntry* MemberDirectory::Find(std::type_index type) const {
  auto it = entries_.find(type);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<const Member*> MemberDirectory::Lookup(std::type_index type, std::u16string_view name) const {
  std::vector<const TypeEntry*> chain;  // the type, then its bases outwards
  for (const TypeEntry* entry = Find(type); entry != nullptr; entry = entry->base ? Find(*entry->base) : nullptr) {
    chain.push_back(entry);
  }

  std::vector<const Member*> found;
  for (MemberKind kind : {MemberKind::Method, MemberKind::Property, MemberKind::Field}) {
    const std::size_t kindStart = found.size();
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
      for (const Member& member : chain[depth]->members) {
        if (member.kind != kind || member.name != name) continue;
        if (member.isStatic && depth > 0) continue;
        const bool hidden = std::any_of(found.begin() + static_cast<std::ptrdiff_t>(kindStart), found.end(),
                                        [&](const Member* seen) { return seen->SameSignature(member); });
        if (!hidden) found.push_back(&member);
      }
    }
  }
  return found;
}

bool IsTypeEq(std::type_index actual, std::type_index declared) {
  if (actual == declared || declared == typeid(Object)) return true;
  const MemberDirectory& directory = MemberDirectory::Instance();
  for (const TypeEntry* entry = directory.Find(actual); entry != nullptr && entry->base;
       entry = directory.Find(*entry->base)) {
    if (*entry->base == declared) return true;
  }
  const TypeEntry* target = directory.Find(declared);
  if (target == nullptr) return false;
  if (target->enumToInt32 != nullptr && actual == typeid(Box<std::int32_t>)) return true;

  // The optional form is recognised by its shape, not by its name.
  const Member* properties[2] = {nullptr, nullptr};
  std::size_t seen = 0;
  for (const Member& member : target->members) {
    if (member.kind != MemberKind::Property) continue;
    properties[seen++] = &member;
    if (seen == 2) break;
  }
  return seen == 2 && properties[0]->name == u"HasValue" && properties[1]->name == u"Value" &&
         properties[1]->type == actual;
}

bool IsTypeEq(const std::optional<Arguments>& arguments, const std::vector<Parameter>& parameters) {
  const std::size_t count = arguments ? arguments->size() : 0;
  if (count != parameters.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const Value& argument = (*arguments)[i];
    const Parameter& parameter = parameters[i];
    if (!argument) {
      if (!parameter.acceptsNone) return false;
      continue;
    }
    const Object& value = *argument;
    if (!parameter.isInstance(value) && !IsTypeEq(typeid(value), parameter.type)) return false;
  }
  return true;
}

std::optional<std::int32_t> EnumAsInt32(const Object& value) {
  const TypeEntry* entry = MemberDirectory::Instance().Find(typeid(value));
  if (entry == nullptr || entry->enumToInt32 == nullptr) return std::nullopt;
  return entry->enumToInt32(value);
}

}  // namespace torvi::exports::latebound
