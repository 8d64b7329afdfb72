/*
 * Decodes the name records of a font into one group per platform and picks a single string from
 * them on request. NameTable::Read walks the records, drops those whose encoding or name id it
 * does not handle, decodes the rest and hands the text to NameGroup::Set; the version string goes
 * to a field of its own, outside the groups. On lookup, GetName asks the groups in a fixed order,
 * and each group chooses by language.
 */
#include "fonts/sfnt/name_table.h"

#include <algorithm>

#include "fonts/sfnt/code_tables.h"

namespace torvi::fonts {

namespace {

enum class NameEncoding { kSkip, kUtf16BigEndian, kWindows1252 };

NameEncoding EncodingOf(std::uint16_t platformId, std::uint16_t encodingId) {
  switch (platformId) {
    case NameTable::kPlatformUnicode: return NameEncoding::kUtf16BigEndian;
    case NameTable::kPlatformWindows:
      // Symbol, Unicode BMP and Unicode full repertoire are UTF-16; the East Asian
      // encodings are not decoded.
      return (encodingId == 0 || encodingId == 1 || encodingId == 10) ? NameEncoding::kUtf16BigEndian
                                                                      : NameEncoding::kSkip;
    case NameTable::kPlatformMacintosh:
      return (encodingId <= 3 || encodingId == 25) ? NameEncoding::kWindows1252 : NameEncoding::kSkip;
    default: return NameEncoding::kSkip;
  }
}

std::u16string DecodeUtf16BigEndian(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // The test on i + 1 drops an odd last byte, so 5 bytes give 2 code units. Surrogate pairs pass
  // through as two units.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
  return text;
}

}  // namespace

NameGroup::Names* NameGroup::NamesOf(std::uint16_t nameId) {
  // The const overload holds the lookup; the cast is allowed because this overload runs on a
  // non-const group.
  return const_cast<Names*>(static_cast<const NameGroup*>(this)->NamesOf(nameId));
}

const NameGroup::Names* NameGroup::NamesOf(std::uint16_t nameId) const {
  switch (nameId) {
    case NameTable::kFamilyName: return &family_;
    case NameTable::kSubfamilyName: return &subfamily_;
    case NameTable::kFullName: return &fullName_;
    case NameTable::kPostScriptName: return &postScriptName_;
    // Ids without a slot, the version string's among them, give null, which Set ignores and the
    // getters treat as having no names.
    default: return nullptr;
  }
}

void NameGroup::Set(std::uint16_t nameId, std::uint16_t languageId, std::u16string text) {
  Names* names = NamesOf(nameId);
  if (!names) return;
  // The size is taken before the append, so it is the index the new entry will get. For a language
  // already present emplace changes nothing, and the stored index leads to the entry to overwrite.
  auto [at, added] = names->byLanguage.emplace(languageId, names->entries.size());
  if (added)
    names->entries.emplace_back(languageId, std::move(text));
  else
    names->entries[at->second].second = std::move(text);
}

std::span<const NameGroup::Entry> NameGroup::Entries(std::uint16_t nameId) const {
  const Names* names = NamesOf(nameId);
  if (!names) return {};
  return names->entries;
}

std::vector<std::u16string> NameGroup::GetAll(std::uint16_t nameId) const {
  std::vector<std::u16string> all;
  for (const auto& entry : Entries(nameId)) all.push_back(entry.second);
  return all;
}

std::optional<std::u16string> NameGroup::GetPreferredName(std::uint16_t nameId) const {
  const Names* names = NamesOf(nameId);
  if (!names || names->entries.empty()) return std::nullopt;
  // Stays empty for the Unicode group, which then falls through to its first entry.
  std::optional<std::uint16_t> preferredLanguage;
  if (platformId_ == NameTable::kPlatformWindows) preferredLanguage = 0x0409;
  if (platformId_ == NameTable::kPlatformMacintosh) preferredLanguage = 0;
  if (preferredLanguage) {
    auto found = names->byLanguage.find(*preferredLanguage);
    if (found != names->byLanguage.end()) return names->entries[found->second].second;
  }
  return names->entries.front().second;
}

NameTable NameTable::Read(FontDataReader& reader) {
  std::uint64_t tableStart = reader.Position();
  if (reader.ReadUInt16() != 0) throw InvalidOperationException("Unsupported name table format.");
  std::uint16_t count = reader.ReadUInt16();
  // Record offsets count from the string storage, whose own offset counts from the start of the
  // table.
  std::uint64_t stringStart = tableStart + reader.ReadUInt16();
  reader.RequireElements(count, 12);
  // With 1000 bytes from the table start to the end of the reader's data, the records may decode
  // 1000 * 4 + 4096 = 8096 bytes.
  std::uint64_t decodeBudget = (reader.Length() - tableStart) * kDecodedBytesPerTableByte + kDecodedBytesBase;

  NameTable table;
  for (unsigned i = 0; i < count; ++i) {
    std::uint16_t platformId = reader.ReadUInt16();
    std::uint16_t encodingId = reader.ReadUInt16();
    std::uint16_t languageId = reader.ReadUInt16();
    std::uint16_t nameId = reader.ReadUInt16();
    std::uint16_t length = reader.ReadUInt16();
    std::uint16_t offset = reader.ReadUInt16();
    NameEncoding encoding = EncodingOf(platformId, encodingId);
    // Skipped records are dropped before their string is sought, so they cost no budget and their
    // offsets are not followed.
    if (encoding == NameEncoding::kSkip) continue;
    bool kept = nameId == kFamilyName || nameId == kSubfamilyName || nameId == kFullName || nameId == kPostScriptName;
    if (!kept && nameId != kVersionString) continue;

    // Testing before subtracting keeps the unsigned budget from wrapping.
    if (length > decodeBudget)
      throw InvalidOperationException("The name table's records decode far more text than the table holds.");
    decodeBudget -= length;
    // The strings lie apart from the records, so the place of the next record is kept across the
    // jump.
    std::uint64_t next = reader.Position();
    reader.Seek(stringStart + offset);
    auto bytes = reader.ReadBytes(length);
    reader.Seek(next);
    std::u16string text =
        encoding == NameEncoding::kUtf16BigEndian ? DecodeUtf16BigEndian(bytes) : CodeTables::DecodeWindows1252(bytes);
    if (nameId == kVersionString) {
      // The last version record read wins, whatever its platform or language.
      table.version_ = std::move(text);
    } else if (!text.empty()) {
      // The group is not null here, as EncodingOf skips every platform but the three that have
      // one. Empty strings are left out, so they cannot hide a name in another language or
      // platform.
      table.MutableGroup(platformId)->Set(nameId, languageId, std::move(text));
    }
  }
  return table;
}

std::optional<std::u16string> NameTable::GetName(std::uint16_t nameId) const {
  for (const NameGroup* group : {&windows_, &macintosh_, &unicode_})
    if (auto name = group->GetPreferredName(nameId)) return name;
  return std::nullopt;
}

std::u16string NameTable::GetNameOrThrow(std::uint16_t nameId) const {
  auto name = GetName(nameId);
  if (!name) throw InvalidOperationException("The font's name table lacks a required name.");
  return *name;
}

const NameGroup* NameTable::GetGroup(std::uint16_t platformId) const {
  return const_cast<NameTable*>(this)->MutableGroup(platformId);
}

NameGroup* NameTable::MutableGroup(std::uint16_t platformId) {
  switch (platformId) {
    case kPlatformUnicode: return &unicode_;
    case kPlatformMacintosh: return &macintosh_;
    case kPlatformWindows: return &windows_;
    default: return nullptr;
  }
}

}  // namespace torvi::fonts
