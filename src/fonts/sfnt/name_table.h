#pragma once
// name: the family, subfamily, full and PostScript names of a font, per platform and
// language, and its version string.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fonts/sfnt/font_data_reader.h"

namespace torvi::fonts {

// The names of one platform: for each kept name id, its strings by language id in
// the order the languages were first met.
class NameGroup {
 public:
  using Entry = std::pair<std::uint16_t, std::u16string>;  // language id, text

  explicit NameGroup(std::uint16_t platformId) : platformId_(platformId) {}

  std::uint16_t PlatformId() const { return platformId_; }
  // Enters a string; a language already present keeps its place and takes the new text.
  void Set(std::uint16_t nameId, std::uint16_t languageId, std::u16string text);
  // Every string of the name id, in enumeration order.
  std::vector<std::u16string> GetAll(std::uint16_t nameId) const;
  // The same entries, as they are held.
  std::span<const Entry> Entries(std::uint16_t nameId) const;
  // Windows: US English, else the first; Macintosh: language 0 (English), else the
  // first; Unicode: the first. Absent when the name id has no string.
  std::optional<std::u16string> GetPreferredName(std::uint16_t nameId) const;

 private:
  // One name id's strings in the order their languages were first met, and where each
  // language sits: a table of thousands of languages is entered in linear time.
  struct Names {
    std::vector<Entry> entries;
    std::map<std::uint16_t, std::size_t> byLanguage;
  };
  Names* NamesOf(std::uint16_t nameId);
  const Names* NamesOf(std::uint16_t nameId) const;

  std::uint16_t platformId_;
  Names family_, subfamily_, fullName_, postScriptName_;  // name ids 1, 2, 4, 6
};

class NameTable {
 public:
  static constexpr std::uint16_t kPlatformUnicode = 0;
  static constexpr std::uint16_t kPlatformMacintosh = 1;
  static constexpr std::uint16_t kPlatformWindows = 3;
  static constexpr std::uint16_t kFamilyName = 1;
  static constexpr std::uint16_t kSubfamilyName = 2;
  static constexpr std::uint16_t kFullName = 4;
  static constexpr std::uint16_t kVersionString = 5;
  static constexpr std::uint16_t kPostScriptName = 6;

  // The text of the records of kept names may total at most this many times the
  // table's length (plus a little for tiny tables): records may share strings, but a
  // table of overlapping strings cannot make decoding cost more than its size.
  static constexpr std::uint64_t kDecodedBytesPerTableByte = 4;
  static constexpr std::uint64_t kDecodedBytesBase = 4096;

  // Reads the table at the reader's position; decoding more text than the bound above
  // is an InvalidOperationException.
  static NameTable Read(FontDataReader& reader);

  // The Windows group's preferred string, else the Macintosh group's, else the
  // Unicode group's; absent when none has one.
  std::optional<std::u16string> GetName(std::uint16_t nameId) const;
  // GetName, with absence as an InvalidOperationException.
  std::u16string GetNameOrThrow(std::uint16_t nameId) const;
  std::vector<std::u16string> GetAllNames(const NameGroup& group, std::uint16_t nameId) const {
    return group.GetAll(nameId);
  }
  // Platforms 0, 1 and 3; null for any other.
  const NameGroup* GetGroup(std::uint16_t platformId) const;
  const std::u16string& VersionString() const { return version_; }

 private:
  NameGroup* MutableGroup(std::uint16_t platformId);

  NameGroup windows_{kPlatformWindows};
  NameGroup macintosh_{kPlatformMacintosh};
  NameGroup unicode_{kPlatformUnicode};
  std::u16string version_;
};

}  // namespace torvi::fonts
