/*
 * Reads, trims and writes the post table, whose glyph names sit in two linked parts: an index per
 * glyph and a list of custom names. An index from kStandardNameCount up points into the list, so
 * the two must change together. Read can limit itself to the glyphs of a subset but keeps the old
 * numbering; PrepareForSubset then renumbers the indices and compacts the list, and Write puts out
 * the result as it stands. Versions without names involve the header alone.
 */
#include "fonts/sfnt/post_table.h"

#include <algorithm>

#include "fonts/sfnt/sfnt_fields.h"

namespace torvi::fonts {

namespace {

bool HasNoNames(std::uint32_t version) {
  return version == PostTable::kVersion1 || version == PostTable::kVersion3 || version == PostTable::kVersion4;
}

[[noreturn]] void ThrowUnsupported() { throw InvalidOperationException("Unsupported post table version."); }

using namespace sfnt_fields;
using P = PostTable;

// The header every version has; version 2 follows it with the glyph names.
constexpr std::tuple kPostHeader{
    F(&P::version),      F(&P::italicAngle),  F(&P::underlinePosition), F(&P::underlineThickness), F(&P::isFixedPitch),
    F(&P::minMemType42), F(&P::maxMemType42), F(&P::minMemType1),       F(&P::maxMemType1)};
static_assert(RecordSize(kPostHeader) == 32);

}  // namespace

PostTable PostTable::Read(FontDataReader& reader, std::uint32_t tableLength,
                          const std::map<std::int32_t, std::int32_t>* keptGlyphs) {
  // Taken before the header is read, because tableLength counts from the table's first byte.
  std::uint64_t tableEnd = reader.Position() + tableLength;
  PostTable t;
  ReadFields(reader, t, kPostHeader);
  if (HasNoNames(t.version)) return t;
  if (t.version != kVersion2) ThrowUnsupported();

  t.numGlyphs = reader.ReadUInt16();
  const std::uint64_t indexStart = reader.Position();
  reader.RequireElements(t.numGlyphs, 2);
  std::int32_t highestCustom = 0;
  std::vector<bool> wantedNames;
  if (keptGlyphs) {
    // A subset needs the indices and names of its own glyphs only: the others stay 0,
    // and the walk over the names ends at the last name a kept glyph uses.
    t.glyphNameIndex.assign(t.numGlyphs, 0);
    for (const auto& [oldId, newId] : *keptGlyphs) {
      // Ids the table does not cover are passed over here; PrepareForSubset later gives them name
      // 0.
      if (oldId < 0 || oldId >= t.numGlyphs) continue;
      reader.Seek(indexStart + 2 * static_cast<std::uint64_t>(oldId));
      const std::int32_t index = reader.ReadUInt16();
      t.glyphNameIndex[static_cast<std::size_t>(oldId)] = index;
      if (index < kStandardNameCount) continue;
      // The flags are indexed by custom name number: index 260 needs slot 2, so the list grows to
      // 3. Its size therefore always matches highestCustom.
      if (static_cast<std::size_t>(index - kStandardNameCount) >= wantedNames.size())
        wantedNames.resize(static_cast<std::size_t>(index - kStandardNameCount + 1), false);
      wantedNames[static_cast<std::size_t>(index - kStandardNameCount)] = true;
      highestCustom = std::max(highestCustom, index);
    }
    // The seeks above leave the reader at some glyph's index, while the names begin after the
    // whole index array.
    reader.Seek(indexStart + 2 * std::uint64_t{t.numGlyphs});
  } else {
    std::vector<std::uint16_t> indices;
    reader.ReadBigEndianArray(t.numGlyphs, indices);
    t.glyphNameIndex.assign(indices.begin(), indices.end());
    // Fonts with more than 32768 glyphs use the indices above 32767 for names too, so
    // every index counts.
    for (std::int32_t index : t.glyphNameIndex) highestCustom = std::max(highestCustom, index);
  }
  // The names run to the table's end (or the data's); each takes at least its length
  // byte, which bounds the reservation.
  const std::span<const std::uint8_t> strings =
      reader.ReadBytes(tableEnd > reader.Position() ? std::min(tableEnd - reader.Position(), reader.Remaining()) : 0);
  if (highestCustom >= kStandardNameCount)
    t.names.reserve(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(highestCustom - kStandardNameCount + 1), strings.size()));
  std::size_t at = 0;
  // With highestCustom 259 this reads two names, for indices 258 and 259. It does not run when
  // only standard names are used, and it stops early when the bytes run out, leaving the higher
  // indices without a name.
  for (std::int32_t k = kStandardNameCount; k <= highestCustom && at < strings.size(); ++k) {
    // A length past the data is clipped to what the data holds.
    const std::size_t length = std::min<std::size_t>(strings[at], strings.size() - at - 1);
    const std::span<const std::uint8_t> bytes = strings.subspan(at + 1, length);
    at += 1 + length;
    if (keptGlyphs && !wantedNames[static_cast<std::size_t>(k - kStandardNameCount)]) {
      // The empty string holds the place, so that later indices still meet their own names.
      t.names.emplace_back();
      continue;
    }
    std::u16string& name = t.names.emplace_back(bytes.size(), u'\0');
    // Bytes outside ASCII become the replacement character, which Write turns into a question
    // mark.
    std::transform(bytes.begin(), bytes.end(), name.begin(),
                   [](std::uint8_t b) { return b < 0x80 ? char16_t{b} : u'\uFFFD'; });
  }
  return t;
}

