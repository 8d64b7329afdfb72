#pragma once
// Builders the OCR tests share: a model folder on disk, exception kind chains, text
// conversion and golden files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/errors.h"
#include "foundation/text/utf.h"

namespace torvi::ocr::testing {

inline std::u16string U(std::string_view utf8) { return text::Utf8ToUtf16(utf8); }
inline std::string N(std::u16string_view utf16) { return text::Utf16ToUtf8(utf16); }

// "torvi.OcrException>torvi.FormatException": the kinds of an error and its inner ones.
inline std::string KindChain(std::exception_ptr error) {
  std::string chain;
  while (error) {
    if (!chain.empty()) chain += '>';
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      chain += e.KindName();
      error = e.Inner();
    } catch (const std::exception&) {
      chain += "std::exception";
      error = nullptr;
    }
  }
  return chain;
}

template <class F>
std::string KindChainOf(F&& call) {
  try {
    call();
  } catch (...) {
    return KindChain(std::current_exception());
  }
  return "";
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

inline std::filesystem::path DataPath(const std::string& name) {
  return std::filesystem::path(TORVI_SOURCE_DIR) / "tests/ocr/data" / name;
}

// Replaces every "@NAME@" token of a golden text.
inline std::string Substitute(std::string text, const std::string& token, const std::string& value) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
    text.replace(at, token.size(), value);
  }
  return text;
}

// A model folder in a fresh temporary directory, removed with the object.
class ModelFolder {
 public:
  ModelFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvi-model-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~ModelFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ModelFolder(const ModelFolder&) = delete;
  ModelFolder& operator=(const ModelFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::u16string RootText() const { return U(root_.string()); }

  ModelFolder& Folder(const std::string& relative) {
    std::filesystem::create_directories(root_ / relative);
    return *this;
  }
  ModelFolder& SettingsFile(const std::string& xml) {
    std::ofstream(root_ / "torvi_settings.xml", std::ios::binary) << xml;
    return *this;
  }

  // A settings file with the engine pair and the recognizer nodes given as XML.
  static std::string Settings(const std::string& family, const std::string& revision, const std::string& recognizer,
                              const std::string& tail = "<Log>0</Log>") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TorviSettings><Engine><Family>" + family +
           "</Family><Revision>" + revision + "</Revision></Engine><Recognizer>" + recognizer + "</Recognizer>" + tail +
           "</TorviSettings>\n";
  }

 private:
  std::filesystem::path root_;
};

}  // namespace torvi::ocr::testing
