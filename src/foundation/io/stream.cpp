/*
 * Implements the stream helpers shared by all streams, plus the in-memory and file streams. The
 * helpers go through the virtual Read, Write and SetPosition, so they work on any subclass. Both
 * concrete streams keep their own position: one indexes a vector, the other hands its offset to
 * pread and pwrite, so the descriptor's own offset plays no part. A position may lie past the end,
 * where reads give 0. Operations check that the stream is open before anything else, and failures
 * surface as exceptions; once closed, a stream can't be reopened.
 */
#include "foundation/io/stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

namespace torvi {
namespace {

[[noreturn]] void ThrowClosed() { throw ObjectDisposedException("Cannot access a closed stream."); }
[[noreturn]] void ThrowNoTimeouts() { throw InvalidOperationException("Timeouts are not supported on this stream."); }

// Reads errno, so call it before anything that may change errno; code that must clean up first
// saves the value and puts it back.
std::string SystemError(const std::string& what, const std::filesystem::path& path) {
  return what + " '" + path.string() + "': " + std::strerror(errno);
}

}  // namespace

// These four go with CanTimeout returning false: a subclass that answers true there has to
// override them. ThrowNoTimeouts is [[noreturn]], so the getters need no return statement.
std::int32_t Stream::ReadTimeout() const { ThrowNoTimeouts(); }
void Stream::SetReadTimeout(std::int32_t) { ThrowNoTimeouts(); }
std::int32_t Stream::WriteTimeout() const { ThrowNoTimeouts(); }
void Stream::SetWriteTimeout(std::int32_t) { ThrowNoTimeouts(); }

std::int32_t Stream::ReadByte() {
  std::uint8_t byte = 0;
  // The byte is widened to an int, so 0xFF comes back as 255 and can't be mistaken for the -1 of
  // the end.
  return Read({&byte, 1}) == 1 ? byte : -1;
}

void Stream::WriteByte(std::uint8_t value) { Write({&value, 1}); }

std::size_t Stream::ReadFully(std::span<std::uint8_t> buffer) {
  std::size_t total = 0;
  // Read may return fewer bytes than asked before the end, so only 0 stops the loop. With a
  // 10-byte buffer, reads of 4, 4 and 0 return 8 and leave the last two bytes untouched.
  while (total < buffer.size()) {
    const std::size_t got = Read(buffer.subspan(total));
    if (got == 0) break;
    total += got;
  }
  return total;
}

StreamPositionGuard::~StreamPositionGuard() {
  // A destructor is noexcept by default, so an exception leaving it would end the process.
  try {
    stream_.SetPosition(position_);
  } catch (...) {
    // Closed meanwhile: nothing to put back.
  }
}

void Stream::CopyTo(Stream& destination, std::int32_t bufferSize) {
  if (bufferSize <= 0) throw ArgumentOutOfRangeException("Positive number required.", "bufferSize");
  // A stream that can do nothing at all is a closed one, and fails as closed streams do.
  const auto closed = [](const Stream& s) { return !s.CanRead() && !s.CanWrite() && !s.CanSeek(); };
  // Both ends are checked before the first read, so a refused destination leaves the source where
  // it was.
  if (!CanRead()) {
    if (closed(*this)) ThrowClosed();
    throw NotSupportedException("The source stream does not support reading.");
  }
  if (!destination.CanWrite()) {
    if (closed(destination)) ThrowClosed();
    throw NotSupportedException("The destination stream does not support writing.");
  }
  // The size is the caller's hint; more than a mebibyte at a time buys nothing.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int32_t>(bufferSize, 1 << 20)));
  for (;;) {
    const std::size_t got = Read(buffer);
    if (got == 0) break;
    // Only the first got bytes are fresh; the rest of the buffer may hold an earlier chunk. If
    // this throws, the source has already moved past the chunk.
    destination.Write({buffer.data(), got});
  }
}

std::int64_t ResolveSeek(std::int64_t offset, SeekOrigin origin, std::int64_t position, std::int64_t length) {
  std::int64_t base = 0;
  switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position; break;
    case SeekOrigin::End: base = length; break;
    default: throw ArgumentException("Invalid seek origin.", "origin");
  }
  // The upper bound is tested by subtraction because base + offset could overflow. Targets past
  // the end are allowed: with length 100, End and -10 give 90 and End and 10 give 110, while
  // Current at 5 with -6 gives -1 and throws.
  if ((offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) || base + offset < 0) {
    throw IOException("An attempt was made to move the position before the beginning of the stream.");
  }
  return base + offset;
}

