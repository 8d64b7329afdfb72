#pragma once
// The library's error kinds. Every failure inside the library is one of these
// exceptions; the export wrapper is the one place that turns them into error-slot
// text. Messages are UTF-8.

#include <exception>
#include <string>
#include <utility>

namespace torvi {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message, std::exception_ptr inner = nullptr);
  ~Exception() override = default;

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  std::exception_ptr Inner() const noexcept { return inner_; }

  // The kind's full name, as it appears in FullText().
  virtual const char* KindName() const noexcept { return "torvi.Exception"; }

  // The call chain at the failure. The library records none, so it is empty; it is
  // kept as its own piece because error-slot texts are "message:stack".
  const std::string& StackText() const noexcept { return stack_; }

  // Kind, message and the chain of inner errors in one text:
  // "torvi.OcrException: outer ---> torvi.IOException: inner".
  std::string FullText() const;

 private:
  std::string message_;
  std::exception_ptr inner_;
  std::string stack_;
};

// The text FullText() gives for any error held in an exception_ptr.
std::string FullTextOf(const std::exception_ptr& error);

// Failures concerning one argument carry its name, appended to the message as
// " Arg_ParamName_Name, <name>".
class ArgumentException : public Exception {
 public:
  explicit ArgumentException(std::string message, std::string paramName = {}, std::exception_ptr inner = nullptr);
  const char* KindName() const noexcept override { return "torvi.ArgumentException"; }
  const std::string& ParamName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

#define TORVI_DERIVED_EXCEPTION(Name, Base)                                   \
  class Name : public Base {                                                  \
   public:                                                                    \
    using Base::Base;                                                         \
    const char* KindName() const noexcept override { return "torvi." #Name; } \
  }

TORVI_DERIVED_EXCEPTION(ArgumentNullException, ArgumentException);
TORVI_DERIVED_EXCEPTION(ArgumentOutOfRangeException, ArgumentException);
TORVI_DERIVED_EXCEPTION(InvalidOperationException, Exception);
TORVI_DERIVED_EXCEPTION(ObjectDisposedException, InvalidOperationException);
TORVI_DERIVED_EXCEPTION(NotSupportedException, Exception);
TORVI_DERIVED_EXCEPTION(NotImplementedException, Exception);
TORVI_DERIVED_EXCEPTION(IndexOutOfRangeException, Exception);
TORVI_DERIVED_EXCEPTION(InvalidCastException, Exception);
TORVI_DERIVED_EXCEPTION(NullReferenceException, Exception);
TORVI_DERIVED_EXCEPTION(FormatException, Exception);
TORVI_DERIVED_EXCEPTION(OverflowException, Exception);
TORVI_DERIVED_EXCEPTION(KeyNotFoundException, Exception);
TORVI_DERIVED_EXCEPTION(IOException, Exception);
TORVI_DERIVED_EXCEPTION(EndOfStreamException, IOException);
// Names the file (or embedded resource) that is not there.
class FileNotFoundException : public IOException {
 public:
  explicit FileNotFoundException(std::string message, std::string fileName = {}, std::exception_ptr inner = nullptr)
      : IOException(std::move(message), std::move(inner)), fileName_(std::move(fileName)) {}
  const char* KindName() const noexcept override { return "torvi.FileNotFoundException"; }
  const std::string& FileName() const noexcept { return fileName_; }

 private:
  std::string fileName_;
};
TORVI_DERIVED_EXCEPTION(DirectoryNotFoundException, IOException);
TORVI_DERIVED_EXCEPTION(OutOfMemoryException, Exception);
// Failures of the operating system's dynamic loader.
TORVI_DERIVED_EXCEPTION(ExternalException, Exception);
TORVI_DERIVED_EXCEPTION(DllNotFoundException, Exception);
TORVI_DERIVED_EXCEPTION(EntryPointNotFoundException, Exception);

// The one place that raises the end-of-data error every reader of bytes and streams
// reports when a read would run past the end. Only a reader that names the structure
// that runs short (a font table, an EMF+ object) raises EndOfStreamException itself.
[[noreturn]] void ThrowEndOfStream();

}  // namespace torvi
