#include "metafile/gdi/gdi_object_table.h"

#include "foundation/errors.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/gdi/region_object.h"

namespace torvi::metafile {

namespace {
// The stock font families: one for most stock fonts, a fixed-pitch one for
// ANSI_FIXED_FONT and one for SYSTEM_FONT.
const std::u16string kFamilyA = u"Sans Serif";
const std::u16string kFamilyB = u"Monospace";
const std::u16string kFamilyC = u"Sans";
}  // namespace

GdiObjectTable::GdiObjectTable(std::shared_ptr<FontResolver> fontSource, bool emfMode)
    : fontSource_(std::move(fontSource)), emfMode_(emfMode) {}

void GdiObjectTable::Store(std::int32_t index, ObjectRef object) {
  if (!map_.Contains(index) && map_.LiveCount() >= kMaxObjects) {
    throw InvalidOperationException("The metafile creates more objects than the object table holds.");
  }
  if (object) {
    emptySlots_.erase(index);
  } else {
    emptySlots_.insert(index);
  }
  map_.Insert(index, std::move(object), false);
}

std::int32_t GdiObjectTable::Add(ObjectRef object) {
  std::int32_t index;
  if (emfMode_) {
    if (map_.LiveCount() < kStockObjectCount) {
      index = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter_) | kStockBit);
      ++counter_;
      if (object) object->SetIndex(index);
    } else {
      index = object ? object->GetIndex() : counter_++;
    }
  } else if (object) {
    index = LowestFreeIndex();
  } else {
    index = counter_++;
  }
  Store(index, std::move(object));
  return index;
}

std::int32_t GdiObjectTable::LowestFreeIndex() const {
  const std::int32_t keys = map_.LiveCount();
  if (hasHole_) {
    for (std::int32_t i = 0; i < keys; ++i) {
      if (!map_.Contains(i)) throw InvalidOperationException("The object table has a gap below its last slot.");
      if (!map_.GetValueOrDefault(i)) return i;
    }
  } else if (!emptySlots_.empty() && *emptySlots_.begin() >= 0 && *emptySlots_.begin() < keys) {
    return *emptySlots_.begin();
  }
  throw InvalidOperationException("The object table has no free slot.");
}

void GdiObjectTable::Reserve(std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) Store(counter_++, nullptr);
}

GdiObjectTable::ObjectRef GdiObjectTable::Get(std::int32_t index) const { return map_.GetValueOrDefault(index); }

void GdiObjectTable::ClearSlot(std::int32_t index) {
  if (map_.Contains(index)) Store(index, nullptr);
}

void GdiObjectTable::Remove(std::int32_t index) {
  if (!map_.Remove(index)) return;
  emptySlots_.erase(index);
  if (!emfMode_ && index >= 0) hasHole_ = true;
}

void GdiObjectTable::AddStockBrush(std::uint32_t argb) {
  if (argb == 0) {
    Add(std::make_shared<NullBrushObject>());
  } else {
    Add(std::make_shared<SolidBrushObject>(imaging::ArgbColor::Make(argb)));
  }
}

void GdiObjectTable::AddStockPen(std::uint32_t argb) {
  auto pen = std::make_shared<PenObject>();
  pen->cosmetic = true;
  if (argb == 0) {
    pen->style = PenObject::kStyleNull;
    pen->brushKind = PenObject::kNullPen;
  } else {
    pen->color = imaging::ArgbColor::Make(argb);
  }
  Add(std::move(pen));
}

void GdiObjectTable::AddStockFont(const std::u16string& family) {
  auto font = std::make_shared<FontObject>(fontSource_);
  font->faceName = family;
  Add(std::move(font));
}

void GdiObjectTable::AddStockObjects() {
  AddStockBrush(0xFFFFFFFF);                   // WHITE_BRUSH
  AddStockBrush(0xFFC0C0C0);                   // LTGRAY_BRUSH
  AddStockBrush(0xFF808080);                   // GRAY_BRUSH
  AddStockBrush(0xFF404040);                   // DKGRAY_BRUSH
  AddStockBrush(0xFF000000);                   // BLACK_BRUSH
  AddStockBrush(0);                            // NULL_BRUSH
  AddStockPen(0xFFFFFFFF);                     // WHITE_PEN
  AddStockPen(0xFF000000);                     // BLACK_PEN
  AddStockPen(0);                              // NULL_PEN
  AddStockPen(0);                              // (no stock object)
  AddStockFont(kFamilyA);                      // OEM_FIXED_FONT
  AddStockFont(kFamilyB);                      // ANSI_FIXED_FONT
  AddStockFont(kFamilyA);                      // ANSI_VAR_FONT
  AddStockFont(kFamilyC);                      // SYSTEM_FONT
  AddStockFont(kFamilyA);                      // DEVICE_DEFAULT_FONT
  Add(std::make_shared<PaletteObject>());      // DEFAULT_PALETTE
  AddStockFont(kFamilyA);                      // SYSTEM_FIXED_FONT
  AddStockFont(kFamilyA);                      // DEFAULT_GUI_FONT
  Add(std::make_shared<PlaceholderObject>());  // DC_BRUSH
  Add(std::make_shared<PlaceholderObject>());  // DC_PEN
}

}  // namespace torvi::metafile
