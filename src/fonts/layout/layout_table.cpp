/*
 * Reads the part that GSUB and GPOS have in common into the public members of LayoutTable. Read
 * walks the script, feature and lookup lists in that order. Each lookup goes through CreateLookup
 * and SharedSubtable to the CreateSubtable of the derived table, which knows the subtable formats.
 * Entries are added as they are completed, so an exception leaves the earlier ones in place.
 */
#include "fonts/layout/layout_table.h"

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

// The reader must already stand at the language system; tag and offset are only recorded, not used
// to seek.
LangSysTable ReadLangSys(LayoutReader& reader, std::uint32_t tag, std::uint16_t offset) {
  LangSysTable langSys;
  langSys.tag = tag;
  langSys.offset = offset;
  reader.ReadUInt16();  // lookupOrderOffset, reserved
  langSys.requiredFeatureIndex = reader.ReadUInt16();
  langSys.featureIndices = reader.ReadCountedUInt16Array();
  return langSys;
}

// A count and that many (tag, offset) records, as the script, language-system and
// feature lists begin.
std::vector<std::pair<std::uint32_t, std::uint16_t>> ReadTagOffsetRecords(LayoutReader& reader) {
  std::uint16_t count = reader.ReadUInt16();
  // A record is a 4-byte tag and a 2-byte offset. The whole list is read before a caller follows
  // any offset, since following one moves the reader away.
  reader.Require(count, 6);
  std::vector<std::pair<std::uint32_t, std::uint16_t>> records(count);
  for (auto& [tag, offset] : records) {
    tag = reader.ReadUInt32();
    offset = reader.ReadUInt16();
  }
  return records;
}

}  // namespace

std::vector<LookupRecord> LookupRecord::ReadList(LayoutReader& reader, std::uint64_t count) {
  reader.Require(count, 4);
  std::vector<LookupRecord> records(static_cast<std::size_t>(count));
  for (auto& record : records) {
    record.sequenceIndex = reader.ReadUInt16();
    record.lookupListIndex = reader.ReadUInt16();
  }
  return records;
}

void LayoutTable::Read(BigEndianBinaryReader& stream) {
  // The cache of shared objects and the reading budget live for this one call.
  LayoutReader reader(stream);
  // Taken before the header is read, because the list offsets count from the first header byte.
  const std::uint64_t start = reader.Position();
  majorVersion = reader.ReadUInt16();
  minorVersion = reader.ReadUInt16();
  std::uint16_t scriptListOffset = reader.ReadUInt16();
  std::uint16_t featureListOffset = reader.ReadUInt16();
  std::uint16_t lookupListOffset = reader.ReadUInt16();
  // Only a version with minor number 1 has this 32-bit field; in other headers the bytes there
  // belong to something else.
  std::uint32_t featureVariationsOffset = minorVersion == 1 ? reader.ReadUInt32() : 0;
  // A list offset of 0 means the font has no such list (some fonts ship a GSUB with
  // scripts and no lookups); reading the header again as a list would be wrong.
  if (scriptListOffset != 0) ReadScriptList(reader, start + scriptListOffset);
  // Stopping here leaves the features and lookups unread.
  if (scriptsOnly) return;
  if (featureListOffset != 0) ReadFeatureList(reader, start + featureListOffset);
  if (lookupListOffset != 0) ReadLookupList(reader, start + lookupListOffset);
  if (featureVariationsOffset != 0) ReadFeatureVariations(featureVariationsOffset);
}

void LayoutTable::ReadScriptList(LayoutReader& reader, std::uint64_t position) {
  reader.Seek(position);
  auto records = ReadTagOffsetRecords(reader);
  for (const auto& [tag, offset] : records) {
    // A repeated script tag ends the whole read. As scripts come first, no feature or lookup has
    // been read by then.
    if (scripts.count(tag)) throw ArgumentException("An item with the same key has already been added.", "key");
    const std::uint64_t scriptStart = position + offset;
    reader.Seek(scriptStart);
    ScriptTable script;
    script.tag = tag;
    std::uint16_t defaultOffset = reader.ReadUInt16();
    // These records directly follow the default offset, so they are read before the seek to the
    // default language system.
    auto langSysRecords = ReadTagOffsetRecords(reader);
    if (defaultOffset > 0) {
      reader.Seek(scriptStart + defaultOffset);
      script.defaultLangSys = ReadLangSys(reader, 0, defaultOffset);
    }
    for (const auto& [langTag, langOffset] : langSysRecords) {
      reader.Seek(scriptStart + langOffset);
      script.langSysRecords.push_back(ReadLangSys(reader, langTag, langOffset));
    }
    scripts.emplace(tag, std::move(script));
  }
}

void LayoutTable::ReadFeatureList(LayoutReader& reader, std::uint64_t position) {
  reader.Seek(position);
  auto records = ReadTagOffsetRecords(reader);
  for (const auto& [tag, offset] : records) {
    reader.Seek(position + offset);
    FeatureTable feature;
    feature.tag = tag;
    reader.ReadUInt16();  // featureParamsOffset
    feature.lookupListIndices = reader.ReadCountedUInt16Array();
    // File order is kept because language systems name features by their index in this list.
    featureList.features.push_back(std::move(feature));
  }
}

void LayoutTable::ReadLookupList(LayoutReader& reader, std::uint64_t position) {
  reader.Seek(position);
  std::vector<std::uint16_t> offsets = reader.ReadCountedUInt16Array();
  for (std::uint16_t offset : offsets) {
    const std::uint64_t lookupStart = position + offset;
    reader.Seek(lookupStart);
    std::uint16_t lookupType = reader.ReadUInt16();
    std::uint16_t lookupFlag = reader.ReadUInt16();
    std::vector<std::uint16_t> subtableOffsets = reader.ReadCountedUInt16Array();
    // The field follows the subtable offsets and exists only when the flag is set, so it has to be
    // read at this point.
    std::uint16_t markFilteringSet = (lookupFlag & kUseMarkFilteringSet) ? reader.ReadUInt16() : 0;
    CreateLookup(reader, lookupStart, lookupType, lookupFlag, subtableOffsets, markFilteringSet);
  }
}

void LayoutTable::CreateLookup(LayoutReader& reader, std::uint64_t position, std::uint16_t lookupType,
                               std::uint16_t lookupFlag, const std::vector<std::uint16_t>& subtableOffsets,
                               std::uint16_t markFilteringSet) {
  LayoutLookup lookup;
  lookup.lookupType = lookupType;
  lookup.lookupFlag = lookupFlag;
  lookup.markFilteringSet = markFilteringSet;
  for (std::uint16_t offset : subtableOffsets) {
    auto subtable = SharedSubtable(lookupType, reader, position + offset);
    // Lookups that share a subtable set the same owner again, since the cache serves a single
    // table. For an extension lookup this is the subtable it leads to.
    subtable->owner = this;
    lookup.subtables.push_back(std::move(subtable));
  }
  // Added only once all its subtables are built. The order matters, as lookups are referred to by
  // index.
  lookups.push_back(std::move(lookup));
}

std::shared_ptr<LayoutSubtable> LayoutTable::SharedSubtable(std::uint16_t lookupType, LayoutReader& reader,
                                                            std::uint64_t position) {
  // The type is part of the key: type 2 is kept under 0x102, apart from type 4 at the same
  // position and from the Coverage and ClassDef kinds.
  return reader.Shared<LayoutSubtable>(LayoutReader::kSubtable + lookupType, position,
                                       [&] { return CreateSubtable(lookupType, reader, position); });
}

}  // namespace torvi::fonts
