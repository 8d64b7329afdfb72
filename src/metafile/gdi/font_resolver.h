#pragma once
// The one seam between the GDI font objects and the font layer. A FontObject asks a
// FontResolver for the font program of a face name and style, and reads back only the
// design metrics below; the sized font it makes is the program at an em size.
// InstalledFontResolver answers from the installed fonts; tests may give their own.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "fonts/lookup/font_provider.h"
#include "fonts/program/font_program.h"

namespace torvi::metafile {

// What the GDI font arithmetic reads of a font program, in design units.
struct ResolvedFont {
  std::u16string family;
  std::int32_t unitsPerEm = 2048;
  std::int32_t ascent = 0;            // of the vertical metrics, positive up
  std::int32_t descent = 0;           // positive down
  std::int32_t averageCharWidth = 0;  // OS/2 xAvgCharWidth
  // The font layer's own program, carried for the text output; may be null.
  fonts::FontProgramPtr program;
};
using ResolvedFontRef = std::shared_ptr<const ResolvedFont>;

// A font program bound at an em size with GDI style flags (1 bold, 2 italic,
// 4 underline, 8 strikeout).
struct MetafileSizedFont {
  float emSize = 0;
  std::int32_t styleFlags = 0;
  ResolvedFontRef program;
};

class FontResolver {
 public:
  virtual ~FontResolver() = default;
  // The font of a family and style flags, or null when there is none.
  virtual ResolvedFontRef FindFont(const std::u16string& family, std::int32_t styleFlags) = 0;
};

// The installed fonts through the process-wide font provider: the family, a substitute,
// the default family or any installed face; on a machine without a single font, the
// last-resort metrics below.
class InstalledFontResolver final : public FontResolver {
 public:
  ResolvedFontRef FindFont(const std::u16string& family, std::int32_t styleFlags) override;
};

// The font layer's provider interface over a resolver, for the font layer's own
// lookups (the script fallbacks of text layout) to ask the render's font source.
class ResolverFontProvider final : public fonts::FontProvider {
 public:
  // resolver must outlive the provider.
  explicit ResolverFontProvider(FontResolver& resolver) : resolver_(resolver) {}
  fonts::ProvidedFont Find(std::u16string_view family, std::int32_t style) override;
  fonts::ProvidedFont FindOrFallback(std::u16string_view family, std::int32_t style) override;

 private:
  FontResolver& resolver_;
};

// One fixed set of metrics (those of a common sans-serif face) for every family, made
// on the first request rather than at construction, so a machine without any of the
// usual families still plays.
class LastResortFontResolver final : public FontResolver {
 public:
  ResolvedFontRef FindFont(const std::u16string& family, std::int32_t styleFlags) override;

 private:
  std::once_flag made_;
  ResolvedFontRef font_;
};

}  // namespace torvi::metafile
