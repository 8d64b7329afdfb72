/*
 * Turns a family name, a file, bytes or a character into an open FreeType face, and text into
 * outlines in a Path. Lookups by name run through MatchPattern under fontconfig's mutex, then
 * through MakeFromFile under FreeType's mutex, so the two locks are not held together. Plain
 * glyphs are loaded once in font units, cached per typeface and mapped to size, skew and position
 * on each use; emboldened ones are loaded afresh each time. Where the cache lock and the FreeType
 * lock are both needed, the cache lock is taken first.
 */
#include "platform/skia/sk_typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <utility>

#include "foundation/text/utf.h"
#include "foundation/util/c_ptr.h"

namespace torvi::sk {

namespace {

// One FreeType library for the process; face creation and glyph loads are serialised
// by it, which keeps FreeType's shared caches safe.
struct Library {
  CPtr<FT_LibraryRec_, FT_Done_FreeType> library;
  std::mutex mutex;
  Library() {
    FT_Library opened = nullptr;
    // If FreeType does not start, the library stays null, and MakeFromFile and MakeFromData then
    // return null.
    if (FT_Init_FreeType(&opened) == 0) library.reset(opened);
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

std::mutex& FcMutex() {
  static std::mutex m;
  return m;
}

// The layer's own fontconfig configuration, loaded on first use and released at exit,
// so the library leaves no fontconfig state behind.
FcConfig* Config() {
  static const CPtr<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
  return config.get();
}

using PatternPtr = CPtr<FcPattern, FcPatternDestroy>;

// fontconfig has a weight scale of its own: 400 becomes 80 and 700 becomes 200. The clamp keeps
// the input within the OpenType range.
int FcWeightOf(std::int32_t weight) { return FcWeightFromOpenType(std::clamp(weight, 1, 1000)); }

// Maps a width class to fontconfig's percentage of normal width: 3 gives 75, 5 gives 100, 12 is
// clamped to 9 and gives 200. Entry 0 repeats entry 1, so a width of 0 or less counts as the
// narrowest.
int FcWidthOf(std::int32_t width) {
  static constexpr int kWidths[] = {50, 50, 63, 75, 87, 100, 113, 125, 150, 200};
  return kWidths[std::clamp(width, 0, 9)];
}

PatternPtr Request(const std::string& family, FontStyle style) {
  PatternPtr pattern(FcPatternCreate());
  FcPattern* p = pattern.get();
  // With no family the match rests on the style and on the defaults that fontconfig fills in.
  if (!family.empty()) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightOf(style.weight));
  FcPatternAddInteger(p, FC_WIDTH, FcWidthOf(style.width));
  FcPatternAddInteger(p, FC_SLANT,
                      style.slant == 0   ? FC_SLANT_ROMAN
                      : style.slant == 1 ? FC_SLANT_ITALIC
                                         : FC_SLANT_OBLIQUE);
  // This is a preference in the match and not a filter, so Open still checks that the face is
  // scalable.
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  return pattern;
}

// The file and index of fontconfig's match for the request, or nothing.
bool MatchPattern(PatternPtr request, std::string& file, int& index) {
  std::lock_guard<std::mutex> lock(FcMutex());
  // Released under the lock, as everything else fontconfig does here.
  const PatternPtr pattern = std::move(request);
  FcConfig* config = Config();
  if (config == nullptr) return false;
  // Both substitutions must come before FcFontMatch: the first applies the configured aliases and
  // rules, the second fills in the values still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // The match is the nearest font, not an exact one, so an unknown family still tends to give a
  // file.
  const PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match) return false;
  FcChar8* path = nullptr;
  bool ok = FcPatternGetString(match.get(), FC_FILE, 0, &path) == FcResultMatch && path != nullptr;
  if (ok) {
    // The path belongs to the match pattern and dies with it, hence the copy.
    file = reinterpret_cast<const char*>(path);
    // Stays 0 when the pattern holds no index.
    index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  }
  return ok;
}

// Collects FreeType outline callbacks into a path, mapping font units through a 2x3
// transform.
struct OutlineSink {
  Path* path;
  double sx, kx, tx, sy, ty;  // x' = sx·x + kx·y' + tx, y' = -sy·y + ty
  FT_Vector last{};
  sk::Point Map(const FT_Vector* v) const {
    // The skew acts on the scaled, flipped y before ty is added, so the lean is measured from the
    // baseline wherever the glyph stands. With sx = sy = 0.01 and kx = -0.25, the point (500, 700)
    // gives y = -7 and x = 5 + 1.75 = 6.75, before tx and ty.
    const double y = -sy * static_cast<double>(v->y);
    return {static_cast<float>(sx * static_cast<double>(v->x) + kx * y + tx), static_cast<float>(y + ty)};
  }
};

// FreeType reports no end of a contour, so the start of the next one closes it, and the code that
// runs the decomposition closes the last. Returning 0 from these callbacks tells FreeType to go
// on.
int MoveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  const Point p = s->Map(to);
  s->path->Close();
  s->path->MoveTo(p.x, p.y);
  // Kept in font units for ConicTo, because FreeType passes a curve's control and end points but
  // not its start.
  s->last = *to;
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  const Point p = s->Map(to);
  s->path->LineTo(p.x, p.y);
  s->last = *to;
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  // Raised to a cubic: controls at two thirds of the way to the quadratic control.
  const Point p0 = s->Map(&s->last);
  const Point c = s->Map(control);
  const Point p1 = s->Map(to);
  // From (0, 0) to (60, 0) with the quadratic control (30, 60), the cubic controls are (20, 40)
  // and (40, 40).
  s->path->CubicTo(p0.x + 2.0f / 3 * (c.x - p0.x), p0.y + 2.0f / 3 * (c.y - p0.y), p1.x + 2.0f / 3 * (c.x - p1.x),
                   p1.y + 2.0f / 3 * (c.y - p1.y), p1.x, p1.y);
  s->last = *to;
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  const Point a = s->Map(c1);
  const Point b = s->Map(c2);
  const Point p = s->Map(to);
  s->path->CubicTo(a.x, a.y, b.x, b.y, p.x, p.y);
  s->last = *to;
  return 0;
}

// A face is released under the library's lock, as it was made.
void DoneFace(FT_Face face) {
  // The mutex is not recursive, so a face must not be dropped by code that already holds it.
  std::lock_guard<std::mutex> lock(Lib().mutex);
  FT_Done_Face(face);
}

}  // namespace

