#pragma once
// The image the engine reads: the file at the path it is given, decoded by
// leptonica, checked against size caps before decoding, and turned upright.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/util/c_ptr.h"

struct Pix;

namespace torvi::engine {

// leptonica's destroy takes the address of the pointer.
void DestroyPix(Pix* pix);
using PixPtr = CPtr<Pix, DestroyPix>;

// Largest input file and decoded page the engine accepts; bigger inputs fail
// instead of exhausting memory.
constexpr std::uint64_t kMaxImageFileBytes = std::uint64_t{256} << 20;
constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 28;

// Decodes the image file, or throws std::runtime_error saying why it can't.
PixPtr LoadPage(const std::string& path);

// Turns the page clockwise by quarterTurns * 90 degrees (any integer, taken mod 4).
PixPtr TurnClockwise(PixPtr page, int quarterTurns);

}  // namespace torvi::engine
