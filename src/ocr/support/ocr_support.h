#pragma once
// Small services of the recognizer: embedded resource texts, Base64 region texts, full
// paths, the scrambled file name the engine receives, work-file names and the log file.

#include <string>
#include <string_view>

namespace torvi::ocr {

class OcrSupport {
 public:
  // The embedded resource of that exact name, as text (UTF-8, a leading byte-order mark
  // dropped). Unknown names throw FileNotFoundException.
  static std::u16string ReadResourceText(std::u16string_view name);

  // Standard Base64 (padding required, white space ignored) of UTF-8 bytes, decoded;
  // invalid UTF-8 becomes U+FFFD. Invalid Base64 throws FormatException.
  static std::u16string DecodeBase64Text(std::u16string_view base64);

  // The path made absolute against the current directory, "." and ".." resolved.
  static std::u16string GetFullPath(std::u16string_view path);

  // Each code unit XORed with the contract's five-unit key; applying it twice gives the
  // text back.
  static std::u16string ScrambleFileName(std::u16string_view text);

  // A new unique work-file name: bare (relative to the current directory), or inside
  // the work folder, which is created when missing.
  static std::u16string GetWorkFilePath(bool inWorkFolder);

  // Appends one line to the log file in the current directory. File-system errors throw
  // IOException.
  static void WriteLogLine(std::u16string_view line);
  static void WriteLogLineIf(std::u16string_view line, bool condition) {
    if (condition) WriteLogLine(line);
  }
};

}  // namespace torvi::ocr
