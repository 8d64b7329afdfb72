// One scan through the engine: the PNG work file, the rotation step, the recognition
// call, the answer, and the log lines that trace them when logging is on.

#include <charconv>
#include <exception>
#include <filesystem>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/engine/native_library_loader.h"
#include "ocr/input/image_source.h"
#include "ocr/recognizer/recognizer.h"
#include "ocr/results/ocr_text.h"
#include "ocr/support/ocr_exception.h"
#include "ocr/support/ocr_support.h"
#include "ocr/support/path_text.h"

namespace torvi::ocr {

namespace {

std::u16string Wide(const std::string& utf8) { return text::Utf8ToUtf16(utf8); }

// Shortest text that reads back as the same double, "." as decimal point.
std::u16string NumberText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return Wide(std::string(buffer, end));
}

std::u16string FileNamePart(std::u16string_view path) { return FromPath(ToPath(path).filename()); }

}  // namespace

std::shared_ptr<IOCRText> Recognizer::Recognize(ImageSource& source) {
  if (!settings_) throw OcrException("The recognizer has no settings.");
  std::shared_ptr<IOCRText> result;
  std::exception_ptr failure;
  try {
    const std::optional<RawOcrResult> raw = RunNative(source);
    result = std::make_shared<OcrText>(raw ? &*raw : nullptr);
  } catch (...) {
    failure = std::make_exception_ptr(OcrException("The image could not be recognised.", std::current_exception()));
  }
  if (failure) {
    // The scan's own error is the one the caller needs; a failed clean-up can't replace it.
    try {
      source.Dispose();
    } catch (...) {}
    std::rethrow_exception(failure);
  }
  source.Dispose();
  return result;
}

std::optional<RawOcrResult> Recognizer::RunNative(ImageSource& source) {
  RecognizerSettings& settings = Settings();
  const bool logging = settings.IsLoggingEnabled();
  source.SetLoggingFlag(logging);
  const std::u16string path = source.GetFilePath();
  const std::u16string name = OcrSupport::ScrambleFileName(FileNamePart(path));
  const std::u16string folder = settings.NativeLibraryFolder().value_or(u"");
  if (logging) {
    OcrSupport::WriteLogLine(u"Image file: " + path);
    OcrSupport::WriteLogLine(u"Scrambled file name: [" + name + u"]");
    OcrSupport::WriteLogLine(u"Native library folder: " + folder);
  }

  DetectRotation(path, name, folder);

  const std::u16string config = settings.BuildEngineConfig();
  OcrSupport::WriteLogLineIf(u"Engine configuration: " + config, logging);

  const std::u16string answer = NativeLibraryLoader::ForCurrentPlatform(folder)->RunRecognition(config, path, name);
  // An answer that is not a JSON object is an engine failure, not "no text found":
  // it is logged and the scan fails with it as the cause.
  try {
    return ReadAnswer(answer);
  } catch (...) {
    OcrSupport::WriteLogLineIf(u"The engine's answer was not read: " + Wide(FullTextOf(std::current_exception())),
                               logging);
    throw;
  }
}

void Recognizer::DetectRotation(std::u16string_view imagePath, std::u16string_view scrambledName,
                                std::u16string_view nativeFolder) {
  RecognizerSettings& settings = Settings();
  if (!settings.IsAutoRotateEnabled()) return;
  const bool logging = settings.IsLoggingEnabled();
  try {
    const std::u16string answer = NativeLibraryLoader::ForCurrentPlatform(nativeFolder)
                                      ->RunRotation(settings.ModelsRoot().value_or(u""), imagePath, scrambledName);
    const RotationResult rotation(answer);
    settings.SetRotationValue(rotation.direction);
    if (logging) {
      OcrSupport::WriteLogLine(u"Page direction: " + rotation.direction.value_or(u""));
      OcrSupport::WriteLogLine(u"Page direction confidence: " + NumberText(rotation.confidence));
    }
  } catch (...) {
    // Without a direction of its own this image is read as it stands, never turned by
    // the direction an earlier image had.
    settings.SetRotationValue(std::nullopt);
    if (logging) {
      try {
        OcrSupport::WriteLogLine(u"Page direction not detected: " + Wide(FullTextOf(std::current_exception())));
      } catch (...) {
        // The step is best effort, its log line too.
      }
    }
  }
}

}  // namespace torvi::ocr
