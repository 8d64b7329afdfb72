/*
 * Reads a CFF table into an object model, blanks unwanted glyphs and lays the table out again.
 * Reading walks the header and the leading INDEXes in sequence, then follows offsets from the Top
 * DICT to the remaining parts. Writing works on copies of the DICTs: it puts zeros in the offset
 * operands, measures, assigns each part a place by a running position, and then emits the parts in
 * that same order. The order of the size calculations and the order of the writes must stay in
 * step, or the stored offsets point at the wrong data.
 */
#include "fonts/cff/cff_font.h"

#include <algorithm>

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

using namespace CffOperator;

constexpr std::uint8_t kEndChar = 14;

[[noreturn]] void ThrowFormat(const char* message) { throw InvalidOperationException(message); }

// The predefined charsets (ISOAdobe 0, Expert 1, ExpertSubset 2) are named by their
// id instead of an offset and have no bytes in the table.
bool IsPredefinedCharset(std::int64_t operand) { return operand <= 2; }

struct PrivatePart {
  CffDict dict;
  std::optional<CffIndex> subrs;
};

// A Private DICT given by the (size, offset) operands of dict, with its local Subrs.
// Both the DICT and where its Subrs start must lie inside the table.
PrivatePart ReadPrivate(FontDataReader& reader, std::uint64_t tableStart, const CffDict& dict) {
  std::int64_t size = dict.OffsetOperand(kPrivate, 0, 0);
  std::int64_t offset = dict.OffsetOperand(kPrivate, 1, 0);
  // Offset 0 is the table's own header, so it can stand for a missing operand. A size of 0 at a
  // real offset is accepted and gives an empty DICT.
  if (offset == 0) ThrowFormat("The CFF font has no Private DICT.");
  std::uint64_t tableLength = reader.Length() - tableStart;
  // The offset is tested first so that the subtraction cannot wrap. In a table of 100 bytes,
  // offset 90 leaves 10, and a size of 11 is refused.
  if (static_cast<std::uint64_t>(offset) > tableLength ||
      static_cast<std::uint64_t>(size) > tableLength - static_cast<std::uint64_t>(offset))
    ThrowFormat("The CFF Private DICT lies outside the table.");
  reader.Seek(tableStart + static_cast<std::uint64_t>(offset));
  PrivatePart part;
  part.dict = CffDict::Parse(reader.ReadBytes(static_cast<std::uint64_t>(size)));
  std::int64_t subrs = part.dict.OffsetOperand(kSubrs, 0, 0);
  if (subrs != 0) {
    // The Subrs offset counts from the start of the Private DICT, unlike the Top DICT's offsets,
    // which count from the start of the table.
    reader.Seek(tableStart + static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(subrs));
    part.subrs = CffIndex::Read(reader);
  }
  return part;
}

// Zero is both the fallback and an impossible place, because the header lies there, so one test
// catches a missing operator and a zero operand.
std::int64_t RequiredOffset(const CffDict& dict, std::int32_t op, const char* message) {
  std::int64_t value = dict.OffsetOperand(op, 0, 0);
  if (value == 0) ThrowFormat(message);
  return value;
}

// Gives the size of the INDEX that CffIndex would write for these DICTs, without building it. Two
// DICTs of 11 bytes take 22 of data, three one-byte offsets and 3 for count and offSize: 28.
std::uint64_t FontDictIndexSize(const std::vector<std::vector<std::uint8_t>>& dicts) {
  if (dicts.empty()) return 2;
  std::uint64_t total = 0;
  for (const auto& dict : dicts) total += dict.size();
  return total + static_cast<std::uint64_t>(CffIndex::OffSizeFor(total)) * (dicts.size() + 1) + 3;
}

}  // namespace

