#pragma once
// Recognising images by their first bytes: the image-format code every later step
// switches on, the kind of Windows metafile a stream holds, and bare DIBs.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/io/stream.h"

namespace torvi::imaging {

// The numbers are part of the interface: other layers store and compare them, and the
// same numbers choose the save format.
enum class ImageFormatCode : std::int32_t {
  Unknown = 0,
  Emf = 2,
  Wmf = 3,
  Pict = 4,
  Jpeg = 5,
  Png = 6,
  Bmp = 7,
  Tiff = 8,
  Gif = 9,
  Pdf = 32,
  MarkedText = 36,
  TaggedBinary = 42,
  Icon = 43,
};

enum class MetafileKind : std::int32_t {
  None = 0,
  WmfStandard = 1,
  WmfPlaceable = 2,
  Emf = 3,
  EmfPlusOnly = 4,
  EmfPlusDual = 5,
};

class ImageFormats {
 public:
  // The format of the data at the stream's position. Never throws for short or
  // malformed data; the position is the same on return.
  static std::int32_t DetectImageFormatInStream(Stream& stream);
  static std::int32_t DetectImageFormat(std::span<const std::uint8_t> bytes);
  static bool IsSupportedImageFormat(std::int32_t code);
  // Why data of an unsupported format code can't be read, in words a caller can act
  // on: the formats it is not, what it is when that is known, and that it is empty
  // when it holds no bytes.
  static std::string UnsupportedFormatText(std::int32_t code, std::int64_t byteCount);

  // Looks from position 0; leaves the position where its last read ended.
  static MetafileKind DetectMetafileKind(Stream& stream);
  // Whether the stream starts (at offset 0, whatever its position) with a bare 40-byte
  // DIB info header. The position is restored.
  static bool StartsWithDibInfoHeader(Stream& stream);

  static bool IsWmfStandardHeader(std::span<const std::uint8_t> bytes);
  static bool IsPlaceableWmfHeader(std::span<const std::uint8_t> bytes);
  static bool IsEmfHeader(std::span<const std::uint8_t> bytes);

  // A fresh copy of the built-in 32 x 32 placeholder PNG.
  static std::vector<std::uint8_t> CopyBuiltInBytes();
};

// The marker texts of the marked-text format and the tag of the tagged binary format.
// "EMF+" as the little-endian CommentIdentifier of an EMF comment carrying EMF+ records.
inline constexpr std::uint32_t kEmfPlusSignature = 0x2B464D45;

inline constexpr char16_t kMarkedTextA[] = u"<svg";
inline constexpr char16_t kMarkedTextB[] = u"<?xml";
inline constexpr char kTaggedBinaryTag[] = "ftypav";

}  // namespace torvi::imaging
