/*
 * Reads the first bytes of a stream into a buffer, finds a byte-order mark there and decodes what
 * follows into the head text that searches run on. The constructor settles the encoding first,
 * then fills, matches and decodes in that order, as each step uses the result of the one before.
 * The mark decides only how many bytes are skipped, not which encoding decodes the rest. The
 * resets reuse the matched length, which stays valid because a refill starts at the same position.
 */
#include "foundation/encoding/text_decoder_reader.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <memory>

#include "foundation/text/utf.h"
#include "foundation/util/c_ptr.h"

namespace torvi {

namespace {

constexpr std::int32_t kDetectionBytes = 512;
constexpr std::int32_t kHeadSearchChars = 1024;

// The reader's own order: later entries are tried first, so the four-byte UTF-32 LE mark
// wins over the UTF-16 LE mark it starts with.
const std::array<std::vector<std::uint8_t>, 7>& ReaderPreambles() {
  static const std::array<std::vector<std::uint8_t>, 7> preambles = {{
      {},
      {0xFE, 0xFF},
      {0xFF, 0xFE},
      {0x00, 0x00, 0xFE, 0xFF},
      {0xFF, 0xFE, 0x00, 0x00},
      {0x2B, 0x2F, 0x76, 0x38, 0x2D},
      {0xEF, 0xBB, 0xBF},
  }};
  return preambles;
}
// Must follow the position of the UTF-7 mark in ReaderPreambles.
constexpr std::int32_t kUtf7PreambleIndex = 5;

// The encoding ICU's charset detector reports for bytes, or null.
EncodingRef Detect(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  UErrorCode error = U_ZERO_ERROR;
  const CPtr<UCharsetDetector, ucsdet_close> detector(ucsdet_open(&error));
  if (U_FAILURE(error)) return nullptr;
  // ICU keeps a pointer to the bytes and does not copy them, so they must outlive the detector.
  ucsdet_setText(detector.get(), reinterpret_cast<const char*>(bytes.data()), static_cast<std::int32_t>(bytes.size()),
                 &error);
  // The match belongs to the detector and is gone once that closes, so its name is looked up
  // before returning.
  const UCharsetMatch* match = ucsdet_detect(detector.get(), &error);
  if (U_FAILURE(error) || match == nullptr) return nullptr;
  const char* name = ucsdet_getName(match, &error);
  if (U_FAILURE(error) || name == nullptr) return nullptr;
  return Encodings::TryGetEncoding(text::Utf8ToUtf16(name));
}

}  // namespace

TextDecoderReader::TextDecoderReader(Stream& stream, EncodingRef encoding)
    : stream_(stream), startPosition_(stream.Position()), encoding_(std::move(encoding)) {
  if (!encoding_) {
    std::vector<std::uint8_t> sample(kDetectionBytes);
    // The sample comes from the start of the stream, not from startPosition_, which is restored
    // afterwards.
    stream_.SetPosition(0);
    // Cut to what was really read, so that zero padding can't sway the detection.
    sample.resize(stream_.ReadFully(sample));
    stream_.SetPosition(startPosition_);
    encoding_ = Detect(sample);
    if (!encoding_) encoding_ = Encodings::Utf8();
  }
  // The buffer is still empty, so the first fill takes 512 bytes and the factor has no effect.
  FillHead(4);
  DetectPreamble();
  DecodeHead();
}

void TextDecoderReader::FillHead(std::int32_t growthFactor) {
  if (static_cast<std::size_t>(bytesRead_) != buffer_.size()) return;  // the stream ended inside the buffer
  const std::int64_t grown =
      buffer_.empty() ? 512 : std::int64_t{growthFactor} * static_cast<std::int64_t>(buffer_.size());
  // Doubling from 512 reaches the limit exactly after 17 steps; the next call leaves the buffer as
  // it is.
  if (grown > kMaxHeadBytes) return;
  buffer_.assign(static_cast<std::size_t>(grown), 0);
  stream_.SetPosition(startPosition_);
  bytesRead_ = 0;
  while (static_cast<std::size_t>(bytesRead_) < buffer_.size()) {
    // A read may deliver less than asked for, so only a count of 0 ends the loop.
    const std::size_t got = stream_.Read(std::span(buffer_).subspan(static_cast<std::size_t>(bytesRead_)));
    if (got == 0) break;
    bytesRead_ += static_cast<std::int32_t>(got);
  }
}

void TextDecoderReader::DetectPreamble() {
  matchedIndex_ = 0;
  matchedLength_ = 0;
  utf7SkipLength_ = 0;
  // Streams shorter than the longest mark are decoded from their first byte.
  if (bytesRead_ < 5) return;
  const auto& preambles = ReaderPreambles();
  // The empty entry at index 0 matches anything, so the scan ends there with length 0 when no mark
  // is found.
  for (std::int32_t index = static_cast<std::int32_t>(preambles.size()) - 1; index >= 0; --index) {
    const auto& preamble = preambles[static_cast<std::size_t>(index)];
    if (std::equal(preamble.begin(), preamble.end(), buffer_.begin())) {
      matchedIndex_ = index;
      matchedLength_ = static_cast<std::int32_t>(preamble.size());
      if (index == kUtf7PreambleIndex) utf7SkipLength_ = matchedLength_;
      return;
    }
  }
}

void TextDecoderReader::DecodeHead() {
  const auto start = static_cast<std::size_t>(matchedLength_);
  const auto end = static_cast<std::size_t>(bytesRead_);
  headText_ = start < end ? encoding_->GetString(std::span(buffer_).subspan(start, end - start)) : std::u16string();
}

void TextDecoderReader::ResetReadState() {
  readStateFresh_ = true;
  readPosition_ = 0;
  readChunkSize_ = 512;
}

void TextDecoderReader::Reset() {
  stream_.SetPosition(startPosition_);
  headText_.clear();
  ResetReadState();
  DecodeHead();
}

void TextDecoderReader::ResetAndExtend() {
  stream_.SetPosition(startPosition_);
  headText_.clear();
  ResetReadState();
  FillHead(2);
  DecodeHead();
}

// The window counts UTF-16 units. A value that straddles its end is not found, and an empty value
// is found even in an empty head.
bool TextDecoderReader::ContainsInHead(std::u16string_view value) const {
  const std::u16string_view window =
      std::u16string_view(headText_).substr(0, std::min<std::size_t>(headText_.size(), kHeadSearchChars));
  return window.find(value) != std::u16string_view::npos;
}

}  // namespace torvi
