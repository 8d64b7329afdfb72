#pragma once
// The value tree of a JSON text: maps that keep their keys' first-insertion order,
// lists and scalars. A value holds no value for null and the undefined keyword.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace torvi::ocr {

class JsonObject;
class JsonValue;
using JsonArray = std::vector<JsonValue>;

// A date from a date constructor, in 100-nanosecond ticks since 0001-01-01.
struct JsonDate {
  std::int64_t ticks = 0;
  bool operator==(const JsonDate&) const = default;
};

class JsonValue {
 public:
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::u16string, JsonDate,
                               std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>>;

  JsonValue() = default;
  template <class T>
  requires std::is_constructible_v<Storage, T> JsonValue(T value)
      : storage_(std::move(value)) {}  // NOLINT: values convert implicitly

  bool IsNone() const { return std::holds_alternative<std::monostate>(storage_); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(storage_);
  }
  template <class T>
  const T* As() const {
    return std::get_if<T>(&storage_);
  }
  const JsonArray* AsArray() const {
    auto p = std::get_if<std::shared_ptr<JsonArray>>(&storage_);
    return p ? p->get() : nullptr;
  }
  const JsonObject* AsObject() const {
    auto p = std::get_if<std::shared_ptr<JsonObject>>(&storage_);
    return p ? p->get() : nullptr;
  }
  const Storage& Raw() const { return storage_; }

 private:
  Storage storage_;
};

class JsonObject {
 public:
  // A repeated key replaces the earlier value in its first position.
  void Set(std::u16string key, JsonValue value) {
    auto found = index_.find(key);
    if (found != index_.end()) {
      members_[found->second].second = std::move(value);
      return;
    }
    index_.emplace(key, members_.size());
    members_.emplace_back(std::move(key), std::move(value));
  }
  // Exact, case-sensitive lookup; null when the key is absent.
  const JsonValue* Find(std::u16string_view key) const {
    auto found = index_.find(std::u16string(key));
    return found == index_.end() ? nullptr : &members_[found->second].second;
  }
  const std::vector<std::pair<std::u16string, JsonValue>>& Members() const { return members_; }

 private:
  std::vector<std::pair<std::u16string, JsonValue>> members_;
  std::unordered_map<std::u16string, std::size_t> index_;
};

}  // namespace torvi::ocr
