#pragma once
// Serialised EMF+ objects turned into the program's own: brushes, pens, paths,
// regions, images, fonts and string formats. The data of one object is read from a
// buffer of its own; whatever cannot be read gives no object.

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/byte_reader.h"
#include "foundation/object.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/custom_line_cap.h"
#include "imaging/drawing/pen.h"
#include "imaging/drawing/region.h"
#include "metafile/emfplus/emfplus_objects.h"
#include "metafile/emfplus/emfplus_path_reader.h"

namespace torvi::metafile {

class EmfPlusContext;

// The object types of the EmfPlusObject record.
enum EmfPlusObjectType : std::int32_t {
  kObjectInvalid = 0,
  kObjectBrush = 1,
  kObjectPen = 2,
  kObjectPath = 3,
  kObjectRegion = 4,
  kObjectImage = 5,
  kObjectFont = 6,
  kObjectStringFormat = 7,
  kObjectImageAttributes = 8,
  kObjectCustomLineCap = 9,
};

class EmfPlusImageReader {
 public:
  // Raster images may not have more pixels than this.
  static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

  EmfPlusImageReader(ByteReader& reader, EmfPlusContext& context) : reader_(&reader), context_(&context) {}

  // One serialised image whose data ends at end; null for image type 0.
  std::shared_ptr<EmfPlusImage> ReadImage(std::uint64_t end);

 private:
  std::shared_ptr<EmfPlusImage> ReadBitmap(std::uint64_t end);
  std::shared_ptr<EmfPlusImage> ReadMetafile(std::uint64_t end);

  ByteReader* reader_;
  EmfPlusContext* context_;
};

class EmfPlusObjectReader {
 public:
  // Region node trees deeper than this are refused.
  static constexpr std::int32_t kMaxRegionDepth = 64;

  // The reader is over the object's data buffer and must outlive this one.
  EmfPlusObjectReader(ByteReader& reader, EmfPlusContext& context);

  // The object of the type from the data at the reader's position, or null: for a type
  // without a reader and whenever the data cannot be read.
  std::shared_ptr<Object> ReadObject(std::int32_t objectType, std::uint64_t dataSize);

  std::shared_ptr<imaging::Brush> ReadBrush(std::uint64_t end);
  std::shared_ptr<EmfPlusPenEntry> ReadPen(std::uint64_t end);
  // The pen and whether its last custom cap is an adjustable arrow.
  std::pair<std::shared_ptr<imaging::Pen>, bool> ReadPenData(std::uint64_t end);
  // Reads one custom cap into the part; true for an adjustable arrow.
  bool ReadCustomCap(imaging::LineEndPart& part, std::uint64_t end);
  std::shared_ptr<imaging::Region> ReadRegion();
  std::unique_ptr<imaging::Region> ReadRegionNode(std::int32_t depth);
  std::shared_ptr<EmfPlusFont> ReadFont();
  std::shared_ptr<EmfPlusStringFormat> ReadStringFormat();

 private:
  // Transform, preset colours or blend factors of the gradient brushes.
  template <class GradientT>
  void ReadGradientOptions(GradientT& brush, std::int32_t flags);
  // A serialised path behind an int32 byte length; the reader moves past that length.
  std::unique_ptr<imaging::VectorPath> ReadSizedPath(std::uint64_t end);
  void RequireEnd(std::uint64_t end) const;

  ByteReader* reader_;
  EmfPlusImageReader imageReader_;
  EmfPlusPathReader pathReader_;
  EmfPlusContext* context_;
  std::uint64_t regionEnd_ = 0;  // where the data of the region being read ends
};

}  // namespace torvi::metafile
