#pragma once
// Codes both record formats share: the ternary raster operations of the blit records,
// the option bits of the text-output records and the text-alignment bits.

#include <cstdint>

namespace torvi::metafile {

// Raster operations (the record's 32-bit code, read as unsigned).
inline constexpr std::uint32_t kPatCopy = 0x00F00021;
inline constexpr std::uint32_t kPatInvert = 0x005A0049;
inline constexpr std::uint32_t kDestAndPattern = 0x00A000C9;
inline constexpr std::uint32_t kDestination = 0x00AA0029;
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr std::uint32_t kSrcErase = 0x00440328;
inline constexpr std::uint32_t kSrcInvert = 0x00660046;
inline constexpr std::uint32_t kSrcAnd = 0x008800C6;
inline constexpr std::uint32_t kMergePaint = 0x00BB0226;
inline constexpr std::uint32_t kSrcPaint = 0x00EE0086;

// Text-output options.
inline constexpr std::int32_t kEtoOpaque = 0x0002;
inline constexpr std::int32_t kEtoClipped = 0x0004;
inline constexpr std::int32_t kEtoGlyphIndex = 0x0010;
inline constexpr std::int32_t kEtoRtlReading = 0x0080;
inline constexpr std::int32_t kEtoNoRect = 0x0100;
inline constexpr std::int32_t kEtoSmallChars = 0x0200;
inline constexpr std::int32_t kEtoPdy = 0x2000;

// Text alignment (SETTEXTALIGN): the horizontal and the vertical choice each in its
// own bits, and whether text output moves the current position.
inline constexpr std::int32_t kTaUpdateCp = 0x0001;
inline constexpr std::int32_t kTaHorizontalMask = 0x0006;
inline constexpr std::int32_t kTaLeft = 0x0000;
inline constexpr std::int32_t kTaRight = 0x0002;
inline constexpr std::int32_t kTaCenter = 0x0006;
inline constexpr std::int32_t kTaVerticalMask = 0x0018;
inline constexpr std::int32_t kTaTop = 0x0000;
inline constexpr std::int32_t kTaBottom = 0x0008;
inline constexpr std::int32_t kTaBaseline = 0x0018;

}  // namespace torvi::metafile
