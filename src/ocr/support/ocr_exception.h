#pragma once
// The error of the recognizer and the engine road: a failed configuration, a failed
// engine call or an answer the library could not read.

#include <cstdint>
#include <exception>
#include <string>

#include "foundation/errors.h"

namespace torvi::ocr {

class OcrException : public Exception {
 public:
  // The generic error code callers of the other language wrappers see.
  static constexpr std::uint32_t kErrorCode = 0x80131500u;

  explicit OcrException(std::string message) : Exception(std::move(message)) {}
  OcrException(std::string message, std::exception_ptr inner) : Exception(std::move(message), std::move(inner)) {}

  const char* KindName() const noexcept override { return "torvi.OcrException"; }
  std::uint32_t ErrorCode() const noexcept { return kErrorCode; }
};

}  // namespace torvi::ocr
