#pragma once
// The EMF+ objects of one playback by id (0..255), and the reading of the brush field
// of fill and text records, which is either a colour or a brush object id.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/byte_reader.h"
#include "foundation/errors.h"
#include "foundation/object.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/brush.h"
#include "metafile/emfplus/emfplus_records.h"

namespace torvi::metafile {

class EmfPlusObjectTable {
 public:
  // The object of the id, or null.
  std::shared_ptr<Object> Find(std::int32_t id) const;
  // The object of the id as T: null when absent, an InvalidCastException for another
  // kind.
  template <class T>
  std::shared_ptr<T> FindAs(std::int32_t id) const {
    std::shared_ptr<Object> object = Find(id);
    if (!object) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) ThrowWrongKind(id);
    return typed;
  }
  // Replaces an earlier object of the id; the replaced object is not disposed.
  void Insert(std::int32_t id, std::shared_ptr<Object> object);
  void DisposeAll();
  std::size_t Count() const { return objects_.size(); }

 private:
  [[noreturn]] static void ThrowWrongKind(std::int32_t id);

  std::map<std::int32_t, std::shared_ptr<Object>> objects_;
};

class EmfPlusBrushRef {
 public:
  // Flag S of the record: the brush field is a colour.
  static constexpr std::uint16_t kDirectColor = 0x8000;

  explicit EmfPlusBrushRef(const EmfPlusObjectTable& table) : table_(&table) {}

  // Reads the 4-byte brush field of the record with this header.
  void ReadBrushId(ByteReader& reader, const EmfPlusRecordHeader& header);
  // A new solid brush of a direct colour (at every call), else the table's brush: null
  // when absent, an InvalidCastException for another kind.
  std::shared_ptr<imaging::Brush> GetBrush() const;

  bool IsDirectColor() const { return directColor_; }
  std::int32_t BrushId() const { return brushId_; }

 private:
  const EmfPlusObjectTable* table_;
  imaging::ColorRef color_;
  std::int32_t brushId_ = 0;
  bool directColor_ = false;
};

}  // namespace torvi::metafile
