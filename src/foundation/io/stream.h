#pragma once
// Byte streams: the abstract stream every reader and writer of the library works on, an
// in-memory stream (growable, or fixed-size over its own copy of some bytes), a file
// stream, and the shared null stream.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "foundation/errors.h"
#include "foundation/object.h"

namespace torvi {

enum class SeekOrigin : std::int32_t { Begin = 0, Current = 1, End = 2 };

class Stream : public Object {
 public:
  ~Stream() override = default;

  virtual bool CanRead() const = 0;
  virtual bool CanSeek() const = 0;
  virtual bool CanWrite() const = 0;
  virtual bool CanTimeout() const { return false; }
  virtual std::int32_t ReadTimeout() const;
  virtual void SetReadTimeout(std::int32_t milliseconds);
  virtual std::int32_t WriteTimeout() const;
  virtual void SetWriteTimeout(std::int32_t milliseconds);

  virtual std::int64_t Length() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual void SetPosition(std::int64_t position) = 0;
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
  virtual void SetLength(std::int64_t length) = 0;

  // Reads at most buffer.size() bytes; returns how many were read, 0 at the end.
  virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  virtual void Flush() {}
  // Releases what the stream holds; closing twice does nothing.
  virtual void Close() {}
  void Dispose() { Close(); }

  // The next byte (0..255), or -1 at the end.
  std::int32_t ReadByte();
  void WriteByte(std::uint8_t value);

  // Reads until the buffer is full or the stream ends; returns the count read.
  std::size_t ReadFully(std::span<std::uint8_t> buffer);
  // Copies from the current position to the end.
  void CopyTo(Stream& destination, std::int32_t bufferSize = kDefaultCopyBufferSize);

  static constexpr std::int32_t kDefaultCopyBufferSize = 81920;

 protected:
  Stream() = default;
};

// Puts a stream back where it was when the guard was made, however the scope ends: how
// a reader peeks at a stream it was lent. Going back to a position the stream itself
// gave fails only for a stream closed meanwhile, whose next use reports that.
class StreamPositionGuard {
 public:
  explicit StreamPositionGuard(Stream& stream) : stream_(stream), position_(stream.Position()) {}
  ~StreamPositionGuard();
  StreamPositionGuard(const StreamPositionGuard&) = delete;
  StreamPositionGuard& operator=(const StreamPositionGuard&) = delete;

  // Where the stream goes back to.
  std::int64_t Position() const { return position_; }

 private:
  Stream& stream_;
  std::int64_t position_;
};

// Seeks that move before the start fail; the new position is returned.
std::int64_t ResolveSeek(std::int64_t offset, SeekOrigin origin, std::int64_t position, std::int64_t length);

class MemoryStream final : public Stream {
 public:
  // Empty and growable.
  MemoryStream() = default;
  // Fixed-size over the given bytes: reads, writes within them and seeks, never grows.
  explicit MemoryStream(std::vector<std::uint8_t> bytes, bool writable = true);

  bool CanRead() const override { return open_; }
  bool CanSeek() const override { return open_; }
  bool CanWrite() const override { return open_ && writable_; }
  std::int64_t Length() const override;
  std::int64_t Position() const override;
  void SetPosition(std::int64_t position) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  void SetLength(std::int64_t length) override;
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  // Nothing is buffered; a closed stream fails like every other operation.
  void Flush() override;
  void Close() override;

  // The content from 0 to the length, without copying.
  std::span<const std::uint8_t> Data() const;
  std::vector<std::uint8_t> ToArray() const;

 private:
  void EnsureOpen() const;

  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool expandable_ = true;
  bool writable_ = true;
  bool open_ = true;
};

enum class FileMode { Open, OpenOrCreate, Create, CreateNew };
enum class FileAccess { Read, Write, ReadWrite };

class FileStream final : public Stream {
 public:
  // permissions apply to a file the call creates (before the process's umask).
  FileStream(const std::filesystem::path& path, FileMode mode, FileAccess access, unsigned permissions = 0666);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool CanRead() const override { return fd_ >= 0 && access_ != FileAccess::Write; }
  bool CanSeek() const override { return fd_ >= 0; }
  bool CanWrite() const override { return fd_ >= 0 && access_ != FileAccess::Read; }
  std::int64_t Length() const override;
  std::int64_t Position() const override;
  void SetPosition(std::int64_t position) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  void SetLength(std::int64_t length) override;
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  void Flush() override;
  void Close() override;

  const std::filesystem::path& Path() const { return path_; }

 private:
  void EnsureOpen() const;

  std::filesystem::path path_;
  FileAccess access_;
  int fd_ = -1;
  std::int64_t position_ = 0;
};

// Reads nothing and discards what is written. One shared instance; closing it does
// nothing.
class NullStream final : public Stream {
 public:
  static std::shared_ptr<NullStream> Instance();

  bool CanRead() const override { return true; }
  bool CanSeek() const override { return true; }
  bool CanWrite() const override { return true; }
  std::int64_t Length() const override { return 0; }
  std::int64_t Position() const override { return 0; }
  void SetPosition(std::int64_t) override {}
  std::int64_t Seek(std::int64_t, SeekOrigin) override { return 0; }
  void SetLength(std::int64_t) override {}
  std::size_t Read(std::span<std::uint8_t>) override { return 0; }
  void Write(std::span<const std::uint8_t>) override {}
};

// The whole content of a file.
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);

}  // namespace torvi