void PostTable::Write(FontDataWriter& writer) const {
  // Checked before the first byte goes out, so a refused version leaves no partial header behind.
  if (!HasNoNames(version) && version != kVersion2) ThrowUnsupported();
  WriteFields(writer, *this, kPostHeader);
  if (version != kVersion2) return;
  // The count comes from the field and not from the vector, so the two must agree, as they do
  // after Read and PrepareForSubset.
  writer.WriteUInt16(numGlyphs);
  for (std::int32_t index : glyphNameIndex) writer.WriteUInt16(static_cast<std::uint16_t>(index));
  for (const auto& name : names) {
    // The length is stored in one byte, so a longer name would be cut to a wrong count.
    if (name.size() > 255) throw InvalidOperationException("A glyph name is longer than 255 characters.");
    writer.WriteByte(static_cast<std::uint8_t>(name.size()));
    for (char16_t c : name) writer.WriteByte(c < 0x80 ? static_cast<std::uint8_t>(c) : std::uint8_t{'?'});
  }
}

void PostTable::PrepareForSubset(const std::map<std::int32_t, std::int32_t>& oldToNew) {
  // The hints described the full font; zero stands for unknown. They are cleared for every
  // version, ahead of the returns below.
  minMemType42 = maxMemType42 = minMemType1 = maxMemType1 = 0;
  if (HasNoNames(version)) return;
  if (version != kVersion2) ThrowUnsupported();
  if (oldToNew.size() > 0xFFFF) throw ArgumentOutOfRangeException("A font holds at most 65535 glyphs.", "oldToNew");

  std::vector<std::int32_t> newIndex(oldToNew.size(), 0);
  std::vector<std::u16string> newNames;
  for (const auto& [oldId, newId] : oldToNew) {
    if (newId < 0 || static_cast<std::size_t>(newId) >= newIndex.size())
      throw ArgumentOutOfRangeException("A new glyph id lies outside the subset.", "oldToNew");
    std::int32_t entry = 0;
    if (oldId >= 0 && static_cast<std::size_t>(oldId) < glyphNameIndex.size()) {
      std::int32_t k = glyphNameIndex[static_cast<std::size_t>(oldId)];
      if (k < kStandardNameCount) {
        entry = k;
      } else if (static_cast<std::size_t>(k - kStandardNameCount) < names.size()) {
        // Names are appended in order of old glyph id, so the first kept custom name gets index
        // 258 and the next 259. Equal names are not merged: two glyphs sharing one get an entry
        // each.
        newNames.push_back(names[static_cast<std::size_t>(k - kStandardNameCount)]);
        entry = kStandardNameCount + static_cast<std::int32_t>(newNames.size() - 1);
      }
    }
    newIndex[static_cast<std::size_t>(newId)] = entry;
  }
  glyphNameIndex = std::move(newIndex);
  names = std::move(newNames);
  // The size check at the top makes this cast exact.
  numGlyphs = static_cast<std::uint16_t>(glyphNameIndex.size());
}

}  // namespace torvi::fonts
