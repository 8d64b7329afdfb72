/*
 * Opens font files as streams and copies their bytes into memory, either whole or one range at a
 * time. Both ways of reading check the size before allocating and set the position themselves, so
 * it does not matter where the stream stood. They differ on short data: ReadAll returns what it
 * got, ReadRange throws.
 */
#include "fonts/sources/font_source.h"

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "foundation/errors.h"

namespace torvi::fonts {

std::vector<std::uint8_t> FontSource::ReadAll(std::uint64_t maxBytes) const {
  std::unique_ptr<Stream> stream = OpenStream();
  const std::int64_t length = stream->Length();
  if (length < 0 || static_cast<std::uint64_t>(length) > maxBytes)
    throw InvalidOperationException("The font data is larger than " + std::to_string(maxBytes) + " bytes.");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  stream->SetPosition(0);
  bytes.resize(stream->ReadFully(bytes));
  stream->Close();
  return bytes;
}

std::vector<std::uint8_t> ReadRange(Stream& stream, std::uint64_t streamLength, std::uint64_t offset,
                                    std::uint64_t length) {
  // Compares by subtraction because offset + length could wrap around. With 100 bytes, offset 90
  // and length 20, 20 > 10 throws; an empty range at offset 100 passes.
  if (offset > streamLength || length > streamLength - offset) ThrowEndOfStream();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  stream.SetPosition(static_cast<std::int64_t>(offset));
  if (stream.ReadFully(bytes) != bytes.size()) ThrowEndOfStream();
  return bytes;
}

std::unique_ptr<Stream> FontFileSource::OpenStream() const {
  // Only a regular file is opened: a FIFO or device named by a font path would block
  // the open or the read.
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(path_.c_str(), &info) != 0) throw FileNotFoundException("Could not find the font file.");
  if (!S_ISREG(info.st_mode)) throw IOException("The font path does not name a regular file.");
  return std::make_unique<FileStream>(path_, FileMode::Open, FileAccess::Read);
}

std::int64_t FontFileSource::GetLength() const {
  if (!Exists()) return 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  // The file can vanish after the Exists check; the error code turns that into 0 instead of an
  // exception.
  return error ? 0 : static_cast<std::int64_t>(size);
}

bool FontFileSource::Exists() const {
  if (path_.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path_, error);
}

}  // namespace torvi::fonts
