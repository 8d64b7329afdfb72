#pragma once
// The four element lists the drawing model, the font code and the metafile players
// keep their variable-length data in.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/collections/growable_list.h"
#include "foundation/values/geometry.h"

namespace torvi {

class PointList final : public GrowableList<PointF> {
 public:
  explicit PointList(std::int32_t capacity = 0) : GrowableList(capacity) {}
  // Wraps an existing point array as the storage, all of it live.
  explicit PointList(std::vector<PointF> points) : GrowableList(std::move(points)) {}

  void Add(float x, float y) { GrowableList::Add(PointF{x, y}); }
  using GrowableList::Add;

  // 0 <= index <= count.
  void CheckIndexInclusive(std::int32_t index) const;
  // Inserts the first count points of source at index; source may be this list's own
  // storage.
  void InsertRange(std::int32_t index, std::span<const PointF> source, std::int32_t count);
  void InsertRangeFrom(std::int32_t index, const PointList* other);
  void RemoveAt(std::int32_t index);

  std::u16string ToString() const;
};

class RectList final : public GrowableList<RectangleF> {
 public:
  explicit RectList(std::int32_t capacity = 0) : GrowableList(capacity) {}
  std::u16string ToString() const;
};

class IntList final : public GrowableList<std::int32_t> {
 public:
  explicit IntList(std::int32_t capacity = 0) : GrowableList(capacity) {}
  explicit IntList(std::vector<std::int32_t> items) : GrowableList(std::move(items)) {}

  // Element-wise equality with another object that is exactly an IntList; the hash stays
  // the identity hash, so equal lists may hash differently.
  bool Equals(const Object* other) const override;
  bool EqualsList(const IntList& other) const;
  std::u16string ToString() const;
};

// Strings that may be absent.
class StringList final : public GrowableList<std::optional<std::u16string>> {
 public:
  explicit StringList(std::int32_t capacity = 0) : GrowableList(capacity) {}

  void RemoveAt(std::int32_t index);
  // Removes the first item equal to value (ordinal; two absent strings are equal).
  bool Remove(const std::optional<std::u16string>& value);
  std::u16string ToString() const;
};

}  // namespace torvi
