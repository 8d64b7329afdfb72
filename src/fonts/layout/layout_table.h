#pragma once
// What the OpenType substitution (GSUB) and positioning (GPOS) tables share: the
// header, the script, feature and lookup lists, and the lookup records of the
// contextual subtables. Every offset is relative to the structure that holds it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/layout/layout_reader.h"
#include "fonts/sfnt/big_endian_binary_reader.h"
#include "fonts/sfnt/sfnt_directory.h"

namespace torvi::fonts {

class LayoutTable;

struct LookupRecord {
  std::uint16_t sequenceIndex = 0;    // position in the input sequence
  std::uint16_t lookupListIndex = 0;  // the lookup applied there

  bool operator==(const LookupRecord&) const = default;
  // count records at the reader's position.
  static std::vector<LookupRecord> ReadList(LayoutReader& reader, std::uint64_t count);
};

struct LangSysTable {
  std::uint32_t tag = 0;     // 0 for a script's default language system
  std::uint16_t offset = 0;  // from the script table
  std::uint16_t requiredFeatureIndex = 0xFFFF;
  std::vector<std::uint16_t> featureIndices;
};

struct ScriptTable {
  std::uint32_t tag = 0;
  std::optional<LangSysTable> defaultLangSys;
  std::vector<LangSysTable> langSysRecords;
};

struct FeatureTable {
  std::uint32_t tag = 0;
  std::vector<std::uint16_t> lookupListIndices;
};

struct FeatureList {
  std::vector<FeatureTable> features;
};

// The base of every lookup subtable.
class LayoutSubtable {
 public:
  virtual ~LayoutSubtable() = default;
  // A description; the placeholders of what is not read give their reason here.
  virtual std::string ToString() const { return {}; }

  const LayoutTable* owner = nullptr;
};

struct LayoutLookup {
  std::uint16_t lookupType = 0;  // as the lookup list gives it (extension lookups keep 7 or 9)
  std::uint16_t lookupFlag = 0;
  std::uint16_t markFilteringSet = 0;  // 0 unless lookupFlag has UseMarkFilteringSet
  std::vector<std::shared_ptr<LayoutSubtable>> subtables;
};

class LayoutTable {
 public:
  static constexpr std::uint16_t kUseMarkFilteringSet = 0x0010;

  virtual ~LayoutTable() = default;

  // Reads the table at the reader's position. What was read before an error stays in
  // the object: the font keeps a partly read table.
  virtual void Read(BigEndianBinaryReader& reader);
  // Builds one subtable per offset (relative to the lookup at position) and appends
  // the lookup.
  virtual void CreateLookup(LayoutReader& reader, std::uint64_t position, std::uint16_t lookupType,
                            std::uint16_t lookupFlag, const std::vector<std::uint16_t>& subtableOffsets,
                            std::uint16_t markFilteringSet);
  // Feature variations are not read; the offset is handed here and ignored.
  virtual std::int32_t ReadFeatureVariations(std::uint32_t /*offset*/) { return 0; }

  SfntTableRecord tableRecord;
  std::map<std::uint32_t, ScriptTable> scripts;
  FeatureList featureList;
  std::uint16_t majorVersion = 0;
  std::uint16_t minorVersion = 0;
  bool scriptsOnly = false;
  bool extension = false;  // set when a positioning extension lookup is read
  std::vector<LayoutLookup> lookups;

 protected:
  LayoutTable() = default;
  // The subtable of a lookup type at position, read once per position and type.
  std::shared_ptr<LayoutSubtable> SharedSubtable(std::uint16_t lookupType, LayoutReader& reader,
                                                 std::uint64_t position);
  virtual std::shared_ptr<LayoutSubtable> CreateSubtable(std::uint16_t lookupType, LayoutReader& reader,
                                                         std::uint64_t position) = 0;

 private:
  void ReadScriptList(LayoutReader& reader, std::uint64_t position);
  void ReadFeatureList(LayoutReader& reader, std::uint64_t position);
  void ReadLookupList(LayoutReader& reader, std::uint64_t position);
};

// The positions base + offset of a list of offsets, with a 0 offset giving nothing:
// read(position) is called for the others, the reader already there.
template <class T, class Read>
std::vector<T> ReadAtOffsets(LayoutReader& reader, std::uint64_t base, const std::vector<std::uint16_t>& offsets,
                             Read&& read) {
  std::vector<T> items;
  items.reserve(offsets.size());
  for (std::uint16_t offset : offsets) {
    if (offset == 0) {
      items.emplace_back();
      continue;
    }
    reader.Seek(base + offset);
    items.push_back(read(base + offset));
  }
  return items;
}

}  // namespace torvi::fonts
