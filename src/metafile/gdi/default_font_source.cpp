/*
 * Looks up one font by family name when the source is built and returns that same result for every
 * request.
 */
#include "metafile/gdi/default_font_source.h"

namespace torvi::metafile {

DefaultFontSource::DefaultFontSource() {
  InstalledFontResolver installed;
  font_ = installed.FindFont(kFamily, 0);
}

ResolvedFontRef DefaultFontSource::FindFont(const std::u16string&, std::int32_t) { return font_; }

const std::shared_ptr<DefaultFontSource>& DefaultFontSource::Instance() {
  // A function-local static, so concurrent first calls still build one instance.
  static const std::shared_ptr<DefaultFontSource> instance = std::make_shared<DefaultFontSource>();
  return instance;
}

}  // namespace torvi::metafile
