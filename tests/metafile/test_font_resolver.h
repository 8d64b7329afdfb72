#pragma once
// A FontResolver over real font files for the tests: each family maps to a file whose
// head, hhea and OS/2 tables give the metrics, read on the first request. Families it
// does not know find nothing, so the fallback paths can be seen.

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fonts/sfnt/head_table.h"
#include "fonts/sfnt/metrics_header_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/sfnt_directory.h"
#include "metafile/gdi/font_resolver.h"

namespace torvi::metafile::testing {

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FileFontResolver final : public FontResolver {
 public:
  explicit FileFontResolver(std::map<std::u16string, std::string> files) : files_(std::move(files)) {}

  ResolvedFontRef FindFont(const std::u16string& family, std::int32_t styleFlags) override {
    requests.emplace_back(family, styleFlags);
    auto file = files_.find(family);
    if (file == files_.end()) return nullptr;
    auto& font = loaded_[family];
    if (!font) font = Load(family, file->second);
    return font;
  }

  std::vector<std::pair<std::u16string, std::int32_t>> requests;

 private:
  static ResolvedFontRef Load(const std::u16string& family, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fonts::SfntDirectory directory(bytes);
    directory.Read();
    auto font = std::make_shared<ResolvedFont>();
    font->family = family;
    directory.SeekTable(u"head");
    font->unitsPerEm = fonts::HeadTable::Read(directory.Reader()).unitsPerEm;
    directory.SeekTable(u"hhea");
    const auto hhea = fonts::HheaTable::Read(directory.Reader());
    font->ascent = hhea.ascender;
    font->descent = -hhea.descender;
    directory.SeekTable(u"OS/2");
    font->averageCharWidth = fonts::Os2Table::Read(directory.Reader()).xAvgCharWidth;
    return font;
  }

  std::map<std::u16string, std::string> files_;
  std::map<std::u16string, ResolvedFontRef> loaded_;
};

// A resolver that knows DejaVu Sans only.
inline std::shared_ptr<FontResolver> DejaVuSansOnly() {
  return std::make_shared<FileFontResolver>(std::map<std::u16string, std::string>{{u"DejaVu Sans", kDejaVuSans}});
}

}  // namespace torvi::metafile::testing
