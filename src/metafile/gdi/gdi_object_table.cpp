/*
 * Numbers the objects of a metafile and finds them again by index, under two schemes. In EMF mode
 * every entry, null ones included, sits in map_. Otherwise the slots run from 0 to counter_ - 1
 * and map_ holds only the filled ones: emptied_ lists cleared slots below filled_, removed_ lists
 * numbers taken out, and whatever else lies from filled_ up is empty. A large reservation
 * therefore only moves counter_. Add, ClearSlot and Remove must keep these sets in step, because
 * KeyCount and the search for a free slot are computed from them.
 */
#include "metafile/gdi/gdi_object_table.h"

#include <algorithm>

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

[[noreturn]] void ThrowFull() {
  throw InvalidOperationException("The metafile creates more objects than the object table holds.");
}
}  // namespace

GdiObjectTable::GdiObjectTable(std::shared_ptr<FontResolver> fontSource, bool emfMode)
    : fontSource_(std::move(fontSource)), emfMode_(emfMode) {}

void GdiObjectTable::Store(std::int32_t index, ObjectRef object) {
  // Only a new index counts against the limit; replacing an entry works even in a full table.
  if (!map_.Contains(index) && map_.LiveCount() >= kMaxObjects) ThrowFull();
  map_.Insert(index, std::move(object), false);
}

std::int32_t GdiObjectTable::Add(ObjectRef object) {
  if (emfMode_) {
    std::int32_t index;
    // While the map is this small, an object is numbered from counter_ with kStockBit set and told
    // its index; beyond that it keeps the index it came with. The stock objects must therefore be
    // added first.
    if (map_.LiveCount() < kStockObjectCount) {
      index = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter_) | kStockBit);
      ++counter_;
      if (object) object->SetIndex(index);
    } else {
      index = object ? object->GetIndex() : counter_++;
    }
    Store(index, std::move(object));
    return index;
  }
  if (!object) {
    // A null object outside EMF mode just opens one more empty slot, whose number is returned.
    Reserve(1);
    return counter_ - 1;
  }
  // With counter_ 3, filled_ 2 and slot 0 cleared, the next object goes into 0 and the one after
  // it into 2.
  const std::int32_t index = LowestFreeIndex();
  if (index < filled_) {
    emptied_.erase(index);
  } else {
    filled_ = index + 1;
  }
  map_.Insert(index, std::move(object), false);
  return index;
}

std::int32_t GdiObjectTable::FirstUnfilledSlot() const {
  std::int32_t slot = filled_;
  // Steps over a run of removed numbers: filled_ 2 with 2 and 3 removed gives 4, capped at
  // counter_ when no slot is left.
  for (auto it = removed_.lower_bound(slot); it != removed_.end() && *it == slot; ++it) ++slot;
  return std::min(slot, counter_);
}

std::int32_t GdiObjectTable::LowestFreeIndex() const {
  // The numbering walks the slots from 0 up to the key count: a removed key met first is
  // a gap, an empty slot met first is the answer.
  const std::int32_t keys = KeyCount();
  // Cleared slots all lie below filled_, so the smallest of them comes before any slot not yet
  // filled.
  const std::int32_t empty = emptied_.empty() ? FirstUnfilledSlot() : *emptied_.begin();
  const std::int32_t hole = removed_.empty() ? keys : *removed_.begin();
  // With counter_ 4, slots 0 and 1 filled and then 1 removed, there are 3 keys, the first empty
  // slot is 2 and the hole at 1 comes first, so this throws.
  if (hole < empty && hole < keys) throw InvalidOperationException("The object table has a gap below its last slot.");
  if (empty < keys) return empty;
  throw InvalidOperationException("The object table has no free slot.");
}

void GdiObjectTable::Reserve(std::int32_t n) {
  if (emfMode_) {
    // EMF mode stores a real null entry for each number, so Contains finds it in the map.
    for (std::int32_t i = 0; i < n; ++i) Store(counter_++, nullptr);
    return;
  }
  if (n <= 0) return;
  // Compared by subtraction, because adding a huge n to the key count could overflow.
  if (n > kMaxObjects - KeyCount()) ThrowFull();
  counter_ += n;
}

GdiObjectTable::ObjectRef GdiObjectTable::Get(std::int32_t index) const { return map_.GetValueOrDefault(index); }

bool GdiObjectTable::Contains(std::int32_t index) const {
  if (emfMode_) return map_.Contains(index);
  // An empty slot counts as contained here; only removed or out-of-range numbers don't.
  return index >= 0 && index < counter_ && removed_.count(index) == 0;
}

std::int32_t GdiObjectTable::KeyCount() const {
  if (emfMode_) return map_.LiveCount();
  return counter_ - static_cast<std::int32_t>(removed_.size());
}

std::int32_t GdiObjectTable::StoredEntryCount() const {
  return map_.LiveCount() + static_cast<std::int32_t>(emptied_.size() + removed_.size());
}

// Drops the object but keeps its number in use, so the slot can be filled again; Remove gives up
// the number as well.
void GdiObjectTable::ClearSlot(std::int32_t index) {
  if (emfMode_) {
    if (map_.Contains(index)) Store(index, nullptr);
    return;
  }
  // A slot at or above the filled prefix is empty already.
  if (Contains(index) && map_.Remove(index)) emptied_.insert(index);
}

void GdiObjectTable::Remove(std::int32_t index) {
  if (emfMode_) {
    map_.Remove(index);
    return;
  }
  // Keeps out-of-range numbers out of removed_, whose size KeyCount subtracts from counter_.
  if (!Contains(index)) return;
  map_.Remove(index);
  emptied_.erase(index);
  removed_.insert(index);
}

void GdiObjectTable::AddStockBrush(std::uint32_t argb) {
  // 0 can stand for the null brush because opaque black is 0xFF000000.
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
  // Set directly, so the name skips the alias mapping of SetFaceName. The height stays 0, which
  // EmSize turns into 12.
  font->faceName = family;
  Add(std::move(font));
}

void GdiObjectTable::AddStockObjects() {
  // Each Add takes the next number, so the order of these calls fixes the stock indexes; moving or
  // dropping one shifts all that follow.
  AddStockBrush(0xFFFFFFFF);                   // WHITE_BRUSH
  AddStockBrush(0xFFC0C0C0);                   // LTGRAY_BRUSH
  AddStockBrush(0xFF808080);                   // GRAY_BRUSH
  AddStockBrush(0xFF404040);                   // DKGRAY_BRUSH
  AddStockBrush(0xFF000000);                   // BLACK_BRUSH
  AddStockBrush(0);                            // NULL_BRUSH
  AddStockPen(0xFFFFFFFF);                     // WHITE_PEN
  AddStockPen(0xFF000000);                     // BLACK_PEN
  AddStockPen(0);                              // NULL_PEN
  // Fills the tenth place so that the fonts after it keep their numbers.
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
