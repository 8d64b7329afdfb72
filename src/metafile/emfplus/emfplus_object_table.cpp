/*
 * Keeps the objects of a playback in a map and resolves a record's brush field to a colour or to
 * one of those objects. ReadBrushId must run before GetBrush, which looks the id up only when
 * called and so finds whatever the table holds by then.
 */
#include "metafile/emfplus/emfplus_object_table.h"

#include "metafile/gdi/emf_field_reader.h"

namespace torvi::metafile {

std::shared_ptr<Object> EmfPlusObjectTable::Find(std::int32_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

void EmfPlusObjectTable::Insert(std::int32_t id, std::shared_ptr<Object> object) {
  // A null object leaves the id's earlier entry in place, so the map never holds null.
  if (!object) return;
  objects_[id] = std::move(object);
}

void EmfPlusObjectTable::DisposeAll() { objects_.clear(); }

void EmfPlusObjectTable::ThrowWrongKind(std::int32_t id) {
  throw InvalidCastException("The EMF+ object " + std::to_string(id) + " is not of the kind the record needs.");
}

void EmfPlusBrushRef::ReadBrushId(ByteReader& reader, const EmfPlusRecordHeader& header) {
  directColor_ = (header.flags & kDirectColor) != 0;
  if (directColor_) {
    color_ = EmfFieldReader::ReadBgraColor(reader);
  } else {
    color_.reset();
    brushId_ = reader.I32LE();
  }
}

std::shared_ptr<imaging::Brush> EmfPlusBrushRef::GetBrush() const {
  if (directColor_) return std::make_shared<imaging::SolidBrush>(color_);
  return table_->FindAs<imaging::Brush>(brushId_);
}

}  // namespace torvi::metafile
