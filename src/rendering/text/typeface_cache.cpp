#include "rendering/text/typeface_cache.h"

#include <cctype>
#include <vector>

#include "fonts/sfnt/font_data_writer.h"
#include "fonts/subset/font_subset_glyph_map.h"
#include "foundation/text/utf.h"

namespace torvi::rendering {

FontStyleRequest FontStyleRequest::From(const std::string& fullName, std::int32_t requestedStyle,
                                        std::int32_t faceStyle, bool boldWeight) {
  FontStyleRequest r;
  std::string family;
  std::size_t start = 0;
  while (start <= fullName.size()) {
    std::size_t end = fullName.find(' ', start);
    if (end == std::string::npos) end = fullName.size();
    const std::string word = fullName.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::string lower;
    for (char c : word) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    bool consumed = true;
    if (lower == "bold")
      r.weight = 700;
    else if (lower == "cond")
      r.width = 3;
    else if (lower == "demi")
      r.weight = 600;
    else if (lower == "black" || lower == "heavy")
      r.weight = 900;
    else if (lower == "light")
      r.weight = 300;
    else if (lower == "italic")
      r.slant = 1;
    else if (lower == "medium")
      r.weight = 500;
    else if (lower == "narrow")
      r.width = 3;
    else
      consumed = false;
    if (consumed) continue;
    if (lower.size() < 4 || lower.size() > 6) r.width = 3;
    family += word;
    family += ' ';
  }
  while (!family.empty() && family.back() == ' ') family.pop_back();
  r.family = family;
  bool bold = (requestedStyle & 1) != 0;
  bool italic = (requestedStyle & 2) != 0;
  if (bold && (faceStyle & 1) == 0 && !boldWeight) bold = false;
  if (italic && (faceStyle & 2) == 0) italic = false;
  if (bold) r.weight = 700;
  if (italic) r.slant = 1;
  return r;
}

std::shared_ptr<sk::Typeface> TypefaceCache::GetTypeface(const std::string& key, const std::string& family,
                                                         sk::FontStyle style) {
  const auto found = typefaces_.find(key);
  if (found != typefaces_.end()) return found->second;
  if (misses_.count(key)) return nullptr;
  auto typeface = sk::Typeface::MakeFromName(family, style);
  if (typeface && typeface->FamilyName() == family) {
    typefaces_[key] = typeface;
    return typeface;
  }
  misses_.insert(key);
  return nullptr;
}

std::shared_ptr<sk::Typeface> TypefaceCache::GetTypeface(const fonts::SizedFont& font) {
  const fonts::FontProgram& program = font.Font();
  const std::string key = text::Utf16ToUtf8(program.GetFullKey());
  const auto found = typefaces_.find(key);
  if (found != typefaces_.end()) return found->second;
  const FontStyleRequest request =
      FontStyleRequest::From(text::Utf16ToUtf8(program.fullName), font.Style(), program.style, !program.notBoldWeight);
  if (auto typeface = GetTypeface(key, request.family, request.Style())) return typeface;
  std::shared_ptr<sk::Typeface> typeface;
  try {
    if (program.fromCollection) {
      // The member as a font of its own, which the layer keeps.
      fonts::WholeFontRequest whole(font.FontPtr());
      whole.AddAllGlyphs();
      fonts::FontDataWriter output;
      whole.Write(output);
      typeface = sk::Typeface::MakeFromData(output.TakeBytes(), 0);
    } else if (const auto* file = dynamic_cast<const fonts::FontFileSource*>(program.source.get())) {
      typeface = sk::Typeface::MakeFromFile(file->Path(), 0);
    }
  } catch (const std::exception&) {
    // A face that can no longer be read: drawn with the default typeface.
  }
  typefaces_[key] = typeface;
  return typeface;
}

std::shared_ptr<sk::Typeface> TypefaceCache::GetFromFile(const std::string& key, const std::string& path,
                                                         std::int32_t index) {
  const auto found = typefaces_.find(key);
  if (found != typefaces_.end()) return found->second;
  auto typeface = sk::Typeface::MakeFromFile(path, index);
  typefaces_[key] = typeface;
  return typeface;
}

}  // namespace torvi::rendering
