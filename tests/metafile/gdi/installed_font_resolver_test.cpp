// The playback's default fonts come from the installed fonts: a family gives its own
// face's design metrics, a well-known family its metric-compatible substitute, and an
// unknown one the provider's default family (Arial, through its substitute), never
// nothing, on whatever thread it is asked.
#include <gtest/gtest.h>

#include "metafile/gdi/font_resolver.h"

namespace torvi::metafile {
namespace {

TEST(InstalledFontResolver, FamiliesResolveToInstalledFacesWithTheirDesignMetrics) {
  InstalledFontResolver resolver;
  struct Case {
    const char16_t* asked;
    const char16_t* family;
  } cases[] = {
      {u"DejaVu Sans", u"DejaVu Sans"},
      {u"Arial", u"Liberation Sans"},
      {u"Times New Roman", u"Liberation Serif"},
      {u"No Such Family", u"Liberation Sans"},
  };
  for (const Case& c : cases) {
    const ResolvedFontRef font = resolver.FindFont(c.asked, 0);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->program, nullptr);
    EXPECT_EQ(font->family, c.family);
    EXPECT_EQ(font->unitsPerEm, font->program->unitsPerEm);
    EXPECT_EQ(font->averageCharWidth, font->program->os2.xAvgCharWidth);
    EXPECT_GT(font->ascent, 0);
    EXPECT_GT(font->descent, 0);
  }
  const ResolvedFontRef bold = resolver.FindFont(u"DejaVu Sans", 1);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold->program, resolver.FindFont(u"DejaVu Sans", 0)->program);
}

}  // namespace
}  // namespace torvi::metafile
