#pragma once
// Cultures over ICU's locale data: a culture is a name ("en-US", "fr", "" for the
// invariant culture) with the ICU locale behind it and the number, date, comparison
// and casing conventions that go with it.
//
// The stable core that other code builds on:
//   CultureInfo::GetCultureInfo(u"de-DE")   a shared read-only culture (cached)
//   CultureInfo::Invariant()                the invariant culture ("C"/"POSIX")
//   CultureInfo::Current() / SetCurrent()   the calling thread's current culture
//   culture->Locale()                       the ICU locale (the root locale for the
//                                           invariant culture)
//   culture->NumberFormat()                 its number conventions
//
// Names from callers reach ICU only after CheckName has accepted them: letters, digits,
// '-' and '_', at most kMaxNameLength characters.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

#include "foundation/errors.h"
#include "foundation/values/number_format_info.h"

namespace torvi {

// A culture name or identifier that the culture data does not know. The message ends
// in a second line naming the rejected value.
class CultureNotFoundException : public ArgumentException {
 public:
  CultureNotFoundException(std::string message, std::string paramName, std::string invalidValue);
  const char* KindName() const noexcept override { return "torvi.CultureNotFoundException"; }
};

// Culture types: a bit set.
enum CultureTypes : std::int32_t {
  kNeutralCultures = 1,
  kSpecificCultures = 2,
  kInstalledWin32Cultures = 4,
  kUserCustomCulture = 8,
  kReplacementCultures = 16,
  kWindowsOnlyCultures = 32,
  kFrameworkCultures = 64,
  kAllCultures = 7,
};

// How a culture compares texts (ICU's collation for the sort locale).
class CompareInfo final : public Object {
 public:
  explicit CompareInfo(std::u16string name, icu::Locale locale);
  const std::u16string& Name() const { return name_; }
  // Negative, zero or positive, as the culture orders the two texts.
  std::int32_t Compare(const std::u16string& a, const std::u16string& b) const;
  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override;

 private:
  std::u16string name_;
  icu::Locale locale_;
};

// The culture's text conventions: casing and the list separator.
class TextInfo final : public Object {
 public:
  TextInfo(std::u16string cultureName, icu::Locale locale, std::u16string listSeparator);
  const std::u16string& CultureName() const { return cultureName_; }
  const std::u16string& ListSeparator() const { return listSeparator_; }
  bool IsRightToLeft() const;
  std::u16string ToUpper(const std::u16string& text) const;
  std::u16string ToLower(const std::u16string& text) const;

 private:
  std::u16string cultureName_;
  icu::Locale locale_;
  std::u16string listSeparator_;
};

class CultureInfo final : public FormatProvider {
 public:
  static constexpr std::size_t kMaxNameLength = 85;
  static constexpr std::int32_t kInvariantLcid = 0x7F;
  static constexpr std::int32_t kCustomLcid = 0x1000;  // a culture without an identifier of its own

  // --- lookup ----------------------------------------------------------------------
  // The cached read-only culture for a name; "" is the invariant culture. An unknown or
  // malformed name throws CultureNotFoundException (parameter "name").
  static std::shared_ptr<CultureInfo> GetCultureInfo(std::u16string_view name);
  // The cached culture with that name whose comparison rules are those of altName.
  static std::shared_ptr<CultureInfo> GetCultureInfo(std::u16string_view name, std::u16string_view altName);
  // The cached culture for a numeric identifier (parameter "culture").
  static std::shared_ptr<CultureInfo> GetCultureInfo(std::int32_t lcid);
  static std::shared_ptr<CultureInfo> GetCultureInfoByIetfLanguageTag(std::u16string_view tag);
  // A new writable culture, with user overrides; a neutral name gives its default
  // specific culture (fr gives fr-FR), "" a new invariant culture.
  static std::shared_ptr<CultureInfo> CreateSpecificCulture(std::u16string_view name);
  // Every known culture of the types (already checked to lie in 1 to 127).
  static std::vector<std::shared_ptr<CultureInfo>> GetCultures(std::int32_t types);

