#include "json_writer.h"

#include <nettle/base64.h>

#include <charconv>
#include <cmath>

namespace torvi::engine {

void JsonWriter::Separate() {
  if (needComma_) text_ += ',';
  needComma_ = false;
}

void JsonWriter::BeginObject() {
  Separate();
  text_ += '{';
}
void JsonWriter::EndObject() {
  text_ += '}';
  needComma_ = true;
}
void JsonWriter::BeginArray() {
  Separate();
  text_ += '[';
}
void JsonWriter::EndArray() {
  text_ += ']';
  needComma_ = true;
}

void JsonWriter::Key(std::string_view key) {
  Separate();
  Quoted(key);
  text_ += ':';
}

void JsonWriter::String(std::string_view text) {
  Separate();
  Quoted(text);
  needComma_ = true;
}

void JsonWriter::Number(double value) {
  Separate();
  // JSON has no NaN or infinity; a confidence that is not a number counts as none.
  if (!std::isfinite(value)) value = 0;
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
  needComma_ = true;
}

void JsonWriter::Integer(std::int64_t value) {
  Separate();
  text_ += std::to_string(value);
  needComma_ = true;
}

void JsonWriter::RawValues(std::string_view values) {
  Separate();
  text_ += values;
  needComma_ = true;
}

void JsonWriter::StringMember(std::string_view key, std::string_view text) {
  Key(key);
  String(text);
}
void JsonWriter::NumberMember(std::string_view key, double value) {
  Key(key);
  Number(value);
}
void JsonWriter::IntegerMember(std::string_view key, std::int64_t value) {
  Key(key);
  Integer(value);
}

void JsonWriter::Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  text_ += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default:
        if (byte < 0x20) {
          text_ += "\\u00";
          text_ += kHex[byte >> 4];
          text_ += kHex[byte & 0xF];
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}

std::string Base64Encode(std::string_view bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  return out;
}

}  // namespace torvi::engine
