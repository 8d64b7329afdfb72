#pragma once
// Typefaces of the 2D layer looked up once per family and style for one canvas or one
// render, and the style a font's full name and requested style bits ask for.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "fonts/metrics/sized_font.h"

#include "platform/skia/sk_typeface.h"

namespace torvi::rendering {

// The layer style a face's full name and the requested style bits ask for. The full
// name's style words are taken out of the family name and set weight, width or slant;
// bold (bit 1) is asked of the typeface only when the face itself is bold (else it is
// emboldened when drawn), italic (bit 2) only when the face itself is italic.
struct FontStyleRequest {
  std::string family;
  std::int32_t weight = 400;
  std::int32_t width = 5;
  std::int32_t slant = 0;

  // Words are measured and lower-cased (by the current culture) as characters, so a
  // name in any script is classified by its letters, not by its UTF-8 bytes.
  static FontStyleRequest From(std::u16string_view fullName, std::int32_t requestedStyle, std::int32_t faceStyle,
                               bool boldWeight);
  // The same for a full name in UTF-8.
  static FontStyleRequest From(const std::string& fullName, std::int32_t requestedStyle, std::int32_t faceStyle,
                               bool boldWeight);
  sk::FontStyle Style() const { return {weight, width, slant}; }
};

class TypefaceCache {
 public:
  // The typeface for the family and style, kept under key: fontconfig's match when
  // its family is exactly the one asked for, else none (callers then use the layer's
  // default or load the face's file under the same key). Asked once per key.
  std::shared_ptr<sk::Typeface> GetTypeface(const std::string& key, const std::string& family, sk::FontStyle style);
  // A typeface from a file, kept under key (also when it does not load).
  std::shared_ptr<sk::Typeface> GetFromFile(const std::string& key, const std::string& path, std::int32_t index = 0);
  // The sized font's typeface, under its program's full key: by family and style
  // first; else a collection member from its standalone bytes, a plain font from its
  // file. Absent when none loads.
  std::shared_ptr<sk::Typeface> GetTypeface(const fonts::SizedFont& font);
  std::size_t Size() const { return typefaces_.size(); }
  void Clear() {
    typefaces_.clear();
    misses_.clear();
  }

 private:
  std::map<std::string, std::shared_ptr<sk::Typeface>> typefaces_;
  std::set<std::string> misses_;  // keys whose family and style found nothing
};

}  // namespace torvi::rendering
