/*
 * Builds the message texts of the error kinds. FullText and FullTextOf call each other to walk the
 * chain of inner errors, one level per call, until an error has no inner one.
 */
#include "foundation/errors.h"

#include <new>

namespace torvi {

Exception::Exception(std::string message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}

std::string Exception::FullText() const {
  std::string text = KindName();
  text += ": ";
  text += message_;
  if (inner_) {
    text += " ---> ";
    text += FullTextOf(inner_);
  }
  return text;
}

void ThrowEndOfStream() { throw EndOfStreamException("Unable to read beyond the end of the stream."); }

std::string FullTextOf(const std::exception_ptr& error) {
  if (!error) return {};
  // Rethrowing is the way to learn the type behind an exception_ptr. The handlers run from
  // specific to general, as std::exception would also catch the two kinds above it.
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.FullText();
  } catch (const std::bad_alloc&) {
    return "torvi.OutOfMemoryException: out of memory";
  } catch (const std::exception& e) {
    return std::string("std.exception: ") + e.what();
  } catch (...) {
    return "unknown error";
  }
}

namespace {
std::string WithParam(std::string message, const std::string& paramName) {
  if (!paramName.empty()) {
    message += " Arg_ParamName_Name, ";
    message += paramName;
  }
  return message;
}
}  // namespace

// The base is initialised before the member, so WithParam still reads paramName before it is moved
// away.
ArgumentException::ArgumentException(std::string message, std::string paramName, std::exception_ptr inner)
    : Exception(WithParam(std::move(message), paramName), std::move(inner)), paramName_(std::move(paramName)) {}

}  // namespace torvi