// Offsets in the table are relative to start, which need not be 0 in the reader, so each seek adds
// it.
std::unique_ptr<CffFont> CffFont::Read(FontDataReader& reader) {
  const std::uint64_t start = reader.Position();
  reader.Skip(2);  // major, minor
  std::uint8_t headerSize = reader.ReadByte();
  // The header's own four fields; a shorter size would make its bytes part of the
  // Name INDEX, and the written table would not read back the same.
  if (headerSize < 4) ThrowFormat("The CFF header is shorter than its fields.");
  // Goes back to take the header as one block, including bytes beyond the four known fields, so
  // that it can be written back unchanged.
  reader.Seek(start);
  auto headerBytes = reader.ReadBytes(headerSize);

  CffIndex names = CffIndex::Read(reader);
  CffIndex topDicts = CffIndex::Read(reader);
  if (names.Count() != 1 || topDicts.Count() != 1) ThrowFormat("A CFF table must hold exactly one font.");
  CffDict top = CffDict::Parse(topDicts.GetItem(0));

  std::unique_ptr<CffFont> font;
  // Exactly one of these two pointers is set. They give typed access to the object that font owns
  // and choose the branch further down.
  NameKeyedCffFont* nameKeyed = nullptr;
  CidKeyedCffFont* cidKeyed = nullptr;
  if (top.Has(kRos)) {
    auto created = std::make_unique<CidKeyedCffFont>();
    cidKeyed = created.get();
    font = std::move(created);
  } else {
    auto created = std::make_unique<NameKeyedCffFont>();
    nameKeyed = created.get();
    font = std::move(created);
  }
  font->header.assign(headerBytes.begin(), headerBytes.end());
  font->nameIndex = std::move(names);
  font->stringIndex = CffIndex::Read(reader);
  font->globalSubrs = CffIndex::Read(reader);

  std::int64_t charStrings = RequiredOffset(top, kCharStrings, "The CFF font has no CharStrings.");
  reader.Seek(start + static_cast<std::uint64_t>(charStrings));
  font->charStrings = CffIndex::Read(reader);
  // The charset and FDSelect readers need the glyph count, so CharStrings is read before them.
  const std::uint32_t glyphCount = font->charStrings.Count();

  // A missing operator means charset 0. For a predefined charset the id stays in the Top DICT,
  // where Write finds it.
  std::int64_t charset = top.OffsetOperand(kCharset, 0, 0);
  if (!IsPredefinedCharset(charset)) {
    reader.Seek(start + static_cast<std::uint64_t>(charset));
    font->charset = CffCharset::Read(reader, glyphCount);
  }

  if (nameKeyed) {
    std::int64_t encoding = top.OffsetOperand(kEncoding, 0, 0);
    // Ids 0 and 1 name the predefined encodings and are not offsets; 0 is also the default when
    // the operator is absent.
    if (encoding <= 1) {
      nameKeyed->encoding = std::make_unique<PredefinedCffEncoding>(static_cast<std::int32_t>(encoding));
    } else {
      reader.Seek(start + static_cast<std::uint64_t>(encoding));
      nameKeyed->encoding = CustomCffEncoding::Read(reader);
    }
    PrivatePart part = ReadPrivate(reader, start, top);
    nameKeyed->privateDict = std::move(part.dict);
    nameKeyed->localSubrs = std::move(part.subrs);
  } else {
    std::int64_t fdSelect = RequiredOffset(top, kFdSelect, "The CID-keyed CFF font has no FDSelect.");
    std::int64_t fdArray = RequiredOffset(top, kFdArray, "The CID-keyed CFF font has no FDArray.");
    reader.Seek(start + static_cast<std::uint64_t>(fdSelect));
    cidKeyed->fdSelect = CffFdSelect::Read(reader, glyphCount);
    reader.Seek(start + static_cast<std::uint64_t>(fdArray));
    CffIndex fontDicts = CffIndex::Read(reader);
    // The three lists grow together, so index i selects a Font DICT, its Private DICT and its
    // local Subrs; Write relies on that.
    for (std::int32_t i = 0; i < fontDicts.Count(); ++i) {
      CffDict fontDict = CffDict::Parse(fontDicts.GetItem(i));
      PrivatePart part = ReadPrivate(reader, start, fontDict);
      cidKeyed->fontDicts.push_back(std::move(fontDict));
      cidKeyed->privateDicts.push_back(std::move(part.dict));
      cidKeyed->localSubrs.push_back(std::move(part.subrs));
    }
  }
  // Moved last because the lookups above still read top.
  font->topDict = std::move(top);
  return font;
}

