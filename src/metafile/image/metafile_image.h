#pragma once
// The parsed form of one metafile source: its kind, its header or headers, where its
// records begin, the picture's bounds and its resolution. Every renderer and player
// works from one.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/io/stream.h"
#include "foundation/values/geometry.h"
#include "imaging/image/image_formats.h"
#include "metafile/image/emf_header.h"
#include "metafile/image/wmf_header.h"
#include "metafile/playback/page_transform.h"
#include "metafile/playback/playback_source.h"

namespace torvi::metafile {

using imaging::MetafileKind;

class MetafileImage final : public PlaybackSource {
 public:
  // The size a picture without usable bounds is given.
  static constexpr Size kDefaultMetafileSize{1280, 1024};
  // The most the image reads of its stream.
  static constexpr std::int64_t kMaxMetafileBytes = std::int64_t{1} << 30;

  // Reads the headers of the metafile in the stream, which must stay alive and is not
  // closed. Fails with InvalidOperationException for a stream that is no metafile or
  // a placeable header whose checksum is wrong, and with EndOfStreamException for a
  // stream that ends inside a header.
  explicit MetafileImage(Stream& stream);

  // A standard WMF states no bounds: they are measured by playing it, and the players
  // sit above the image. The WMF room lends its measure here when the library loads;
  // until it has, such a picture takes the default size, as a failed measuring does.
  using WmfBoundsMeasure = Rectangle (*)(const MetafileImage& image);
  static void SetWmfBoundsMeasure(WmfBoundsMeasure measure);

  Stream& GetStream() const { return *stream_; }
  MetafileKind Kind() const { return kind_; }
  // Logical units for WMF, reference-device pixels for EMF.
  const Rectangle& Bounds() const override { return bounds_; }
  std::int32_t RecordsOffset() const { return recordsOffset_; }
  Size DefaultSize() const { return kDefaultMetafileSize; }

  const std::optional<WmfHeader>& GetWmfHeader() const { return wmfHeader_; }
  const std::optional<PlaceableWmfHeader>& GetPlaceableHeader() const { return placeableHeader_; }
  const std::optional<EmfHeader>& GetEmfHeader() const { return emfHeader_; }

  float DpiX() const override;
  float DpiY() const override;
  std::int32_t ObjectTableSize() const override;
  // The placeable header's resolution for a placeable WMF, else 96.
  float HeaderDpi() const;

  // A new mapping for one playback.
  std::unique_ptr<PageTransform> CreatePageTransform() const override;

  // A reader over the whole metafile, positioned at the first record.
  ByteReader OpenReader() const;

 private:
  void ReadHeaders();
  void ComputeBounds();

  Stream* stream_;
  std::vector<std::uint8_t> bytes_;
  std::optional<WmfHeader> wmfHeader_;
  std::optional<PlaceableWmfHeader> placeableHeader_;
  std::optional<EmfHeader> emfHeader_;
  MetafileKind kind_ = MetafileKind::None;
  std::int32_t recordsOffset_ = 0;
  Rectangle bounds_;
};

}  // namespace torvi::metafile
