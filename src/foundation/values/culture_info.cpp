/*
 * Builds cultures from names, LCIDs and the environment, taking names, formats, comparison and
 * casing from ICU. A lookup checks the name, tries a process-wide table, resolves the name to an
 * ICU locale and stores a read-only culture that later callers share. A culture builds its number
 * and date formats on first request, under its own mutex, by translating ICU patterns. The current
 * culture belongs to the thread and falls back on a process default, then on the user's
 * environment; for the non-UI culture a version counter tells threads when to look that fallback
 * up again.
 */
#include "foundation/values/culture_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <unordered_map>

#include <unicode/calendar.h>
#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include "foundation/text/utf.h"

namespace torvi {
namespace {

constexpr char16_t kInvariantDisplayName[] = u"Invariant Language (Invariant Country)";

std::u16string ToU16(const icu::UnicodeString& s) {
  // The length is passed because the buffer of a UnicodeString need not end in a NUL.
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}
icu::UnicodeString ToIcu(const std::u16string& s) {
  return icu::UnicodeString(s.data(), static_cast<int32_t>(s.size()));
}
std::u16string Ascii(std::string_view s) { return {s.begin(), s.end()}; }
std::string Narrow(std::u16string_view s) {  // only for texts already checked to be ASCII
  return {s.begin(), s.end()};
}

// Folds A to Z and nothing else, so table keys and name comparisons do not depend on any locale.
char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
std::u16string LowerAscii(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = LowerAscii(c);
  return out;
}
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}

// Must not return: callers go on to dereference the locale they failed to find without testing it
// again.
[[noreturn]] void NotFound(std::u16string_view name, const char* paramName) {
  throw CultureNotFoundException("Argument_CultureNotSupported", paramName, text::Utf16ToUtf8(name));
}

// --- which locales the data knows ---------------------------------------------------

struct KnownData {
  std::set<std::string> localeIds;  // "en", "en_US", "sr_Latn", "ca_ES_VALENCIA" ...
  std::set<std::string> languages;  // "en", "sr_Latn" as lookup keys too
  std::set<std::string> regions;    // ISO 3166 codes and the numeric regions in use
};

// Filled once, on first use; the language makes that initialisation thread-safe. The data does not
// change afterwards, so readers need no lock.
const KnownData& Known() {
  static const KnownData data = [] {
    KnownData d;
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
      const icu::Locale& l = locales[i];
      d.localeIds.insert(l.getBaseName());
      d.languages.insert(l.getLanguage());
      // Language and script are also stored as one key, such as "sr_Latn", so that Resolve can
      // test the pair whatever the region is.
      if (*l.getScript() != 0) d.languages.insert(std::string(l.getLanguage()) + "_" + l.getScript());
      if (*l.getCountry() != 0) d.regions.insert(l.getCountry());
    }
    // Adds countries that no listed locale uses, so a known language can be combined with any ISO
    // country.
    for (const char* const* c = icu::Locale::getISOCountries(); *c != nullptr; ++c) d.regions.insert(*c);
    return d;
  }();
  return data;
}

// Our name for an ICU locale: language[-Script][-REGION][-variant], "" for the root.
std::u16string NameOf(const icu::Locale& locale) {
  // Subtags are joined with hyphens: sr_Latn_RS gives "sr-Latn-RS" and ca_ES_VALENCIA gives
  // "ca-ES-valencia".
  std::string name = locale.getLanguage();
  if (name.empty() || name == "root") return {};
  if (*locale.getScript() != 0) name += std::string("-") + locale.getScript();
  if (*locale.getCountry() != 0) name += std::string("-") + locale.getCountry();
  if (*locale.getVariant() != 0) {
    std::string variant = locale.getVariant();
    // ICU holds variants in upper case, while culture names write them in lower case.
    for (auto& c : variant) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    name += "-" + variant;
  }
  return Ascii(name);
}

// Drops a script subtag that the language and region imply (zh_Hant_TW is zh-TW).
icu::Locale WithoutLikelyScript(const icu::Locale& locale) {
  // Without a script there is nothing to drop, and without a region there is nothing that could
  // imply it.
  if (*locale.getScript() == 0 || *locale.getCountry() == 0) return locale;
  icu::Locale plain(locale.getLanguage(), locale.getCountry(), locale.getVariant());
  icu::Locale likely(plain);
  UErrorCode status = U_ZERO_ERROR;
  likely.addLikelySubtags(status);
  // The script goes when the likely one for language and region is the same. zh_Hans_TW keeps its
  // script because zh_TW implies Hant. If ICU fails, the locale comes back unchanged.
  return U_SUCCESS(status) && std::string(likely.getScript()) == locale.getScript() ? plain : locale;
}

bool IsInvariantAlias(std::u16string_view name) {
  return name.empty() || EqualsIgnoreCase(name, u"C") || EqualsIgnoreCase(name, u"POSIX");
}

// The ICU locale for a checked name, or none when the data does not know it.
std::optional<icu::Locale> Resolve(std::u16string_view name) {
  // The name must have passed CheckName, since Narrow is meant for ASCII. Underscores become
  // hyphens because the tag parser below expects them, so "en_US" is read like "en-US".
  std::string tag = Narrow(name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  // The legacy Chinese names stand for the script subtags.
  if (EqualsIgnoreCase(name, u"zh-CHT")) tag = "zh-Hant";
  if (EqualsIgnoreCase(name, u"zh-CHS")) tag = "zh-Hans";
  UErrorCode status = U_ZERO_ERROR;
  int32_t parsed = 0;
  char id[ULOC_FULLNAME_CAPACITY] = {};
  uloc_forLanguageTag(tag.c_str(), id, sizeof id, &parsed, &status);
  // ICU stops at the first ill-formed subtag and still reports success; comparing the parsed
  // length refuses such a name instead of resolving its beginning. The warning is not a failure
  // either, but it leaves id without the terminator that the next step relies on.
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || parsed != static_cast<int32_t>(tag.size())) {
    return std::nullopt;
  }
  icu::Locale locale(id);
  if (locale.isBogus() || *locale.getLanguage() == 0) return std::nullopt;
  // Extensions in a tag turn into keywords after an '@': "de-DE-u-co-phonebk" is refused here,
  // although de-DE alone is known.
  if (*locale.getName() != 0 && std::string(locale.getName()).find('@') != std::string::npos) return std::nullopt;
  const KnownData& known = Known();
  // A locale that ICU lists is accepted as it is. The tests below admit unlisted combinations part
  // by part: language, script, region.
  if (known.localeIds.count(locale.getBaseName())) return locale;
  const std::string language = locale.getLanguage();
  if (!known.languages.count(language)) return std::nullopt;
  if (*locale.getScript() != 0 && !known.languages.count(language + "_" + locale.getScript())) {
    // A script not listed with the language still passes if it is the one the language implies, as
    // Latn is for en.
    icu::Locale likely(language.c_str());
    UErrorCode likelyStatus = U_ZERO_ERROR;
    likely.addLikelySubtags(likelyStatus);
    if (U_FAILURE(likelyStatus) || std::string(likely.getScript()) != locale.getScript()) return std::nullopt;
  }
  if (*locale.getCountry() != 0 && !known.regions.count(locale.getCountry())) return std::nullopt;
  // A variant is accepted through the exact match above and in no other way.
  if (*locale.getVariant() != 0) return std::nullopt;
  return locale;
}

