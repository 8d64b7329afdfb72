/*
 * Turns the bytes of a CFF DICT into a map from operator to operand list and back again. Parsing
 * reads operands into a pending list until an operator byte arrives and claims them; serializing
 * sorts the operators and writes each one's operands before the operator itself. Offset operators
 * get operands of constant width, so a DICT's serialized length does not depend on the offset
 * values in it. A caller can therefore serialize once to measure, fill in the real offsets and
 * serialize again.
 */
#include "fonts/cff/cff_dict.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "foundation/byte_reader.h"
#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

[[noreturn]] void ThrowBadDict() { throw InvalidOperationException("The CFF DICT is malformed."); }

// An operator's index here is its sort key in Serialize. Operator 1230 (kRos) stands near the
// front because CFF wants it to open the Top DICT of a CID-keyed font.
constexpr std::array<std::int32_t, 52> kCanonicalOrder = {
    1220, 1230, 0,    1,    1200, 2,    3,    4,    1201, 1202, 1203, 1204, 1205, 1206, 1207, 13, 5, 1208,
    14,   15,   16,   17,   1221, 1222, 1223, 1231, 1232, 1233, 1234, 1235, 1237, 1236, 1238, 18, 6, 7,
    8,    9,    1209, 1210, 1211, 10,   11,   1212, 1213, 1214, 1217, 1218, 1219, 20,   21,   19};

// The DICT bytes through the bounds-checked reader; running past the DICT's end is
// a format fault of the DICT, not the end of the font.
class DictCursor {
 public:
  explicit DictCursor(std::span<const std::uint8_t> bytes) : reader_(bytes) {}
  bool AtEnd() const { return reader_.AtEnd(); }
  // Taking a byte at the end throws, so a truncated operand or two-byte operator cannot yield a
  // partial value.
  std::uint8_t Next() {
    if (reader_.AtEnd()) ThrowBadDict();
    return reader_.U8();
  }

 private:
  ByteReader reader_;
};

// Collects the nibbles as text, high nibble first, until the terminator 0xF, then parses that
// text. The bytes E2 A5 FF give "-2.5". A terminator in the high half ends the number at once and
// the low half is ignored.
double ReadReal(DictCursor& cursor) {
  static constexpr const char* kNibbleText[] = {"0", "1", "2", "3", "4",  "5", "6", "7",
                                                "8", "9", ".", "E", "E-", "",  "-", ""};
  std::string text;
  for (;;) {
    std::uint8_t byte = cursor.Next();
    for (int nibble : {byte >> 4, byte & 0x0F}) {
      if (nibble == 0xF) {
        double value = 0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        // Text that is not a number as a whole reads as 0.
        return error == std::errc() && stop == end ? value : 0.0;
      }
      if (nibble == 0xD) ThrowBadDict();
      text += kNibbleText[nibble];
    }
  }
}

// Expects an even number of nibbles, as each step reads a pair; WriteReal pads its list for this.
void PutNibbles(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& nibbles) {
  out.push_back(30);
  for (std::size_t i = 0; i < nibbles.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>((nibbles[i] << 4) | nibbles[i + 1]));
}

