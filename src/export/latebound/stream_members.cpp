// The late-bound members of the streams the exports hand out. The concrete streams
// inherit everything from Stream.

#include "export/latebound/registration.h"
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
      .Method(u"Flush", &Stream::Flush)
      .Method(u"Close", &Stream::Close)
      .Method(u"Dispose", &Stream::Dispose);
});
const Registration<MemoryStream, Stream> kMemoryStreamMembers;
const Registration<FileStream, Stream> kFileStreamMembers;
const Registration<NullStream, Stream> kNullStreamMembers;

}  // namespace
}  // namespace torvi::exports::latebound
