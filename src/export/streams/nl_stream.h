#pragma once
// The stream operations behind the Stream_ exports that are more than one member call.

#include <cstdint>
#include <memory>
#include <string>

#include "export/intptr_array.h"
#include "foundation/io/stream.h"
#include "foundation/object.h"

namespace torvi::exports {

// A token that can ask an operation to stop. The library makes none itself; a handle
// of 0 stands for one that never cancels.
struct CancellationToken {
  bool cancellationRequested = false;
};

// What the asynchronous stream exports return. The library starts no threads, so the
// work is done when the task is made: it is complete, or cancelled before it started.
class Task final : public Object {
 public:
  enum class Status { RanToCompletion, Canceled };
  explicit Task(Status status) : status_(status) {}
  Status GetStatus() const { return status_; }
  bool IsCompleted() const { return true; }
  bool IsCanceled() const { return status_ == Status::Canceled; }

 private:
  Status status_;
};

// The result object of an asynchronous read. No export begins one.
class AsyncReadResult final : public Object {};

class NLStream {
 public:
  static std::shared_ptr<Stream> CreateByFile(std::u16string path);
  static std::shared_ptr<Stream> CreateByBytes(const std::uint8_t* data, std::int32_t count);

  static IntPtrArray Save(std::shared_ptr<Stream> stream);
  static void SaveToFile(Stream& stream, std::u16string path);
  static ByteList ToArray(Stream& stream);

  static std::int64_t Seek(Stream& stream, std::int64_t offset, std::int32_t origin);
  static std::int32_t ReadByte(Stream& stream) { return stream.ReadByte(); }
  static void WriteByte(Stream& stream, std::uint8_t value) { stream.WriteByte(value); }
  static void CopyTo(Stream& source, Stream& destination) { source.CopyTo(destination); }
  static void CopyToDB(Stream& source, Stream& destination, std::int32_t bufferSize) {
    source.CopyTo(destination, bufferSize);
  }

  static std::shared_ptr<Task> FlushAsync(Stream& stream);
  static std::shared_ptr<Task> FlushAsyncC(Stream& stream, CancellationToken token);
  static std::shared_ptr<Task> CopyToAsync(Stream& source, Stream& destination, std::int32_t bufferSize,
                                           CancellationToken token);
  static std::shared_ptr<Task> CopyToAsyncD(Stream& source, Stream& destination);
  static std::shared_ptr<Task> CopyToAsyncDB(Stream& source, Stream& destination, std::int32_t bufferSize);
  static std::int32_t EndRead(Stream& stream, std::shared_ptr<AsyncReadResult> result);

  static std::shared_ptr<Stream> Null(std::shared_ptr<Stream> ignored);
};

}  // namespace torvi::exports
