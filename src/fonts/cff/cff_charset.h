#pragma once
// The glyph-naming structures of a CFF font that the writer copies as raw bytes:
// the charset (glyph -> SID, or CID in a CID-keyed font), the encoding and FDSelect.

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

class CffCharset {
 public:
  // Reads the charset at the reader's position for glyphCount glyphs and keeps its
  // bytes. A format other than 0, 1 or 2 is an InvalidOperationException.
  static CffCharset Read(FontDataReader& reader, std::uint32_t glyphCount);

  // The SID (CID) of each glyph; glyph 0 is 0.
  const std::vector<std::uint16_t>& GlyphToSid() const { return glyphToSid_; }
  // The SID of a glyph, or -1 for a glyph the charset does not reach.
  std::int32_t SidOf(std::uint32_t glyph) const { return glyph < glyphToSid_.size() ? glyphToSid_[glyph] : -1; }
  const std::vector<std::uint8_t>& RawBytes() const { return raw_; }

 private:
  std::vector<std::uint16_t> glyphToSid_;
  std::vector<std::uint8_t> raw_;
};

class CffEncoding {
 public:
  virtual ~CffEncoding() = default;
  // The Encoding operand when the encoding's bytes would lie at offset.
  virtual std::int32_t OperandFor(std::int64_t offset) const = 0;
  virtual void Write(FontDataWriter& writer) const = 0;
  virtual std::uint64_t Size() const = 0;
};

// Standard (0) or Expert (1) encoding: nothing is written.
class PredefinedCffEncoding final : public CffEncoding {
 public:
  explicit PredefinedCffEncoding(std::int32_t id) : id_(id) {}
  std::int32_t Id() const { return id_; }
  std::int32_t OperandFor(std::int64_t) const override { return id_; }
  void Write(FontDataWriter&) const override {}
  std::uint64_t Size() const override { return 0; }

 private:
  std::int32_t id_;
};

class CustomCffEncoding final : public CffEncoding {
 public:
  // Reads the encoding at the reader's position: formats 0 and 1, each optionally
  // with supplements; another format is an InvalidOperationException.
  static std::unique_ptr<CustomCffEncoding> Read(FontDataReader& reader);

  const std::vector<std::uint8_t>& RawBytes() const { return raw_; }
  std::int32_t OperandFor(std::int64_t offset) const override { return static_cast<std::int32_t>(offset); }
  void Write(FontDataWriter& writer) const override { writer.WriteBytes(raw_); }
  std::uint64_t Size() const override { return raw_.size(); }

 private:
  std::vector<std::uint8_t> raw_;
};

namespace CffFdSelect {
// The FDSelect bytes at the reader's position for glyphCount glyphs, formats 0 and 3;
// another format is an InvalidOperationException.
std::vector<std::uint8_t> Read(FontDataReader& reader, std::uint32_t glyphCount);
}  // namespace CffFdSelect

}  // namespace torvi::fonts
