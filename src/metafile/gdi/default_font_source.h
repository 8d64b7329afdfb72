#pragma once
// A font source that answers every request with one font: what a playback uses when
// only sizes matter (measuring a WMF's bounds) and no installed font should be chosen
// by name.

#include <memory>
#include <string>

#include "metafile/gdi/font_resolver.h"

namespace torvi::metafile {

class DefaultFontSource final : public FontResolver {
 public:
  // The family every request gets.
  static constexpr const char16_t* kFamily = u"DejaVu Sans";

  DefaultFontSource();

  // The one font, whatever family and style are asked for.
  ResolvedFontRef FindFont(const std::u16string& family, std::int32_t styleFlags) override;

  // The shared instance, made on first use.
  static const std::shared_ptr<DefaultFontSource>& Instance();

 private:
  ResolvedFontRef font_;
};

}  // namespace torvi::metafile