std::int32_t LcidOf(const icu::Locale& locale) {
  const std::uint32_t lcid = uloc_getLCID(locale.getBaseName());
  // ICU gives 0 for a locale without an identifier. The upper bound keeps the cast to a signed
  // 32-bit value in range.
  return lcid == 0 || lcid > 0x7FFFFFFF ? CultureInfo::kCustomLcid : static_cast<std::int32_t>(lcid);
}

std::shared_ptr<CultureInfo> MakeCulture(const icu::Locale& locale, std::u16string name, std::u16string sortName,
                                         bool useUserOverride, bool readOnly) {
  const std::int32_t lcid = name.empty() ? CultureInfo::kInvariantLcid : LcidOf(locale);
  // An empty sort name means that the culture sorts under its own name. This has to happen before
  // name is moved away in the next statement.
  if (sortName.empty()) sortName = name;
  return std::make_shared<CultureInfo>(std::move(name), locale, std::move(sortName), lcid, useUserOverride, readOnly);
}

// Makes a new object at each call. Invariant shares a single read-only one, while
// CreateSpecificCulture needs a writable one that belongs to its caller.
std::shared_ptr<CultureInfo> NewInvariant(bool readOnly) {
  return std::make_shared<CultureInfo>(std::u16string(), icu::Locale::getRoot(), std::u16string(),
                                       CultureInfo::kInvariantLcid, false, readOnly);
}

// --- the process-wide tables ----------------------------------------------------------

struct Caches {
  // Each mutex guards the fields that follow it, up to the next mutex. DefaultOfThread and
  // CurrentUI look up the user's culture while holding defaultsMutex, and that lookup takes
  // nameMutex; taking the two in the opposite order could deadlock.
  std::mutex nameMutex;
  std::unordered_map<std::u16string, std::shared_ptr<CultureInfo>> byName;
  std::mutex lcidMutex;
  std::unordered_map<std::int32_t, std::shared_ptr<CultureInfo>> byLcid;
  std::mutex defaultsMutex;
  // Null means that no default was set, and the user's culture below applies.
  std::shared_ptr<CultureInfo> defaultCulture, defaultUICulture;
  std::shared_ptr<CultureInfo> userCulture, userUICulture;
};

Caches& TheCaches() {
  static Caches caches;
  return caches;
}

// Counts the changes of the default culture of threads and of the user's culture, so a
// thread without a culture of its own keeps the one it found until either changes.
std::atomic<std::uint64_t> gDefaultsVersion{1};
struct DefaultCulture {
  // Starts below the initial value of gDefaultsVersion, so the first lookup of a new thread does
  // not match and fetches the culture.
  std::uint64_t version = 0;
  std::shared_ptr<CultureInfo> culture;
};
thread_local DefaultCulture tDefault;

// Null while the thread has no culture of its own; the fallback is then worked out at each read.
thread_local std::shared_ptr<CultureInfo> tCurrent;
thread_local std::shared_ptr<CultureInfo> tCurrentUI;

// The user's culture from the environment: "de_DE.UTF-8@euro" gives de-DE; "C",
// "POSIX", an empty or unknown setting give the invariant culture.
std::shared_ptr<CultureInfo> FromEnvironment(const char* category) {
  std::string value;
  // The first variable that is set and not empty wins, so LC_ALL overrides the category, and the
  // category overrides LANG.
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* v = std::getenv(variable);
    if (v != nullptr && *v != 0) {
      value = v;
      break;
    }
  }
  // Cuts off the encoding and the modifier. With neither present the search gives npos and the
  // whole value stays; "C.UTF-8" becomes "C", an alias of the invariant culture.
  value = value.substr(0, value.find_first_of(".@"));
  // Bytes outside ASCII widen to units that CheckName refuses, so such a setting ends in the
  // handler below.
  const std::u16string name = Ascii(value);
  try {
    CultureInfo::CheckName(name, "name");
    return CultureInfo::GetCultureInfo(name);
  } catch (const CultureNotFoundException&) {
    return CultureInfo::Invariant();
  }
}

// --- ICU conventions to ours ----------------------------------------------------------

// A number pattern of ICU ("¤#,##0.00", "#,##0 %") as a layout of 'n', '$', '%', '-'.
std::u16string LayoutOf(const icu::UnicodeString& pattern) {
  std::u16string out;
  bool inNumber = false;
  for (int32_t i = 0; i < pattern.length(); ++i) {
    const char16_t c = pattern.charAt(i);
    // A whole run of these characters yields a single 'n': "¤#,##0.00" becomes "$n". Digit counts
    // and grouping are read from the formatter elsewhere.
    const bool numberChar = c == u'#' || c == u',' || c == u'.' || c == u'@' || (c >= u'0' && c <= u'9');
    if (numberChar) {
      if (!inNumber) out += u'n';
      inNumber = true;
      continue;
    }
    inNumber = false;
    if (c == u'\'') {
      // Quoted text is copied without its quotes, and two quotes in a row stand for one
      // apostrophe. A quote that is not closed runs to the end of the pattern.
      const int32_t close = pattern.indexOf(u'\'', i + 1);
      const int32_t end = close < 0 ? pattern.length() : close;
      for (int32_t j = i + 1; j < end; ++j) out += pattern.charAt(j);
      if (end == i + 1 && close >= 0) out += u'\'';
      // Leaves i on the closing quote; the loop's increment then steps past it.
      i = end;
    } else if (c == u'\u00a4') {
      // ICU repeats the currency sign to ask for other forms of the symbol; a run of them gives a
      // single '$'.
      if (out.empty() || out.back() != u'$') out += u'$';
    } else {
      out += c;
    }
  }
  return out;
}

// The positive and negative layouts of a formatter's pattern; without a negative
// subpattern the negative one is the positive one after a minus sign.
std::pair<std::u16string, std::u16string> Layouts(const icu::NumberFormat* format) {
  // A formatter that is not a DecimalFormat has no pattern to read, so plain layouts are returned.
  const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format);
  if (decimal == nullptr) return {u"n", u"-n"};
  icu::UnicodeString pattern;
  decimal->toPattern(pattern);
  // A semicolon separates the two subpatterns: "¤#,##0.00;(¤#,##0.00)" gives "$n" and "($n)".
  const int32_t semicolon = pattern.indexOf(u';');
  if (semicolon >= 0) {
    return {LayoutOf(pattern.tempSubString(0, semicolon)), LayoutOf(pattern.tempSubString(semicolon + 1))};
  }
  const std::u16string positive = LayoutOf(pattern);
  return {positive, u"-" + positive};
}

