#include "export/streams/nl_stream.h"

#include <climits>
#include <cstring>
#include <vector>

#include "foundation/text/utf.h"

namespace torvi::exports {
namespace {

std::filesystem::path PathOf(const std::u16string& path) {
  if (path.empty()) throw ArgumentException("The path is empty.", "path");
  return std::filesystem::path(text::Utf16ToUtf8(path));
}

std::vector<std::uint8_t> Copy(const std::uint8_t* data, std::int32_t count) {
  if (count < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "count");
  if (count > 0 && data == nullptr) throw ArgumentNullException("Value cannot be null.", "data");
  return count == 0 ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(data, data + count);
}

// Lists carry a 32-bit count, so content of 2 GiB and more cannot be returned whole.
std::int32_t ListCount(std::int64_t length) {
  if (length > INT32_MAX) throw IOException("The stream is too long to be returned as one byte list.");
  return static_cast<std::int32_t>(length);
}

}  // namespace

std::shared_ptr<Stream> NLStream::CreateByFile(std::u16string path) {
  return std::make_shared<FileStream>(PathOf(path), FileMode::OpenOrCreate, FileAccess::ReadWrite);
}

std::shared_ptr<Stream> NLStream::CreateByBytes(const std::uint8_t* data, std::int32_t count) {
  return std::make_shared<MemoryStream>(Copy(data, count));
}

IntPtrArray NLStream::Save(std::shared_ptr<Stream> stream) {
  if (!stream) return IntPtrArray{};
  const std::int64_t length = stream->Length();
  if (length <= 0) return IntPtrArray{};
  stream->SetPosition(0);
  ByteList content;
  content.bytes.resize(static_cast<std::size_t>(ListCount(length)));
  // A stream may deliver less than asked: the list holds what was read.
  content.bytes.resize(stream->ReadFully(content.bytes));
  return GetIntPtrArray(content);
}

void NLStream::SaveToFile(Stream& stream, std::u16string path) {
  // Replaces the file's content: leaving an old, longer file's tail behind the copy
  // would corrupt what the caller saved.
  FileStream file(PathOf(path), FileMode::Create, FileAccess::ReadWrite);
  stream.SetPosition(0);
  stream.CopyTo(file);
  file.Close();
}

ByteList NLStream::ToArray(Stream& stream) {
  stream.Seek(0, SeekOrigin::Begin);
  ByteList content;
  content.bytes.resize(static_cast<std::size_t>(ListCount(stream.Length())));
  content.bytes.resize(stream.ReadFully(content.bytes));
  stream.Seek(0, SeekOrigin::Begin);
  return content;
}

std::int64_t NLStream::Seek(Stream& stream, std::int64_t offset, std::int32_t origin) {
  if (origin < 0 || origin > 2) throw ArgumentException("Invalid seek origin.", "origin");
  return stream.Seek(offset, static_cast<SeekOrigin>(origin));
}

std::shared_ptr<Task> NLStream::FlushAsync(Stream& stream) { return FlushAsyncC(stream, {}); }

std::shared_ptr<Task> NLStream::FlushAsyncC(Stream& stream, CancellationToken token) {
  if (token.cancellationRequested) return std::make_shared<Task>(Task::Status::Canceled);
  stream.Flush();
  return std::make_shared<Task>(Task::Status::RanToCompletion);
}

std::shared_ptr<Task> NLStream::CopyToAsync(Stream& source, Stream& destination, std::int32_t bufferSize,
                                            CancellationToken token) {
  if (bufferSize <= 0) throw ArgumentOutOfRangeException("Positive number required.", "bufferSize");
  if (token.cancellationRequested) return std::make_shared<Task>(Task::Status::Canceled);
  source.CopyTo(destination, bufferSize);
  return std::make_shared<Task>(Task::Status::RanToCompletion);
}

std::shared_ptr<Task> NLStream::CopyToAsyncD(Stream& source, Stream& destination) {
  return CopyToAsync(source, destination, Stream::kDefaultCopyBufferSize, {});
}

std::shared_ptr<Task> NLStream::CopyToAsyncDB(Stream& source, Stream& destination, std::int32_t bufferSize) {
  return CopyToAsync(source, destination, bufferSize, {});
}

std::int32_t NLStream::EndRead(Stream&, std::shared_ptr<AsyncReadResult> result) {
  if (!result) throw ArgumentNullException("Value cannot be null.", "asyncResult");
  throw ArgumentException("The result does not belong to an asynchronous read of this stream.", "asyncResult");
}

std::shared_ptr<Stream> NLStream::Null(std::shared_ptr<Stream>) { return NullStream::Instance(); }

}  // namespace torvi::exports
