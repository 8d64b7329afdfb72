/* Text encodings: lookup by code page and name, the standard encodings, texts to bytes and back, conversion between encodings, names, flags and fallbacks. Byte results are buffers released with Torvi_FreeHGlobal. */
#ifndef TORVI_TYPES_ENCODING_H
#define TORVI_TYPES_ENCODING_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

TORVI_API void* Encoding_Convert(TorviHandle srcEncoding, TorviHandle dstEncoding, const uint8_t* bytes, int32_t length,
                                 TorviErrorSlot error);
TORVI_API TorviHandle Encoding_GetEncoding(int32_t codepage, TorviErrorSlot error);
TORVI_API TorviHandle Encoding_GetEncodingN(const wchar_t* name, TorviErrorSlot error);
TORVI_API char* Encoding_get_BodyName(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Encoding_get_HeaderName(TorviHandle self, TorviErrorSlot error);
TORVI_API char* Encoding_get_WebName(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Encoding_get_WindowsCodePage(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_get_IsBrowserDisplay(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_get_IsBrowserSave(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_get_IsMailNewsDisplay(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_get_IsMailNewsSave(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_get_IsSingleByte(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_EncoderFallback(TorviHandle self, TorviErrorSlot error);
TORVI_API void Encoding_set_EncoderFallback(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_DecoderFallback(TorviHandle self, TorviErrorSlot error);
TORVI_API void Encoding_set_DecoderFallback(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API TorviHandle Encoding_Clone(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_get_IsReadOnly(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_ASCII(TorviErrorSlot error);
TORVI_API int32_t Encoding_GetByteCountS(TorviHandle self, const wchar_t* s, TorviErrorSlot error);
TORVI_API TorviIntPtrArray Encoding_GetBytesS(TorviHandle self, const wchar_t* s, TorviErrorSlot error);
TORVI_API char* Encoding_GetString(TorviHandle self, const uint8_t* bytes, int32_t length, TorviErrorSlot error);
TORVI_API int32_t Encoding_get_CodePage(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_IsAlwaysNormalized(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviBool Encoding_IsAlwaysNormalizedF(TorviHandle self, int32_t form, TorviErrorSlot error);
TORVI_API TorviHandle Encoding_GetDecoder(TorviHandle self, TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_Default(TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_Unicode(TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_BigEndianUnicode(TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_UTF7(TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_UTF8(TorviErrorSlot error);
TORVI_API TorviHandle Encoding_get_UTF32(TorviErrorSlot error);
TORVI_API TorviBool Encoding_Equals(TorviHandle self, TorviHandle value, TorviErrorSlot error);
TORVI_API int32_t Encoding_GetHashCode(TorviHandle self, TorviErrorSlot error);
TORVI_API void* Encoding_ConvertSDBIC(TorviHandle srcEncoding, TorviHandle dstEncoding, const uint8_t* bytes,
                                      int32_t length, int32_t index, int32_t count, TorviErrorSlot error);
TORVI_API char* Encoding_get_EncodingName(TorviHandle self, TorviErrorSlot error);
TORVI_API int32_t Encoding_GetMaxByteCount(TorviHandle self, int32_t charCount, TorviErrorSlot error);
TORVI_API int32_t Encoding_GetMaxCharCount(TorviHandle self, int32_t byteCount, TorviErrorSlot error);

TORVI_END_DECLS

#endif
