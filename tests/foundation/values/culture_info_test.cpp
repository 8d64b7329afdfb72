// Cultures over ICU: names, identifiers and parents of common cultures against ICU's
// own answers, the per-thread current culture, lookups that fail, and the conventions
// a culture hands to number formatting.
#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <thread>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "foundation/values/culture_info.h"

namespace torvi {
namespace {

std::string U8(const std::u16string& s) { return text::Utf16ToUtf8(s); }

// Forty cultures that callers commonly ask for.
const char* const kCommon[] = {
    "en-US", "en-GB", "en-AU", "en-CA", "en-IN", "de-DE", "de-AT", "de-CH", "fr-FR", "fr-CA",
    "fr-BE", "fr-CH", "es-ES", "es-MX", "it-IT", "pt-BR", "pt-PT", "nl-NL", "sv-SE", "nb-NO",
    "da-DK", "fi-FI", "pl-PL", "cs-CZ", "hu-HU", "ru-RU", "uk-UA", "tr-TR", "el-GR", "he-IL",
    "ar-SA", "hi-IN", "th-TH", "ja-JP", "ko-KR", "zh-CN", "zh-TW", "vi-VN", "id-ID", "ro-RO",
};

// ICU is asked for the expected values at run time, so they aren't tied to one release of its
// data. Two spellings are in play: the language tag with hyphens, which Name() returns, and ICU's
// own form with an underscore, which Locale() carries.
TEST(CultureInfoTest, CommonCulturesHaveIcuNamesIdentifiersAndParents) {
  for (const char* name : kCommon) {
    SCOPED_TRACE(name);
    const std::u16string wide(name, name + std::char_traits<char>::length(name));
    const auto culture = CultureInfo::GetCultureInfo(wide);
    UErrorCode status = U_ZERO_ERROR;
    char id[64] = {};
    uloc_forLanguageTag(name, id, sizeof id, nullptr, &status);
    // U_SUCCESS accepts warnings as well. The assertion ends the whole test, since the checks
    // below all build on the converted id.
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(U8(culture->Name()), name);
    EXPECT_EQ(culture->LCID(), static_cast<std::int32_t>(uloc_getLCID(id)));
    EXPECT_NE(culture->LCID(), CultureInfo::kCustomLcid);
    EXPECT_FALSE(culture->IsNeutralCulture());
    EXPECT_STREQ(culture->Locale().getName(), id);
    char parent[64] = {};
    uloc_getParent(id, parent, sizeof parent, &status);
    // uloc_getParent cuts off the last part, which leaves a bare language, so the difference
    // between hyphen and underscore can't show here. zh_TW gives zh, not a form with a script.
    EXPECT_EQ(U8(culture->Parent()->Name()), std::string(parent));  // "en" for "en_US"
    EXPECT_TRUE(culture->Parent()->IsNeutralCulture());
    EXPECT_TRUE(culture->Parent()->Parent()->IsInvariant());
    EXPECT_EQ(U8(culture->TwoLetterISOLanguageName()), icu::Locale(id).getLanguage());
    EXPECT_EQ(U8(culture->ThreeLetterISOLanguageName()), icu::Locale(id).getISO3Language());
    icu::UnicodeString english;
    icu::Locale(id).getDisplayName(icu::Locale::getEnglish(), english);
    // getBuffer() promises no terminating zero, so the length has to be passed along.
    EXPECT_EQ(culture->EnglishName(), std::u16string(english.getBuffer(), static_cast<std::size_t>(english.length())));
    // The identifier leads back to the same culture.
    EXPECT_EQ(CultureInfo::GetCultureInfo(culture->LCID())->Name(), culture->Name());
  }
}

TEST(CultureInfoTest, NamesAreCheckedAndCanonical) {
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"EN-us")->Name()), "en-US");
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"en_US")->Name()), "en-US");
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"sr-Latn-RS")->Name()), "sr-Latn-RS");
  EXPECT_EQ(CultureInfo::GetCultureInfo(u"en-US"), CultureInfo::GetCultureInfo(u"en-us"));  // cached
  EXPECT_TRUE(CultureInfo::GetCultureInfo(u"")->IsInvariant());
  EXPECT_TRUE(CultureInfo::GetCultureInfo(u"C")->IsInvariant());
  EXPECT_TRUE(CultureInfo::GetCultureInfo(u"POSIX")->IsInvariant());
  // Beyond unknown languages, the list has a known language with a region that isn't accepted
  // (en-QQ), characters that don't belong in a tag, a lone hyphen, and a tag whose Unicode
  // extension asks for another collation.
  for (const char16_t* bad :
       {u"xx-XX", u"zz", u"en-US\u00e9", u"en US", u"en-US;", u"../en", u"en-QQ", u"-", u"en-US-u-co-phonebk"}) {
    SCOPED_TRACE(U8(bad));
    try {
      CultureInfo::GetCultureInfo(bad);
      ADD_FAILURE() << "accepted";
    } catch (const CultureNotFoundException& e) {
      std::string expected = "Argument_CultureNotSupported Arg_ParamName_Name, name\r\n";
      expected += "Argument_CultureInvalidIdentifier, ";
      // The rejected name is quoted exactly as it was passed, not in a canonical form.
      expected += U8(bad);
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
  const std::u16string tooLong(CultureInfo::kMaxNameLength + 1, u'a');
  EXPECT_THROW(CultureInfo::GetCultureInfo(tooLong), CultureNotFoundException);
}

TEST(CultureInfoTest, IdentifierLookupsFailWithTheirIdentifiers) {
  EXPECT_TRUE(CultureInfo::GetCultureInfo(0x7F)->IsInvariant());
  try {
    // Zero fails the check for a positive number and gets a different exception type from an
    // identifier that is positive but unknown.
    CultureInfo::GetCultureInfo(0);
    ADD_FAILURE();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "ArgumentOutOfRange_NeedPosNum Arg_ParamName_Name, culture");
  }
  try {
    // The message gives the identifier in both bases: 0x12345 is 74565.
    CultureInfo::GetCultureInfo(0x12345);
    ADD_FAILURE();
  } catch (const CultureNotFoundException& e) {
    EXPECT_STREQ(e.what(),
                 "Argument_CultureNotSupported Arg_ParamName_Name, culture\r\n"
                 "Argument_CultureInvalidIdentifier, 74565 (0x12345)");
  }
}

