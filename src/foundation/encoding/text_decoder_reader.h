#pragma once
// Decodes the head of a stream, skipping a recognised byte-order mark, so that sniffers
// can look for markers in the first characters of a text file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/encoding/encoding.h"
#include "foundation/io/stream.h"

namespace torvi {

class TextDecoderReader {
 public:
  // The stream is borrowed and must outlive the reader. A null encoding is chosen by
  // charset detection over the stream's first 512 bytes (UTF-8 when nothing is found).
  TextDecoderReader(Stream& stream, EncodingRef encoding);

  // Back to the start position; the head is decoded again from the bytes already read.
  void Reset();
  // As Reset, but a head buffer that was filled completely is first doubled and read
  // again.
  void ResetAndExtend();
  // Whether value occurs within the first 1024 characters of the head text.
  bool ContainsInHead(std::u16string_view value) const;

  const std::u16string& HeadText() const { return headText_; }
  const EncodingRef& GetEncoding() const { return encoding_; }
  // Index into the reader's preamble list: 0 none, 1 FE FF, 2 FF FE, 3 00 00 FE FF,
  // 4 FF FE 00 00, 5 UTF-7, 6 EF BB BF.
  std::int32_t MatchedPreambleIndex() const { return matchedIndex_; }
  std::int32_t MatchedPreambleLength() const { return matchedLength_; }
  std::int32_t BytesRead() const { return bytesRead_; }

  // The head never grows beyond this many bytes.
  static constexpr std::int32_t kMaxHeadBytes = 1 << 26;

 private:
  void FillHead(std::int32_t growthFactor);
  void DetectPreamble();
  void DecodeHead();
  void ResetReadState();

  Stream& stream_;
  std::int64_t startPosition_;
  EncodingRef encoding_;
  std::vector<std::uint8_t> buffer_;
  std::int32_t bytesRead_ = 0;
  std::int32_t matchedIndex_ = 0;
  std::int32_t matchedLength_ = 0;
  std::int32_t utf7SkipLength_ = 0;
  std::u16string headText_;
  bool readStateFresh_ = true;
  std::int32_t readPosition_ = 0;
  std::int32_t readChunkSize_ = 512;
};

}  // namespace torvi
