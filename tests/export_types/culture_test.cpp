// The CultureInfo exports: cached and new cultures, the thread's cultures, lists, and
// the format objects read and written by member name.
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "support.h"
#include "torvi/torvi.h"

namespace torvi::types::testing {
namespace {

// Fixture for tests that change the thread's current culture and the default of threads. Both
// outlive a test, so its teardown has to put them back.
class CultureExportTest : public ExportTest {
 protected:
  // Without this reset the next test would format under the culture this one left; the date text
  // test, for one, starts by expecting the invariant form "03/07/2026". The reset reports into a
  // slot of its own, so it does not touch the test's slot, and it runs before the base teardown
  // because it still makes a handle.
  void TearDown() override {
    char* slot = nullptr;
    const TorviHandle invariant = CultureInfo_get_InvariantCulture(&slot);
    CultureInfo_set_CurrentCulture(invariant, &slot);
    CultureInfo_set_DefaultThreadCurrentCulture(0, &slot);
    ExportTest::TearDown();
  }
  // A failed lookup marks the test as failed but does not end it; the handle is returned either
  // way.
  TorviHandle Culture(const wchar_t* name) {
    const TorviHandle h = CultureInfo_GetCultureInfoN(name, Slot());
    EXPECT_FALSE(Failed()) << SlotText();
    return h;
  }
  std::string Name(TorviHandle c) { return Take(CultureInfo_get_Name(c, Slot())); }
};

TEST_F(CultureExportTest, CachedCulturesAreSharedReadOnlyUnderNewHandles) {
  const TorviHandle a = Culture(L"en-US");
  const TorviHandle b = Culture(L"en-US");
  // Two lookups give two handles for one culture, so handles must not be compared to find out
  // whether cultures are the same. Equals does that, and equal cultures must also agree on their
  // hash.
  EXPECT_NE(a, b);
  EXPECT_TRUE(CultureInfo_Equals(a, b, Slot()));
  EXPECT_EQ(CultureInfo_GetHashCode(a, Slot()), CultureInfo_GetHashCode(b, Slot()));
  EXPECT_TRUE(CultureInfo_get_IsReadOnly(a, Slot()));
  const TorviHandle format = CultureInfo_get_NumberFormat(a, Slot());
  // Even setting a culture's own format back is refused, so the check is on the culture being
  // read-only and not on whether anything would change.
  CultureInfo_set_NumberFormat(a, format, Slot());
  EXPECT_EQ(Message(), "InvalidOperation_ReadOnly");
  EXPECT_FALSE(CultureInfo_Equals(a, Culture(L"en-GB"), Slot()));
  EXPECT_FALSE(CultureInfo_Equals(a, 0, Slot()));
  EXPECT_FALSE(CultureInfo_Equals(a, Byte_CreateV(1, Slot()), Slot()));
  EXPECT_EQ(CultureInfo_get_LCID(a, Slot()), 0x409);
  EXPECT_EQ(Take(CultureInfo_get_EnglishName(a, Slot())), "English (United States)");
  EXPECT_EQ(Take(CultureInfo_get_NativeName(Culture(L"de-DE"), Slot())), "Deutsch (Deutschland)");
  EXPECT_EQ(Take(CultureInfo_get_ThreeLetterISOLanguageName(a, Slot())), "eng");
  // The types are a set of bits: 6 is 2 | 4, with bit 1, the one the list test uses to ask for
  // neutral cultures, left clear.
  EXPECT_EQ(CultureInfo_get_CultureTypes(a, Slot()), 6);
}

TEST_F(CultureExportTest, SpecificCulturesOfNeutralNames) {
  // The neutral "fr" becomes "fr-FR". Unlike a culture from GetCultureInfo, the result is
  // writable.
  const TorviHandle fr = CultureInfo_CreateSpecificCulture(L"fr", Slot());
  EXPECT_EQ(Name(fr), "fr-FR");
  EXPECT_FALSE(CultureInfo_get_IsNeutralCulture(fr, Slot()));
  EXPECT_TRUE(CultureInfo_get_UseUserOverride(fr, Slot()));
  EXPECT_FALSE(CultureInfo_get_IsReadOnly(fr, Slot()));
  const TorviHandle parent = CultureInfo_get_Parent(fr, Slot());
  EXPECT_EQ(Name(parent), "fr");
  EXPECT_TRUE(CultureInfo_get_IsNeutralCulture(parent, Slot()));
  // The parents run fr-FR, fr, then the invariant culture with its empty name. The invariant
  // culture is its own parent, so a walk up the chain must stop on that and not wait for handle 0.
  EXPECT_EQ(Name(CultureInfo_get_Parent(parent, Slot())), "");
  const TorviHandle invariant = CultureInfo_get_InvariantCulture(Slot());
  EXPECT_EQ(Name(invariant), "");
  EXPECT_EQ(Take(CultureInfo_ToString(invariant, Slot())), "");
  EXPECT_EQ(CultureInfo_get_LCID(invariant, Slot()), 127);
  EXPECT_TRUE(CultureInfo_Equals(CultureInfo_get_Parent(invariant, Slot()), invariant, Slot()));
}

TEST_F(CultureExportTest, FailuresNameTheirParameters) {
  CultureInfo_GetCultureInfo(0, Slot());
  EXPECT_EQ(Message(), "ArgumentOutOfRange_NeedPosNum Arg_ParamName_Name, culture");
  // 0x12345 is 74565, and the message shows both forms. Lookups by number name the parameter
  // "culture", lookups by text name it "name"; the number 0 is refused with a range failure of its
  // own.
  CultureInfo_GetCultureInfo(0x12345, Slot());
  EXPECT_EQ(Message(),
            "Argument_CultureNotSupported Arg_ParamName_Name, culture\r\n"
            "Argument_CultureInvalidIdentifier, 74565 (0x12345)");
  EXPECT_EQ(CultureInfo_GetCultureInfoN(L"xx-XX", Slot()), 0u);
  EXPECT_EQ(Message(),
            "Argument_CultureNotSupported Arg_ParamName_Name, name\r\n"
            "Argument_CultureInvalidIdentifier, xx-XX");
  // "zh-CHT" is a culture name but not a language tag: the tag lookup refuses it, while the lookup
  // by name finds it and reports the tag "zh-Hant".
  CultureInfo_GetCultureInfoByIetfLanguageTag(L"zh-CHT", Slot());
  EXPECT_EQ(Message(), "Argument_CultureIetfNotSupported, zh-CHT Arg_ParamName_Name, name");
  EXPECT_EQ(Take(CultureInfo_get_IetfLanguageTag(Culture(L"zh-CHT"), Slot())), "zh-Hant");
  // Handle 0 as the object itself is a null reference; as an argument, further down, it is a null
  // argument that names its parameter.
  CultureInfo_get_Name(0, Slot());
  EXPECT_EQ(Message(), "Arg_NullReferenceException");
  CultureInfo_get_LCID(Byte_Create(Slot()), Slot());
  EXPECT_EQ(Message(), "Arg_InvalidCastException");
  CultureInfo_ReadOnly(0, Slot());
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, ci");
  // CreateSpecificCulture gives a writable culture, so the failure seen is about the null value
  // and cannot be the read-only one.
  CultureInfo_set_NumberFormat(CultureInfo_CreateSpecificCulture(L"de-DE", Slot()), 0, Slot());
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, value");
  // Three values outside 1 to 127: just below, just above and negative. The list must come back
  // with count 0, so a caller that loops over it does nothing.
  for (int32_t types : {0, 128, -1}) {
    const TorviIntPtrArray list = CultureInfo_GetCultures(types, Slot());
    EXPECT_EQ(Message(), "ArgumentOutOfRange_Range, 1, 127 Arg_ParamName_Name, types");
    EXPECT_EQ(list.count, 0);
  }
  // Asking for no type at all is not an error; the answer is handle 0 with a clean slot.
  EXPECT_EQ(CultureInfo_GetFormat(Culture(L"en-US"), 0, Slot()), 0u);
  EXPECT_FALSE(Failed());
}

TEST_F(CultureExportTest, CurrentCultureIsPerThreadAndZeroLeavesItUnchanged) {
  EXPECT_EQ(CultureInfo_get_DefaultThreadCurrentCulture(Slot()), 0u);
  const TorviHandle de = Culture(L"de-DE");
  CultureInfo_set_CurrentCulture(de, Slot());
  // Handle 0 is refused here and de-DE stays in force. The default of threads differs: there 0 is
  // accepted and means that no default is set.
  CultureInfo_set_CurrentCulture(0, Slot());
  EXPECT_EQ(Message(), "ArgumentNull_Generic Arg_ParamName_Name, value");
  EXPECT_EQ(Name(CultureInfo_get_CurrentCulture(Slot())), "de-DE");
  // Formatting without a culture follows the thread's current culture.
  EXPECT_EQ(Take(Double_ToString(Double_CreateV(1.5, Slot()), Slot())), "1,5");
  // Only the decimal separator follows the culture; the ", " between the fields stays, which gives
  // "{X=1,5, Y=-2}".
  EXPECT_EQ(Take(PointF_ToString(PointF_CreateXY(1.5f, -2, Slot()), Slot())), "{X=1,5, Y=-2}");
  CultureInfo_set_DefaultThreadCurrentCulture(Culture(L"fr-FR"), Slot());
  EXPECT_EQ(Name(CultureInfo_get_DefaultThreadCurrentCulture(Slot())), "fr-FR");
  CultureInfo_set_DefaultThreadCurrentCulture(0, Slot());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(CultureInfo_get_DefaultThreadCurrentCulture(Slot()), 0u);
}

// A thread without a culture of its own follows the default of threads as soon as it
// changes, also while it runs.
TEST_F(CultureExportTest, TheDefaultOfThreadsReachesARunningThreadAtOnce) {
  // The promises fix the order of the two threads: the worker writes one text, waits for the
  // default to change, writes a second, waits for it to be restored, and writes a third. Without
  // them a text could be made on either side of a change.
  std::promise<void> changed;
  std::promise<void> restored;
  std::promise<std::string> before;
  std::promise<std::string> during;
  std::promise<std::string> after;
  std::thread worker([&] {
    // The worker uses a slot of its own because both threads call exports at the same time.
    char* slot = nullptr;
    auto text = [&] { return Take(Double_ToString(Double_CreateV(1.5, &slot), &slot)); };
    before.set_value(text());
    changed.get_future().wait();
    during.set_value(text());
    restored.get_future().wait();
    after.set_value(text());
  });
  // Waiting for the first text proves that the worker was already running, and had formatted once,
  // before the default changes. It is also the reference for the last text.
  const std::string first = before.get_future().get();
  CultureInfo_set_DefaultThreadCurrentCulture(Culture(L"de-DE"), Slot());
  changed.set_value();
  // EXPECT and not ASSERT, because an early return would destroy a thread that has not been
  // joined, and that ends the process.
  EXPECT_EQ(during.get_future().get(), "1,5");
  CultureInfo_set_DefaultThreadCurrentCulture(0, Slot());
  restored.set_value();
  EXPECT_EQ(after.get_future().get(), first);
  worker.join();
}

// A writable culture's formats are read live: a change shows in the next text.
TEST_F(CultureExportTest, AWritableCurrentCultureIsReadAsItChanges) {
  const TorviHandle clone = CultureInfo_Clone(Culture(L"en-US"), Slot());
  CultureInfo_set_CurrentCulture(clone, Slot());
  const TorviHandle value = Double_CreateV(2.25, Slot());
  EXPECT_EQ(Take(Double_ToString(value, Slot())), "2.25");
  // The format handle refers to the clone's own format, so a write through it reaches the current
  // culture without setting the culture again.
  const TorviHandle format = CultureInfo_get_NumberFormat(clone, Slot());
  Torvi_SetStringValue(format, L"NumberDecimalSeparator", nullptr, L"!");
  EXPECT_EQ(Take(Double_ToString(value, Slot())), "2!25");
  const TorviHandle dates = CultureInfo_get_DateTimeFormat(clone, Slot());
  // The bars are no pattern letters and are copied as they stand; a single M writes 3, not 03.
  Torvi_SetStringValue(dates, L"ShortDatePattern", nullptr, L"yyyy|M|d");
  EXPECT_EQ(Take(DateTime_ToShortDateString(DateTime_CreateDateTime(2026, 3, 7, 0, 0, 0, 0, Slot()), Slot())),
            "2026|3|7");
}

TEST_F(CultureExportTest, DateTextsFollowTheCurrentCulture) {
  // One handle gives three different texts below: the date holds no culture, and the current one
  // is looked up each time a text is made.
  const TorviHandle date = DateTime_CreateDateTime(2026, 3, 7, 14, 5, 0, 0, Slot());
  EXPECT_EQ(Take(DateTime_ToShortDateString(date, Slot())), "03/07/2026");
  CultureInfo_set_CurrentCulture(Culture(L"de-DE"), Slot());
  EXPECT_EQ(Take(DateTime_ToShortDateString(date, Slot())), "07.03.2026");
  EXPECT_EQ(Take(DateTime_ToLongDateString(date, Slot())), "Samstag, 7. M\u00e4rz 2026");
  CultureInfo_set_CurrentCulture(Culture(L"en-US"), Slot());
  EXPECT_EQ(Take(DateTime_ToShortDateString(date, Slot())), "3/7/2026");
}

TEST_F(CultureExportTest, ListsCarryNewHandlesOfTheTypesAsked) {
  const TorviIntPtrArray neutral = CultureInfo_GetCultures(1, Slot());
  ASSERT_GT(neutral.count, 10);
  TorviHandle handles[1];
  // The first slot holds the address of the array of handles, not a handle. It is copied out
  // bytewise, which needs no alignment of the slot.
  std::memcpy(handles, &neutral.slots[0], sizeof handles);
  const auto* all = reinterpret_cast<const TorviHandle*>(handles[0]);
  for (int32_t i = 0; i < neutral.count; ++i) {
    const bool isNeutral = CultureInfo_get_IsNeutralCulture(all[i], Slot());
    // The invariant culture may stand in the list without being neutral, and its empty name
    // identifies it.
    EXPECT_TRUE(isNeutral || Name(all[i]).empty()) << Name(all[i]);
  }
  // 40 is inside the allowed range, so an empty list here means that nothing matched, unlike 0 or
  // 128, which fail.
  const TorviIntPtrArray user = CultureInfo_GetCultures(8 | 32, Slot());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(user.count, 0);
  // 127, every type at once, is the top of the range.
  const TorviIntPtrArray every = CultureInfo_GetCultures(127, Slot());
  EXPECT_FALSE(Failed()) << SlotText();
  EXPECT_GT(every.count, neutral.count);
}

// Calendars with a leap month have a thirteenth month name; the others leave it empty.
TEST_F(CultureExportTest, MonthNamesHaveAThirteenthSlot) {
  const TorviHandle dates = CultureInfo_get_DateTimeFormat(Culture(L"en-US"), Slot());
  EXPECT_EQ(Take(Torvi_GetStringValue(dates, L"GetMonthName", L"int : 12")), "December");
  // Month 13 is valid and gives an empty text, while 14 and 0 are outside the range and give null;
  // callers have to tell the two apart.
  EXPECT_EQ(Take(Torvi_GetStringValue(dates, L"GetMonthName", L"int : 13")), "");
  EXPECT_EQ(Take(Torvi_GetStringValue(dates, L"GetAbbreviatedMonthName", L"int : 13")), "");
  EXPECT_EQ(Torvi_GetStringValue(dates, L"GetMonthName", L"int : 14"), nullptr);
  EXPECT_EQ(Torvi_GetStringValue(dates, L"GetMonthName", L"int : 0"), nullptr);
}

TEST_F(CultureExportTest, CloneIsWritableAndItsFormatsAreReadByName) {
  const TorviHandle clone = CultureInfo_Clone(Culture(L"en-US"), Slot());
  EXPECT_FALSE(CultureInfo_get_IsReadOnly(clone, Slot()));
  const TorviHandle format = CultureInfo_get_NumberFormat(clone, Slot());
  EXPECT_EQ(Take(Torvi_GetStringValue(format, L"NumberDecimalSeparator", nullptr)), ".");
  Torvi_SetStringValue(format, L"NumberDecimalSeparator", nullptr, L"!");
  // The provider may be the culture or its number format; both lead to the changed separator.
  EXPECT_EQ(Take(Double_ToStringP(Double_CreateV(2.25, Slot()), clone, Slot())), "2!25");
  EXPECT_EQ(Take(Double_ToStringP(Double_CreateV(2.25, Slot()), format, Slot())), "2!25");
  // The cached culture's own format is read-only and unchanged.
  const TorviHandle cachedFormat = CultureInfo_get_NumberFormat(Culture(L"en-US"), Slot());
  // This call has no error slot, so the refusal shows only in the separator read back afterwards.
  Torvi_SetStringValue(cachedFormat, L"NumberDecimalSeparator", nullptr, L"!");
  EXPECT_EQ(Take(Torvi_GetStringValue(cachedFormat, L"NumberDecimalSeparator", nullptr)), ".");
  const TorviHandle frozen = CultureInfo_ReadOnly(clone, Slot());
  EXPECT_TRUE(CultureInfo_get_IsReadOnly(frozen, Slot()));
  // Making a read-only culture read-only again is allowed and still gives a handle.
  EXPECT_EQ(CultureInfo_ReadOnly(frozen, Slot()) != 0, true);
  const TorviHandle dates = CultureInfo_get_DateTimeFormat(Culture(L"de-DE"), Slot());
  EXPECT_EQ(Take(Torvi_GetStringValue(dates, L"DateSeparator", nullptr)), ".");
  const TorviHandle text = CultureInfo_get_TextInfo(Culture(L"tr-TR"), Slot());
  EXPECT_EQ(Take(Torvi_GetStringValue(text, L"ListSeparator", nullptr)), ";");
  EXPECT_NE(CultureInfo_get_CompareInfo(Culture(L"en-US"), Slot()), 0u);
}

}  // namespace
}  // namespace torvi::types::testing