TEST(CultureInfoTest, SpecificCulturesAndLegacyChineseNames) {
  // A neutral name gains a region here, and the result is writable and reports user overrides as
  // on, unlike the read-only en-US that GetCultureInfo returns in a later test.
  const auto fr = CultureInfo::CreateSpecificCulture(u"fr");
  EXPECT_EQ(U8(fr->Name()), "fr-FR");
  EXPECT_FALSE(fr->IsReadOnly());
  EXPECT_TRUE(fr->UseUserOverride());
  EXPECT_EQ(U8(fr->Parent()->Name()), "fr");
  EXPECT_EQ(U8(CultureInfo::CreateSpecificCulture(u"zh-Hant")->Name()), "zh-TW");
  EXPECT_EQ(U8(CultureInfo::CreateSpecificCulture(u"sr-Latn")->Name()), "sr-Latn-RS");
  EXPECT_TRUE(CultureInfo::CreateSpecificCulture(u"")->IsInvariant());
  // The old name survives as Name(), while the language tag is the modern form. Lookup by language
  // tag refuses an old name of this kind, as zh-CHS shows.
  const auto cht = CultureInfo::GetCultureInfo(u"zh-CHT");
  EXPECT_EQ(U8(cht->Name()), "zh-CHT");
  EXPECT_EQ(U8(cht->IetfLanguageTag()), "zh-Hant");
  try {
    CultureInfo::GetCultureInfoByIetfLanguageTag(u"zh-CHS");
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Argument_CultureIetfNotSupported, zh-CHS Arg_ParamName_Name, name");
  }
  EXPECT_EQ(U8(CultureInfo::GetCultureInfoByIetfLanguageTag(u"de-DE")->Name()), "de-DE");
}

