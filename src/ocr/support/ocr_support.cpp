#include "ocr/support/ocr_support.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "foundation/util/platform_info.h"
#include "ocr/support/path_text.h"
#include "ocr/support/resources.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// -1 for a character outside the Base64 alphabet.
int Base64Digit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'a' && c <= u'z') return c - u'a' + 26;
  if (c >= u'0' && c <= u'9') return c - u'0' + 52;
  if (c == u'+') return 62;
  if (c == u'/') return 63;
  return -1;
}

bool IsBase64Space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

[[noreturn]] void ThrowBadBase64() {
  throw FormatException(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

// Version 4 (random) in the 8-4-4-4-12 lower-case form.
std::string NewGuidText() {
  std::random_device source;
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = source();
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace

std::u16string OcrSupport::ReadResourceText(std::u16string_view name) {
  auto bytes = FindResource(name);
  const std::string nameText = text::Utf16ToUtf8(name);
  if (!bytes) {
    throw FileNotFoundException("The embedded resource '" + nameText + "' is not part of the library.", nameText);
  }
  std::string_view content = *bytes;
  if (content.starts_with(kUtf8ByteOrderMark)) content.remove_prefix(kUtf8ByteOrderMark.size());
  return text::Utf8ToUtf16(content);
}

std::u16string OcrSupport::DecodeBase64Text(std::u16string_view base64) {
  std::string bytes;
  bytes.reserve(base64.size() / 4 * 3 + 3);
  std::uint32_t accumulator = 0;
  int digits = 0;   // in the current quartet
  int padding = 0;  // "=" seen; only white space and further "=" may follow
  for (char16_t c : base64) {
    if (IsBase64Space(c)) continue;
    if (c == u'=') {
      // Padding only completes a quartet that already holds two or three digits.
      if (digits + padding < 2 || ++padding > 2 || digits + padding > 4) ThrowBadBase64();
      continue;
    }
    const int digit = Base64Digit(c);
    if (digit < 0 || padding > 0) ThrowBadBase64();
    accumulator = (accumulator << 6) | static_cast<std::uint32_t>(digit);
    if (++digits == 4) {
      bytes += static_cast<char>((accumulator >> 16) & 0xFF);
      bytes += static_cast<char>((accumulator >> 8) & 0xFF);
      bytes += static_cast<char>(accumulator & 0xFF);
      accumulator = 0;
      digits = 0;
    }
  }
  if (padding > 0) {
    if (digits + padding != 4) ThrowBadBase64();
    accumulator <<= 6 * padding;
    bytes += static_cast<char>((accumulator >> 16) & 0xFF);
    if (digits == 3) bytes += static_cast<char>((accumulator >> 8) & 0xFF);
  } else if (digits != 0) {
    ThrowBadBase64();
  }
  return text::Utf8ToUtf16(bytes);
}

std::u16string OcrSupport::GetFullPath(std::u16string_view path) {
  std::filesystem::path full = ToPath(path);
  if (!full.is_absolute()) {
    std::error_code error;
    auto current = std::filesystem::current_path(error);
    if (error) throw IOException("The current directory could not be read: " + error.message());
    full = path.empty() ? current : current / full;
  }
  return FromPath(full.lexically_normal());
}

std::u16string OcrSupport::ScrambleFileName(std::u16string_view text) {
  std::u16string scrambled(text);
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    scrambled[i] = static_cast<char16_t>(scrambled[i] ^ contract::kScrambleKey[i % contract::kScrambleKey.size()]);
  }
  return scrambled;
}

std::u16string OcrSupport::GetWorkFilePath(bool inWorkFolder) {
  std::string name = NewGuidText();
  name += contract::kWorkFileExtension;
  if (!inWorkFolder) return text::Utf8ToUtf16(name);
  const std::filesystem::path folder(contract::kWorkFolder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw IOException("The work folder '" + folder.string() + "' could not be created: " + error.message());
  return FromPath(folder / name);
}

void OcrSupport::WriteLogLine(std::u16string_view line) {
  const std::filesystem::path file(contract::kLogFileName);
  std::ofstream log(file, std::ios::binary | std::ios::app);
  if (!log) throw IOException("The log file '" + file.string() + "' could not be opened for appending.");
  log << text::Utf16ToUtf8(line) << PlatformInfo::kLineEnd;
  log.close();
  if (!log) throw IOException("The log file '" + file.string() + "' could not be written.");
}

}  // namespace torvi::ocr