struct Typeface::Face {
  // Declared before the face because members are destroyed in reverse order, and FreeType reads a
  // memory face from this buffer without copying it.
  std::vector<std::uint8_t> bytes;  // kept for faces made from memory; outlives the face
  CPtr<FT_FaceRec_, DoneFace> face;
};

// Defined here, where Face is complete, as the unique_ptr to it requires.
Typeface::~Typeface() = default;

// Takes over the face and fills in what FreeType knows of it; the identity is left to the caller.
// A refused face is released on return, which takes the library's lock, so callers must have let
// go of it first.
std::shared_ptr<Typeface> Typeface::Open(std::unique_ptr<Face> face) {
  if (!face || !face->face || !FT_IS_SCALABLE(face->face)) return nullptr;
  std::shared_ptr<Typeface> typeface(new Typeface());
  FT_Face f = face->face.get();
  typeface->family_ = f->family_name ? f->family_name : "";
  // The fallback keeps the later divisions by the em size from dividing by zero.
  typeface->unitsPerEm_ = f->units_per_EM > 0 ? f->units_per_EM : 1000;
  // Only the bold and italic flags are read, so a light face reports 400 and the width stays at 5.
  typeface->style_.weight = (f->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
  typeface->style_.slant = (f->style_flags & FT_STYLE_FLAG_ITALIC) ? 1 : 0;
  typeface->face_ = std::move(face);
  return typeface;
}

std::shared_ptr<Typeface> Typeface::MakeFromFile(const std::filesystem::path& path, std::int32_t index) {
  auto face = std::make_unique<Face>();
  {
    // The block ends the lock before Open runs.
    std::lock_guard<std::mutex> lock(Lib().mutex);
    FT_Face opened = nullptr;
    if (Lib().library == nullptr || FT_New_Face(Lib().library.get(), path.c_str(), index, &opened) != 0) return nullptr;
    face->face.reset(opened);
  }
  auto typeface = Open(std::move(face));
  if (typeface) {
    // The file's size and time stamp tell a replaced file apart.
    std::error_code error;
    // The error_code overloads report failure by value, so a file that vanishes after opening does
    // not throw here.
    const auto size = std::filesystem::file_size(path, error);
    const auto stamp = std::filesystem::last_write_time(path, error).time_since_epoch().count();
    typeface->identity_ = "file:" + path.string() + "#" + std::to_string(index) + "#" + std::to_string(size) + "#" +
                          std::to_string(stamp);
  }
  return typeface;
}

std::shared_ptr<Typeface> Typeface::MakeFromData(std::vector<std::uint8_t> bytes, std::int32_t index) {
  auto face = std::make_unique<Face>();
  // Moved in before FreeType sees it, so the address it is given stays valid for the life of the
  // face.
  face->bytes = std::move(bytes);
  {
    std::lock_guard<std::mutex> lock(Lib().mutex);
    FT_Face opened = nullptr;
    if (Lib().library == nullptr || face->bytes.empty() ||
        FT_New_Memory_Face(Lib().library.get(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), index,
                           &opened) != 0) {
      return nullptr;
    }
    face->face.reset(opened);
  }
  auto typeface = Open(std::move(face));
  static std::atomic<std::uint64_t> serial{0};
  // The counter is atomic because it is raised outside the lock. The same bytes opened twice get
  // two identities.
  if (typeface) typeface->identity_ = "data:" + std::to_string(++serial);
  return typeface;
}

std::shared_ptr<Typeface> Typeface::MakeFromName(const std::string& family, FontStyle style) {
  std::string file;
  int index = 0;
  if (!MatchPattern(Request(family, style), file, index)) return nullptr;
  return MakeFromFile(file, index);
}

std::shared_ptr<Typeface> Typeface::MatchCharacter(const std::string& familyHint, FontStyle style, char32_t c) {
  PatternPtr pattern = Request(familyHint, style);
  {
    // The pattern keeps a reference of its own.
    const CPtr<FcCharSet, FcCharSetDestroy> chars(FcCharSetCreate());
    FcCharSetAddChar(chars.get(), static_cast<FcChar32>(c));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
  }
  std::string file;
  int index = 0;
  if (!MatchPattern(std::move(pattern), file, index)) return nullptr;
  auto typeface = MakeFromFile(file, index);
  // The character set is only a preference too, so the nearest font may still lack the character.
  if (typeface && typeface->CharToGlyph(c) == 0) return nullptr;
  return typeface;
}

std::uint16_t Typeface::CharToGlyph(char32_t c) const {
  std::lock_guard<std::mutex> lock(Lib().mutex);
  return static_cast<std::uint16_t>(FT_Get_Char_Index(face_->face.get(), static_cast<FT_ULong>(c)));
}

std::int32_t Typeface::GlyphCount() const { return static_cast<std::int32_t>(face_->face->num_glyphs); }

std::vector<std::uint16_t> Font::TextToGlyphs(std::u16string_view text) const {
  std::vector<std::uint16_t> glyphs;
  for (std::size_t i = 0; i < text.size();) {
    // NextCodePoint moves i forward; the loop has no step of its own. A letter followed by a
    // surrogate pair is three units and gives two ids.
    const char32_t c = text::NextCodePoint(text, i);
    glyphs.push_back(typeface_ ? typeface_->CharToGlyph(c) : 0);
  }
  return glyphs;
}

// The pointer stays good after the locks are gone: map nodes do not move, entries are not erased,
// and an entry is filled before the cache lock is released.
const Typeface::CachedGlyph* Typeface::Cached(std::uint16_t glyph) const {
  std::lock_guard<std::mutex> cacheLock(cacheMutex_);
  const auto found = glyphs_.find(glyph);
  if (found != glyphs_.end()) return &found->second;
  // Bounded: a face has at most 65536 glyphs.
  CachedGlyph& entry = glyphs_[glyph];
  std::lock_guard<std::mutex> lock(Lib().mutex);
  FT_Face face = face_->face.get();
  // The empty entry stays in the map, so a glyph that fails to load is not tried again and has no
  // outline and no advance.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return &entry;
  if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Scale 1 with no skew or offset keeps font units and only flips y.
    OutlineSink sink{&entry.outline, 1, 0, 0, 1, 0};
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
    entry.outline.Close();
  }
  entry.advance = static_cast<float>(face->glyph->advance.x);
  return &entry;
}