TEST(CultureInfoTest, CurrentCultureBelongsToTheThread) {
  // Whatever culture the environment gives a new thread, setting another one here
  // leaves it alone.
  std::u16string before, otherThread;
  // Joining at once means the new thread has finished writing before this one reads the captured
  // string.
  std::thread([&] { before = CultureInfo::Current()->Name(); }).join();
  // The chosen culture must differ from what new threads get, or the last comparison couldn't tell
  // inheritance from independence. If they start with de-DE, fi-FI is taken.
  const auto mine = CultureInfo::GetCultureInfo(before == u"de-DE" ? u"fi-FI" : u"de-DE");
  CultureInfo::SetCurrent(mine);
  std::thread([&] { otherThread = CultureInfo::Current()->Name(); }).join();
  EXPECT_EQ(CultureInfo::Current(), mine);
  EXPECT_EQ(otherThread, before);

  // A default of threads reaches every thread without a culture of its own.
  const auto ja = CultureInfo::GetCultureInfo(u"ja-JP");
  CultureInfo::SetDefaultThreadCurrent(ja);
  std::thread([&] { otherThread = CultureInfo::Current()->Name(); }).join();
  EXPECT_EQ(otherThread, u"ja-JP");
  EXPECT_EQ(CultureInfo::Current(), mine);
  // The thread default outlives this test, so it's cleared along with the culture of this thread;
  // otherwise threads started by later tests would see ja-JP.
  CultureInfo::SetDefaultThreadCurrent(nullptr);
  CultureInfo::SetCurrent(nullptr);
  EXPECT_EQ(CultureInfo::DefaultThreadCurrent(), nullptr);
}

TEST(CultureInfoTest, NumberConventionsComeFromIcu) {
  struct Row {
    const char16_t* name;
    const char* decimal;
    const char* group;
    const char* negative;
    const char* infinity;
  };
  // The empty name is the invariant culture, which spells out Infinity where the others use the
  // sign. French groups digits with U+202F, a narrow no-break space.
  const Row rows[] = {
      {u"", ".", ",", "-", "Infinity"},    {u"en-US", ".", ",", "-", "\u221e"},
      {u"de-DE", ",", ".", "-", "\u221e"}, {u"fr-FR", ",", "\u202f", "-", "\u221e"},
      {u"ja-JP", ".", ",", "-", "\u221e"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(U8(row.name));
    const auto nfi = CultureInfo::GetCultureInfo(row.name)->NumberFormat();
    EXPECT_EQ(U8(nfi->numberDecimalSeparator), row.decimal);
    EXPECT_EQ(U8(nfi->numberGroupSeparator), row.group);
    EXPECT_EQ(U8(nfi->negativeSign), row.negative);
    EXPECT_EQ(U8(nfi->positiveInfinitySymbol), row.infinity);
    EXPECT_EQ(nfi->negativeInfinitySymbol, nfi->negativeSign + nfi->positiveInfinitySymbol);
  }
  // Sizes run from the decimal point leftwards and the last one repeats, so 1234567 is grouped as
  // 12,34,567.
  EXPECT_EQ(CultureInfo::GetCultureInfo(u"hi-IN")->NumberFormat()->numberGroupSizes, (std::vector<int>{3, 2}));
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"en-US")->NumberFormat()->currencyPositivePattern), "$n");
  EXPECT_EQ(CultureInfo::GetCultureInfo(u"ja-JP")->NumberFormat()->currencyDecimalDigits, 0);
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"de-DE")->NumberFormat()->percentPositivePattern), "n\u00a0%");
}

TEST(CultureInfoTest, DateConventionsUseOurPatternLetters) {
  const auto en = CultureInfo::GetCultureInfo(u"en-US")->DateTimeFormat();
  // ICU spells a full weekday EEEE; the stored patterns use dddd instead, so its patterns have to
  // be translated.
  EXPECT_EQ(U8(en->shortDatePattern), "M/d/yyyy");
  EXPECT_EQ(U8(en->longDatePattern), "dddd, MMMM d, yyyy");
  EXPECT_EQ(U8(en->dayNames[0]), "Sunday");
  EXPECT_EQ(U8(en->monthNames[11]), "December");
  // December is at index 11, so one more slot follows the twelve months; a loop over size() has to
  // allow for it.
  EXPECT_EQ(en->monthNames.size(), 13u);
  const auto de = CultureInfo::GetCultureInfo(u"de-DE")->DateTimeFormat();
  EXPECT_EQ(U8(de->dateSeparator), ".");
  EXPECT_EQ(U8(de->shortTimePattern), "HH:mm");
  // Days count from Sunday at 0, as dayNames does, so 1 is Monday.
  EXPECT_EQ(de->firstDayOfWeek, 1);
  EXPECT_EQ(U8(CultureInfo::Invariant()->DateTimeFormat()->shortDatePattern), "MM/dd/yyyy");
}

