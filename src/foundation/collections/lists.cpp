/*
 * Edits growable arrays in place and turns them into text. Insertion and removal validate their
 * arguments against the live count, then shift the tail inside the storage vector and adjust the
 * count to match. Storage and count belong to the shared base template; its rule that slots past
 * the count hold the default value is kept here by resetting the slot that a removal frees.
 */
#include "foundation/collections/lists.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "foundation/text/number_format.h"

namespace torvi {

namespace {

// Moves the items after index down by one and resets the freed slot.
template <class T>
void RemoveShifting(std::vector<T>& items, std::int32_t& count, std::int32_t index) {
  // The count drops first, so count + 1 below is the old end. With five items and index 1, count
  // becomes 4, items 2 to 4 move to 1 to 3, and slot 4 is reset. The caller must have checked the
  // index.
  --count;
  const auto begin = items.begin();
  std::move(begin + index + 1, begin + count + 1, begin + index);
  items[static_cast<std::size_t>(count)] = T{};
}

bool Overlaps(std::span<const PointF> source, std::span<const PointF> storage) {
  if (source.empty() || storage.empty()) return false;
  // std::less gives a total order even for pointers into unrelated arrays, which the built-in <
  // does not promise. Both ranges are half-open, so merely touching ends do not count as overlap.
  std::less<const PointF*> before;
  return before(source.data(), storage.data() + storage.size()) &&
         before(storage.data(), source.data() + source.size());
}

}  // namespace

void PointList::CheckIndexInclusive(std::int32_t index) const {
  ArgChecks::ThrowIfOutOfRange(index, 0, count_, "index");
}

void PointList::InsertRange(std::int32_t index, std::span<const PointF> source, std::int32_t count) {
  CheckIndexInclusive(index);
  ArgChecks::ThrowIfNegative(count, "count");
  if (static_cast<std::size_t>(count) > source.size()) {
    throw ArgumentException("The source holds fewer points than the count.", "count");
  }
  if (count == 0) return;
  if (std::int64_t{count_} + count > kMaxArrayLength) throw InvalidOperationException("The list is full.");
  // A source inside this list's own storage is copied first, so the result is the old
  // points inserted once whether or not the storage moves.
  std::vector<PointF> copy;
  if (Overlaps(source, items_)) {
    copy.assign(source.begin(), source.begin() + count);
    source = copy;
  }
  EnsureCapacity(count_ + count);
  // Taken only after EnsureCapacity, which may replace the vector and invalidate earlier
  // iterators.
  const auto begin = items_.begin();
  // Runs from the back because the target range can overlap the tail being moved. With five
  // points, index 2 and count 3, points 2 to 4 go to 5 to 7, then the copy fills 2 to 4.
  std::move_backward(begin + index, begin + count_, begin + count_ + count);
  std::copy(source.begin(), source.begin() + count, begin + index);
  count_ += count;
}

void PointList::InsertRangeFrom(std::int32_t index, const PointList* other) {
  if (other == nullptr) throw ArgumentNullException("Value cannot be null.", "other");
  // Passing this same list inserts its own points once more: the span then lies in items_, which
  // InsertRange detects.
  InsertRange(index, other->Items(), other->count_);
}

void PointList::RemoveAt(std::int32_t index) {
  CheckIndex(index);
  RemoveShifting(items_, count_, index);
}

std::u16string PointList::ToString() const {
  return Join(u", ", [](std::u16string& text, const PointF& p) {
    text += u"{X=" + text::FormatSingle(p.x) + u", Y=" + text::FormatSingle(p.y) + u"}";
  });
}

std::u16string RectList::ToString() const {
  return Join(u"; ", [](std::u16string& text, const RectangleF& r) {
    text += u"{X=" + text::FormatSingle(r.x) + u",Y=" + text::FormatSingle(r.y) + u",Width=" +
            text::FormatSingle(r.width) + u",Height=" + text::FormatSingle(r.height) + u"}";
  });
}

bool IntList::Equals(const Object* other) const {
  if (other == this) return true;
  // The exact type match is what makes the static_cast below valid.
  if (other == nullptr || typeid(*other) != typeid(IntList)) return false;
  return EqualsList(static_cast<const IntList&>(*other));
}

bool IntList::EqualsList(const IntList& other) const {
  if (count_ != other.count_) return false;
  for (std::int32_t i = 0; i < count_; ++i) {
    if (Get(i) != other.Get(i)) return false;
  }
  return true;
}

std::u16string IntList::ToString() const {
  return Join(u" ", [](std::u16string& text, std::int32_t v) { text += text::FormatInt32(v); });
}

void StringList::RemoveAt(std::int32_t index) {
  CheckIndex(index);
  RemoveShifting(items_, count_, index);
}

bool StringList::Remove(const std::optional<std::u16string>& value) {
  CheckRange(0, count_);
  const auto live = Items();
  // Optionals compare by presence first, so an absent value matches an absent item but not an
  // empty string.
  const auto found = std::find(live.begin(), live.end(), value);
  if (found == live.end()) return false;
  RemoveAt(static_cast<std::int32_t>(found - live.begin()));
  return true;
}

std::u16string StringList::ToString() const {
  return Join(u"|", [](std::u16string& text, const std::optional<std::u16string>& s) {
    // An absent string adds no text but keeps its separator: "a", absent, "b" gives "a||b", the
    // same as with an empty string in the middle.
    if (s) text += *s;
  });
}

}  // namespace torvi
