// The BMP decoder of the 2D layer on arbitrary bytes.
#include "skia_decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzDecoder(data, size, torvi::sk::EncodedFormat::kBmp);
}
