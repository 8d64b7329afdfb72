#pragma once
// Typefaces and sized fonts over FreeType and fontconfig: typefaces by family and
// style, from a file or from bytes; glyph ids of UTF-16 text; text as outline paths
// (unhinted, y pointing down, quadratics raised to cubics), with FreeType's outline
// embolden for synthetic bold.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/object.h"
#include "platform/skia/sk_path.h"

namespace torvi::sk {

// Weight 100..1000 (400 normal, 700 bold), width 1..9 (5 normal, 3 condensed), slant
// 0 upright, 1 italic, 2 oblique.
struct FontStyle {
  std::int32_t weight = 400;
  std::int32_t width = 5;
  std::int32_t slant = 0;
  friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

class Typeface : public Object {
 public:
  ~Typeface() override;
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // fontconfig's best match for the family and style; check FamilyName for an exact
  // hit. Null when nothing loads.
  static std::shared_ptr<Typeface> MakeFromName(const std::string& family, FontStyle style);
  // Face index of a file or of bytes the typeface keeps. Null when FreeType refuses.
  static std::shared_ptr<Typeface> MakeFromFile(const std::filesystem::path& path, std::int32_t index = 0);
  static std::shared_ptr<Typeface> MakeFromData(std::vector<std::uint8_t> bytes, std::int32_t index = 0);
  // A typeface holding the character, the family as a hint; null when none has it.
  static std::shared_ptr<Typeface> MatchCharacter(const std::string& familyHint, FontStyle style, char32_t c);

  const std::string& FamilyName() const { return family_; }
  // Equal for typefaces of the same face of the same, unchanged file; unique for
  // typefaces made from bytes.
  const std::string& Identity() const { return identity_; }
  FontStyle Style() const { return style_; }
  std::int32_t UnitsPerEm() const { return unitsPerEm_; }
  // 0 for a character the face does not map.
  std::uint16_t CharToGlyph(char32_t c) const;
  std::int32_t GlyphCount() const;

  struct Face;

 private:
  Typeface() = default;
  static std::shared_ptr<Typeface> Open(std::unique_ptr<Face> face);

  // Unscaled outlines (font units, y down) and advances of glyphs drawn so far.
  struct CachedGlyph {
    Path outline;
    float advance = 0;
  };
  const CachedGlyph* Cached(std::uint16_t glyph) const;

  std::unique_ptr<Face> face_;
  mutable std::mutex cacheMutex_;
  mutable std::map<std::uint16_t, CachedGlyph> glyphs_;
  std::string family_;
  std::string identity_;
  FontStyle style_;
  std::int32_t unitsPerEm_ = 1000;
  friend class Font;
};

struct FontMetrics {
  float ascent = 0;   // above the baseline, negative (y down)
  float descent = 0;  // below the baseline, positive
  float leading = 0;
};

class Font {
 public:
  Font() = default;
  Font(std::shared_ptr<Typeface> typeface, float size) : typeface_(std::move(typeface)), size_(size) {}

  const std::shared_ptr<Typeface>& GetTypeface() const { return typeface_; }
  void SetTypeface(std::shared_ptr<Typeface> typeface) { typeface_ = std::move(typeface); }
  float Size() const { return size_; }
  void SetSize(float size) { size_ = size; }
  float ScaleX() const { return scaleX_; }
  void SetScaleX(float scale) { scaleX_ = scale; }
  // x moves by skewX × y (y down), so a negative skew leans the tops to the right.
  float SkewX() const { return skewX_; }
  void SetSkewX(float skew) { skewX_ = skew; }
  bool IsEmbolden() const { return embolden_; }
  void SetEmbolden(bool on) { embolden_ = on; }

  // Glyph ids of the text's code points (a surrogate pair is one); 0 where missing.
  std::vector<std::uint16_t> TextToGlyphs(std::u16string_view text) const;
  // The outlines of the text's glyphs with the baseline origin at (x, y), each glyph
  // placed after the advance of the ones before it. False without a typeface.
  bool GetTextPath(std::u16string_view text, float x, float y, Path& out) const;
  bool GetGlyphPath(std::uint16_t glyph, Path& out) const;
  // Appends the glyph with its origin at (x, y); returns its advance (0 without a
  // typeface).
  float AppendGlyphPath(std::uint16_t glyph, float x, float y, Path& out) const;
  float GlyphAdvance(std::uint16_t glyph) const;
  float MeasureText(std::u16string_view text) const;
  FontMetrics Metrics() const;

 private:
  // Appends the glyph at (x, y); returns its advance.
  float AppendGlyph(std::uint16_t glyph, float x, float y, Path& out) const;

  std::shared_ptr<Typeface> typeface_;
  float size_ = 12;
  float scaleX_ = 1;
  float skewX_ = 0;
  bool embolden_ = false;
};

}  // namespace torvi::sk
