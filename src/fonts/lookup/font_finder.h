#pragma once
// Family name and style to face, over the fonts installed on the machine.
//
// The faces of every file in the system font folders are indexed once per process by
// family and full name. A family is loaded when first asked for and kept twice: in the
// process-wide cache (under one lock) and in the asking finder's own cache. A name
// that matches nothing is retried cleaned, substituted, aliased and shortened, and
// finally as the default family.
//
// A finder's own cache has no lock: a finder is used by one thread at a time, and
// Instance gives every thread its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fonts/lookup/font_family_faces.h"
#include "fonts/program/font_face_info.h"
#include "fonts/program/font_program.h"
#include "fonts/sources/font_source.h"

namespace torvi::fonts {

using FontSourceSets = std::vector<std::shared_ptr<const FontSourceSet>>;

class FontFinder {
 public:
  // The calling thread's finder over the system fonts, made on its first call there.
  static FontFinder& Instance();

  // Over the system fonts.
  FontFinder();
  // Over the given source sets; a null set is an ArgumentNullException.
  explicit FontFinder(FontSourceSets sources);
  ~FontFinder() { Dispose(); }
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The face of the family (or full name) nearest the style, after the fallback chain.
  FontProgramPtr FindFont(std::u16string_view name, std::int32_t style);
  // The face of exactly this family or full name, nearest the style.
  FontProgramPtr FindExact(std::u16string_view name, std::int32_t style);
  // The regular face of the first face of the finder's own sources that loads.
  FontProgramPtr FirstAvailable();
  // Empties this finder's own cache; the process-wide one stays.
  void Dispose() { familyCache_.clear(); }

  // Whether the default-family step may run (on by default).
  void SetUseDefault(bool useDefault) { useDefault_ = useDefault; }

  // The name without its last word: none without a blank, for a blank first or last,
  // or for a protected last word ("Sans", "Mono", ...).
  static std::optional<std::u16string> WithoutLastWord(std::u16string_view name);
  // One face per style bits, the preferred one of each tie, in first-seen order.
  static std::vector<std::pair<std::int32_t, FontFaceInfo>> GroupByStyle(const std::vector<FontFaceInfo>& infos);
  // Whether the later face a wins over the held face b: higher priority, then a
  // collection member, then a face without CFF outlines, then the later face.
  static bool PreferFaceInfo(const FontFaceInfo& later, const FontFaceInfo& held);
  // The faces of every source of the sets, in order; unreadable sources add nothing.
  static std::vector<FontFaceInfo> ReadFaceInfos(const FontSourceSets& sets);
  // The system faces with the family or full name (family names first).
  static std::vector<FontFaceInfo> FindFaceInfos(std::u16string_view name);
  // The faces of the system font folders, in source order.
  static const std::vector<FontFaceInfo>& SystemFaces();

  // The family tried last.
  static const std::u16string& DefaultFamily();
  // The platform's substitute for a family, if it has one.
  static std::optional<std::u16string> Substitute(std::u16string_view family);

 private:
  std::shared_ptr<const FontFamilyFaces> LoadFamily(std::u16string_view name);

  FontSourceSets sources_;
  std::unordered_map<std::u16string, std::shared_ptr<const FontFamilyFaces>> familyCache_;  // folded name
  std::optional<std::vector<FontFaceInfo>> ownFaces_;
  bool useDefault_ = true;
};

}  // namespace torvi::fonts
