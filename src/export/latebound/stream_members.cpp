// The late-bound members of the streams the stream exports hand out, and of the tasks
// their asynchronous forms return. The concrete streams inherit everything from Stream.

#include "export/latebound/registration.h"
#include "export/streams/nl_stream.h"
#include "foundation/io/stream.h"

namespace torvi::exports::latebound {
namespace {

const Registration<Stream> kStreamMembers([](auto& type) {
  type.Property(u"CanRead", &Stream::CanRead)
      .Property(u"CanSeek", &Stream::CanSeek)
      .Property(u"CanWrite", &Stream::CanWrite)
      .Property(u"CanTimeout", &Stream::CanTimeout)
      .Property(u"Length", &Stream::Length)
      .Property(u"Position", &Stream::Position, &Stream::SetPosition)
      .Property(u"ReadTimeout", &Stream::ReadTimeout, &Stream::SetReadTimeout)
      .Property(u"WriteTimeout", &Stream::WriteTimeout, &Stream::SetWriteTimeout)
      .Method(u"Seek", &Stream::Seek)
      .Method(u"SetLength", &Stream::SetLength)
      .Method(u"ReadByte", &Stream::ReadByte)
      .Method(u"WriteByte", &Stream::WriteByte)
      .Method(u"CopyTo", [](Stream& self, Stream& destination) { self.CopyTo(destination); })
      .Method(u"CopyTo", &Stream::CopyTo)
      .Method(u"Flush", &Stream::Flush)
      .Method(u"Close", &Stream::Close)
      .Method(u"Dispose", &Stream::Dispose);
});
const Registration<MemoryStream, Stream> kMemoryStreamMembers;
const Registration<FileStream, Stream> kFileStreamMembers;
const Registration<NullStream, Stream> kNullStreamMembers;

const Registration<Task> kTaskMembers([](auto& type) {
  type.Property(u"Status", &Task::GetStatus)
      .Property(u"IsCompleted", &Task::IsCompleted)
      .Property(u"IsCanceled", &Task::IsCanceled);
});

}  // namespace
}  // namespace torvi::exports::latebound