// Needs a typeface; the public methods check for one first. At size 12 with 1000 units to the em,
// an advance of 500 becomes 6.
float Font::AppendGlyph(std::uint16_t glyph, float x, float y, Path& out) const {
  const double scale = static_cast<double>(size_) / typeface_->unitsPerEm_;
  if (!embolden_) {
    // Plain outlines come from the face's cache, mapped to the size and position.
    const Typeface::CachedGlyph* cached = typeface_->Cached(glyph);
    const float sx = static_cast<float>(scale * scaleX_);
    const float sy = static_cast<float>(scale);
    // Cached points already have y down, so there is no minus sign here, unlike in OutlineSink.
    auto map = [&](Point p) { return Point{sx * p.x + skewX_ * sy * p.y + x, sy * p.y + y}; };
    const auto points = cached->outline.Points();
    // Walks the points in step with the verbs: one for a move or a line, three for a cubic, none
    // for a close.
    std::size_t i = 0;
    for (PathVerb verb : cached->outline.Verbs()) {
      switch (verb) {
        case PathVerb::kMove: {
          const Point p = map(points[i++]);
          out.MoveTo(p.x, p.y);
          break;
        }
        case PathVerb::kLine: {
          const Point p = map(points[i++]);
          out.LineTo(p.x, p.y);
          break;
        }
        case PathVerb::kCubic: {
          const Point a = map(points[i]), b = map(points[i + 1]), c = map(points[i + 2]);
          i += 3;
          out.CubicTo(a.x, a.y, b.x, b.y, c.x, c.y);
          break;
        }
        // The callbacks add no such verbs to the cache, since quadratics are raised to cubics;
        // this only steps past their points.
        case PathVerb::kQuad:
        case PathVerb::kConic: i += 2; break;
        case PathVerb::kClose: out.Close(); break;
        case PathVerb::kDone: break;
      }
    }
    return static_cast<float>(cached->advance * scale * scaleX_);
  }
  // Emboldening changes the loaded outline in place, and the next load on this face overwrites it,
  // so the lock is held until the advance has been read.
  std::lock_guard<std::mutex> lock(Lib().mutex);
  FT_Face face = typeface_->face_->face.get();
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return 0;
  FT_Outline* outline = &face->glyph->outline;
  if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // A stroke of 1/24 of the size for small text down to 1/32 from 36 units up.
    const double t = std::clamp((static_cast<double>(size_) - 9) / 27, 0.0, 1.0);
    // With 1000 units to the em, size 9 gives a strength of 42 units, size 12 gives 41 and size 36
    // gives 31.
    const double ratio = 1.0 / 24 + (1.0 / 32 - 1.0 / 24) * t;
    FT_Outline_Embolden(outline, static_cast<FT_Pos>(std::lround(ratio * typeface_->unitsPerEm_)));
    OutlineSink sink{&out, scale * scaleX_, static_cast<double>(skewX_), x, scale, y};
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    FT_Outline_Decompose(outline, &funcs, &sink);
    out.Close();
  }
  // FT_Outline_Embolden leaves the slot's advance alone, so this agrees with GlyphAdvance, which
  // reads the cache.
  return static_cast<float>(static_cast<double>(face->glyph->advance.x) * scale * scaleX_);
}

