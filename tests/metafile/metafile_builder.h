#pragma once
// Builders for the metafile tests: little-endian fields appended in order (the shared
// byte builder), and the headers of the three metafile forms with every field chosen
// by the test.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "foundation/io/stream.h"

namespace torvi::metafile::testing {

using Bytes = torvi::testing::LittleEndianBytes;

struct EmfHeaderFields {
  std::uint32_t size = 108;
  std::int32_t bounds[4] = {0, 0, 99, 99};
  std::int32_t frame[4] = {0, 0, 2646, 2646};
  std::uint32_t descriptionChars = 0;
  std::uint32_t descriptionOffset = 0;
  std::int32_t device[2] = {1280, 1024};
  std::int32_t millimeters[2] = {320, 240};
  std::int32_t micrometers[2] = {320000, 240000};
};

// Header fields whose bounds read as (x, y, width, height) device pixels: a device of
// 1000 pixels over 250 mm (4 pixels per mm), and a frame (in 0.01 mm) from the pixel
// (x, y) to the pixel (x + width - 1, y + height - 1).
inline EmfHeaderFields FieldsOfDeviceBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  EmfHeaderFields f;
  f.device[0] = 1000;
  f.device[1] = 1000;
  f.millimeters[0] = 250;
  f.millimeters[1] = 250;
  f.frame[0] = x * 25;
  f.frame[1] = y * 25;
  f.frame[2] = (x + width - 1) * 25;
  f.frame[3] = (y + height - 1) * 25;
  return f;
}

// An EMF header record padded to its Size, then an EMR_EOF record.
inline std::vector<std::uint8_t> BuildEmf(const EmfHeaderFields& f) {
  Bytes b;
  b.U32(1).U32(f.size);
  for (auto v : f.bounds) b.I32(v);
  for (auto v : f.frame) b.I32(v);
  b.U32(0x464D4520).U32(0x10000).U32(0).U32(2).U16(1).U16(0);
  b.U32(f.descriptionChars).U32(f.descriptionOffset).U32(0);
  b.I32(f.device[0]).I32(f.device[1]).I32(f.millimeters[0]).I32(f.millimeters[1]);
  b.I32(0).I32(0).I32(0).I32(f.micrometers[0]).I32(f.micrometers[1]);
  // The record keeps the fields its Size covers (at least the 88 base bytes), padded
  // to Size.
  const std::size_t kept = std::max<std::size_t>(std::min<std::size_t>(f.size, 108), 88);
  std::vector<std::uint8_t> out(b.Data().begin(), b.Data().begin() + static_cast<std::ptrdiff_t>(kept));
  out.resize(std::max<std::size_t>(out.size(), f.size), 0xEE);
  Bytes eof;
  eof.U32(14).U32(20).U32(0).U32(16).U32(20);
  out.insert(out.end(), eof.Data().begin(), eof.Data().end());
  return out;
}

// The records of an EMF body: each one is its type, its size (the body padded to four
// bytes) and the body.
class EmfRecords {
 public:
  EmfRecords& Record(std::uint32_t type, const Bytes& body = Bytes()) {
    std::vector<std::uint8_t> data = body.Data();
    data.resize((data.size() + 3) / 4 * 4, 0);
    bytes_.U32(type).U32(static_cast<std::uint32_t>(data.size() + 8)).Raw(data);
    return *this;
  }
  // A record whose Size field is given as it stands.
  EmfRecords& RawRecord(std::uint32_t type, std::uint32_t size, const Bytes& body = Bytes()) {
    bytes_.U32(type).U32(size).Raw(body.Data());
    return *this;
  }
  const std::vector<std::uint8_t>& Data() const { return bytes_.Data(); }

 private:
  Bytes bytes_;
};

// The header of BuildEmf, the records, then EMR_EOF.
inline std::vector<std::uint8_t> BuildEmfWith(const EmfRecords& records, const EmfHeaderFields& f = {}) {
  std::vector<std::uint8_t> out = BuildEmf(f);
  out.insert(out.end() - 20, records.Data().begin(), records.Data().end());
  return out;
}

struct PlaceableFields {
  std::int16_t box[4] = {0, 0, 1000, 500};
  std::int16_t inch = 1440;
  bool breakChecksum = false;
};

// The standard 18-byte header, then an EOF record.
inline Bytes StandardWmfHeader(std::uint16_t objects = 3) {
  Bytes b;
  b.U16(1).U16(9).U16(0x300).U32(12).U16(objects).U32(3).U16(0);
  b.U32(3).U16(0);  // META_EOF
  return b;
}