std::vector<int> GroupSizes(const icu::NumberFormat* format) {
  const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format);
  if (decimal == nullptr) return {3};
  const int primary = decimal->getGroupingSize();
  const int secondary = decimal->getSecondaryGroupingSize();
  // A single 0 stands for no grouping at all.
  if (!decimal->isGroupingUsed() || primary <= 0) return {0};
  // The sizes run from the decimal separator leftwards: "#,##,##0" gives {3, 2}, which writes
  // 12,34,567.
  if (secondary > 0 && secondary != primary) return {primary, secondary};
  return {primary};
}

std::shared_ptr<NumberFormatInfo> NumberFormatFor(const icu::Locale& locale) {
  auto nfi = std::make_shared<NumberFormatInfo>();
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(locale, status);
  // Without symbols the object goes back with its default values.
  if (U_FAILURE(status)) return nfi;
  const auto symbol = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    return ToU16(symbols.getSymbol(which));
  };
  nfi->negativeSign = symbol(icu::DecimalFormatSymbols::kMinusSignSymbol);
  nfi->positiveSign = symbol(icu::DecimalFormatSymbols::kPlusSignSymbol);
  nfi->nanSymbol = symbol(icu::DecimalFormatSymbols::kNaNSymbol);
  nfi->positiveInfinitySymbol = symbol(icu::DecimalFormatSymbols::kInfinitySymbol);
  // ICU has one infinity symbol, so the negative form is put together from it. Both parts must
  // have been set by now.
  nfi->negativeInfinitySymbol = nfi->negativeSign + nfi->positiveInfinitySymbol;
  nfi->perMilleSymbol = symbol(icu::DecimalFormatSymbols::kPerMillSymbol);
  nfi->percentSymbol = symbol(icu::DecimalFormatSymbols::kPercentSymbol);
  nfi->currencySymbol = symbol(icu::DecimalFormatSymbols::kCurrencySymbol);
  nfi->numberDecimalSeparator = symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
  nfi->numberGroupSeparator = symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
  // Percentages share the separators of plain numbers; currency amounts have symbols of their own
  // below.
  nfi->percentDecimalSeparator = nfi->numberDecimalSeparator;
  nfi->percentGroupSeparator = nfi->numberGroupSeparator;
  nfi->currencyDecimalSeparator = symbol(icu::DecimalFormatSymbols::kMonetarySeparatorSymbol);
  nfi->currencyGroupSeparator = symbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol);

  // ICU functions do nothing when the status they receive already holds an error, so it is reset
  // before each formatter. A formatter that cannot be made leaves its group of fields at the
  // defaults, and the others are still read.
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, status));
  if (U_SUCCESS(status) && number) {
    nfi->numberGroupSizes = GroupSizes(number.get());
    nfi->numberDecimalDigits = number->getMaximumFractionDigits();
    // Just the negative layout is kept for plain numbers, while currency and percent keep both.
    nfi->numberNegativePattern = Layouts(number.get()).second;
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> currency(icu::NumberFormat::createCurrencyInstance(locale, status));
  if (U_SUCCESS(status) && currency) {
    nfi->currencyGroupSizes = GroupSizes(currency.get());
    nfi->currencyDecimalDigits = currency->getMaximumFractionDigits();
    std::tie(nfi->currencyPositivePattern, nfi->currencyNegativePattern) = Layouts(currency.get());
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(locale, status));
  if (U_SUCCESS(status) && percent) {
    nfi->percentGroupSizes = GroupSizes(percent.get());
    nfi->percentDecimalDigits = percent->getMaximumFractionDigits();
    std::tie(nfi->percentPositivePattern, nfi->percentNegativePattern) = Layouts(percent.get());
  }
  return nfi;
}

// An ICU date pattern ("EEEE, MMMM d, y", "h:mm a") in our pattern letters.
std::u16string DatePatternOf(const icu::UnicodeString& pattern) {
  // "EEEE, MMMM d, y" becomes "dddd, MMMM d, yyyy", and "h:mm a" becomes "h:mm tt".
  std::u16string out;
  for (int32_t i = 0; i < pattern.length();) {
    const char16_t c = pattern.charAt(i);
    if (c == u'\'') {
      const int32_t close = pattern.indexOf(u'\'', i + 1);
      const int32_t end = close < 0 ? pattern.length() : close + 1;
      // Quoted text keeps its quotes here, unlike in LayoutOf, so that its letters are not taken
      // for fields when the result is read.
      for (int32_t j = i; j < end; ++j) out += pattern.charAt(j);
      i = end;
      continue;
    }
    // Equal neighbouring characters form one field, and their number selects its width.
    int32_t run = 1;
    while (i + run < pattern.length() && pattern.charAt(i + run) == c) ++run;
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    const auto repeat = [&](char16_t letter2, int32_t count) {
      out += std::u16string(static_cast<std::size_t>(count), letter2);
    };
    if (!letter) {
      repeat(c, run);
    } else {
      switch (c) {
        case u'E':
        case u'e':
        // Four or more letters ask for the full day name, fewer for the abbreviated one. Two d's
        // would mean the day of the month, so the result has at least three.
        case u'c': repeat(u'd', run >= 4 ? 4 : 3); break;
        case u'y':
        case u'u':
        // Culture patterns write the whole year: a two-digit year would read back in
        // another century. Custom formats keep whatever width they ask for.
        case u'Y': repeat(u'y', std::max(run, 4)); break;
        // Capped at four letters, the full month name; ICU's five-letter narrow form becomes the
        // full name too.
        case u'M':
        case u'L': repeat(u'M', std::min(run, 4)); break;
        case u'd': repeat(u'd', std::min(run, 2)); break;
        case u'a':
        case u'b':
        case u'B': out += u"tt"; break;
        case u'H':
        case u'k': repeat(u'H', std::min(run, 2)); break;
        case u'h':
        case u'K': repeat(u'h', std::min(run, 2)); break;
        case u'm': repeat(u'm', std::min(run, 2)); break;
        case u's': repeat(u's', std::min(run, 2)); break;
        // At most seven digits of a second's fraction are kept.
        case u'S': repeat(u'f', std::min(run, 7)); break;
        case u'G': out += u"g"; break;
        case u'z':
        case u'Z':
        case u'O':
        case u'v':
        case u'V':
        case u'x':
        case u'X': out += u"zzz"; break;
        default: break;  // a field we have no letter for
      }
    }
    // Also steps over a field that was dropped, so the loop moves on in every case.
    i += run;
  }
  return out;
}

