#pragma once
// The player of Windows metafiles, placeable or not. It reads one record at a time,
// keeps the graphics state in the device context of a playback context, stores the
// objects that records create in the object table, and turns every drawing record
// into one call on a drawing target; it never draws itself.
//
// One player serves one pass: Run (through the player base) draws into the element
// target and gives the drawing tree; MeasureBounds plays into a bounds target and gives
// the picture's box. The record handlers of text and bitmaps are in
// wmf_text_bitmap_records.cpp.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/collections/lists.h"
#include "foundation/values/geometry.h"
#include "metafile/gdi/wmf_field_reader.h"
#include "metafile/player/metafile_player.h"
#include "metafile/target/drawing_target.h"
#include "metafile/wmf/wmf_records.h"

namespace torvi::metafile {

class DeviceContext;

class WmfPlayer : public MetafilePlayer {
 public:
  // Both must outlive the player.
  WmfPlayer(RenderOptions& options, const MetafileImage& image);

  // Plays into a bounds target: the first window extent at the origin when a
  // SETWINDOWEXT record came, else the box of everything drawn, in device space. A
  // drawing that draws nothing gives a width and height of minus infinity. A record
  // that fails is skipped as in a playback; errors outside a record reach the caller.
  RectangleF MeasureBounds();

  // Plays every record onto the target, whose context the caller made for this image:
  // BeginPlayback, then the record loop. Errors outside a record reach the caller.
  void PlayOnto(DrawingTarget& target);

  // (0, 0) until the first SETWINDOWEXT record, then that record's extent.
  SizeF FirstWindowExtent() const { return firstWindowExtent_; }

 protected:
  // The drawing tree of the whole metafile, from the element target.
  std::unique_ptr<imaging::GroupElement> Play() override;

  // The record loop: from the first record to META_EOF, the end of the data, a record
  // that does not fit in the data, or (with StopOnError) the first error. A record that
  // fails is skipped with the error flag set.
  void PlayRecords();
  // Plays the record whose header was just read; false ends the pass.
  virtual bool PlayRecord();
  // The current record's function and offset, for error messages.
  std::string DescribeRecord() const;

  // The current record's own bytes, positioned after its header.
  ByteReader& Reader() { return record_; }
  // The size of the whole metafile's data.
  std::uint64_t DataSize() const { return reader_.Size(); }
  const WmfRecordHeader& Header() const { return header_; }
  DrawingTarget& Target();
  DeviceContext& Dc();

 private:
  void SelectClipRegion(std::int32_t index);
  const RegionObject& RegionAt(std::int32_t index);
  void AddObject(std::shared_ptr<GdiObject> object);

  // Text and bitmap records.
  void TextOut();
  void ExtTextOut();
  std::unique_ptr<PointList> ReadAdvances(std::int32_t n, const std::u16string& text, std::int32_t options);
  PointF SumAdvanceEntries(std::int32_t options, std::int32_t k);
  std::u16string GlyphIndicesToText(const std::vector<std::int32_t>& indexes);
  void PatBlt();
  void DibBitBlt();
  void DibStretchBlt();
  void StretchDib();
  void Blit(std::int32_t rop, RectangleF source, RectangleF destination, bool hasBitmap);
  std::vector<std::uint8_t> ReadBlitBitmap(std::int64_t dibLength);
  void ReportUnsupportedRop(std::int32_t rop);

  ByteReader reader_;
  WmfRecordHeader header_{reader_};
  ByteReader record_;
  DrawingTarget* target_ = nullptr;
  SizeF firstWindowExtent_{0, 0};
  // Dx entries of the EXTTEXTOUT record being played that are still unread.
  std::int64_t advanceEntriesLeft_ = 0;
};

}  // namespace torvi::metafile
