/*
 * Finds the typeface for a sized font and remembers the outcome under a key.
 * FontStyleRequest::From splits the full name into a family and style values; the name lookup
 * tries those, and if it fails the font's own data is loaded instead. Failed name lookups go into
 * misses_, final results into typefaces_, which is consulted first, so a face loaded from data is
 * found even under a key that missed by name.
 */
#include "rendering/text/typeface_cache.h"

#include <vector>

#include "fonts/sfnt/font_data_writer.h"
#include "fonts/subset/font_subset_glyph_map.h"
#include "foundation/text/utf.h"
#include "foundation/values/culture_info.h"

namespace torvi::rendering {

FontStyleRequest FontStyleRequest::From(std::u16string_view fullName, std::int32_t requestedStyle,
                                        std::int32_t faceStyle, bool boldWeight) {
  FontStyleRequest r;
  const std::shared_ptr<TextInfo> casing = CultureInfo::Current()->GetTextInfo();
  std::u16string family;
  std::size_t start = 0;
  // Running while start equals the size is valid, since substr then gives an empty word. Repeated
  // spaces also give empty words, which are skipped. "Arial Narrow Bold" leaves the family "Arial"
  // with width 3 and weight 700.
  while (start <= fullName.size()) {
    std::size_t end = fullName.find(u' ', start);
    if (end == std::u16string_view::npos) end = fullName.size();
    const std::u16string word(fullName.substr(start, end - start));
    start = end + 1;
    if (word.empty()) continue;
    const std::u16string lower = casing->ToLower(word);
    bool consumed = true;
    if (lower == u"bold")
      r.weight = 700;
    else if (lower == u"cond")
      r.width = 3;
    else if (lower == u"demi")
      r.weight = 600;
    else if (lower == u"black" || lower == u"heavy")
      r.weight = 900;
    else if (lower == u"light")
      r.weight = 300;
    else if (lower == u"italic")
      r.slant = 1;
    else if (lower == u"medium")
      r.weight = 500;
    else if (lower == u"narrow")
      r.width = 3;
    else
      consumed = false;
    if (consumed) continue;
    if (word.size() < 4 || word.size() > 6) r.width = 3;
    family += word;
    family += u' ';
  }
  while (!family.empty() && family.back() == u' ') family.pop_back();
  r.family = text::Utf16ToUtf8(family);
  bool bold = (requestedStyle & 1) != 0;
  bool italic = (requestedStyle & 2) != 0;
  // A bold request that the face cannot meet is dropped here and left to the emboldening in
  // SkiaTextFont::CreateFont: request 1 on face style 0 without bold weight keeps weight 400.
  // Weight or slant already set by words in the name is kept.
  if (bold && (faceStyle & 1) == 0 && !boldWeight) bold = false;
  if (italic && (faceStyle & 2) == 0) italic = false;
  if (bold) r.weight = 700;
  if (italic) r.slant = 1;
  return r;
}

FontStyleRequest FontStyleRequest::From(const std::string& fullName, std::int32_t requestedStyle,
                                        std::int32_t faceStyle, bool boldWeight) {
  return From(text::Utf8ToUtf16(fullName), requestedStyle, faceStyle, boldWeight);
}

std::shared_ptr<sk::Typeface> TypefaceCache::GetTypeface(const std::string& key, const std::string& family,
                                                         sk::FontStyle style) {
  const auto found = typefaces_.find(key);
  if (found != typefaces_.end()) return found->second;
  if (misses_.count(key)) return nullptr;
  auto typeface = sk::Typeface::MakeFromName(family, style);
  // A name lookup may answer with a substitute family, so the names are compared before the
  // typeface is kept.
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
  // A stored null is returned too, so a face that failed to load is not tried again until Clear.
  if (found != typefaces_.end()) return found->second;
  const FontStyleRequest request = FontStyleRequest::From(std::u16string_view(program.fullName), font.Style(),
                                                          program.style, !program.notBoldWeight);
  if (auto typeface = GetTypeface(key, request.family, request.Style())) return typeface;
  std::shared_ptr<sk::Typeface> typeface;
  try {
    if (program.fromCollection) {
      // The member as a font of its own, which the layer keeps.
      fonts::WholeFontRequest whole(font.FontPtr());
      whole.AddAllGlyphs();
      fonts::FontDataWriter output;
      whole.Write(output);
      // The output holds a single font, hence index 0 whatever place the member had in its
      // collection.
      typeface = sk::Typeface::MakeFromData(output.TakeBytes(), 0);
    } else if (const auto* file = dynamic_cast<const fonts::FontFileSource*>(program.source.get())) {
      typeface = sk::Typeface::MakeFromFile(file->Path(), 0);
    }
  } catch (const std::exception&) {
    // A face that can no longer be read: drawn with the default typeface.
  }
  // Stored even when null, which covers a failed read as well as a source that is neither a
  // collection nor a file.
  typefaces_[key] = typeface;
  return typeface;
}

std::shared_ptr<sk::Typeface> TypefaceCache::GetFromFile(const std::string& key, const std::string& path,
                                                         std::int32_t index) {
  // Entries are shared with the other lookups, so a key already present wins over the path and
  // index given here.
  const auto found = typefaces_.find(key);
  if (found != typefaces_.end()) return found->second;
  auto typeface = sk::Typeface::MakeFromFile(path, index);
  typefaces_[key] = typeface;
  return typeface;
}

}  // namespace torvi::rendering
