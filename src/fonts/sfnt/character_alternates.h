#pragma once
// Rules that let a font show a character its cmap does not list under the
// character's Unicode value: each maps a code to the code the font may list instead.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace torvi::fonts {

class CharacterAlternateRule {
 public:
  using Entry = std::pair<std::int32_t, std::int32_t>;  // code, alternative

  // Keys must be unique.
  explicit CharacterAlternateRule(std::vector<Entry> entries);

  // For each code the list holds on entry, appends its alternative when the rule maps
  // it. Codes appended here are not looked up again by the same call.
  void AppendAlternates(std::vector<std::int32_t>& codes) const;
  std::optional<std::int32_t> Find(std::int32_t code) const;
  const std::vector<Entry>& Entries() const { return entries_; }

  // Unicode to the Windows-1252 byte, for the 27 characters of bytes 0x80 to 0x9F.
  static const CharacterAlternateRule& Windows1252Alternates();
  // Unicode to the Windows-1255 byte, for every upper-half byte whose character is not
  // its own code, plus U+05BA to 0xCA.
  static const CharacterAlternateRule& Windows1255Alternates();
  // Symbol fonts list their characters at 0x20-0xFF or at 0xF020-0xF0FF: each range
  // to the other.
  static const CharacterAlternateRule& SymbolAreaAlternates();
  // The typographic spaces U+2000 to U+200A to the plain space.
  static const CharacterAlternateRule& SpaceAlternates();
  // Characters that fonts outside Windows tend to list under a neighbouring code.
  static const CharacterAlternateRule& NonWindowsAlternates();

 private:
  std::vector<Entry> entries_;  // ascending by code
};

}  // namespace torvi::fonts
