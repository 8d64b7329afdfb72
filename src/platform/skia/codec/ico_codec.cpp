// Icons and cursors: a directory of images, each a PNG file or a device-independent
// bitmap with an AND mask. The largest entry is decoded (the deeper one on a tie).

#include <algorithm>
#include <vector>

#include "foundation/byte_reader.h"
#include "platform/skia/codec/codec_internal.h"

namespace torvi::sk::detail {
namespace {

// ICONDIRENTRY: 16 bytes per image.
struct IconDirEntry {
  std::uint8_t bWidth;   // 0 means 256
  std::uint8_t bHeight;  // 0 means 256
  std::uint16_t wBitCount;
  std::uint32_t dwBytesInRes;   // length of the image data
  std::uint32_t dwImageOffset;  // from the start of the file

  static IconDirEntry Read(ByteReader& r) {
    IconDirEntry e{};
    e.bWidth = r.U8();
    e.bHeight = r.U8();
    r.Skip(4);  // bColorCount, bReserved, wPlanes
    e.wBitCount = r.U16LE();
    e.dwBytesInRes = r.U32LE();
    e.dwImageOffset = r.U32LE();
    return e;
  }
  std::uint32_t Width() const { return bWidth ? bWidth : 256u; }
  std::uint32_t Height() const { return bHeight ? bHeight : 256u; }
  std::uint32_t Area() const { return Width() * Height(); }
  // A bitmap entry must be the size its directory entry says; one that claims another
  // size is damaged (or made to allocate far more than the directory promises). The
  // directory's 0, meaning 256, also stands for larger images.
  bool Matches(const HeaderInfo& image) const {
    auto fits = [](std::uint32_t listed, std::int32_t actual) {
      return listed == 256 ? actual >= 256 : actual == static_cast<std::int32_t>(listed);
    };
    return fits(Width(), image.width) && fits(Height(), image.height);
  }
};

bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// Decodes the chosen entry's slice of the file.
class IcoDecoder final : public Codec::Decoder {
 public:
  IcoDecoder(std::uint64_t offset, std::uint64_t length, std::unique_ptr<Codec::Decoder> inner)
      : offset_(offset), length_(length), inner_(std::move(inner)) {}

  CodecResult Decode(std::span<const std::uint8_t> bytes, Bitmap& dst) const override {
    if (offset_ > bytes.size() || length_ > bytes.size() - offset_) return CodecResult::kInvalidInput;
    return inner_->Decode(bytes.subspan(static_cast<std::size_t>(offset_), static_cast<std::size_t>(length_)), dst);
  }

 private:
  std::uint64_t offset_;
  std::uint64_t length_;
  std::unique_ptr<Codec::Decoder> inner_;
};

}  // namespace

std::unique_ptr<Codec::Decoder> MakeIcoDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info) {
  try {
    ByteReader r(bytes);
    r.Skip(4);  // idReserved, idType
    const std::uint16_t count = r.U16LE();
    if (count == 0) return nullptr;
    r.RequireElements(count, 16);
    std::vector<IconDirEntry> entries;
    for (std::uint16_t i = 0; i < count; ++i) entries.push_back(IconDirEntry::Read(r));
    std::stable_sort(entries.begin(), entries.end(), [](const IconDirEntry& a, const IconDirEntry& b) {
      return a.Area() != b.Area() ? a.Area() > b.Area() : a.wBitCount > b.wBitCount;
    });
    // The first entry, by size, whose data is there and decodes.
    for (const IconDirEntry& entry : entries) {
      if (entry.dwImageOffset > bytes.size() || entry.dwBytesInRes > bytes.size() - entry.dwImageOffset) continue;
      auto data = bytes.subspan(entry.dwImageOffset, entry.dwBytesInRes);
      HeaderInfo inner;
      const bool png = IsPng(data);
      auto decoder = png ? MakePngDecoder(data, inner) : MakeIconDibDecoder(data, inner);
      if (!decoder || (!png && !entry.Matches(inner))) continue;
      info = inner;
      return std::make_unique<IcoDecoder>(entry.dwImageOffset, entry.dwBytesInRes, std::move(decoder));
    }
    return nullptr;
  } catch (const Exception&) {
    return nullptr;
  }
}

}  // namespace torvi::sk::detail
