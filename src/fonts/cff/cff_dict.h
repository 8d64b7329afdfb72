#pragma once
// A CFF DICT: operators with their operand lists. An operator is its byte value 0-21,
// or 1200 + b for the two-byte operator 12 b; an operand is an integer or a real.

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "foundation/collections/chained_map.h"

namespace torvi::fonts {

using CffOperand = std::variant<std::int32_t, double>;
using CffOperands = std::vector<CffOperand>;

// The DICT operators the font reader and writer name.
namespace CffOperator {
constexpr std::int32_t kCharset = 15;
constexpr std::int32_t kEncoding = 16;
constexpr std::int32_t kCharStrings = 17;
constexpr std::int32_t kPrivate = 18;
constexpr std::int32_t kSubrs = 19;
constexpr std::int32_t kRos = 1230;
constexpr std::int32_t kFdArray = 1236;
constexpr std::int32_t kFdSelect = 1237;
}  // namespace CffOperator

class CffDict {
 public:
  // Every format fault (a repeated operator, the reserved nibble 0xD, an operand or a
  // two-byte operator cut off by the end) is an InvalidOperationException.
  static CffDict Parse(std::span<const std::uint8_t> bytes);
  // Operators in canonical order, offset operands in the fixed five-byte form. An
  // operator outside 0-21 (12 excluded) and 1200-1455, or a real given to an offset
  // operator, is an InvalidOperationException.
  static std::vector<std::uint8_t> Serialize(const CffDict& dict);

  bool Has(std::int32_t op) const { return entries_.Contains(op); }
  // The operands of op, or null when the DICT lacks it.
  const CffOperands* Find(std::int32_t op) const;
  void Set(std::int32_t op, CffOperands operands) { entries_.Insert(op, std::move(operands), false); }
  void Remove(std::int32_t op) { entries_.Remove(op); }
  // The operators in the map's order.
  std::vector<std::int32_t> Operators() const { return entries_.KeysToArray(); }

  // Operand index of op as a file offset or size: absent (op or index) gives
  // fallback; a real or a negative value is an InvalidOperationException.
  std::int64_t OffsetOperand(std::int32_t op, std::size_t index, std::int64_t fallback) const;
  // Sets operand index of op to value, first giving op count operands when it has
  // fewer.
  void SetOffsetOperand(std::int32_t op, std::size_t count, std::size_t index, std::int64_t value);

  // Where op goes in the canonical write order; -1 for an operator without a place.
  static int CanonicalPosition(std::int32_t op);
  // Offset operators always take their operands in the five-byte integer form.
  static bool IsOffsetOperator(std::int32_t op);

 private:
  IntKeyMap<CffOperands> entries_;
};

// The operand encodings, shared by Serialize and the tests of the edge cases.
namespace CffDictWriter {
void WriteInteger(std::vector<std::uint8_t>& out, std::int32_t value);
void WriteReal(std::vector<std::uint8_t>& out, double value);
void WriteEntry(std::vector<std::uint8_t>& out, std::int32_t op, const CffOperands& operands);
}  // namespace CffDictWriter

}  // namespace torvi::fonts