// The glyph list must be sorted for the binary search; in an unsorted one, wanted glyphs could be
// missed and blanked. Ids beyond the glyph count have no effect. The number of items stays the
// same, so charset and FDSelect still fit.
void CffFont::KeepGlyphs(std::span<const std::int32_t> glyphs) {
  std::vector<std::vector<std::uint8_t>> items(charStrings.Count());
  for (std::int32_t glyph = 0; glyph < charStrings.Count(); ++glyph) {
    if (std::binary_search(glyphs.begin(), glyphs.end(), glyph)) {
      // GetItem returns a view into charStrings, so the bytes are copied before charStrings is
      // replaced below.
      auto item = charStrings.GetItem(glyph);
      items[static_cast<std::size_t>(glyph)].assign(item.begin(), item.end());
    } else {
      // An empty charstring is not a valid Type 2 program; endchar alone draws nothing.
      items[static_cast<std::size_t>(glyph)] = {kEndChar};
    }
  }
  charStrings = CffIndex(items);
}

std::vector<std::uint8_t> CffFont::ToBytes() const {
  FontDataWriter writer;
  Write(writer);
  return writer.TakeBytes();
}

// One item needs two offsets: a DICT of 60 bytes gives 3 + 2 * 1 + 60 = 65.
std::uint64_t CffFont::TopDictIndexSize(std::uint64_t topDictLength) const {
  return 3 + 2 * static_cast<std::uint64_t>(CffIndex::OffSizeFor(topDictLength)) + topDictLength;
}

// Must add up the same parts that WriteHead writes, and be given the length of the very DICT
// passed there.
std::uint64_t CffFont::BaseOffset(std::uint64_t topDictLength) const {
  return header.size() + nameIndex.Size() + TopDictIndexSize(topDictLength) + stringIndex.Size() + globalSubrs.Size();
}

void CffFont::WriteHead(FontDataWriter& writer, const std::vector<std::uint8_t>& topDictBytes) const {
  writer.WriteBytes(header);
  nameIndex.Write(writer);
  CffIndex(std::vector<std::vector<std::uint8_t>>{topDictBytes}).Write(writer);
  stringIndex.Write(writer);
  globalSubrs.Write(writer);
}

void NameKeyedCffFont::Write(FontDataWriter& writer) const {
  // Write is const and the offsets belong to this one layout, so they are set in copies.
  CffDict top = topDict;
  CffDict priv = privateDict;
  // Offsets are written in the five-byte form, so a DICT's length is known before its
  // offsets are: give every operator the layout sets its place first.
  top.SetOffsetOperand(kEncoding, 1, 0, 0);
  // Without charset data, an operand of 0 is the default and its operator is dropped, while
  // predefined ids 1 and 2 are kept.
  if (charset)
    top.SetOffsetOperand(kCharset, 1, 0, 0);
  else if (top.OffsetOperand(kCharset, 0, 0) == 0)
    top.Remove(kCharset);
  top.SetOffsetOperand(kCharStrings, 1, 0, 0);
  top.SetOffsetOperand(kPrivate, 2, 0, 0);
  if (localSubrs)
    priv.SetOffsetOperand(kSubrs, 1, 0, 0);
  else
    priv.Remove(kSubrs);

  // From here on no operator may be added to or removed from top, since that would change its
  // length and shift each later part.
  const std::uint64_t base = BaseOffset(CffDict::Serialize(top).size());
  top.SetOffsetOperand(kEncoding, 1, 0, encoding->OperandFor(static_cast<std::int64_t>(base)));
  // With base 500, an encoding of 30 bytes, a charset of 40 and CharStrings of 2000, the charset
  // lands at 530, CharStrings at 570 and the Private DICT at 2570.
  std::uint64_t next = base + encoding->Size();
  if (charset) {
    top.SetOffsetOperand(kCharset, 1, 0, static_cast<std::int64_t>(next));
    next += charset->RawBytes().size();
  }
  top.SetOffsetOperand(kCharStrings, 1, 0, static_cast<std::int64_t>(next));
  next += charStrings.Size();
  std::uint64_t privateSize = CffDict::Serialize(priv).size();
  top.SetOffsetOperand(kPrivate, 2, 0, static_cast<std::int64_t>(privateSize));
  top.SetOffsetOperand(kPrivate, 2, 1, static_cast<std::int64_t>(next));
  // The local Subrs directly follow the Private DICT, so their offset from its start equals its
  // size.
  if (localSubrs) priv.SetOffsetOperand(kSubrs, 1, 0, static_cast<std::int64_t>(privateSize));

  WriteHead(writer, CffDict::Serialize(top));
  encoding->Write(writer);
  if (charset) writer.WriteBytes(charset->RawBytes());
  charStrings.Write(writer);
  writer.WriteBytes(CffDict::Serialize(priv));
  if (localSubrs) localSubrs->Write(writer);
}

