// The Stream_ exports: each forwards to one stream member through the export pattern.

#include "export/export_call.h"
#include "export/streams/nl_stream.h"
#include "torvi/stream.h"

using namespace torvi;
using namespace torvi::exports;

extern "C" {

TORVI_API TorviHandle Stream_Create(TorviErrorSlot e) { return Invoke<&New<MemoryStream>>(e); }
TORVI_API TorviHandle Stream_CreateByFile(const wchar_t* path, TorviErrorSlot e) {
  return Invoke<&NLStream::CreateByFile>(e, path);
}
TORVI_API TorviHandle Stream_CreateByBytes(const uint8_t* data, int32_t count, TorviErrorSlot e) {
  return Invoke<&NLStream::CreateByBytes>(e, data, count);
}
TORVI_API TorviHandle Torvi_CreateStream(const uint8_t* data, int32_t count) {
  return Invoke<&NLStream::CreateByBytes>(nullptr, data, count);
}

TORVI_API TorviIntPtrArray Stream_Save(TorviHandle s, TorviErrorSlot e) { return Invoke<&NLStream::Save>(e, H{s}); }
TORVI_API void Stream_SaveToFile(TorviHandle s, const wchar_t* path, TorviErrorSlot e) {
  Invoke<&NLStream::SaveToFile>(e, H{s}, path);
}
TORVI_API TorviIntPtrArray Stream_ToArray(TorviHandle s, TorviErrorSlot e) {
  return Invoke<&NLStream::ToArray>(e, H{s});
}

TORVI_API TorviBool Stream_get_CanRead(TorviHandle s, TorviErrorSlot e) { return Invoke<&Stream::CanRead>(e, H{s}); }
TORVI_API TorviBool Stream_get_CanSeek(TorviHandle s, TorviErrorSlot e) { return Invoke<&Stream::CanSeek>(e, H{s}); }
TORVI_API TorviBool Stream_get_CanWrite(TorviHandle s, TorviErrorSlot e) { return Invoke<&Stream::CanWrite>(e, H{s}); }
TORVI_API TorviBool Stream_get_CanTimeout(TorviHandle s, TorviErrorSlot e) {
  return Invoke<&Stream::CanTimeout>(e, H{s});
}
TORVI_API int32_t Stream_get_ReadTimeout(TorviHandle s, TorviErrorSlot e) {
  return Invoke<&Stream::ReadTimeout>(e, H{s});
}
TORVI_API void Stream_set_ReadTimeout(TorviHandle s, int32_t ms, TorviErrorSlot e) {
  Invoke<&Stream::SetReadTimeout>(e, H{s}, ms);
}
TORVI_API int32_t Stream_get_WriteTimeout(TorviHandle s, TorviErrorSlot e) {
  return Invoke<&Stream::WriteTimeout>(e, H{s});
}
TORVI_API void Stream_set_WriteTimeout(TorviHandle s, int32_t ms, TorviErrorSlot e) {
  Invoke<&Stream::SetWriteTimeout>(e, H{s}, ms);
}
TORVI_API int64_t Stream_get_Length(TorviHandle s, TorviErrorSlot e) { return Invoke<&Stream::Length>(e, H{s}); }
TORVI_API int64_t Stream_get_Position(TorviHandle s, TorviErrorSlot e) { return Invoke<&Stream::Position>(e, H{s}); }
TORVI_API void Stream_set_Position(TorviHandle s, int64_t p, TorviErrorSlot e) {
  Invoke<&Stream::SetPosition>(e, H{s}, p);
}
TORVI_API int64_t Stream_Seek(TorviHandle s, int64_t offset, int32_t origin, TorviErrorSlot e) {
  return Invoke<&NLStream::Seek>(e, H{s}, offset, origin);
}
TORVI_API void Stream_SetLength(TorviHandle s, int64_t length, TorviErrorSlot e) {
  Invoke<&Stream::SetLength>(e, H{s}, length);
}
TORVI_API int32_t Stream_ReadByte(TorviHandle s, TorviErrorSlot e) { return Invoke<&NLStream::ReadByte>(e, H{s}); }
TORVI_API void Stream_WriteByte(TorviHandle s, uint8_t value, TorviErrorSlot e) {
  Invoke<&NLStream::WriteByte>(e, H{s}, value);
}
TORVI_API void Stream_Flush(TorviHandle s, TorviErrorSlot e) { Invoke<&Stream::Flush>(e, H{s}); }
TORVI_API void Stream_CopyTo(TorviHandle src, TorviHandle dst, TorviErrorSlot e) {
  Invoke<&NLStream::CopyTo>(e, H{src}, H{dst});
}
TORVI_API void Stream_CopyToDB(TorviHandle src, TorviHandle dst, int32_t size, TorviErrorSlot e) {
  Invoke<&NLStream::CopyToDB>(e, H{src}, H{dst}, size);
}

TORVI_API TorviHandle Stream_FlushAsync(TorviHandle s, TorviErrorSlot e) {
  return Invoke<&NLStream::FlushAsync>(e, H{s});
}
TORVI_API TorviHandle Stream_FlushAsyncC(TorviHandle s, TorviHandle token, TorviErrorSlot e) {
  return Invoke<&NLStream::FlushAsyncC>(e, H{s}, H{token});
}
TORVI_API TorviHandle Stream_CopyToAsync(TorviHandle src, TorviHandle dst, int32_t size, TorviHandle token,
                                         TorviErrorSlot e) {
  return Invoke<&NLStream::CopyToAsync>(e, H{src}, H{dst}, size, H{token});
}
TORVI_API TorviHandle Stream_CopyToAsyncD(TorviHandle src, TorviHandle dst, TorviErrorSlot e) {
  return Invoke<&NLStream::CopyToAsyncD>(e, H{src}, H{dst});
}
TORVI_API TorviHandle Stream_CopyToAsyncDB(TorviHandle src, TorviHandle dst, int32_t size, TorviErrorSlot e) {
  return Invoke<&NLStream::CopyToAsyncDB>(e, H{src}, H{dst}, size);
}
TORVI_API int32_t Stream_EndRead(TorviHandle s, TorviHandle result, TorviErrorSlot e) {
  return Invoke<&NLStream::EndRead>(e, H{s}, H{result});
}

TORVI_API void Stream_Close(TorviHandle s, TorviErrorSlot e) { Invoke<&Stream::Close>(e, H{s}); }
TORVI_API void Stream_Dispose(TorviHandle s, TorviErrorSlot e) { Invoke<&Stream::Close>(e, H{s}); }
TORVI_API TorviHandle Stream_Null(TorviHandle s, TorviErrorSlot e) { return Invoke<&NLStream::Null>(e, H{s}); }

}  // extern "C"
