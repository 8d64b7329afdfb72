// A whole font file: its faces listed as the font finder lists them, each loaded into
// a font program, and the program measured.
#include <memory>
#include <vector>

#include "fonts/program/sfnt_font_file.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"

namespace {

// Serves font bytes from memory to the face listing, opening a new stream on each call so that no
// two readers share a position. The entry point then loads each face listed, by its full name,
// from a separate shared buffer and runs text through it.
class BytesSource final : public torvi::fonts::FontSource {
 public:
  explicit BytesSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::unique_ptr<torvi::Stream> OpenStream() const override {
    return std::make_unique<torvi::MemoryStream>(bytes_, false);
  }
  std::int64_t GetLength() const override { return static_cast<std::int64_t>(bytes_.size()); }
  bool Exists() const override { return true; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  // The source takes its copy here, before the vector is moved into the shared buffer below; the
  // other order would list faces from emptied data.
  auto source = std::make_shared<const BytesSource>(bytes);
  std::vector<torvi::fonts::FontFaceInfo> faces;
  torvi::fonts::SfntFontFile::ReadFaceInfos(faces, source, 0);
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  for (const auto& face : faces) {
    // Caught per face, so one that fails to load doesn't stop those after it.
    try {
      auto program = torvi::fonts::SfntFontFile::Load(shared, face.fullName);
      program->MeasureText(u"Fuzz AV, \u4E00\U0001F600", 12, true, 0, true);
      program->ToFontCharacters(u"A\uF041\u2003");
      program->CanRender(0x0E01);
    } catch (const torvi::Exception&) {}
  }
  return 0;
}
