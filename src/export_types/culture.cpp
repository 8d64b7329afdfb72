// The CultureInfo family: cultures behind handles, the thread's current cultures, and
// the format, comparison and casing objects a culture hands out, which callers read by
// member name.

#include <memory>
#include <string>

#include "export/export_call.h"
#include "export/latebound/registration.h"
#include "foundation/values/culture_info.h"
#include "torvi/types_culture.h"

namespace torvi::types {
namespace {

using Culture = std::shared_ptr<CultureInfo>;

// The culture whose member is read: no object is a null reference.
const CultureInfo& Self(const Culture& culture) {
  if (!culture) throw NullReferenceException("Arg_NullReferenceException");
  return *culture;
}

Culture Required(Culture culture, const char* paramName) {
  if (!culture) throw ArgumentNullException("ArgumentNull_Generic", paramName);
  return culture;
}

struct NLCultureInfo {
  static Culture CreateSpecificCulture(std::u16string name) { return CultureInfo::CreateSpecificCulture(name); }
  static Culture CurrentCulture() { return CultureInfo::Current(); }
  static void SetCurrentCulture(Culture value) { CultureInfo::SetCurrent(Required(std::move(value), "value")); }
  static Culture CurrentUICulture() { return CultureInfo::CurrentUI(); }
  static void SetCurrentUICulture(Culture value) { CultureInfo::SetCurrentUI(Required(std::move(value), "value")); }
  static Culture InstalledUICulture() { return CultureInfo::InstalledUI(); }
  static Culture DefaultThreadCurrentCulture() { return CultureInfo::DefaultThreadCurrent(); }
  static void SetDefaultThreadCurrentCulture(Culture value) { CultureInfo::SetDefaultThreadCurrent(std::move(value)); }
  static Culture DefaultThreadCurrentUICulture() { return CultureInfo::DefaultThreadCurrentUI(); }
  static void SetDefaultThreadCurrentUICulture(Culture value) {
    CultureInfo::SetDefaultThreadCurrentUI(std::move(value));
  }
  static Culture InvariantCulture() { return CultureInfo::Invariant(); }
  static Culture Parent(Culture c) { return Self(c).Parent(); }
  static std::int32_t LCID(Culture c) { return Self(c).LCID(); }
  static std::int32_t KeyboardLayoutId(Culture c) { return Self(c).KeyboardLayoutId(); }

  static std::vector<Culture> GetCultures(std::int32_t types) {
    if (types < 1 || types > 127) throw ArgumentOutOfRangeException("ArgumentOutOfRange_Range, 1, 127", "types");
    if ((types & kUserCustomCulture) != 0) types |= kReplacementCultures;
    types &= ~kWindowsOnlyCultures;
    return CultureInfo::GetCultures(types);
  }