TEST(CultureInfoTest, ReadOnlyCopiesAndClones) {
  const auto cached = CultureInfo::GetCultureInfo(u"en-US");
  EXPECT_TRUE(cached->IsReadOnly());
  // A cached culture is shared between its callers, so a change has to go through a clone.
  EXPECT_THROW(cached->SetNumberFormat(std::make_shared<NumberFormatInfo>()), InvalidOperationException);
  const auto clone = cached->Clone();
  EXPECT_FALSE(clone->IsReadOnly());
  EXPECT_NE(clone->NumberFormat(), cached->NumberFormat());  // its own copy
  auto mine = std::make_shared<NumberFormatInfo>();
  mine->numberDecimalSeparator.assign(1, u'!');
  clone->SetNumberFormat(mine);
  EXPECT_EQ(cached->NumberFormat()->numberDecimalSeparator, u".");
  // Equality doesn't look at number conventions: the clone now has ! as its decimal separator and
  // still equals its source.
  EXPECT_TRUE(clone->Equals(cached.get()));
  const auto frozen = CultureInfo::ReadOnly(clone);
  EXPECT_TRUE(frozen->IsReadOnly());
  EXPECT_EQ(frozen->NumberFormat()->numberDecimalSeparator, u"!");
  EXPECT_EQ(CultureInfo::ReadOnly(frozen), frozen);
  EXPECT_THROW(clone->SetNumberFormat(nullptr), ArgumentNullException);
}

TEST(CultureInfoTest, CultureListsFollowTheirTypes) {
  const auto neutral = CultureInfo::GetCultures(kNeutralCultures);
  const auto specific = CultureInfo::GetCultures(kSpecificCultures);
  // The counts depend on the ICU data, so these are lower bounds and not exact numbers.
  EXPECT_GT(neutral.size(), 100u);
  EXPECT_GT(specific.size(), 300u);
  for (const auto& c : neutral) EXPECT_TRUE(c->IsNeutralCulture() || c->IsInvariant()) << U8(c->Name());
  for (const auto& c : specific) EXPECT_FALSE(c->IsNeutralCulture()) << U8(c->Name());
  EXPECT_EQ(CultureInfo::GetCultures(kAllCultures).size(), neutral.size() + specific.size());
  EXPECT_TRUE(CultureInfo::GetCultures(kUserCustomCulture | kReplacementCultures).empty());
}

TEST(CultureInfoTest, CaseConversionFollowsTheCulture) {
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"tr-TR")->GetTextInfo()->ToUpper(u"i")), "\u0130");
  EXPECT_EQ(U8(CultureInfo::Invariant()->GetTextInfo()->ToUpper(u"i")), "I");
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"de-DE")->GetTextInfo()->ListSeparator()), ";");
  // Swedish treats o with diaeresis as a letter after z, while German sorts it with o, so the same
  // pair compares in opposite directions.
  EXPECT_LT(CultureInfo::GetCultureInfo(u"sv-SE")->GetCompareInfo()->Compare(u"z", u"\u00f6"), 0);
  EXPECT_GT(CultureInfo::GetCultureInfo(u"de-DE")->GetCompareInfo()->Compare(u"z", u"\u00f6"), 0);
  // A culture with another culture's comparison rules is another culture.
  const auto swedishSort = CultureInfo::GetCultureInfo(u"de-DE", u"sv-SE");
  EXPECT_EQ(U8(swedishSort->Name()), "de-DE");
  EXPECT_EQ(U8(swedishSort->SortName()), "sv-SE");
  // Both the name and the sort name take part in equality and in the cache lookup; ignoring either
  // would mix up cultures that order text differently.
  EXPECT_FALSE(swedishSort->Equals(CultureInfo::GetCultureInfo(u"de-DE").get()));
  EXPECT_EQ(swedishSort, CultureInfo::GetCultureInfo(u"DE-de", u"sv-se"));
  EXPECT_LT(swedishSort->GetCompareInfo()->Compare(u"z", u"\u00f6"), 0);
  EXPECT_EQ(U8(CultureInfo::GetCultureInfo(u"", u"sv-SE")->SortName()), "sv-SE");
  // An unknown sort culture is refused even when the first name is valid.
  EXPECT_THROW(CultureInfo::GetCultureInfo(u"de-DE", u"qq-QQ"), CultureNotFoundException);
}

}  // namespace
}  // namespace torvi
