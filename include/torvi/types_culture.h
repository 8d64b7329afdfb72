/* Cultures behind handles: lookup by name, tag and identifier, the calling thread's
   current cultures, culture lists, names, and the number-format and date-time-format
   objects (read by member name through Torvi_GetIntPtr and its kin). */
#ifndef TORVI_TYPES_CULTURE_H
#define TORVI_TYPES_CULTURE_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle CultureInfo_CreateSpecificCulture(const wchar_t* name, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_CurrentCulture(TorviErrorSlot error);
TORVI_API void CultureInfo_set_CurrentCulture(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_CurrentUICulture(TorviErrorSlot error);
TORVI_API void CultureInfo_set_CurrentUICulture(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_InstalledUICulture(TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_DefaultThreadCurrentCulture(TorviErrorSlot error);
TORVI_API void CultureInfo_set_DefaultThreadCurrentCulture(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_DefaultThreadCurrentUICulture(TorviErrorSlot error);
TORVI_API void CultureInfo_set_DefaultThreadCurrentUICulture(TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_InvariantCulture(TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_Parent(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t CultureInfo_get_LCID(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t CultureInfo_get_KeyboardLayoutId(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviIntPtrArray CultureInfo_GetCultures(int32_t types, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_Name(TorviHandle self, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_DisplayName(TorviHandle self, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_NativeName(TorviHandle self, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_EnglishName(TorviHandle self, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_TwoLetterISOLanguageName(TorviHandle self, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_ThreeLetterISOLanguageName(TorviHandle self, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_ThreeLetterWindowsLanguageName(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_CompareInfo(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_TextInfo(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool CultureInfo_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t CultureInfo_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API char* CultureInfo_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_GetFormat(TorviHandle self, TorviHandle formatType, TorviErrorSlot error);
TORVI_API TorviBool CultureInfo_get_IsNeutralCulture(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t CultureInfo_get_CultureTypes(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_NumberFormat(TorviHandle self, TorviErrorSlot error);
TORVI_API void CultureInfo_set_NumberFormat(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_get_DateTimeFormat(TorviHandle self, TorviErrorSlot error);
TORVI_API void CultureInfo_set_DateTimeFormat(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API void CultureInfo_ClearCachedData(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool CultureInfo_get_UseUserOverride(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_GetConsoleFallbackUICulture(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_Clone(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_ReadOnly(TorviHandle ci, TorviErrorSlot error);
TORVI_API TorviBool CultureInfo_get_IsReadOnly(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_GetCultureInfo(int32_t culture, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_GetCultureInfoN(const wchar_t* name, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_GetCultureInfoNA(const wchar_t* name, const wchar_t* altName, TorviErrorSlot error);
TORVI_API char* CultureInfo_get_IetfLanguageTag(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle CultureInfo_GetCultureInfoByIetfLanguageTag(const wchar_t* name, TorviErrorSlot error);

TORVI_END_DECLS

#endif
