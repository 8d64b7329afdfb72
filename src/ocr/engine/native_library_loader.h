#pragma once
// The native OCR engine library, loaded from the settings' native library folder, and
// its two entry points. Each loader serves one entry call; the operating system keeps
// one copy of the library per process however often it is loaded.

#include <memory>
#include <string>
#include <string_view>

namespace torvi::ocr {

class NativeLibraryLoader {
 public:
  virtual ~NativeLibraryLoader() = default;
  NativeLibraryLoader(const NativeLibraryLoader&) = delete;
  NativeLibraryLoader& operator=(const NativeLibraryLoader&) = delete;

  // The loader of this platform over the engine library in folder. A library that
  // can't be loaded throws ExternalException (DllNotFoundException on macOS).
  static std::unique_ptr<NativeLibraryLoader> ForCurrentPlatform(std::u16string_view folder);

  // The engine's answer texts, copied out of the engine's buffer (which stays the
  // engine's). A missing entry throws EntryPointNotFoundException; a failed call
  // (a null answer) throws InvalidOperationException with the cause inside.
  std::u16string RunRecognition(std::u16string_view configText, std::u16string_view imagePath,
                                std::u16string_view scrambledName);
  std::u16string RunRotation(std::u16string_view modelsRoot, std::u16string_view imagePath,
                             std::u16string_view scrambledName);

 protected:
  NativeLibraryLoader() = default;

  // The entry's address, or null when the library has no such symbol.
  virtual void* FindEntry(const char* name) = 0;
  // The platform's text for the last loader failure.
  virtual std::string LastNativeError() = 0;

 private:
  std::u16string CallEntry(const char* name, std::u16string_view first, std::u16string_view imagePath,
                           std::u16string_view scrambledName);
};

// The library path: the folder joined with the engine's file name on this platform.
std::u16string EngineLibraryPath(std::u16string_view folder, std::string_view fileName);

}  // namespace torvi::ocr