// --- MemoryStream ----------------------------------------------------------------

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes, bool writable)
    : bytes_(std::move(bytes)), expandable_(false), writable_(writable) {}

void MemoryStream::EnsureOpen() const {
  if (!open_) ThrowClosed();
}

std::int64_t MemoryStream::Length() const {
  EnsureOpen();
  return static_cast<std::int64_t>(bytes_.size());
}

std::int64_t MemoryStream::Position() const {
  EnsureOpen();
  return static_cast<std::int64_t>(position_);
}

void MemoryStream::SetPosition(std::int64_t position) {
  EnsureOpen();
  if (position < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "value");
  position_ = static_cast<std::size_t>(position);
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  EnsureOpen();
  const std::int64_t target = ResolveSeek(offset, origin, Position(), Length());
  position_ = static_cast<std::size_t>(target);
  return target;
}

void MemoryStream::SetLength(std::int64_t length) {
  EnsureOpen();
  if (length < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "value");
  if (!writable_) throw NotSupportedException("The stream does not support writing.");
  // The limit is the current size, not the first one: a fixed stream cut from 10 bytes to 4 can't
  // go back to 10.
  if (!expandable_ && static_cast<std::uint64_t>(length) > bytes_.size()) {
    throw NotSupportedException("Memory stream is not expandable.");
  }
  bytes_.resize(static_cast<std::size_t>(length));
  // A position beyond the new end is pulled back to it; one within the content stays.
  position_ = std::min(position_, bytes_.size());
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
  EnsureOpen();
  // This must come before the subtraction below, which is unsigned and would wrap for a position
  // past the end.
  if (position_ >= bytes_.size()) return 0;
  const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
  std::memcpy(buffer.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
  EnsureOpen();
  if (!writable_) throw NotSupportedException("The stream does not support writing.");
  // Leaving here keeps an empty write at a position past the end from growing the stream.
  if (bytes.empty()) return;
  if (bytes.size() > std::numeric_limits<std::size_t>::max() - position_) throw IOException("Stream too long.");
  const std::size_t end = position_ + bytes.size();
  if (end > bytes_.size()) {
    if (!expandable_) throw NotSupportedException("Memory stream is not expandable.");
    // Also zero-fills any gap: with 3 bytes held and position 5, writing 2 bytes makes the size 7
    // and bytes 3 and 4 zero.
    bytes_.resize(end);
  }
  std::memcpy(bytes_.data() + position_, bytes.data(), bytes.size());
  position_ = end;
}

void MemoryStream::Flush() { EnsureOpen(); }

void MemoryStream::Close() {
  open_ = false;
  // Swapping with an empty vector gives the memory back, which clear() need not do. The content is
  // gone afterwards, so take Data or ToArray before closing.
  std::vector<std::uint8_t>().swap(bytes_);
  position_ = 0;
}

// The span points into the stream's own buffer: a growing Write, a SetLength or Close can
// invalidate it. ToArray gives a copy that outlives them.
std::span<const std::uint8_t> MemoryStream::Data() const {
  EnsureOpen();
  return bytes_;
}

std::vector<std::uint8_t> MemoryStream::ToArray() const {
  EnsureOpen();
  return bytes_;
}

// --- FileStream ------------------------------------------------------------------

FileStream::FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access, unsigned permissions)
    : path_(path), access_(access) {
  // Without O_CLOEXEC a program started by exec would inherit the descriptor, and with it the lock
  // taken below.
  int flags = O_CLOEXEC;
  switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
  }
  switch (mode) {
    case FileMode::Open: break;
    case FileMode::OpenOrCreate: flags |= O_CREAT; break;
    case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
    case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
  }
  fd_ = ::open(path.c_str(), flags, static_cast<mode_t>(permissions));
  if (fd_ < 0) {
    // ENOENT stands for a missing file and a missing folder alike, so the parent is looked up to
    // choose the exception. A bare name such as a.txt has no parent path and counts as a missing
    // file.
    if (errno == ENOENT) {
      const bool parentMissing = path.has_parent_path() && !std::filesystem::exists(path.parent_path());
      if (parentMissing) throw DirectoryNotFoundException(SystemError("Could not find a part of the path", path));
      throw FileNotFoundException(SystemError("Could not find file", path), path.string());
    }
    throw IOException(SystemError("Could not open", path));
  }
  struct stat info {};
  // Opening a folder read-only succeeds, so it has to be caught here. The destructor doesn't run
  // when a constructor throws, hence the explicit close before each throw from here on.
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw IOException("The path names a folder, not a file: '" + path.string() + "'");
  }
  // A stream that writes shares the file for reading only: it holds an exclusive
  // advisory lock, which a second writer (in this process or another) can't take.
  // Readers take no lock, so they may open the file meanwhile.
  if (access != FileAccess::Read && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // close may overwrite errno, which the choice of message below depends on.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw IOException("The process cannot access the file '" + path.string() +
                        "' because it is being used by another process.");
    }
    errno = error;
    throw IOException(SystemError("Could not lock", path));
  }
}