std::u16string PatternOf(icu::DateFormat* format) {
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format);
  // Other kinds of formatter offer no pattern to translate, and the result is empty.
  if (simple == nullptr) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return DatePatternOf(pattern);
}

// The first character between the fields of a pattern: its separator.
std::u16string SeparatorIn(const std::u16string& pattern, std::u16string_view fields, std::u16string fallback) {
  bool seenField = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (fields.find(c) != std::u16string_view::npos) {
      seenField = true;
    } else if (seenField && c != u' ' && c != u',' && c != u'\'') {
      return std::u16string(1, c);
    }
  }
  return fallback;
}

std::shared_ptr<DateTimeFormatInfo> DateTimeFormatFor(const icu::Locale& locale) {
  auto dtfi = std::make_shared<DateTimeFormatInfo>();
  // ICU may return null from these factories; each result is tested before use, and a missing one
  // leaves the default pattern in place.
  std::unique_ptr<icu::DateFormat> shortDate(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  std::unique_ptr<icu::DateFormat> longDate(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
  std::unique_ptr<icu::DateFormat> shortTime(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
  // The medium style has seconds but no time zone, which the longer styles add.
  std::unique_ptr<icu::DateFormat> longTime(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
  if (shortDate) dtfi->shortDatePattern = PatternOf(shortDate.get());
  if (longDate) dtfi->longDatePattern = PatternOf(longDate.get());
  if (shortTime) dtfi->shortTimePattern = PatternOf(shortTime.get());
  if (longTime) dtfi->longTimePattern = PatternOf(longTime.get());
  // Composed from the patterns set above, so it has to follow them; the separators below are read
  // from those patterns as well.
  dtfi->fullDateTimePattern = dtfi->longDatePattern + u" " + dtfi->longTimePattern;
  dtfi->dateSeparator = SeparatorIn(dtfi->shortDatePattern, u"dMy", u"/");
  dtfi->timeSeparator = SeparatorIn(dtfi->longTimePattern, u"Hhms", u":");

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_SUCCESS(status) && generator) {
    status = U_ZERO_ERROR;
    // The argument lists the wanted fields, not their order. The generator arranges them as the
    // locale does, such as month before day in American English and day before month in German.
    const icu::UnicodeString monthDay = generator->getBestPattern(u"MMMMd", status);
    if (U_SUCCESS(status)) dtfi->monthDayPattern = DatePatternOf(monthDay);
    status = U_ZERO_ERROR;
    const icu::UnicodeString yearMonth = generator->getBestPattern(u"yMMMM", status);
    if (U_SUCCESS(status)) dtfi->yearMonthPattern = DatePatternOf(yearMonth);
  }

  status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  if (U_SUCCESS(status)) {
    int32_t count = 0;
    const icu::UnicodeString* ampm = symbols.getAmPmStrings(count);
    if (count >= 2) {
      dtfi->amDesignator = ToU16(ampm[0]);
      dtfi->pmDesignator = ToU16(ampm[1]);
    }
    const icu::UnicodeString* eras = symbols.getEras(count);
    // In the Gregorian calendar entry 0 is BC and entry 1 is AD.
    if (count >= 2) dtfi->eraName = ToU16(eras[1]);
    const auto names = [&](const icu::UnicodeString* list, int32_t n, int32_t first, std::size_t want) {
      std::vector<std::u16string> out;
      // Copies at most want names starting at first, and stops early when the list is shorter.
      for (int32_t i = first; i < n && out.size() < want; ++i) out.push_back(ToU16(list[i]));
      return out;
    };
    using Symbols = icu::DateFormatSymbols;
    const icu::UnicodeString* days = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
    // ICU numbers weekdays from 1 for Sunday and leaves entry 0 empty, so eight entries are needed
    // and the copy starts at 1. The result has Sunday at index 0.
    if (count >= 8) dtfi->dayNames = names(days, count, 1, 7);
    days = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
    if (count >= 8) dtfi->abbreviatedDayNames = names(days, count, 1, 7);
    const icu::UnicodeString* months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
    if (count >= 12) {
      dtfi->monthNames = names(months, count, 0, 12);
      // Adds an empty thirteenth entry after the twelve months, so index 12 can be read and gives
      // an empty name.
      dtfi->monthNames.emplace_back();
    }
    months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    if (count >= 12) {
      dtfi->abbreviatedMonthNames = names(months, count, 0, 12);
      dtfi->abbreviatedMonthNames.emplace_back();
    }
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
  if (U_SUCCESS(status) && calendar) {
    status = U_ZERO_ERROR;
    const UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
    // ICU counts from Sunday as 1, the library from Sunday as 0, matching the index into dayNames:
    // Monday goes from 2 to 1.
    if (U_SUCCESS(status)) dtfi->firstDayOfWeek = static_cast<int>(first) - 1;
  }
  return dtfi;
}

}  // namespace

// --- the format objects' invariant forms ----------------------------------------------

const NumberFormatInfo& NumberFormatInfo::Invariant() {
  // The default member values are the invariant conventions, so a default-constructed object is
  // all that is needed. Callers share this one instance.
  static const NumberFormatInfo invariant;
  return invariant;
}

const DateTimeFormatInfo& DateTimeFormatInfo::Invariant() {
  static const DateTimeFormatInfo invariant;
  return invariant;
}

CultureNotFoundException::CultureNotFoundException(std::string message, std::string paramName, std::string invalidValue)
    // The parameter's name ends the first line; the rejected value follows on its own.
    : ArgumentException(message + " Arg_ParamName_Name, " + paramName + "\r\nArgument_CultureInvalidIdentifier, " +
                        invalidValue) {}

// --- compare and text info -------------------------------------------------------------

CompareInfo::CompareInfo(std::u16string name, icu::Locale locale)
    : name_(std::move(name)), locale_(std::move(locale)) {}

std::int32_t CompareInfo::Compare(const std::u16string& a, const std::u16string& b) const {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale_, status));
  // Without a collator the strings are compared by code units, with the result reduced to -1, 0 or
  // 1.
  if (U_FAILURE(status) || !collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  status = U_ZERO_ERROR;
  return collator->compare(ToIcu(a), ToIcu(b), status);
}

bool CompareInfo::Equals(const Object* other) const {
  const auto* info = dynamic_cast<const CompareInfo*>(other);
  // The name alone decides; the locale is not compared, and the hash below uses the name alone as
  // well.
  return info != nullptr && info->name_ == name_;
}

std::int32_t CompareInfo::GetHashCode() const {
  // The mask clears the sign bit, so the hash is not negative.
  return static_cast<std::int32_t>(std::hash<std::u16string>{}(name_)&0x7FFFFFFF);
}

TextInfo::TextInfo(std::u16string cultureName, icu::Locale locale, std::u16string listSeparator)
    : cultureName_(std::move(cultureName)), locale_(std::move(locale)), listSeparator_(std::move(listSeparator)) {}

bool TextInfo::IsRightToLeft() const { return locale_.isRightToLeft(); }

std::u16string TextInfo::ToUpper(const std::u16string& text) const {
  // ICU changes the string in place, so it works on a copy. The locale matters: Turkish turns i
  // into a dotted capital İ. The result may also be longer than the input, as ß becomes SS.
  icu::UnicodeString s = ToIcu(text);
  return ToU16(s.toUpper(locale_));
}

std::u16string TextInfo::ToLower(const std::u16string& text) const {
  icu::UnicodeString s = ToIcu(text);
  return ToU16(s.toLower(locale_));
}

// --- construction and lookup -----------------------------------------------------------

CultureInfo::CultureInfo(std::u16string name, icu::Locale locale, std::u16string sortName, std::int32_t lcid,
                         bool useUserOverride, bool readOnly)
    : name_(std::move(name)),
      locale_(std::move(locale)),
      sortName_(std::move(sortName)),
      lcid_(lcid),
      useUserOverride_(useUserOverride),
      readOnly_(readOnly) {}

// Written by hand because a mutex and atomics cannot be copied. The formats are duplicated, not
// shared, so changing the copy's formats leaves the original alone. A format that was not built
// yet stays unbuilt in the copy.
CultureInfo::CultureInfo(const CultureInfo& other)
    : FormatProvider(other),
      name_(other.name_),
      locale_(other.locale_),
      sortName_(other.sortName_),
      lcid_(other.lcid_),
      useUserOverride_(other.useUserOverride_),
      readOnly_(other.readOnly_) {
  // Another thread may be building the source's formats at this moment, so they are read under the
  // source's lock.
  std::lock_guard<std::mutex> lock(other.formatMutex_);
  if (other.numberFormat_) numberFormat_ = std::make_shared<NumberFormatInfo>(*other.numberFormat_);
  if (other.dateTimeFormat_) dateTimeFormat_ = std::make_shared<DateTimeFormatInfo>(*other.dateTimeFormat_);
}

// Lets through ASCII letters, digits, '-' and '_', and also the empty name. Later steps rely on
// this: Narrow loses nothing, and the table key can use a newline as its divider.
void CultureInfo::CheckName(std::u16string_view name, const char* paramName) {
  if (name.size() > kMaxNameLength) NotFound(name, paramName);
  for (char16_t c : name) {
    const bool plain =
        (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
    if (!plain) NotFound(name, paramName);
  }
}

std::shared_ptr<CultureInfo> CultureInfo::Invariant() {
  // One read-only object for the whole process, so callers can share it without copying.
  static const std::shared_ptr<CultureInfo> invariant = NewInvariant(true);
  return invariant;
}

std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfo(std::u16string_view name) {
  return GetCultureInfo(name, std::u16string_view());
}

std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfo(std::u16string_view name, std::u16string_view altName) {
  CheckName(name, "name");
  CheckName(altName, "altName");
  // An invariant name with an alternate sort name is a different culture and goes through the
  // table below.
  if (IsInvariantAlias(name) && altName.empty()) return Invariant();
  // A checked name cannot contain a newline, so two different pairs of names cannot run together
  // into one key. Lower case makes "EN-us" and "en-US" share an entry.
  const std::u16string key = LowerAscii(name) + u"\n" + LowerAscii(altName);
  Caches& caches = TheCaches();
  {
    // The lock covers just the search. Resolving a name takes longer and runs without it, so two
    // threads may build the same culture at once.
    std::lock_guard<std::mutex> lock(caches.nameMutex);
    if (auto it = caches.byName.find(key); it != caches.byName.end()) return it->second;
  }
  std::shared_ptr<CultureInfo> culture;
  // Stays empty for an invariant name, which is no error here; the next line reports a name that
  // could not be resolved.
  std::optional<icu::Locale> locale = IsInvariantAlias(name) ? std::optional<icu::Locale>() : Resolve(name);
  if (!IsInvariantAlias(name) && !locale) NotFound(name, "name");
  std::u16string sortName;
  if (!altName.empty()) {
    const std::optional<icu::Locale> alt = IsInvariantAlias(altName) ? icu::Locale::getRoot() : Resolve(altName);
    if (!alt) NotFound(altName, "altName");
    sortName = NameOf(*alt);
  }
  // Still empty here means an invariant name with an alternate sort name.
  if (!locale) {
    culture = std::make_shared<CultureInfo>(std::u16string(), icu::Locale::getRoot(), std::move(sortName),
                                            kInvariantLcid, false, true);
  } else {
    std::u16string cultureName = NameOf(*locale);
    // The legacy Chinese names keep their own spelling.
    if (EqualsIgnoreCase(name, u"zh-CHT")) cultureName = u"zh-CHT";
    if (EqualsIgnoreCase(name, u"zh-CHS")) cultureName = u"zh-CHS";
    // Read-only, because the table hands the same object to every caller that asks for this name.
    culture = MakeCulture(*locale, std::move(cultureName), std::move(sortName), false, true);
  }
  std::lock_guard<std::mutex> lock(caches.nameMutex);
  // emplace keeps an entry that another thread stored in the meantime, so both threads return the
  // same object.
  return caches.byName.emplace(key, culture).first->second;
}

std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfo(std::int32_t lcid) {
  if (lcid < 1) throw ArgumentOutOfRangeException("ArgumentOutOfRange_NeedPosNum", "culture");
  char text[40];
  // The text for error messages, in decimal and hexadecimal: 1031 gives "1031 (0x0407)".
  std::snprintf(text, sizeof text, "%d (0x%04x)", lcid, static_cast<unsigned>(lcid));
  Caches& caches = TheCaches();
  {
    std::lock_guard<std::mutex> lock(caches.lcidMutex);
    if (auto it = caches.byLcid.find(lcid); it != caches.byLcid.end()) return it->second;
  }
  std::shared_ptr<CultureInfo> culture;
  if (lcid == kInvariantLcid) {
    culture = Invariant();
  } else {
    UErrorCode status = U_ZERO_ERROR;
    char id[ULOC_FULLNAME_CAPACITY] = {};
    uloc_getLocaleForLCID(static_cast<std::uint32_t>(lcid), id, sizeof id, &status);
    // A missing terminator is just a warning to ICU, but id is read as a C string below, so it is
    // refused like a failure.
    if (U_FAILURE(status) || id[0] == 0 || status == U_STRING_NOT_TERMINATED_WARNING) {
      throw CultureNotFoundException("Argument_CultureNotSupported", "culture", text);
    }
    const icu::Locale full(id);
    // getBaseName leaves out the keywords after the '@', so a sort variant is reduced to its plain
    // language and region.
    const icu::Locale base = WithoutLikelyScript(icu::Locale(full.getBaseName()));
    if (base.isBogus() || *base.getLanguage() == 0) {
      throw CultureNotFoundException("Argument_CultureNotSupported", "culture", text);
    }
    // An identifier for an alternate sort order names the same culture with other
    // comparison rules; its sort name carries the ICU keywords.
    std::u16string name = NameOf(base);
    // For 0x10407 ICU gives de_DE@collation=phonebook: the name is "de-DE" and the sort name is
    // the full ICU form, which GetCompareInfo turns back into a locale.
    std::u16string sortName = std::string(full.getName()) == full.getBaseName() ? name : Ascii(full.getName());
    // Keeps the identifier that was asked for; one derived from the base locale would lose the
    // alternate sort order.
    culture = std::make_shared<CultureInfo>(std::move(name), base, std::move(sortName), lcid, false, true);
  }
  std::lock_guard<std::mutex> lock(caches.lcidMutex);
  return caches.byLcid.emplace(lcid, culture).first->second;
}

std::shared_ptr<CultureInfo> CultureInfo::GetCultureInfoByIetfLanguageTag(std::u16string_view tag) {
  CheckName(tag, "name");
  // A refused tag names a culture that exists, so its message has no second line.
  const auto refuse = [&] {
    throw ArgumentException("Argument_CultureIetfNotSupported, " + text::Utf16ToUtf8(tag), "name");
  };
  // Tested before the lookup, because GetCultureInfo accepts both legacy names.
  if (EqualsIgnoreCase(tag, u"zh-CHT") || EqualsIgnoreCase(tag, u"zh-CHS")) refuse();
  // An unknown tag fails in here with CultureNotFoundException; refuse is for tags whose culture
  // was found or is a legacy name.
  auto culture = GetCultureInfo(tag);
  if (culture->LCID() > 0xFFFF || culture->LCID() == 1034) refuse();
  return culture;
}

std::shared_ptr<CultureInfo> CultureInfo::CreateSpecificCulture(std::u16string_view name) {
  CheckName(name, "name");
  // The cultures made by this method are writable, so they are new objects that do not enter the
  // shared tables.
  if (IsInvariantAlias(name)) return NewInvariant(false);
  const std::optional<icu::Locale> locale = Resolve(name);
  if (!locale) NotFound(name, "name");
  // With a region the name is specific already and needs no completion.
  if (*locale->getCountry() != 0) return MakeCulture(*locale, NameOf(*locale), {}, true, false);
  // A neutral name: its most likely region, keeping the script only where the region's
  // own likely script differs from the one asked for.
  icu::Locale likely(*locale);
  UErrorCode status = U_ZERO_ERROR;
  likely.addLikelySubtags(status);
  if (U_FAILURE(status) || *likely.getCountry() == 0) NotFound(name, "name");
  // Tests whether language and region alone lead back to the script. zh-Hant completes to
  // zh_Hant_TW, and zh_TW implies Hant, so the result is zh-TW. sr-Latn completes to sr_Latn_RS,
  // but sr_RS implies Cyrl, so sr-Latn-RS keeps its script.
  icu::Locale plain(likely.getLanguage(), likely.getCountry());
  icu::Locale plainLikely(plain);
  status = U_ZERO_ERROR;
  plainLikely.addLikelySubtags(status);
  // If ICU cannot tell, the script stays, which is the more explicit form.
  const bool keepScript = U_FAILURE(status) || std::string(plainLikely.getScript()) != likely.getScript();
  icu::Locale specific =
      keepScript
          ? icu::Locale::createFromName(
                (std::string(likely.getLanguage()) + "_" + likely.getScript() + "_" + likely.getCountry()).c_str())
          : plain;
  return MakeCulture(specific, NameOf(specific), {}, true, false);
}

std::vector<std::shared_ptr<CultureInfo>> CultureInfo::GetCultures(std::int32_t types) {
  std::vector<std::shared_ptr<CultureInfo>> out;
  // The installed flag selects neutral and specific cultures alike.
  const bool neutral = (types & (kNeutralCultures | kInstalledWin32Cultures)) != 0;
  const bool specific = (types & (kSpecificCultures | kInstalledWin32Cultures)) != 0;
  if (neutral) out.push_back(Invariant());
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i) {
    const icu::Locale& locale = locales[i];
    const bool isNeutral = *locale.getCountry() == 0;
    if (isNeutral ? !neutral : !specific) continue;
    const std::u16string name = NameOf(locale);
    if (name.empty()) continue;
    try {
      // Goes through the shared table, so a listed culture is the same object that a lookup by
      // name returns.
      out.push_back(GetCultureInfo(name));
    } catch (const CultureNotFoundException&) {
      // A locale that ICU lists but the lookup refuses is still included, as an object outside the
      // table.
      out.push_back(MakeCulture(locale, name, {}, false, true));
    }
  }
  return out;
}

// --- thread and process cultures -------------------------------------------------------

namespace {

// The culture of a thread without its own: the default of threads, else the user's.
// The thread holds it until either changes.
const std::shared_ptr<CultureInfo>& DefaultOfThread() {
  // Read before the lock is taken. If a default changes in between, the newer culture is stored
  // under the older version and the next call simply fetches again; reading the version afterwards
  // could label an old culture as current.
  const std::uint64_t version = gDefaultsVersion.load(std::memory_order_acquire);
  if (tDefault.version == version) return tDefault.culture;
  Caches& caches = TheCaches();
  std::lock_guard<std::mutex> lock(caches.defaultsMutex);
  // The environment is consulted when there is neither a default nor a remembered user culture.
  if (!caches.defaultCulture && !caches.userCulture) caches.userCulture = FromEnvironment("LC_NUMERIC");
  // The returned reference points into thread-local storage and holds until this thread refreshes
  // it.
  tDefault = DefaultCulture{version, caches.defaultCulture ? caches.defaultCulture : caches.userCulture};
  return tDefault.culture;
}

}  // namespace

std::shared_ptr<CultureInfo> CultureInfo::Current() { return tCurrent ? tCurrent : DefaultOfThread(); }

std::shared_ptr<CultureInfo> CultureInfo::CurrentUI() {
  // Unlike Current, this keeps no per-thread copy of the fallback: without a UI culture of its
  // own, a thread takes the lock at each call.
  if (tCurrentUI) return tCurrentUI;
  Caches& caches = TheCaches();
  std::lock_guard<std::mutex> lock(caches.defaultsMutex);
  if (caches.defaultUICulture) return caches.defaultUICulture;
  if (!caches.userUICulture) caches.userUICulture = FromEnvironment("LC_MESSAGES");
  return caches.userUICulture;
}

namespace {

// A thread's copy of the formats of its current culture, while that is read-only.
template <class Format>
struct ThreadFormat {
  std::shared_ptr<CultureInfo> culture;  // held, so that its address names it
  std::shared_ptr<const Format> format;  // null while the culture is writable
};

template <class Format, class Get>
std::shared_ptr<const Format> FormatOfCurrent(ThreadFormat<Format>& cached, Get get) {
  // The thread's own culture, or the default it found; either stays held while in use.
  const std::shared_ptr<CultureInfo>& culture = tCurrent ? tCurrent : DefaultOfThread();
  // Comparing pointers is enough, because the cache holds the culture and its address cannot be
  // reused for another one meanwhile.
  if (culture != cached.culture) {
    cached.culture = culture;
    std::shared_ptr<const Format> live = get(*culture);
    // A read-only culture gets a private copy of its format for this thread, returned by later
    // calls without asking the culture. A writable one is asked each time, since its format can be
    // changed or replaced.
    cached.format = culture->IsReadOnly() ? std::make_shared<const Format>(*live) : nullptr;
    if (!cached.format) return live;
  }
  return cached.format ? cached.format : get(*culture);
}

}  // namespace

// Null takes the thread's own culture away, and Current falls back on the default again.
void CultureInfo::SetCurrent(std::shared_ptr<CultureInfo> culture) { tCurrent = std::move(culture); }

std::shared_ptr<const NumberFormatInfo> CultureInfo::CurrentNumberFormat() {
  // Number and date formats have separate caches, each with its own note of the culture it belongs
  // to.
  thread_local ThreadFormat<NumberFormatInfo> cached;
  return FormatOfCurrent(cached, [](const CultureInfo& culture) { return culture.NumberFormat(); });
}

std::shared_ptr<const DateTimeFormatInfo> CultureInfo::CurrentDateTimeFormat() {
  thread_local ThreadFormat<DateTimeFormatInfo> cached;
  return FormatOfCurrent(cached, [](const CultureInfo& culture) { return culture.DateTimeFormat(); });
}
void CultureInfo::SetCurrentUI(std::shared_ptr<CultureInfo> culture) { tCurrentUI = std::move(culture); }

std::shared_ptr<CultureInfo> CultureInfo::DefaultThreadCurrent() {
  std::lock_guard<std::mutex> lock(TheCaches().defaultsMutex);
  return TheCaches().defaultCulture;
}
void CultureInfo::SetDefaultThreadCurrent(std::shared_ptr<CultureInfo> culture) {
  std::lock_guard<std::mutex> lock(TheCaches().defaultsMutex);
  TheCaches().defaultCulture = std::move(culture);
  // Raised after the new culture is stored and still under the lock: a thread that sees the new
  // number then waits for the mutex and finds the new culture.
  gDefaultsVersion.fetch_add(1, std::memory_order_release);
}
std::shared_ptr<CultureInfo> CultureInfo::DefaultThreadCurrentUI() {
  std::lock_guard<std::mutex> lock(TheCaches().defaultsMutex);
  return TheCaches().defaultUICulture;
}
void CultureInfo::SetDefaultThreadCurrentUI(std::shared_ptr<CultureInfo> culture) {
  std::lock_guard<std::mutex> lock(TheCaches().defaultsMutex);
  // No version change is needed, since CurrentUI reads this field under the lock at each fallback.
  TheCaches().defaultUICulture = std::move(culture);
}

std::shared_ptr<CultureInfo> CultureInfo::InstalledUI() {
  Caches& caches = TheCaches();
  {
    std::lock_guard<std::mutex> lock(caches.defaultsMutex);
    if (caches.userUICulture) return caches.userUICulture;
  }
  // Read without holding the lock, so the field is tested again below; if another thread stored a
  // culture meanwhile, that one stays and is returned.
  auto culture = FromEnvironment("LC_MESSAGES");
  std::lock_guard<std::mutex> lock(caches.defaultsMutex);
  if (!caches.userUICulture) caches.userUICulture = culture;
  return caches.userUICulture;
}

// Forgets the user's cultures and both lookup tables, so the environment and ICU are asked again
// on next use. Defaults that were set explicitly stay, and cultures already handed out live on
// through their shared pointers. The locks are taken one after another, not nested.
void CultureInfo::ClearCachedData() {
  Caches& caches = TheCaches();
  {
    std::lock_guard<std::mutex> lock(caches.defaultsMutex);
    caches.userCulture.reset();
    caches.userUICulture.reset();
    // Makes threads drop the user culture that they remember in tDefault.
    gDefaultsVersion.fetch_add(1, std::memory_order_release);
  }
  {
    std::lock_guard<std::mutex> lock(caches.nameMutex);
    caches.byName.clear();
  }
  std::lock_guard<std::mutex> lock(caches.lcidMutex);
  caches.byLcid.clear();
}

// --- the culture ------------------------------------------------------------------------

bool CultureInfo::IsNeutralCulture() const { return !IsInvariant() && *locale_.getCountry() == 0; }

std::int32_t CultureInfo::CultureTypes() const {
  // The invariant culture has no region but does not count as neutral, so it is reported as
  // specific.
  return (IsNeutralCulture() ? kNeutralCultures : kSpecificCultures) | kInstalledWin32Cultures;
}

std::u16string CultureInfo::DisplayName() const {
  if (IsInvariant()) return kInvariantDisplayName;
  icu::UnicodeString name;
  // Written in the language of the current UI culture, so the result can differ between threads;
  // NativeName and EnglishName do not depend on it.
  locale_.getDisplayName(CurrentUI()->Locale(), name);
  return ToU16(name);
}

std::u16string CultureInfo::NativeName() const {
  if (IsInvariant()) return kInvariantDisplayName;
  icu::UnicodeString name;
  locale_.getDisplayName(locale_, name);
  return ToU16(name);
}

std::u16string CultureInfo::EnglishName() const {
  if (IsInvariant()) return kInvariantDisplayName;
  icu::UnicodeString name;
  locale_.getDisplayName(icu::Locale::getEnglish(), name);
  return ToU16(name);
}

std::u16string CultureInfo::TwoLetterISOLanguageName() const {
  return IsInvariant() ? u"iv" : Ascii(locale_.getLanguage());
}

std::u16string CultureInfo::ThreeLetterISOLanguageName() const {
  return IsInvariant() ? u"ivl" : Ascii(locale_.getISO3Language());
}

std::u16string CultureInfo::ThreeLetterWindowsLanguageName() const {
  std::u16string name = ThreeLetterISOLanguageName();
  // Derived from the ISO code by upper-casing a to z, so "deu" gives "DEU".
  for (auto& c : name) c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
  return name;
}

std::u16string CultureInfo::IetfLanguageTag() const {
  // These two cultures keep their legacy spelling as name, so the tag with the script has to be
  // supplied here.
  if (name_ == u"zh-CHT") return u"zh-Hant";
  if (name_ == u"zh-CHS") return u"zh-Hans";
  return name_;
}

std::shared_ptr<CultureInfo> CultureInfo::Parent() const {
  if (IsInvariant()) return Invariant();
  UErrorCode status = U_ZERO_ERROR;
  char parent[ULOC_FULLNAME_CAPACITY] = {};
  // ICU removes the last subtag: de_DE gives de, and de gives an empty string, which leads to the
  // invariant culture.
  uloc_getParent(locale_.getBaseName(), parent, sizeof parent, &status);
  if (U_FAILURE(status) || parent[0] == 0) return Invariant();
  const std::u16string name = NameOf(icu::Locale(parent));
  try {
    return GetCultureInfo(name);
  } catch (const CultureNotFoundException&) {
    return Invariant();
  }
}

std::shared_ptr<CultureInfo> CultureInfo::ConsoleFallbackUICulture() const {
  // A console shows right-to-left scripts poorly; those cultures fall back to English.
  if (!IsInvariant() && locale_.isRightToLeft()) return GetCultureInfo(u"en");
  // Looks the name up again, so a writable culture yields the shared read-only one, not itself.
  return GetCultureInfo(name_);
}

std::shared_ptr<CompareInfo> CultureInfo::GetCompareInfo() const {
  // A different sort name may be an ICU identifier with keywords, such as
  // de_DE@collation=phonebook, and createFromName parses those into the collation rules.
  const icu::Locale sortLocale = sortName_ == name_ ? locale_ : icu::Locale::createFromName(Narrow(sortName_).c_str());
  return std::make_shared<CompareInfo>(sortName_, sortLocale);
}

std::shared_ptr<TextInfo> CultureInfo::GetTextInfo() const {
  // Where the comma is the decimal separator, lists use a semicolon, so "1,5;2,5" can still be
  // told apart as two numbers.
  const std::u16string separator = NumberFormat()->numberDecimalSeparator == u"," ? u";" : u",";
  return std::make_shared<TextInfo>(name_, locale_, separator);
}

std::shared_ptr<NumberFormatInfo> CultureInfo::NumberFormat() const {
  // The path without a lock. The flag is set for read-only cultures, whose pointer does not change
  // again; the acquire here pairs with the release below, so the finished format is visible. A
  // writable culture takes the lock at each call, because SetNumberFormat may swap the pointer.
  if (numberFormatFixed_.load(std::memory_order_acquire)) return numberFormat_;
  std::lock_guard<std::mutex> lock(formatMutex_);
  if (!numberFormat_) {
    numberFormat_ =
        IsInvariant() ? std::make_shared<NumberFormatInfo>(NumberFormatInfo::Invariant()) : NumberFormatFor(locale_);
    numberFormat_->isReadOnly = readOnly_;
  }
  if (readOnly_) numberFormatFixed_.store(true, std::memory_order_release);
  return numberFormat_;
}

std::shared_ptr<DateTimeFormatInfo> CultureInfo::DateTimeFormat() const {
  // Works like NumberFormat, with a flag of its own but under the same mutex.
  if (dateTimeFormatFixed_.load(std::memory_order_acquire)) return dateTimeFormat_;
  std::lock_guard<std::mutex> lock(formatMutex_);
  if (!dateTimeFormat_) {
    dateTimeFormat_ = IsInvariant() ? std::make_shared<DateTimeFormatInfo>(DateTimeFormatInfo::Invariant())
                                    : DateTimeFormatFor(locale_);
    dateTimeFormat_->isReadOnly = readOnly_;
  }
  if (readOnly_) dateTimeFormatFixed_.store(true, std::memory_order_release);
  return dateTimeFormat_;
}

void CultureInfo::SetNumberFormat(std::shared_ptr<NumberFormatInfo> format) {
  if (!format) throw ArgumentNullException("ArgumentNull_Generic", "value");
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  std::lock_guard<std::mutex> lock(formatMutex_);
  // The flag for the path without a lock is not set while a culture is writable, so the next
  // NumberFormat call sees the new object.
  numberFormat_ = std::move(format);
}

void CultureInfo::SetDateTimeFormat(std::shared_ptr<DateTimeFormatInfo> format) {
  if (!format) throw ArgumentNullException("ArgumentNull_Generic", "value");
  if (readOnly_) throw InvalidOperationException("InvalidOperation_ReadOnly");
  std::lock_guard<std::mutex> lock(formatMutex_);
  dateTimeFormat_ = std::move(format);
}

std::shared_ptr<CultureInfo> CultureInfo::Clone() const {
  // Forces both formats into existence first: the copy constructor copies just what is there, and
  // the lines below dereference both pointers of the copy.
  NumberFormat();
  DateTimeFormat();
  auto copy = std::make_shared<CultureInfo>(*this);
  copy->readOnly_ = false;
  // This object belongs to the copy alone, so the source's format stays read-only if it was.
  copy->numberFormat_->isReadOnly = false;
  copy->dateTimeFormat_->isReadOnly = false;
  return copy;
}

std::shared_ptr<CultureInfo> CultureInfo::ReadOnly(const std::shared_ptr<CultureInfo>& culture) {
  if (!culture) throw ArgumentNullException("ArgumentNull_Generic", "ci");
  // A read-only culture needs no wrapper and comes back as the same object.
  if (culture->readOnly_) return culture;
  // Both formats must exist before the copy, as in Clone. The result is a snapshot: later changes
  // to the original do not show in it.
  culture->NumberFormat();
  culture->DateTimeFormat();
  auto copy = std::make_shared<CultureInfo>(*culture);
  copy->readOnly_ = true;
  copy->numberFormat_->isReadOnly = true;
  copy->dateTimeFormat_->isReadOnly = true;
  return copy;
}

bool CultureInfo::Equals(const Object* other) const {
  const auto* culture = dynamic_cast<const CultureInfo*>(other);
  // Name and sort name decide; the LCID, the formats and the read-only state do not, so a fresh
  // clone equals its source.
  return culture != nullptr && culture->name_ == name_ && culture->sortName_ == sortName_;
}

std::int32_t CultureInfo::GetHashCode() const {
  // Uses the same two fields as Equals, so equal cultures hash alike. The factor makes exchanging
  // the two names matter.
  const std::size_t h = std::hash<std::u16string>{}(name_)*31 + std::hash<std::u16string>{}(sortName_);
  return static_cast<std::int32_t>(h & 0x7FFFFFFF);
}

}  // namespace torvi
