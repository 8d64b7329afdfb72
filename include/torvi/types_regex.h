/* Regular expressions: compiled patterns behind handles, matching, replacing and splitting, the static forms over the process-wide pattern cache, escaping and unescaping. Matches and match collections are read through late-bound access and the collection interfaces. */
#ifndef TORVI_TYPES_REGEX_H
#define TORVI_TYPES_REGEX_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API TorviHandle Regex_CreateRegexP(const wchar_t* pattern, TorviErrorSlot error);
TORVI_API TorviHandle Regex_CreateRegexPO(const wchar_t* pattern, int32_t options, TorviErrorSlot error);
TORVI_API char* Regex_Escape(const wchar_t* str, TorviErrorSlot error);
TORVI_API char* Regex_Unescape(const wchar_t* str, TorviErrorSlot error);
TORVI_API int32_t Regex_get_CacheSize(TorviErrorSlot error);
TORVI_API void Regex_set_CacheSize(int32_t value, TorviErrorSlot error);
TORVI_API int32_t Regex_get_Options(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Regex_get_MatchTimeout(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Regex_get_RightToLeft(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Regex_ToString(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Regex_GroupNameFromNumber(TorviHandle self, int32_t i, TorviErrorSlot error);
TORVI_API int32_t Regex_GroupNumberFromName(TorviHandle self, const wchar_t* name, TorviErrorSlot error);
TORVI_API TorviIntPtrArray Regex_GetGroupNames(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Regex_IsMatch(const wchar_t* input, const wchar_t* pattern, int32_t options,
                                  TorviHandle matchTimeout, TorviErrorSlot error);
TORVI_API TorviBool Regex_IsMatchIP(const wchar_t* input, const wchar_t* pattern, TorviErrorSlot error);
TORVI_API TorviBool Regex_IsMatchIPO(const wchar_t* input, const wchar_t* pattern, int32_t options,
                                     TorviErrorSlot error);
TORVI_API TorviBool Regex_IsMatchI(TorviHandle self, const wchar_t* input, TorviErrorSlot error);
TORVI_API TorviBool Regex_IsMatchIS(TorviHandle self, const wchar_t* input, int32_t startat, TorviErrorSlot error);
TORVI_API TorviHandle Regex_Match(const wchar_t* input, const wchar_t* pattern, int32_t options, TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchIP(TorviHandle self, const wchar_t* input, const wchar_t* pattern,
                                    TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchIPOM(TorviHandle self, const wchar_t* input, const wchar_t* pattern, int32_t options,
                                      TorviHandle matchTimeout, TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchI(TorviHandle self, const wchar_t* input, TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchIS(TorviHandle self, const wchar_t* input, int32_t startat, TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchIBL(TorviHandle self, const wchar_t* input, int32_t beginning, int32_t length,
                                     TorviErrorSlot error);
TORVI_API TorviHandle Regex_Matches(TorviHandle self, const wchar_t* input, const wchar_t* pattern, int32_t options,
                                    TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchesIP(TorviHandle self, const wchar_t* input, const wchar_t* pattern,
                                      TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchesIPOM(TorviHandle self, const wchar_t* input, const wchar_t* pattern, int32_t options,
                                        TorviHandle matchTimeout, TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchesI(TorviHandle self, const wchar_t* input, TorviErrorSlot error);
TORVI_API TorviHandle Regex_MatchesIS(TorviHandle self, const wchar_t* input, int32_t startat, TorviErrorSlot error);
TORVI_API char* Regex_Replace(const wchar_t* input, const wchar_t* pattern, const wchar_t* replacement,
                              TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIPRO(const wchar_t* input, const wchar_t* pattern, const wchar_t* replacement,
                                  int32_t options, TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIPROM(const wchar_t* input, const wchar_t* pattern, const wchar_t* replacement,
                                   int32_t options, TorviHandle matchTimeout, TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIR(TorviHandle self, const wchar_t* input, const wchar_t* replacement,
                                TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIRC(TorviHandle self, const wchar_t* input, const wchar_t* replacement, int32_t count,
                                 TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIRCS(TorviHandle self, const wchar_t* input, const wchar_t* replacement, int32_t count,
                                  int32_t startat, TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIPE(TorviHandle self, const wchar_t* input, const wchar_t* pattern, TorviHandle evaluator,
                                 TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIPEO(TorviHandle self, const wchar_t* input, const wchar_t* pattern, TorviHandle evaluator,
                                  int32_t options, TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIPEOM(TorviHandle self, const wchar_t* input, const wchar_t* pattern,
                                   TorviHandle evaluator, int32_t options, TorviHandle matchTimeout,
                                   TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIE(TorviHandle self, const wchar_t* input, TorviHandle evaluator, TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIEC(TorviHandle self, const wchar_t* input, TorviHandle evaluator, int32_t count,
                                 TorviErrorSlot error);
TORVI_API char* Regex_ReplaceIECS(TorviHandle self, const wchar_t* input, TorviHandle evaluator, int32_t count,
                                  int32_t startat, TorviErrorSlot error);
TORVI_API TorviIntPtrArray Regex_Split(const wchar_t* input, const wchar_t* pattern, TorviErrorSlot error);
TORVI_API TorviIntPtrArray Regex_SplitIPO(const wchar_t* input, const wchar_t* pattern, int32_t options,
                                          TorviErrorSlot error);
TORVI_API TorviIntPtrArray Regex_SplitIPOM(const wchar_t* input, const wchar_t* pattern, int32_t options,
                                           TorviHandle matchTimeout, TorviErrorSlot error);
TORVI_API TorviIntPtrArray Regex_SplitI(TorviHandle self, const wchar_t* input, TorviErrorSlot error);
TORVI_API TorviIntPtrArray Regex_SplitIC(TorviHandle self, const wchar_t* input, int32_t count, TorviErrorSlot error);
TORVI_API TorviIntPtrArray Regex_SplitICS(TorviHandle self, const wchar_t* input, int32_t count, int32_t startat,
                                          TorviErrorSlot error);

TORVI_END_DECLS

#endif