float Font::AppendGlyphPath(std::uint16_t glyph, float x, float y, Path& out) const {
  return typeface_ ? AppendGlyph(glyph, x, y, out) : 0;
}

float Font::GlyphAdvance(std::uint16_t glyph) const {
  if (!typeface_) return 0;
  const double scale = static_cast<double>(size_) / typeface_->unitsPerEm_;
  return static_cast<float>(typeface_->Cached(glyph)->advance * scale * scaleX_);
}

// True says only that there is a typeface; a glyph that fails to load gives true as well.
bool Font::GetGlyphPath(std::uint16_t glyph, Path& out) const {
  if (!typeface_) return false;
  AppendGlyph(glyph, 0, 0, out);
  return true;
}

bool Font::GetTextPath(std::u16string_view text, float x, float y, Path& out) const {
  if (!typeface_) return false;
  float pen = x;
  // No kerning is applied. From x = 10 with advances 6 and 5, the glyphs stand at 10 and 16.
  for (std::uint16_t glyph : TextToGlyphs(text)) pen += AppendGlyph(glyph, pen, y, out);
  return true;
}

// Sums the same advances that GetTextPath steps by; the outlines go into a scratch path and are
// dropped.
float Font::MeasureText(std::u16string_view text) const {
  if (!typeface_) return 0;
  Path scratch;
  float width = 0;
  for (std::uint16_t glyph : TextToGlyphs(text)) width += AppendGlyph(glyph, width, 0, scratch);
  return width;
}

FontMetrics Font::Metrics() const {
  FontMetrics metrics;
  if (!typeface_) return metrics;
  FT_Face face = typeface_->face_->face.get();
  const float scale = size_ / static_cast<float>(typeface_->unitsPerEm_);
  // FreeType measures upwards, hence the signs. Ascender 800, descender -200 and height 1100 at
  // size 10 with 1000 units to the em give ascent -8, descent 2 and leading 1.
  metrics.ascent = -static_cast<float>(face->ascender) * scale;
  metrics.descent = -static_cast<float>(face->descender) * scale;
  metrics.leading = static_cast<float>(face->height - face->ascender + face->descender) * scale;
  return metrics;
}

}  // namespace torvi::sk