  static std::u16string Name(Culture c) { return Self(c).Name(); }
  static std::u16string DisplayName(Culture c) { return Self(c).DisplayName(); }
  static std::u16string NativeName(Culture c) { return Self(c).NativeName(); }
  static std::u16string EnglishName(Culture c) { return Self(c).EnglishName(); }
  static std::u16string TwoLetter(Culture c) { return Self(c).TwoLetterISOLanguageName(); }
  static std::u16string ThreeLetter(Culture c) { return Self(c).ThreeLetterISOLanguageName(); }
  static std::u16string ThreeLetterWindows(Culture c) { return Self(c).ThreeLetterWindowsLanguageName(); }
  static std::shared_ptr<CompareInfo> GetCompareInfo(Culture c) { return Self(c).GetCompareInfo(); }
  static std::shared_ptr<TextInfo> GetTextInfo(Culture c) { return Self(c).GetTextInfo(); }
  static bool Equals(Culture c, std::shared_ptr<Object> other) { return Self(c).Equals(other.get()); }
  static std::int32_t GetHashCode(Culture c) { return Self(c).GetHashCode(); }
  // The library makes no type objects, so no handle names the format types.
  static std::shared_ptr<Object> GetFormat(Culture c, std::shared_ptr<Object>) {
    Self(c);
    return nullptr;
  }
  static bool IsNeutralCulture(Culture c) { return Self(c).IsNeutralCulture(); }
  static std::int32_t CultureTypes(Culture c) { return Self(c).CultureTypes(); }
  static std::shared_ptr<NumberFormatInfo> NumberFormat(Culture c) { return Self(c).NumberFormat(); }
  static void SetNumberFormat(Culture c, std::shared_ptr<NumberFormatInfo> value) {
    Self(c);
    c->SetNumberFormat(std::move(value));
  }
  static std::shared_ptr<DateTimeFormatInfo> DateTimeFormat(Culture c) { return Self(c).DateTimeFormat(); }
  static void SetDateTimeFormat(Culture c, std::shared_ptr<DateTimeFormatInfo> value) {
    Self(c);
    c->SetDateTimeFormat(std::move(value));
  }
  static void ClearCachedData(Culture c) {
    Self(c);
    CultureInfo::ClearCachedData();
  }
  static bool UseUserOverride(Culture c) { return Self(c).UseUserOverride(); }
  static Culture ConsoleFallbackUICulture(Culture c) { return Self(c).ConsoleFallbackUICulture(); }
  static Culture Clone(Culture c) { return Self(c).Clone(); }
  static Culture ReadOnly(Culture c) { return CultureInfo::ReadOnly(c); }
  static bool IsReadOnly(Culture c) { return Self(c).IsReadOnly(); }
  static Culture GetCultureInfo(std::int32_t culture) { return CultureInfo::GetCultureInfo(culture); }
  static Culture GetCultureInfoN(std::u16string name) { return CultureInfo::GetCultureInfo(name); }
  static Culture GetCultureInfoNA(std::u16string name, std::u16string altName) {
    return CultureInfo::GetCultureInfo(name, altName);
  }
  static std::u16string IetfLanguageTag(Culture c) { return Self(c).IetfLanguageTag(); }
  static Culture GetCultureInfoByIetfLanguageTag(std::u16string name) {
    return CultureInfo::GetCultureInfoByIetfLanguageTag(name);
  }
};

// --- members by name -------------------------------------------------------------------

namespace lb = exports::latebound;

template <class Format>
void Writable(const Format& format) {
  if (format.isReadOnly) throw InvalidOperationException("InvalidOperation_ReadOnly");
}

// A text or number member of a format object: read always, written unless read-only.
template <class Format, class V>
auto Get(V Format::*field) {
  return [field](const Format& format) { return format.*field; };
}
template <class Format, class V>
auto Set(V Format::*field) {
  return [field](Format& format, V value) {
    Writable(format);
    format.*field = std::move(value);
  };
}

const lb::Registration<NumberFormatInfo> kNumberFormatMembers([](auto& type) {
  using N = NumberFormatInfo;
  const auto both = [&](const char16_t* name, auto field) { type.Property(name, Get(field), Set(field)); };
  both(u"NegativeSign", &N::negativeSign);
  both(u"PositiveSign", &N::positiveSign);
  both(u"NaNSymbol", &N::nanSymbol);
  both(u"PositiveInfinitySymbol", &N::positiveInfinitySymbol);
  both(u"NegativeInfinitySymbol", &N::negativeInfinitySymbol);
  both(u"PerMilleSymbol", &N::perMilleSymbol);
  both(u"NumberDecimalSeparator", &N::numberDecimalSeparator);
  both(u"NumberGroupSeparator", &N::numberGroupSeparator);
  both(u"NumberDecimalDigits", &N::numberDecimalDigits);
  both(u"CurrencySymbol", &N::currencySymbol);
  both(u"CurrencyDecimalSeparator", &N::currencyDecimalSeparator);
  both(u"CurrencyGroupSeparator", &N::currencyGroupSeparator);
  both(u"CurrencyDecimalDigits", &N::currencyDecimalDigits);
  both(u"PercentSymbol", &N::percentSymbol);
  both(u"PercentDecimalSeparator", &N::percentDecimalSeparator);
  both(u"PercentGroupSeparator", &N::percentGroupSeparator);
  both(u"PercentDecimalDigits", &N::percentDecimalDigits);
  type.Property(u"IsReadOnly", Get(&N::isReadOnly));
});

const lb::Registration<DateTimeFormatInfo> kDateTimeFormatMembers([](auto& type) {
  using D = DateTimeFormatInfo;
  const auto both = [&](const char16_t* name, auto field) { type.Property(name, Get(field), Set(field)); };
  both(u"AMDesignator", &D::amDesignator);
  both(u"PMDesignator", &D::pmDesignator);
  both(u"DateSeparator", &D::dateSeparator);
  both(u"TimeSeparator", &D::timeSeparator);
  both(u"ShortDatePattern", &D::shortDatePattern);
  both(u"LongDatePattern", &D::longDatePattern);
  both(u"ShortTimePattern", &D::shortTimePattern);
  both(u"LongTimePattern", &D::longTimePattern);
  both(u"FullDateTimePattern", &D::fullDateTimePattern);
  both(u"MonthDayPattern", &D::monthDayPattern);
  both(u"YearMonthPattern", &D::yearMonthPattern);
  type.Property(u"FirstDayOfWeek", Get(&D::firstDayOfWeek), Set(&D::firstDayOfWeek))
      .Property(u"IsReadOnly", Get(&D::isReadOnly))
      .Method(u"GetDayName",
              [](const D& d, std::int32_t day) {
                if (day < 0 || day > 6)
                  throw ArgumentOutOfRangeException("ArgumentOutOfRange_Range, 0, 6", "dayofweek");
                return d.dayNames.at(static_cast<std::size_t>(day));
              })
      .Method(u"GetAbbreviatedDayName",
              [](const D& d, std::int32_t day) {
                if (day < 0 || day > 6)
                  throw ArgumentOutOfRangeException("ArgumentOutOfRange_Range, 0, 6", "dayofweek");
                return d.abbreviatedDayNames.at(static_cast<std::size_t>(day));
              })
      .Method(u"GetMonthName",
              [](const D& d, std::int32_t month) {
                if (month < 1 || month > 13)
                  throw ArgumentOutOfRangeException("ArgumentOutOfRange_Range, 1, 13", "month");
                return d.monthNames.at(static_cast<std::size_t>(month - 1));
              })
      .Method(u"GetAbbreviatedMonthName", [](const D& d, std::int32_t month) {
        if (month < 1 || month > 13) throw ArgumentOutOfRangeException("ArgumentOutOfRange_Range, 1, 13", "month");
        return d.abbreviatedMonthNames.at(static_cast<std::size_t>(month - 1));
      });
});

const lb::Registration<CompareInfo> kCompareInfoMembers([](auto& type) {
  type.Method(u"Compare", &CompareInfo::Compare).Property(u"Name", [](const CompareInfo& c) { return c.Name(); });
});

const lb::Registration<TextInfo> kTextInfoMembers([](auto& type) {
  type.Method(u"ToUpper", &TextInfo::ToUpper)
      .Method(u"ToLower", &TextInfo::ToLower)
      .Property(u"CultureName", [](const TextInfo& t) { return t.CultureName(); })
      .Property(u"ListSeparator", [](const TextInfo& t) { return t.ListSeparator(); })
      .Property(u"IsRightToLeft", &TextInfo::IsRightToLeft);
});

const lb::Registration<CultureInfo> kCultureMembers([](auto& type) {
  type.Method(u"ToString", [](const CultureInfo& c) { return c.Name(); })
      .Method(u"Clone", &CultureInfo::Clone)
      .Method(u"GetConsoleFallbackUICulture", &CultureInfo::ConsoleFallbackUICulture)
      .Property(u"Name", [](const CultureInfo& c) { return c.Name(); })
      .Property(u"DisplayName", &CultureInfo::DisplayName)
      .Property(u"NativeName", &CultureInfo::NativeName)
      .Property(u"EnglishName", &CultureInfo::EnglishName)
      .Property(u"TwoLetterISOLanguageName", &CultureInfo::TwoLetterISOLanguageName)
      .Property(u"ThreeLetterISOLanguageName", &CultureInfo::ThreeLetterISOLanguageName)
      .Property(u"ThreeLetterWindowsLanguageName", &CultureInfo::ThreeLetterWindowsLanguageName)
      .Property(u"IetfLanguageTag", &CultureInfo::IetfLanguageTag)
      .Property(u"LCID", &CultureInfo::LCID)
      .Property(u"KeyboardLayoutId", &CultureInfo::KeyboardLayoutId)
      .Property(u"IsNeutralCulture", &CultureInfo::IsNeutralCulture)
      .Property(u"CultureTypes", &CultureInfo::CultureTypes)
      .Property(u"IsReadOnly", &CultureInfo::IsReadOnly)
      .Property(u"UseUserOverride", &CultureInfo::UseUserOverride)
      .Property(u"Parent", &CultureInfo::Parent)
      .Property(u"CompareInfo", &CultureInfo::GetCompareInfo)
      .Property(u"TextInfo", &CultureInfo::GetTextInfo)
      .Property(u"NumberFormat", &CultureInfo::NumberFormat, &CultureInfo::SetNumberFormat)
      .Property(u"DateTimeFormat", &CultureInfo::DateTimeFormat, &CultureInfo::SetDateTimeFormat)
      .StaticProperty(u"CurrentCulture", &CultureInfo::Current)
      .StaticProperty(u"CurrentUICulture", &CultureInfo::CurrentUI)
      .StaticProperty(u"InvariantCulture", &CultureInfo::Invariant);
});

}  // namespace
}  // namespace torvi::types

