/* Byte streams as handles: in-memory streams over the caller's bytes, file streams,
 * and the general stream operations. Streams are handed to OcrScanner_ScanSI. */
#ifndef TORVI_STREAM_H
#define TORVI_STREAM_H

#include "torvi/core.h"

TORVI_BEGIN_DECLS

/* A new growable in-memory stream. */
TORVI_API TorviHandle Stream_Create(TorviErrorSlot error);
/* Opens a file for reading and writing, creating it when missing (it is not truncated). */
TORVI_API TorviHandle Stream_CreateByFile(const wchar_t* path, TorviErrorSlot error);
/* A fixed-size in-memory stream over a copy of count bytes. */
TORVI_API TorviHandle Stream_CreateByBytes(const uint8_t* data, int32_t count, TorviErrorSlot error);
/* As Stream_CreateByBytes, without an error slot: 0 on failure. */
TORVI_API TorviHandle Torvi_CreateStream(const uint8_t* data, int32_t count);

/* The whole content as a byte list (count 0 and no buffer for an empty stream); the
 * position ends where the read ended. */
TORVI_API TorviIntPtrArray Stream_Save(TorviHandle stream, TorviErrorSlot error);
/* Writes the whole content into a file, replacing what the file held. */
TORVI_API void Stream_SaveToFile(TorviHandle stream, const wchar_t* path, TorviErrorSlot error);
/* The whole content as a byte list (a zero-length buffer for an empty stream); the
 * position ends at 0. */
TORVI_API TorviIntPtrArray Stream_ToArray(TorviHandle stream, TorviErrorSlot error);

TORVI_API TorviBool Stream_get_CanRead(TorviHandle stream, TorviErrorSlot error);
TORVI_API TorviBool Stream_get_CanSeek(TorviHandle stream, TorviErrorSlot error);
TORVI_API TorviBool Stream_get_CanWrite(TorviHandle stream, TorviErrorSlot error);
TORVI_API TorviBool Stream_get_CanTimeout(TorviHandle stream, TorviErrorSlot error);
TORVI_API int32_t Stream_get_ReadTimeout(TorviHandle stream, TorviErrorSlot error);
TORVI_API void Stream_set_ReadTimeout(TorviHandle stream, int32_t milliseconds, TorviErrorSlot error);
TORVI_API int32_t Stream_get_WriteTimeout(TorviHandle stream, TorviErrorSlot error);
TORVI_API void Stream_set_WriteTimeout(TorviHandle stream, int32_t milliseconds, TorviErrorSlot error);
TORVI_API int64_t Stream_get_Length(TorviHandle stream, TorviErrorSlot error);
TORVI_API int64_t Stream_get_Position(TorviHandle stream, TorviErrorSlot error);
TORVI_API void Stream_set_Position(TorviHandle stream, int64_t position, TorviErrorSlot error);
/* origin: 0 begin, 1 current, 2 end. Returns the new position. */
TORVI_API int64_t Stream_Seek(TorviHandle stream, int64_t offset, int32_t origin, TorviErrorSlot error);
TORVI_API void Stream_SetLength(TorviHandle stream, int64_t length, TorviErrorSlot error);
/* The next byte (0..255), or -1 at the end. */
TORVI_API int32_t Stream_ReadByte(TorviHandle stream, TorviErrorSlot error);
TORVI_API void Stream_WriteByte(TorviHandle stream, uint8_t value, TorviErrorSlot error);
TORVI_API void Stream_Flush(TorviHandle stream, TorviErrorSlot error);
TORVI_API void Stream_CopyTo(TorviHandle source, TorviHandle destination, TorviErrorSlot error);
TORVI_API void Stream_CopyToDB(TorviHandle source, TorviHandle destination, int32_t bufferSize, TorviErrorSlot error);

/* The asynchronous forms run to completion before they return (the library starts no
 * threads) and give the handle of a completed task. A cancellation-token handle of 0
 * never cancels. */
TORVI_API TorviHandle Stream_FlushAsync(TorviHandle stream, TorviErrorSlot error);
TORVI_API TorviHandle Stream_FlushAsyncC(TorviHandle stream, TorviHandle cancellationToken, TorviErrorSlot error);
TORVI_API TorviHandle Stream_CopyToAsync(TorviHandle source, TorviHandle destination, int32_t bufferSize,
                                         TorviHandle cancellationToken, TorviErrorSlot error);
TORVI_API TorviHandle Stream_CopyToAsyncD(TorviHandle source, TorviHandle destination, TorviErrorSlot error);
TORVI_API TorviHandle Stream_CopyToAsyncDB(TorviHandle source, TorviHandle destination, int32_t bufferSize,
                                           TorviErrorSlot error);
/* Completes an asynchronous read; the library begins none, so any result handle fails. */
TORVI_API int32_t Stream_EndRead(TorviHandle stream, TorviHandle asyncResult, TorviErrorSlot error);

/* Releases what the stream holds; its handles stay registered until freed. */
TORVI_API void Stream_Close(TorviHandle stream, TorviErrorSlot error);
TORVI_API void Stream_Dispose(TorviHandle stream, TorviErrorSlot error);
/* A new handle of the shared null stream; the argument (a stream or 0) is not used. */
TORVI_API TorviHandle Stream_Null(TorviHandle stream, TorviErrorSlot error);

TORVI_END_DECLS

#endif