  // --- process and thread cultures -------------------------------------------------
  static std::shared_ptr<CultureInfo> Invariant();
  // The calling thread's culture: its own if it set one, else the default of threads,
  // else the user's culture of the system (from LC_ALL, LC_NUMERIC or LANG; "C" and
  // "POSIX" give the invariant culture).
  static std::shared_ptr<CultureInfo> Current();
  static void SetCurrent(std::shared_ptr<CultureInfo> culture);  // null: back to the default
  // The current culture's formats, as the values format and parse under them. A
  // read-only culture's (which never change) come from a copy of the calling thread's
  // own, so threads formatting at once share no reference count.
  static std::shared_ptr<const NumberFormatInfo> CurrentNumberFormat();
  static std::shared_ptr<const DateTimeFormatInfo> CurrentDateTimeFormat();
  static std::shared_ptr<CultureInfo> CurrentUI();
  static void SetCurrentUI(std::shared_ptr<CultureInfo> culture);
  static std::shared_ptr<CultureInfo> DefaultThreadCurrent();  // null when none is set
  static void SetDefaultThreadCurrent(std::shared_ptr<CultureInfo> culture);
  static std::shared_ptr<CultureInfo> DefaultThreadCurrentUI();
  static void SetDefaultThreadCurrentUI(std::shared_ptr<CultureInfo> culture);
  static std::shared_ptr<CultureInfo> InstalledUI();
  // Forgets the user's culture of the system and the cached cultures.
  static void ClearCachedData();

  // Throws CultureNotFoundException unless the text is a plain locale identifier.
  static void CheckName(std::u16string_view name, const char* paramName);

  // --- the culture -----------------------------------------------------------------
  const std::u16string& Name() const { return name_; }
  const icu::Locale& Locale() const { return locale_; }
  bool IsInvariant() const { return name_.empty(); }
  bool IsNeutralCulture() const;
  std::int32_t CultureTypes() const;
  std::int32_t LCID() const { return lcid_; }
  std::int32_t KeyboardLayoutId() const { return lcid_; }
  std::u16string DisplayName() const;
  std::u16string NativeName() const;
  std::u16string EnglishName() const;
  std::u16string TwoLetterISOLanguageName() const;
  std::u16string ThreeLetterISOLanguageName() const;
  std::u16string ThreeLetterWindowsLanguageName() const;
  std::u16string IetfLanguageTag() const;
  std::shared_ptr<CultureInfo> Parent() const;
  std::shared_ptr<CultureInfo> ConsoleFallbackUICulture() const;
  const std::u16string& SortName() const { return sortName_; }
  bool UseUserOverride() const { return useUserOverride_; }
  bool IsReadOnly() const { return readOnly_; }

  std::shared_ptr<CompareInfo> GetCompareInfo() const;
  std::shared_ptr<TextInfo> GetTextInfo() const;
  // The format objects, made on first use. On a read-only culture they are read-only
  // too: callers never change what they get.
  std::shared_ptr<NumberFormatInfo> NumberFormat() const;
  std::shared_ptr<DateTimeFormatInfo> DateTimeFormat() const;
  // Throw InvalidOperationException ("InvalidOperation_ReadOnly") on a read-only
  // culture and ArgumentNullException for null.
  void SetNumberFormat(std::shared_ptr<NumberFormatInfo> format);
  void SetDateTimeFormat(std::shared_ptr<DateTimeFormatInfo> format);

  // A writable copy with copies of the format objects.
  std::shared_ptr<CultureInfo> Clone() const;
  // The culture itself when read-only, else a read-only copy.
  static std::shared_ptr<CultureInfo> ReadOnly(const std::shared_ptr<CultureInfo>& culture);

  // Same name and same comparison rules.
  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override;

  // Built by the lookups above; public for make_shared.
  CultureInfo(std::u16string name, icu::Locale locale, std::u16string sortName, std::int32_t lcid, bool useUserOverride,
              bool readOnly);
  CultureInfo(const CultureInfo& other);

 private:
  std::u16string name_;
  icu::Locale locale_;
  std::u16string sortName_;
  std::int32_t lcid_;
  bool useUserOverride_;
  bool readOnly_;
  mutable std::mutex formatMutex_;
  mutable std::shared_ptr<NumberFormatInfo> numberFormat_;
  mutable std::shared_ptr<DateTimeFormatInfo> dateTimeFormat_;
  // Set once a read-only culture's format exists: from then on it never changes, and
  // threads read it without the lock.
  mutable std::atomic<bool> numberFormatFixed_{false};
  mutable std::atomic<bool> dateTimeFormatFixed_{false};
};

}  // namespace torvi