using namespace torvi::types;
using torvi::exports::H;
using torvi::exports::Invoke;
using C = NLCultureInfo;

extern "C" {
TORVI_API TorviHandle CultureInfo_CreateSpecificCulture(const wchar_t* name, TorviErrorSlot e) {
  return Invoke<&C::CreateSpecificCulture>(e, name);
}
TORVI_API TorviHandle CultureInfo_get_CurrentCulture(TorviErrorSlot e) { return Invoke<&C::CurrentCulture>(e); }
TORVI_API void CultureInfo_set_CurrentCulture(TorviHandle value, TorviErrorSlot e) {
  Invoke<&C::SetCurrentCulture>(e, H{value});
}
TORVI_API TorviHandle CultureInfo_get_CurrentUICulture(TorviErrorSlot e) { return Invoke<&C::CurrentUICulture>(e); }
TORVI_API void CultureInfo_set_CurrentUICulture(TorviHandle value, TorviErrorSlot e) {
  Invoke<&C::SetCurrentUICulture>(e, H{value});
}
TORVI_API TorviHandle CultureInfo_get_InstalledUICulture(TorviErrorSlot e) { return Invoke<&C::InstalledUICulture>(e); }
TORVI_API TorviHandle CultureInfo_get_DefaultThreadCurrentCulture(TorviErrorSlot e) {
  return Invoke<&C::DefaultThreadCurrentCulture>(e);
}
TORVI_API void CultureInfo_set_DefaultThreadCurrentCulture(TorviHandle value, TorviErrorSlot e) {
  Invoke<&C::SetDefaultThreadCurrentCulture>(e, H{value});
}
TORVI_API TorviHandle CultureInfo_get_DefaultThreadCurrentUICulture(TorviErrorSlot e) {
  return Invoke<&C::DefaultThreadCurrentUICulture>(e);
}
TORVI_API void CultureInfo_set_DefaultThreadCurrentUICulture(TorviHandle value, TorviErrorSlot e) {
  Invoke<&C::SetDefaultThreadCurrentUICulture>(e, H{value});
}
TORVI_API TorviHandle CultureInfo_get_InvariantCulture(TorviErrorSlot e) { return Invoke<&C::InvariantCulture>(e); }
TORVI_API TorviHandle CultureInfo_get_Parent(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::Parent>(e, H{self});
}
TORVI_API int32_t CultureInfo_get_LCID(TorviHandle self, TorviErrorSlot e) { return Invoke<&C::LCID>(e, H{self}); }
TORVI_API int32_t CultureInfo_get_KeyboardLayoutId(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::KeyboardLayoutId>(e, H{self});
}
TORVI_API TorviIntPtrArray CultureInfo_GetCultures(int32_t types, TorviErrorSlot e) {
  return Invoke<&C::GetCultures>(e, types);
}
TORVI_API char* CultureInfo_get_Name(TorviHandle self, TorviErrorSlot e) { return Invoke<&C::Name>(e, H{self}); }
TORVI_API char* CultureInfo_get_DisplayName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::DisplayName>(e, H{self});
}
TORVI_API char* CultureInfo_get_NativeName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::NativeName>(e, H{self});
}
TORVI_API char* CultureInfo_get_EnglishName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::EnglishName>(e, H{self});
}
TORVI_API char* CultureInfo_get_TwoLetterISOLanguageName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::TwoLetter>(e, H{self});
}
TORVI_API char* CultureInfo_get_ThreeLetterISOLanguageName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::ThreeLetter>(e, H{self});
}
TORVI_API char* CultureInfo_get_ThreeLetterWindowsLanguageName(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::ThreeLetterWindows>(e, H{self});
}
TORVI_API TorviHandle CultureInfo_get_CompareInfo(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::GetCompareInfo>(e, H{self});
}
TORVI_API TorviHandle CultureInfo_get_TextInfo(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::GetTextInfo>(e, H{self});
}
TORVI_API TorviBool CultureInfo_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  return Invoke<&C::Equals>(e, H{self}, H{value});
}
TORVI_API int32_t CultureInfo_GetHashCode(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::GetHashCode>(e, H{self});
}
TORVI_API char* CultureInfo_ToString(TorviHandle self, TorviErrorSlot e) { return Invoke<&C::Name>(e, H{self}); }
TORVI_API TorviHandle CultureInfo_GetFormat(TorviHandle self, TorviHandle formatType, TorviErrorSlot e) {
  return Invoke<&C::GetFormat>(e, H{self}, H{formatType});
}
TORVI_API TorviBool CultureInfo_get_IsNeutralCulture(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::IsNeutralCulture>(e, H{self});
}
TORVI_API int32_t CultureInfo_get_CultureTypes(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::CultureTypes>(e, H{self});
}
TORVI_API TorviHandle CultureInfo_get_NumberFormat(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::NumberFormat>(e, H{self});
}
TORVI_API void CultureInfo_set_NumberFormat(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  Invoke<&C::SetNumberFormat>(e, H{self}, H{value});
}
TORVI_API TorviHandle CultureInfo_get_DateTimeFormat(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::DateTimeFormat>(e, H{self});
}
TORVI_API void CultureInfo_set_DateTimeFormat(TorviHandle self, TorviHandle value, TorviErrorSlot e) {
  Invoke<&C::SetDateTimeFormat>(e, H{self}, H{value});
}
TORVI_API void CultureInfo_ClearCachedData(TorviHandle self, TorviErrorSlot e) {
  Invoke<&C::ClearCachedData>(e, H{self});
}
TORVI_API TorviBool CultureInfo_get_UseUserOverride(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::UseUserOverride>(e, H{self});
}
TORVI_API TorviHandle CultureInfo_GetConsoleFallbackUICulture(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::ConsoleFallbackUICulture>(e, H{self});
}
TORVI_API TorviHandle CultureInfo_Clone(TorviHandle self, TorviErrorSlot e) { return Invoke<&C::Clone>(e, H{self}); }
TORVI_API TorviHandle CultureInfo_ReadOnly(TorviHandle ci, TorviErrorSlot e) { return Invoke<&C::ReadOnly>(e, H{ci}); }
TORVI_API TorviBool CultureInfo_get_IsReadOnly(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::IsReadOnly>(e, H{self});
}
TORVI_API TorviHandle CultureInfo_GetCultureInfo(int32_t culture, TorviErrorSlot e) {
  return Invoke<&C::GetCultureInfo>(e, culture);
}
TORVI_API TorviHandle CultureInfo_GetCultureInfoN(const wchar_t* name, TorviErrorSlot e) {
  return Invoke<&C::GetCultureInfoN>(e, name);
}
TORVI_API TorviHandle CultureInfo_GetCultureInfoNA(const wchar_t* name, const wchar_t* altName, TorviErrorSlot e) {
  return Invoke<&C::GetCultureInfoNA>(e, name, altName);
}
TORVI_API char* CultureInfo_get_IetfLanguageTag(TorviHandle self, TorviErrorSlot e) {
  return Invoke<&C::IetfLanguageTag>(e, H{self});
}
TORVI_API TorviHandle CultureInfo_GetCultureInfoByIetfLanguageTag(const wchar_t* name, TorviErrorSlot e) {
  return Invoke<&C::GetCultureInfoByIetfLanguageTag>(e, name);
}
}
