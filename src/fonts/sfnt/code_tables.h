#pragma once
// The upper halves of the two Windows code pages the font code needs: 1252 decodes
// Macintosh-platform names and, read backwards, lets a font show characters under
// their 1252 byte; 1255 serves Hebrew fonts the same way.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace torvi::fonts::CodeTables {

// The character of each byte 0x80 to 0x9F of Windows-1252; 0 where none is assigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D). Bytes 0xA0 to 0xFF are their own code.
const std::array<char16_t, 32>& Windows1252C1();

// The character of each byte 0x80 to 0xFF of Windows-1255; 0 where none is assigned.
const std::array<char16_t, 128>& Windows1255High();

// Bytes decoded as Windows-1252; unassigned bytes keep their own value.
std::u16string DecodeWindows1252(std::span<const std::uint8_t> bytes);

}  // namespace torvi::fonts::CodeTables