void CidKeyedCffFont::Write(FontDataWriter& writer) const {
  CffDict top = topDict;
  // In a CID-keyed font the Private DICTs hang off the Font DICTs, and glyphs have no encoding.
  top.Remove(kEncoding);
  top.Remove(kPrivate);
  if (charset)
    top.SetOffsetOperand(kCharset, 1, 0, 0);
  else if (top.OffsetOperand(kCharset, 0, 0) == 0)
    top.Remove(kCharset);
  top.SetOffsetOperand(kFdSelect, 1, 0, 0);
  top.SetOffsetOperand(kCharStrings, 1, 0, 0);
  top.SetOffsetOperand(kFdArray, 1, 0, 0);
  std::vector<CffDict> fonts = fontDicts;
  std::vector<CffDict> privates = privateDicts;
  for (std::size_t j = 0; j < fonts.size(); ++j) {
    fonts[j].Remove(kCharset);
    fonts[j].Remove(kEncoding);
    fonts[j].SetOffsetOperand(kPrivate, 2, 0, 0);
    if (localSubrs[j])
      privates[j].SetOffsetOperand(kSubrs, 1, 0, 0);
    else
      privates[j].Remove(kSubrs);
  }

  const std::uint64_t base = BaseOffset(CffDict::Serialize(top).size());
  std::uint64_t next = base;
  if (charset) {
    top.SetOffsetOperand(kCharset, 1, 0, static_cast<std::int64_t>(next));
    next += charset->RawBytes().size();
  }
  top.SetOffsetOperand(kFdSelect, 1, 0, static_cast<std::int64_t>(next));
  next += fdSelect.size();
  top.SetOffsetOperand(kCharStrings, 1, 0, static_cast<std::int64_t>(next));
  next += charStrings.Size();
  top.SetOffsetOperand(kFdArray, 1, 0, static_cast<std::int64_t>(next));
  std::vector<std::vector<std::uint8_t>> measured;
  // FDArray is written before the Private DICTs, so its size is needed before their offsets are
  // known. The placeholders already have their final width, which makes this measurement hold.
  for (const auto& dict : fonts) measured.push_back(CffDict::Serialize(dict));
  next += FontDictIndexSize(measured);
  std::vector<std::vector<std::uint8_t>> privateBytes;
  // Places each Private DICT with its Subrs right behind it. If the first starts at 3000 with 40
  // bytes and 200 bytes of Subrs, the second starts at 3240. Font DICTs that shared a Private DICT
  // when read each get a copy.
  for (std::size_t j = 0; j < fonts.size(); ++j) {
    std::uint64_t privateSize = CffDict::Serialize(privates[j]).size();
    fonts[j].SetOffsetOperand(kPrivate, 2, 0, static_cast<std::int64_t>(privateSize));
    fonts[j].SetOffsetOperand(kPrivate, 2, 1, static_cast<std::int64_t>(next));
    std::uint64_t subrsSize = 0;
    if (localSubrs[j]) {
      privates[j].SetOffsetOperand(kSubrs, 1, 0, static_cast<std::int64_t>(privateSize));
      subrsSize = localSubrs[j]->Size();
    }
    privateBytes.push_back(CffDict::Serialize(privates[j]));
    next += privateSize + subrsSize;
  }

  WriteHead(writer, CffDict::Serialize(top));
  if (charset) writer.WriteBytes(charset->RawBytes());
  writer.WriteBytes(fdSelect);
  charStrings.Write(writer);
  // Serialized again because the Private sizes and offsets were filled in after the measuring
  // pass.
  std::vector<std::vector<std::uint8_t>> fontBytes;
  for (const auto& dict : fonts) fontBytes.push_back(CffDict::Serialize(dict));
  CffIndex(fontBytes).Write(writer);
  for (std::size_t j = 0; j < fonts.size(); ++j) {
    writer.WriteBytes(privateBytes[j]);
    if (localSubrs[j]) localSubrs[j]->Write(writer);
  }
}

}  // namespace torvi::fonts
