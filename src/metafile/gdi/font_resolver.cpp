/*
 * Finds fonts by family and style and hands back the metrics the GDI sizing needs.
 * InstalledFontResolver copies them from the shared provider's font and turns to fixed metrics
 * when the provider throws InvalidOperationException. ResolverFontProvider works the other way
 * round, passing provider lookups to a resolver.
 */
#include "metafile/gdi/font_resolver.h"

#include "fonts/lookup/font_provider.h"
#include "foundation/errors.h"

namespace torvi::metafile {

ResolvedFontRef InstalledFontResolver::FindFont(const std::u16string& family, std::int32_t styleFlags) {
  fonts::ProvidedFont provided;
  try {
    // Bold and italic choose the face; underline and strikeout are drawn, not looked up.
    provided = fonts::FontProvider::Shared().FindOrFallback(family, styleFlags & 3);
  } catch (const InvalidOperationException&) {
    // Static, so repeated failures share one font. Its program member is null, and callers must
    // allow for that.
    static LastResortFontResolver lastResort;
    return lastResort.FindFont(family, styleFlags);
  }
  const fonts::FontProgram& program = *provided.font;
  auto font = std::make_shared<ResolvedFont>();
  font->family = program.familyName;
  font->unitsPerEm = program.unitsPerEm;
  font->ascent = program.lineMetrics.ascent;
  font->descent = program.lineMetrics.descent;
  font->averageCharWidth = program.averageWidth;
  font->program = provided.font;
  return font;
}

fonts::ProvidedFont ResolverFontProvider::Find(std::u16string_view family, std::int32_t style) {
  if (family.empty()) return {};
  const ResolvedFontRef found = resolver_.FindFont(std::u16string(family), style);
  // Empty both when nothing was found and when the font has metrics only.
  return {found ? found->program : nullptr};
}

fonts::ProvidedFont ResolverFontProvider::FindOrFallback(std::u16string_view family, std::int32_t style) {
  return Find(family, style);
}

ResolvedFontRef LastResortFontResolver::FindFont(const std::u16string&, std::int32_t) {
  // Concurrent first requests build the font once; later calls return the same object.
  std::call_once(made_, [this] {
    auto font = std::make_shared<ResolvedFont>();
    font->family = u"Sans";
    font->unitsPerEm = 2048;
    font->ascent = 1854;
    font->descent = 434;
    font->averageCharWidth = 904;
    font_ = std::move(font);
  });
  return font_;
}

}  // namespace torvi::metafile