FileStream::~FileStream() { Close(); }

void FileStream::EnsureOpen() const {
  if (fd_ < 0) ThrowClosed();
}

std::int64_t FileStream::Length() const {
  EnsureOpen();
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw IOException(SystemError("Could not read the size of", path_));
  return static_cast<std::int64_t>(info.st_size);
}

std::int64_t FileStream::Position() const {
  EnsureOpen();
  return position_;
}

void FileStream::SetPosition(std::int64_t position) {
  EnsureOpen();
  if (position < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "value");
  position_ = position;
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
  EnsureOpen();
  // ResolveSeek throws before the assignment, so a failed seek leaves the position unchanged.
  position_ = ResolveSeek(offset, origin, position_, Length());
  return position_;
}

void FileStream::SetLength(std::int64_t length) {
  EnsureOpen();
  if (length < 0) throw ArgumentOutOfRangeException("Non-negative number required.", "value");
  if (!CanWrite()) throw NotSupportedException("The stream does not support writing.");
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) throw IOException(SystemError("Could not resize", path_));
  position_ = std::min(position_, length);
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
  EnsureOpen();
  if (!CanRead()) throw NotSupportedException("The stream does not support reading.");
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(position_));
    // A signal that arrives before any byte was read loses nothing, so the call is simply
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw IOException(SystemError("Could not read", path_));
    position_ += got;
    return static_cast<std::size_t>(got);
  }
}

void FileStream::Write(std::span<const std::uint8_t> bytes) {
  EnsureOpen();
  if (!CanWrite()) throw NotSupportedException("The stream does not support writing.");
  std::size_t done = 0;
  // pwrite may take only part of the bytes. done and position_ advance together, so after a
  // failure the position stands just behind what was written.
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position_));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw IOException(SystemError("Could not write", path_));
    done += static_cast<std::size_t>(put);
    position_ += put;
  }
}

// Each Write has already handed its bytes to the system, so there is nothing to push out; this
// doesn't force them to the disk.
void FileStream::Flush() { EnsureOpen(); }

void FileStream::Close() {
  // The test makes a second Close harmless, which the destructor relies on after an explicit one.
  // Closing also gives up the writer's lock.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::shared_ptr<NullStream> NullStream::Instance() {
  static const std::shared_ptr<NullStream> instance = std::make_shared<NullStream>();
  return instance;
}

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
  FileStream file(path, FileMode::Open, FileAccess::Read);
  const std::int64_t length = file.Length();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  // The read runs before the resize, which trims the buffer if the file shrank after its length
  // was taken. Bytes appended after that are left out.
  bytes.resize(file.ReadFully(bytes));
  return bytes;
}

}  // namespace torvi
