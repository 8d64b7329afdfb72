#pragma once
// Builds the engine's JSON answers. Keys and strings are UTF-8 and escaped as JSON
// requires; numbers are written in the C locale so that a caller's locale can never
// turn a decimal point into a comma.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvi::engine {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Starts a member inside an object; the value call that follows completes it.
  void Key(std::string_view key);
  void String(std::string_view text);
  void Number(double value);
  void Integer(std::int64_t value);

  // Values another writer made (one or more, comma-separated), as the next elements of
  // the array being written.
  void RawValues(std::string_view values);

  // A whole member: Key followed by its value.
  void StringMember(std::string_view key, std::string_view text);
  void NumberMember(std::string_view key, double value);
  void IntegerMember(std::string_view key, std::int64_t value);

  const std::string& Text() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  void Separate();
  void Quoted(std::string_view text);

  std::string text_;
  bool needComma_ = false;
};

// Standard Base64 (RFC 4648 alphabet, with padding).
std::string Base64Encode(std::string_view bytes);

}  // namespace torvi::engine
