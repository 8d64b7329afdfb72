#pragma once
// The loaded faces of one family, by style bits, and the choice of the best face for
// a requested style.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fonts/program/font_program.h"

namespace torvi::fonts {

class FontFamilyFaces {
 public:
  // A later face with the same style bits replaces an earlier one in its place.
  FontFamilyFaces(std::u16string familyKey, const std::vector<FontProgramPtr>& faces);

  // The face of the style; unless exactOnly, else the style without underline, without
  // strikeout, without italic, without bold (each from the request itself), regular,
  // and last the first face. Null when nothing fits.
  FontProgramPtr GetFace(std::int32_t style, bool exactOnly) const;
  void Clear() { faces_.clear(); }

  const std::u16string& FamilyKey() const { return familyKey_; }
  bool Empty() const { return faces_.empty(); }

 private:
  FontProgramPtr Find(std::int32_t style) const;

  std::u16string familyKey_;
  std::vector<std::pair<std::int32_t, FontProgramPtr>> faces_;  // in first-entry order
};

}  // namespace torvi::fonts
