#pragma once
// Where font bytes come from: a source opens a fresh stream over one font file, and a
// source set lists the sources of one origin (the system folders, a caller's files)
// with the priority its faces carry.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/io/stream.h"

namespace torvi::fonts {

class FontSource {
 public:
  virtual ~FontSource() = default;
  // A new readable, seekable stream over the font data, owned by the caller.
  virtual std::unique_ptr<Stream> OpenStream() const = 0;
  // The length of the data in bytes; 0 when it is not available.
  virtual std::int64_t GetLength() const = 0;
  virtual bool Exists() const = 0;

  // The whole data, read once; more than maxBytes is an InvalidOperationException, so
  // a huge file never sizes an allocation.
  std::vector<std::uint8_t> ReadAll(std::uint64_t maxBytes = kMaxFontBytes) const;

  // Larger than any real font file (the biggest CJK collections are a few tens of MB).
  static constexpr std::uint64_t kMaxFontBytes = std::uint64_t{512} << 20;

 protected:
  FontSource() = default;
};

class FontFileSource final : public FontSource {
 public:
  explicit FontFileSource(std::filesystem::path path) : path_(std::move(path)) {}

  std::unique_ptr<Stream> OpenStream() const override;
  std::int64_t GetLength() const override;
  bool Exists() const override;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// length bytes at offset of a seekable stream of streamLength bytes (asked once by the
// caller: asking a file stream costs a system call): a range past the end is an
// EndOfStreamException, found before anything is allocated.
std::vector<std::uint8_t> ReadRange(Stream& stream, std::uint64_t streamLength, std::uint64_t offset,
                                    std::uint64_t length);

using FontSourceList = std::vector<std::shared_ptr<const FontSource>>;

class FontSourceSet {
 public:
  virtual ~FontSourceSet() = default;
  virtual FontSourceList ListSources() const = 0;
  // Copied into every face read from the set; the higher priority wins a tie of styles.
  std::int32_t Priority() const { return priority_; }

 protected:
  explicit FontSourceSet(std::int32_t priority) : priority_(priority) {}

 private:
  std::int32_t priority_;
};

}  // namespace torvi::fonts