// Writes the low width bytes of value, highest first. With width 2, -2000 (0xFFFFF830) becomes F8
// 30, which Parse sign-extends back.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// Operands precede their operator in a DICT, hence the pending list. Operands with no operator
// after them are not stored.
CffDict CffDict::Parse(std::span<const std::uint8_t> bytes) {
  CffDict dict;
  CffOperands operands;
  DictCursor cursor(bytes);
  while (!cursor.AtEnd()) {
    std::uint8_t b0 = cursor.Next();
    if (b0 <= 21) {
      // The escape byte 12 takes one more byte: 12 followed by 30 becomes 1230.
      std::int32_t op = b0 == 12 ? 1200 + cursor.Next() : b0;
      if (dict.Has(op)) ThrowBadDict();
      dict.entries_.Insert(op, std::move(operands), true);
      // A moved-from vector has no specified content, so it is emptied before the next operator's
      // operands are gathered.
      operands = {};
    } else if (b0 >= 32 && b0 <= 246) {
      operands.emplace_back(std::int32_t{b0} - 139);
    } else if (b0 >= 247 && b0 <= 250) {
      // Covers 108 (247, 0) to 1131 (250, 255); the next branch mirrors it for -108 to -1131.
      operands.emplace_back((std::int32_t{b0} - 247) * 256 + cursor.Next() + 108);
    } else if (b0 >= 251 && b0 <= 254) {
      operands.emplace_back(-(std::int32_t{b0} - 251) * 256 - cursor.Next() - 108);
    } else if (b0 == 28) {
      // The cast to int16_t restores the sign: FF FF reads as -1, not 65535.
      std::uint16_t high = cursor.Next();
      operands.emplace_back(std::int32_t{static_cast<std::int16_t>((high << 8) | cursor.Next())});
    } else if (b0 == 29) {
      std::uint32_t value = 0;
      for (int i = 0; i < 4; ++i) value = (value << 8) | cursor.Next();
      operands.emplace_back(static_cast<std::int32_t>(value));
    } else if (b0 == 30) {
      operands.emplace_back(ReadReal(cursor));
    }
    // 22-27, 31 and 255 are reserved and skipped.
  }
  return dict;
}

const CffOperands* CffDict::Find(std::int32_t op) const {
  std::int32_t entry = entries_.Find(op);
  return entry < 0 ? nullptr : &entries_.ValueAt(entry);
}

// The fallback applies only to a missing operand; one that is present but unusable throws, so a
// damaged offset does not pass for a default.
std::int64_t CffDict::OffsetOperand(std::int32_t op, std::size_t index, std::int64_t fallback) const {
  const CffOperands* operands = Find(op);
  if (!operands || index >= operands->size()) return fallback;
  const auto* value = std::get_if<std::int32_t>(&(*operands)[index]);
  if (!value || *value < 0) throw InvalidOperationException("A CFF offset or size is not a non-negative integer.");
  return *value;
}

// The index must be below count or below the present list length, since the write is unchecked.
// The upper limit is the largest value an int32_t operand can hold.
void CffDict::SetOffsetOperand(std::int32_t op, std::size_t count, std::size_t index, std::int64_t value) {
  if (value < 0 || value > 0x7FFFFFFF) throw InvalidOperationException("The CFF data is too large for its offsets.");
  std::int32_t entry = entries_.Find(op);
  if (entry < 0) {
    entries_.Insert(op, CffOperands(count, CffOperand{std::int32_t{0}}), true);
    entry = entries_.Find(op);
  }
  CffOperands& operands = entries_.ValueAt(entry);
  // Only grows the list: existing operands keep their values and a longer list is not cut.
  if (operands.size() < count) operands.resize(count, CffOperand{std::int32_t{0}});
  operands[index] = static_cast<std::int32_t>(value);
}

int CffDict::CanonicalPosition(std::int32_t op) {
  auto found = std::find(kCanonicalOrder.begin(), kCanonicalOrder.end(), op);
  return found == kCanonicalOrder.end() ? -1 : static_cast<int>(found - kCanonicalOrder.begin());
}

bool CffDict::IsOffsetOperator(std::int32_t op) {
  using namespace CffOperator;
  return op == kCharset || op == kEncoding || op == kCharStrings || op == kPrivate || op == kSubrs || op == kFdArray ||
         op == kFdSelect;
}

// The stable sort leaves operators without a canonical position in their map order, because the
// comparison treats two of them as equal.
std::vector<std::uint8_t> CffDict::Serialize(const CffDict& dict) {
  std::vector<std::int32_t> ops = dict.Operators();
  // Positioned operators in canonical order, the others after them in map order.
  std::stable_sort(ops.begin(), ops.end(), [](std::int32_t a, std::int32_t b) {
    int pa = CanonicalPosition(a), pb = CanonicalPosition(b);
    if (pa < 0) return false;
    return pb < 0 || pa < pb;
  });
  std::vector<std::uint8_t> out;
  for (std::int32_t op : ops) CffDictWriter::WriteEntry(out, op, *dict.Find(op));
  return out;
}