inline std::vector<std::uint8_t> BuildPlaceableWmf(const PlaceableFields& f) {
  std::uint16_t checksum = 0xCDD7 ^ 0x9AC6;
  for (auto v : f.box) checksum ^= static_cast<std::uint16_t>(v);
  checksum ^= static_cast<std::uint16_t>(f.inch);
  if (f.breakChecksum) checksum ^= 1;
  Bytes b;
  b.U32(0x9AC6CDD7).I16(0);
  for (auto v : f.box) b.I16(v);
  b.I16(f.inch).U32(0).U16(checksum);
  b.Raw(StandardWmfHeader().Data());
  return b.Data();
}

// A WMF built record by record: the standard header with its Size and MaxRecord filled
// in, optionally behind a placeable header, the records, and META_EOF unless left out.
class WmfBuilder {
 public:
  explicit WmfBuilder(std::uint16_t objects = 8) : objects_(objects) {}

  // A record of the parameters, padded to whole words, with its RecordSize.
  WmfBuilder& Record(std::uint16_t function, const Bytes& params = {}) {
    Bytes padded;
    padded.Raw(params.Data());
    if (padded.Size() % 2 != 0) padded.U8(0);
    return RawRecord(static_cast<std::uint32_t>((6 + padded.Size()) / 2), function, padded);
  }
  // A record whose RecordSize (in words) the test chooses.
  WmfBuilder& RawRecord(std::uint32_t sizeWords, std::uint16_t function, const Bytes& params) {
    records_.U32(sizeWords).U16(function).Raw(params.Data());
    maxRecord_ = std::max(maxRecord_, sizeWords);
    return *this;
  }

  std::vector<std::uint8_t> Standard(bool eof = true) const { return Header(eof).Data(); }
  std::vector<std::uint8_t> Placeable(std::initializer_list<std::int16_t> box = {0, 0, 1000, 1000},
                                      std::int16_t inch = 96, bool eof = true) const {
    std::uint16_t checksum = 0xCDD7 ^ 0x9AC6;
    for (auto v : box) checksum ^= static_cast<std::uint16_t>(v);
    checksum ^= static_cast<std::uint16_t>(inch);
    Bytes b;
    b.U32(0x9AC6CDD7).I16(0);
    for (auto v : box) b.I16(v);
    b.I16(inch).U32(0).U16(checksum);
    b.Raw(Header(eof).Data());
    return b.Data();
  }

 private:
  Bytes Header(bool eof) const {
    Bytes body;
    body.Raw(records_.Data());
    if (eof) body.U32(3).U16(0);
    Bytes b;
    b.U16(1).U16(9).U16(0x300).U32(static_cast<std::uint32_t>((18 + body.Size()) / 2)).U16(objects_);
    b.U32(std::max<std::uint32_t>(maxRecord_, 3)).U16(0);
    b.Raw(body.Data());
    return b;
  }

  std::uint16_t objects_;
  Bytes records_;
  std::uint32_t maxRecord_ = 3;
};

// WMF record parameters: a point as y then x, a rectangle as bottom, right, top, left,
// and parameter pieces joined in order.
inline Bytes WmfPoint(std::int16_t x, std::int16_t y) { return Bytes().I16(y).I16(x); }
inline Bytes WmfRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
  return Bytes().I16s({bottom, right, top, left});
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.Raw(part.Data());
  return all;
}

// A WMF LOGFONT of the height and face name, of weight 400.
inline Bytes LogFont(std::int16_t height, const std::string& face, std::uint8_t charset = 0) {
  Bytes b;
  b.I16(height).I16(0).I16(0).I16(0).I16(400).U8(0).U8(0).U8(0).U8(charset).U8(0).U8(0).U8(0).U8(0);
  std::vector<std::uint8_t> name(face.begin(), face.end());
  name.resize(32, 0);
  return b.Raw(name);
}

inline std::filesystem::path CorpusDir() {
  return std::filesystem::path(TORVI_SOURCE_DIR) / "tests/metafile/data/corpus";
}

// The lengths the prefix tests cut a file at: every byte up to denseUpTo (the headers),
// then about 400 cuts over the rest. Each cut replays the whole prefix, so a fixed
// number of cuts keeps a sweep linear in the file's size. The step is odd, so the cuts
// fall at every offset within the 2- and 4-byte fields of the records.
inline std::vector<std::size_t> PrefixLengths(std::size_t size, std::size_t denseUpTo = 0) {
  const std::size_t step = std::max<std::size_t>(7, size / 400) | 1;
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= size; n += n < denseUpTo ? 1 : step) lengths.push_back(n);
  if (lengths.back() != size) lengths.push_back(size);
  return lengths;
}

}  // namespace torvi::metafile::testing
