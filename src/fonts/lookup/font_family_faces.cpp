/*
 * Holds at most one face per style value in a short list that is searched in order, and answers a
 * style request with ever looser matches.
 */
#include "fonts/lookup/font_family_faces.h"

namespace torvi::fonts {

FontFamilyFaces::FontFamilyFaces(std::u16string familyKey, const std::vector<FontProgramPtr>& faces)
    : familyKey_(std::move(familyKey)) {
  for (const FontProgramPtr& face : faces) {
    if (!face) continue;
    bool replaced = false;
    for (auto& [style, held] : faces_) {
      if (style == face->style) {
        held = face;
        replaced = true;
        break;
      }
    }
    if (!replaced) faces_.emplace_back(face->style, face);
  }
}

FontProgramPtr FontFamilyFaces::Find(std::int32_t style) const {
  for (const auto& [held, face] : faces_)
    if (held == style) return face;
  return nullptr;
}

FontProgramPtr FontFamilyFaces::GetFace(std::int32_t style, bool exactOnly) const {
  if (FontProgramPtr face = Find(style)) return face;
  if (exactOnly) return nullptr;
  // One bit is dropped at a time, never two: bold with italic tries bold alone, then italic alone,
  // and goes on to regular only when both are missing.
  for (std::int32_t without : {kStyleUnderline, kStyleStrikeout, kStyleItalic, kStyleBold}) {
    if (FontProgramPtr face = Find(style & ~without)) return face;
  }
  if (FontProgramPtr face = Find(0)) return face;
  return faces_.empty() ? nullptr : faces_.front().second;
}

}  // namespace torvi::fonts