namespace CffDictWriter {

// Picks the shortest form for the value. For 1000, 892 remains after subtracting 108, giving the
// bytes 250 and 124; Parse computes 3 * 256 + 124 + 108 = 1000.
void WriteInteger(std::vector<std::uint8_t>& out, std::int32_t value) {
  if (value >= -107 && value <= 107) {
    out.push_back(static_cast<std::uint8_t>(value + 139));
  } else if (value >= 108 && value <= 1131) {
    out.push_back(static_cast<std::uint8_t>((value - 108) / 256 + 247));
    out.push_back(static_cast<std::uint8_t>((value - 108) % 256));
  } else if (value >= -1131 && value <= -108) {
    out.push_back(static_cast<std::uint8_t>((-value - 108) / 256 + 251));
    out.push_back(static_cast<std::uint8_t>((-value - 108) % 256));
  } else if (value >= -32768 && value <= 32767) {
    out.push_back(28);
    PutBigEndian(out, static_cast<std::uint32_t>(value), 2);
  } else {
    out.push_back(29);
    PutBigEndian(out, static_cast<std::uint32_t>(value), 4);
  }
}

// Formats the shortest decimal text that reads back to the same double, then maps each character
// to a nibble. The value -2.5 gives E, 2, A, 5, F and one F of padding.
void WriteReal(std::vector<std::uint8_t>& out, double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) ThrowBadDict();
  std::vector<std::uint8_t> nibbles;
  for (const char* c = buffer; c < end; ++c) {
    if (*c == '-') {
      nibbles.push_back(0xE);
    } else if (*c == '.') {
      nibbles.push_back(0xA);
    } else if (*c >= '0' && *c <= '9') {
      nibbles.push_back(static_cast<std::uint8_t>(*c - '0'));
    } else if (*c == 'e' || *c == 'E') {
      // A negative exponent has a nibble of its own (0xC), so the minus is consumed here and not
      // written as 0xE. A plus sign has no nibble and is dropped.
      if (c + 1 < end && c[1] == '-') {
        nibbles.push_back(0xC);
        ++c;
      } else {
        if (c + 1 < end && c[1] == '+') ++c;
        nibbles.push_back(0xB);
      }
    } else {
      ThrowBadDict();  // "inf", "nan"
    }
  }
  nibbles.push_back(0xF);
  if (nibbles.size() % 2 != 0) nibbles.push_back(0xF);
  PutNibbles(out, nibbles);
}

// The operator is checked before anything is written, but a real given to an offset operator
// throws after earlier operands may already be in out.
void WriteEntry(std::vector<std::uint8_t>& out, std::int32_t op, const CffOperands& operands) {
  bool oneByte = op >= 0 && op <= 21 && op != 12;
  bool twoByte = op >= 1200 && op <= 1455;
  if (!oneByte && !twoByte) ThrowBadDict();
  bool offset = CffDict::IsOffsetOperator(op);
  for (const CffOperand& operand : operands) {
    if (const auto* integer = std::get_if<std::int32_t>(&operand)) {
      // Even a small offset such as 5 takes five bytes here, which keeps lengths measured with
      // placeholder zeros valid.
      if (offset) {
        out.push_back(29);
        PutBigEndian(out, static_cast<std::uint32_t>(*integer), 4);
      } else {
        WriteInteger(out, *integer);
      }
    } else if (offset) {
      ThrowBadDict();
    } else {
      WriteReal(out, std::get<double>(operand));
    }
  }
  if (oneByte) {
    out.push_back(static_cast<std::uint8_t>(op));
  } else {
    out.push_back(12);
    out.push_back(static_cast<std::uint8_t>(op - 1200));
  }
}

}  // namespace CffDictWriter

}  // namespace torvi::fonts
