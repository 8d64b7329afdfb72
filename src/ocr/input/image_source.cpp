#include "ocr/input/image_source.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/errors.h"
#include "foundation/text/invariant_text.h"
#include "foundation/text/utf.h"
#include "imaging/image/bitmap.h"
#include "imaging/image/image_formats.h"
#include "ocr/support/ocr_exception.h"
#include "ocr/support/ocr_support.h"
#include "ocr/support/path_text.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

namespace {

using imaging::ImageFormatCode;

struct ExtensionFormat {
  std::u16string_view extension;
  ImageFormatCode code;
};

// The raster formats and the two metafile kinds; the decoder sniffs the bytes, so the
// code only travels with the source.
constexpr std::array<ExtensionFormat, 9> kExtensions{{
    {u".png", ImageFormatCode::Png},
    {u".jpg", ImageFormatCode::Jpeg},
    {u".bmp", ImageFormatCode::Bmp},
    {u".gif", ImageFormatCode::Gif},
    {u".tif", ImageFormatCode::Tiff},
    {u".jpeg", ImageFormatCode::Jpeg},
    {u".tiff", ImageFormatCode::Tiff},
    {u".wmf", ImageFormatCode::Wmf},
    {u".emf", ImageFormatCode::Emf},
}};

constexpr const char* kUnsupportedFile =
    "The image file must have one of the extensions .png, .jpg, .jpeg, .bmp, .gif, .tif, .tiff, .wmf or .emf.";

// From the last "." of the file-name part, dot included; "" when there is none.
std::u16string_view ExtensionOf(std::u16string_view path) {
  const std::size_t nameStart = path.find_last_of(u"/\\");
  const std::u16string_view name = nameStart == std::u16string_view::npos ? path : path.substr(nameStart + 1);
  const std::size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot);
}

std::int32_t FormatOfPath(std::u16string_view path) {
  const std::u16string_view extension = ExtensionOf(path);
  if (extension.empty()) throw OcrException(kUnsupportedFile);
  // Every extension of the set is ASCII, so folding ASCII letters alone matches them the
  // same way in every culture (no dotted or dotless i surprises).
  const std::u16string folded = text::AsciiLower(extension);
  for (const auto& entry : kExtensions) {
    if (folded == entry.extension) return static_cast<std::int32_t>(entry.code);
  }
  throw OcrException(kUnsupportedFile);
}

std::string Narrow(std::u16string_view text) { return text::Utf16ToUtf8(text); }

}  // namespace

ImageSource::ImageSource(std::u16string_view path) : formatCode_(FormatOfPath(path)) {
  // The file is closed when the stream goes, whether or not reading succeeded.
  FileStream file(ToPath(path), FileMode::Open, FileAccess::Read);
  imageBytes_ = std::make_unique<MemoryStream>(ReadAllBytes(file), false);
}

ImageSource::ImageSource(Stream& stream, std::int32_t formatCode)
    : imageBytes_(std::make_unique<MemoryStream>(ReadAllBytes(stream), false)), formatCode_(formatCode) {}

ImageSource::~ImageSource() {
  try {
    Dispose();
  } catch (...) {
    // A work file that can't be deleted now stays behind; nothing else to do here.
  }
}

std::vector<std::uint8_t> ImageSource::ReadAllBytes(Stream& stream) {
  std::optional<StreamPositionGuard> back;
  if (stream.CanSeek()) {
    back.emplace(stream);
    stream.SetPosition(0);
  }
  std::vector<std::uint8_t> buffer(4096);
  std::size_t count = 0;
  for (;;) {
    const std::size_t read = stream.Read(std::span<std::uint8_t>(buffer).subspan(count));
    if (read == 0) break;
    count += read;
    if (count == buffer.size()) {
      // A full buffer may be the whole stream: one more byte tells.
      const std::int32_t next = stream.ReadByte();
      if (next < 0) break;
      if (static_cast<std::int64_t>(buffer.size()) >= kMaxImageBytes) {
        throw OcrException("The image is larger than the 1 GiB a scan accepts.");
      }
      buffer.resize(buffer.size() * 2);
      buffer[count++] = static_cast<std::uint8_t>(next);
    }
  }
  buffer.resize(count);
  return buffer;
}

std::u16string ImageSource::GetFilePath() {
  if (!imageBytes_) throw ObjectDisposedException("The image source was already disposed.");
  std::u16string path;
  try {
    path = OcrSupport::GetWorkFilePath(loggingFlag_);
  } catch (...) {
    ThrowConversionFailure(WorkPlaceText(), std::current_exception());
  }
  // Decoded before the work file is made: an image the engine can't be given leaves
  // no file behind.
  std::unique_ptr<imaging::Bitmap> bitmap;
  try {
    imageBytes_->SetPosition(0);
    bitmap = std::make_unique<imaging::Bitmap>(*imageBytes_, true);
    // An image that did not decode would reach the engine as the placeholder picture
    // and read as an empty page: the scan fails with the decoder's reason instead.
    if (bitmap->DecodeFailure()) throw ArgumentException(*bitmap->DecodeFailure());
  } catch (...) {
    ThrowConversionFailure("The image could not be converted for the engine: ", std::current_exception());
  }
  // The page may be confidential: only the owner may read the copy (a killed process
  // leaves it behind), and a file already there under the new name is never followed
  // or overwritten.
  std::unique_ptr<FileStream> file;
  try {
    file = std::make_unique<FileStream>(ToPath(path), FileMode::CreateNew, FileAccess::Write, 0600);
  } catch (...) {
    ThrowConversionFailure(WorkPlaceText(), std::current_exception());
  }
  // Ours from here on, so disposing the source deletes it; a name that was taken
  // belongs to someone else and is left alone.
  filePath_ = path;
  try {
    // Written for the engine, which reads it back at once: fast rather than small.
    bitmap->NormalizeResolution();
    imaging::BitmapEncoder::EncodeFastPngToStream(*bitmap->Pixels(), *file);
    file->Close();
  } catch (...) {
    ThrowConversionFailure("The image could not be converted for the engine: ", std::current_exception());
  }
  return *filePath_;
}

std::string ImageSource::WorkPlaceText() const {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::string where = error ? "" : " '" + current.string() + "'";
  return loggingFlag_ ? "The scan writes its work file in the folder '" + std::string(contract::kWorkFolder) +
                            "' of the current directory" + where + ", which must be writable: "
                      : "The scan writes its work file in the current directory" + where + ", which must be writable: ";
}

void ImageSource::ThrowConversionFailure(const std::string& what, const std::exception_ptr& cause) const {
  std::string message;
  try {
    std::rethrow_exception(cause);
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "unknown error";
  }
  if (loggingFlag_) {
    try {
      OcrSupport::WriteLogLine(
          text::Utf8ToUtf16("Image conversion failed: " + FullTextOf(cause) + " (" + message + ")"));
    } catch (const Exception&) {
      // A log that can't be written must not hide why the scan failed.
    }
  }
  throw OcrException(what + message, cause);
}

void ImageSource::Dispose() {
  if (filePath_ && !loggingFlag_) {
    std::error_code error;
    std::filesystem::remove(ToPath(*filePath_), error);
    if (error) {
      throw IOException("The work file '" + Narrow(*filePath_) + "' could not be deleted: " + error.message());
    }
  }
  if (imageBytes_) {
    imageBytes_->Close();
    imageBytes_.reset();
  }
}

}  // namespace torvi::ocr
