#pragma once
// The GDI objects of one playback, by index. EMF playback starts with the 20 stock
// objects at 0x80000000 + n and stores each created object under the index its record
// names; WMF playback starts with NumberOfObjects empty slots and gives each new
// object the lowest empty one. The WMF slots are kept as a count, the slots filled at
// least once so far (a prefix of them) and the emptied ones in that prefix, so a header
// that reserves 65535 slots costs nothing until objects are made.

#include <cstdint>
#include <memory>
#include <set>

#include "foundation/collections/chained_map.h"
#include "imaging/drawing/argb_color.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/gdi/gdi_object.h"

namespace torvi::metafile {

class GdiObjectTable {
 public:
  using ObjectRef = std::shared_ptr<GdiObject>;
  static constexpr std::int32_t kStockObjectCount = 20;
  static constexpr std::uint32_t kStockBit = 0x80000000u;
  // The most indexes a table holds, stock objects and reserved slots included: a file
  // cannot grow the table past it.
  static constexpr std::int32_t kMaxObjects = 65536 + kStockObjectCount;

  GdiObjectTable(std::shared_ptr<FontResolver> fontSource, bool emfMode);

  // Stores the object under its index (see the class comment) and returns the index. A
  // null object takes the next reserved index (WMF). InvalidOperationException when a
  // WMF table has no empty slot, or when the table is full.
  std::int32_t Add(ObjectRef object);
  // n empty slots (WMF).
  void Reserve(std::int32_t n);
  void AddStockObjects();

  // The object at the index, or null for an empty slot or a missing index.
  ObjectRef Get(std::int32_t index) const;
  bool Contains(std::int32_t index) const;
  // WMF delete: the slot stays, emptied.
  void ClearSlot(std::int32_t index);
  // EMF delete: the index goes.
  void Remove(std::int32_t index);
  std::int32_t KeyCount() const;
  // The entries the table stores: objects, and in a WMF table the emptied slots below
  // the highest filled one. Reserved slots never filled take none.
  std::int32_t StoredEntryCount() const;
  bool EmfMode() const { return emfMode_; }
  const std::shared_ptr<FontResolver>& FontSource() const { return fontSource_; }

  // The WMF numbering: the lowest empty slot below the key count.
  std::int32_t LowestFreeIndex() const;

 private:
  void Store(std::int32_t index, ObjectRef object);
  void AddStockBrush(std::uint32_t argb);
  void AddStockPen(std::uint32_t argb);
  void AddStockFont(const std::u16string& family);

  // The lowest never-filled WMF slot that is still a key, or counter_ when none is.
  std::int32_t FirstUnfilledSlot() const;

  // EMF: every key. WMF: the slots that hold an object.
  IntKeyMap<ObjectRef> map_;
  std::shared_ptr<FontResolver> fontSource_;
  // WMF: the slots 0 .. counter_ - 1 are keys, but for the removed ones.
  std::int32_t counter_ = 0;
  bool emfMode_;
  // WMF: every slot from here to counter_ has never held an object.
  std::int32_t filled_ = 0;
  // WMF: the slots below filled_ that are empty again, so an add finds the lowest in log
  // time.
  std::set<std::int32_t> emptied_;
  // WMF: removed keys, holes below the key count that the numbering refuses.
  std::set<std::int32_t> removed_;
};

}  // namespace torvi::metafile
