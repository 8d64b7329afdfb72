#pragma once
// One scan's input: an image file or a caller's stream, read into memory at once and
// written as a PNG work file when the recognizer asks for a path (the engine is only
// ever given a file, whatever the input's format).

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/io/stream.h"

namespace torvi::ocr {

class ImageSource {
 public:
  // A path whose extension is one of the raster or metafile extensions (letter case
  // ignored); the file is read whole. Another extension throws OcrException; a missing
  // or unreadable file throws the file system's error.
  explicit ImageSource(std::u16string_view path);
  // The stream's bytes from position 0 (from where it stands when it can't seek); a
  // seekable stream is left where it was. The caller keeps the stream.
  ImageSource(Stream& stream, std::int32_t formatCode);
  ~ImageSource();
  ImageSource(const ImageSource&) = delete;
  ImageSource& operator=(const ImageSource&) = delete;

  // Larger inputs are refused rather than read on without limit.
  static constexpr std::int64_t kMaxImageBytes = std::int64_t{1} << 30;

  static std::vector<std::uint8_t> ReadAllBytes(Stream& stream);

  // Decodes the image and writes it as a new PNG work file: a bare name in the current
  // directory, or in the work folder when logging is on. A failure throws OcrException:
  // one saying that the current directory must be writable when the work file can't
  // be made there, otherwise one with the decoder's or encoder's reason.
  std::u16string GetFilePath();

  // Deletes the work file unless logging is on, and releases the bytes. Repeatable.
  void Dispose();

  bool LoggingFlag() const { return loggingFlag_; }
  void SetLoggingFlag(bool value) { loggingFlag_ = value; }
  std::int32_t FormatCode() const { return formatCode_; }
  const std::optional<std::u16string>& FilePath() const { return filePath_; }

 private:
  // Where the work file goes, as the start of a failure's message.
  std::string WorkPlaceText() const;
  // Logs the failure when logging is on, then throws OcrException(what + its message).
  [[noreturn]] void ThrowConversionFailure(const std::string& what, const std::exception_ptr& cause) const;

  std::optional<std::u16string> filePath_;
  std::unique_ptr<MemoryStream> imageBytes_;
  std::int32_t formatCode_ = 0;
  bool loggingFlag_ = false;
};

}  // namespace torvi::ocr
