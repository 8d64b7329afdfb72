#pragma once
// The format objects a culture hands out: its number conventions and its date and time
// conventions. Both are format providers, as cultures are, so any of the three can be
// given where a number or date is formatted under "a provider".

#include <memory>
#include <string>
#include <vector>

#include "foundation/object.h"

namespace torvi {

// The role shared by cultures and their format objects.
class FormatProvider : public Object {
 protected:
  FormatProvider() = default;
  FormatProvider(const FormatProvider&) = default;
  FormatProvider& operator=(const FormatProvider&) = default;
};

// The pieces a culture builds number texts from. Patterns spell the layout of a
// formatted amount: 'n' the number, '$' the currency symbol, '%' the percent symbol,
// '-' the negative sign; any other character stands as itself.
class NumberFormatInfo final : public FormatProvider {
 public:
  NumberFormatInfo() = default;
  NumberFormatInfo(const NumberFormatInfo&) = default;
  NumberFormatInfo& operator=(const NumberFormatInfo&) = default;

  // Set on the format objects of read-only cultures; their setters then refuse.
  bool isReadOnly = false;

  std::u16string negativeSign = u"-";
  std::u16string positiveSign = u"+";
  std::u16string nanSymbol = u"NaN";
  std::u16string positiveInfinitySymbol = u"Infinity";
  std::u16string negativeInfinitySymbol = u"-Infinity";
  std::u16string perMilleSymbol = u"\u2030";

  std::u16string numberDecimalSeparator = u".";
  std::u16string numberGroupSeparator = u",";
  std::vector<int> numberGroupSizes = {3};  // from the right; the last size repeats, 0 stops
  int numberDecimalDigits = 2;
  std::u16string numberNegativePattern = u"-n";

  std::u16string currencySymbol = u"\u00a4";
  std::u16string currencyDecimalSeparator = u".";
  std::u16string currencyGroupSeparator = u",";
  std::vector<int> currencyGroupSizes = {3};
  int currencyDecimalDigits = 2;
  std::u16string currencyPositivePattern = u"$n";
  std::u16string currencyNegativePattern = u"($n)";

  std::u16string percentSymbol = u"%";
  std::u16string percentDecimalSeparator = u".";
  std::u16string percentGroupSeparator = u",";
  std::vector<int> percentGroupSizes = {3};
  int percentDecimalDigits = 2;
  std::u16string percentPositivePattern = u"n %";
  std::u16string percentNegativePattern = u"-n %";

  // The invariant culture's conventions: fixed, the same on every machine.
  static const NumberFormatInfo& Invariant();
};

// Date and time conventions. Patterns use the custom date-time pattern letters
// (d, M, y, h, H, m, s, f, t, z, g, ':' and '/' for the separators).
class DateTimeFormatInfo final : public FormatProvider {
 public:
  DateTimeFormatInfo() = default;
  DateTimeFormatInfo(const DateTimeFormatInfo&) = default;
  DateTimeFormatInfo& operator=(const DateTimeFormatInfo&) = default;

  bool isReadOnly = false;

  std::u16string amDesignator = u"AM";
  std::u16string pmDesignator = u"PM";
  std::u16string eraName = u"A.D.";
  std::u16string dateSeparator = u"/";
  std::u16string timeSeparator = u":";
  std::u16string shortDatePattern = u"MM/dd/yyyy";
  std::u16string longDatePattern = u"dddd, dd MMMM yyyy";
  std::u16string shortTimePattern = u"HH:mm";
  std::u16string longTimePattern = u"HH:mm:ss";
  std::u16string fullDateTimePattern = u"dddd, dd MMMM yyyy HH:mm:ss";
  std::u16string monthDayPattern = u"MMMM dd";
  std::u16string yearMonthPattern = u"yyyy MMMM";
  int firstDayOfWeek = 0;  // 0 Sunday ... 6 Saturday
  std::vector<std::u16string> dayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                          u"Thursday", u"Friday", u"Saturday"};
  std::vector<std::u16string> abbreviatedDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  // Twelve months and an empty thirteenth, as calendars with a leap month use it.
  std::vector<std::u16string> monthNames = {u"January",  u"February", u"March",  u"April",     u"May",
                                            u"June",     u"July",     u"August", u"September", u"October",
                                            u"November", u"December", u""};
  std::vector<std::u16string> abbreviatedMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul",
                                                       u"Aug", u"Sep", u"Oct", u"Nov", u"Dec", u""};

  static const DateTimeFormatInfo& Invariant();
};

}  // namespace torvi
