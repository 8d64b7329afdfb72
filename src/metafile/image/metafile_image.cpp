/*
 * Loads a metafile from a stream and answers what a playback asks of it. Construction detects the
 * kind, copies the bytes into memory, parses the headers that kind has and derives the bounds,
 * each step resting on the one before. Resolution, object table size and page transform are then
 * chosen by kind from those results, and record readers work on the copied bytes instead of the
 * stream.
 */
#include "metafile/image/metafile_image.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

#include "foundation/errors.h"
#include "metafile/playback/emf_page_transform.h"
#include "metafile/playback/wmf_page_transform.h"

namespace torvi::metafile {

namespace {

constexpr float kDefaultDpi = 96;

bool IsWmf(MetafileKind kind) { return kind == MetafileKind::WmfStandard || kind == MetafileKind::WmfPlaceable; }
bool IsEmf(MetafileKind kind) {
  return kind == MetafileKind::Emf || kind == MetafileKind::EmfPlusOnly || kind == MetafileKind::EmfPlusDual;
}

// Shared by all images of the process and null until a measure is set; atomic because setting it
// and constructing an image may happen on different threads.
std::atomic<MetafileImage::WmfBoundsMeasure> wmfBoundsMeasure{nullptr};

[[noreturn]] void ThrowUnknownKind() { throw InvalidOperationException("The metafile kind is not known."); }

Rectangle DefaultBounds() {
  return {0, 0, MetafileImage::kDefaultMetafileSize.width, MetafileImage::kDefaultMetafileSize.height};
}

// The stream's bytes from position 0, no more than the image reads.
std::vector<std::uint8_t> ReadStreamBytes(Stream& stream) {
  const std::int64_t length = stream.Length();
  if (length > MetafileImage::kMaxMetafileBytes) {
    throw NotSupportedException("The metafile is larger than the " +
                                std::to_string(MetafileImage::kMaxMetafileBytes >> 20) + " MB this library reads.");
  }
  // A negative length counts as an empty stream.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
  stream.SetPosition(0);
  // Cut to the count really read, so that a stream shorter than its stated length leaves no
  // trailing zeros to be parsed as records.
  bytes.resize(stream.ReadFully(bytes));
  return bytes;
}

}  // namespace

void MetafileImage::SetWmfBoundsMeasure(WmfBoundsMeasure measure) { wmfBoundsMeasure.store(measure); }

MetafileImage::MetafileImage(Stream& stream) : stream_(&stream) {
  kind_ = imaging::ImageFormats::DetectMetafileKind(stream);
  if (kind_ == MetafileKind::None) throw InvalidOperationException("The stream holds no WMF or EMF metafile.");
  bytes_ = ReadStreamBytes(stream);
  ReadHeaders();
  // Must follow ReadHeaders: it uses the parsed headers, and a measure that plays this image needs
  // the records' offset.
  ComputeBounds();
  stream.SetPosition(recordsOffset_);
}

void MetafileImage::ReadHeaders() {
  ByteReader reader(bytes_);
  // The offset becomes 22 + 18 = 40 for a placeable WMF and 18 for a standard one. For an EMF it
  // is the header's own Size, which EmfHeader::Read seeks to.
  switch (kind_) {
    case MetafileKind::WmfPlaceable:
      placeableHeader_ = PlaceableWmfHeader::Read(reader);
      wmfHeader_ = WmfHeader::Read(reader);
      break;
    case MetafileKind::WmfStandard: wmfHeader_ = WmfHeader::Read(reader); break;
    default: emfHeader_ = EmfHeader::Read(reader); break;
  }
  // The data is at most 1 GB, so the position fits.
  recordsOffset_ = static_cast<std::int32_t>(reader.Position());
}

void MetafileImage::ComputeBounds() {
  switch (kind_) {
    case MetafileKind::WmfStandard:
      // A standard WMF states no bounds: they are measured by playing it, with the
      // default size in place meanwhile. A measuring that fails leaves the default
      // size, so the picture still renders instead of failing as a whole.
      bounds_ = DefaultBounds();
      try {
        if (const WmfBoundsMeasure measure = wmfBoundsMeasure.load()) bounds_ = measure(*this);
      } catch (const std::exception&) {
        bounds_ = DefaultBounds();
      }
      break;
    case MetafileKind::WmfPlaceable: {
      const PlaceableWmfHeader& h = *placeableHeader_;
      // An empty or reversed box is replaced as a whole, origin included: Left 100 with Right 100
      // gives (0, 0, 1280, 1024).
      bounds_ = h.Left < h.Right && h.Top < h.Bottom ? h.GetBounds() : DefaultBounds();
      break;
    }
    default: bounds_ = emfHeader_->DeviceBounds; break;
  }
  // Only a measured box can be all zero here, since a placeable box has passed the test above and
  // EMF bounds count both edges, making them at least 1 wide and high.
  if (bounds_.x == 0 && bounds_.y == 0 && bounds_.width == 0 && bounds_.height == 0) bounds_ = {0, 0, 1, 1};
}

float MetafileImage::HeaderDpi() const {
  // An Inch of 0 or below has no meaning and would scale the picture to nothing.
  if (kind_ == MetafileKind::WmfPlaceable && placeableHeader_->Inch > 0) return placeableHeader_->Inch;
  return kDefaultDpi;
}

float MetafileImage::DpiX() const {
  if (IsWmf(kind_)) return HeaderDpi();
  if (IsEmf(kind_)) return emfHeader_->DpiX();
  ThrowUnknownKind();
}

float MetafileImage::DpiY() const {
  if (IsWmf(kind_)) return HeaderDpi();
  if (IsEmf(kind_)) return emfHeader_->DpiY();
  ThrowUnknownKind();
}

// EMF kinds give 0 here, although their header has a Handles count.
std::int32_t MetafileImage::ObjectTableSize() const {
  return IsWmf(kind_) && wmfHeader_ ? wmfHeader_->NumberOfObjects : 0;
}

std::unique_ptr<PageTransform> MetafileImage::CreatePageTransform() const {
  const SizeF extent{static_cast<float>(bounds_.width), static_cast<float>(bounds_.height)};
  const SizeF device{static_cast<float>(kDefaultMetafileSize.width), static_cast<float>(kDefaultMetafileSize.height)};
  switch (kind_) {
    case MetafileKind::WmfStandard:
      return std::make_unique<WmfPageTransform>(PointF{0, 0}, extent, PointF{1, 1}, device);
    case MetafileKind::WmfPlaceable:
      // The scale is the header's units per inch over 96: an Inch of 1440 gives 15 on both axes,
      // and an Inch of 0 falls back to 96 and gives 1.
      return std::make_unique<WmfPageTransform>(PointF{static_cast<float>(bounds_.x), static_cast<float>(bounds_.y)},
                                                extent, PointF{DpiX() / kDefaultDpi, DpiY() / kDefaultDpi}, device);
    case MetafileKind::Emf:
    case MetafileKind::EmfPlusOnly:
    case MetafileKind::EmfPlusDual: return emfHeader_->CreatePageTransform();
    default: ThrowUnknownKind();
  }
}

// Each call makes a new reader with its own position, so one playback doesn't move another's.
// Positions count from the start of the file, not from the first record.
ByteReader MetafileImage::OpenReader() const {
  ByteReader reader(bytes_);
  reader.Seek(static_cast<std::uint64_t>(recordsOffset_));
  return reader;
}

}  // namespace torvi::metafile
