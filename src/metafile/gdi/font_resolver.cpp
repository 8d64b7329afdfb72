#include "metafile/gdi/font_resolver.h"

namespace torvi::metafile {

ResolvedFontRef LastResortFontResolver::FindFont(const std::u16string&, std::int32_t) {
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
