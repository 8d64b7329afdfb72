/*
 * Runs a fixed chain of signature tests over the data at a stream's position and returns the code
 * of the first match, or 0. The tests share a Probe, and a byte-level test takes a fresh reader
 * from it, so one test's reading does not shift the next. A failure in a test wrapped by Tolerant
 * moves on to the next test, while a failure in an unwrapped one ends the search with 0. The
 * public metafile header checks reuse the same tests on a plain span, and DetectMetafileKind goes
 * further by following the EMF records in the stream.
 */
#include "imaging/image/image_formats.h"

#include <array>
#include <cstring>
#include <exception>

#include "foundation/byte_reader.h"
#include "foundation/encoding/encoding.h"
#include "foundation/encoding/text_decoder_reader.h"
#include "imaging/image/placeholder_image.h"
#include "imaging/image/stream_util.h"

namespace torvi::imaging {
namespace {

// Bytes a detection test may read past the start position: the icon test's directory
// of up to 65535 entries is the largest.
constexpr std::uint64_t kDetectionWindow = 6 + 16 * 65535;

// What the tests see: the data from the start position, the stream's total length and
// the start position itself (some tests look at absolute offsets).
struct Probe {
  std::span<const std::uint8_t> bytes;  // from P on
  // Length of the whole stream, not of bytes: the two differ when the start is not 0 or the window
  // cut the data short.
  std::int64_t length = 0;
  std::int64_t start = 0;
  // Needed by the tests that look outside the window: the marked-text test and an EMF signature
  // lying before the start.
  Stream* stream = nullptr;

  ByteReader Reader() const { return ByteReader(bytes); }
  std::int64_t Remaining() const { return length - start; }
};

// A failure inside this test counts as "not this format"; detection goes on.
template <class Test>
bool Tolerant(Test&& test) {
  try {
    return test();
  } catch (...) {
    return false;
  }
}

bool IsWmfStandard(const Probe& p) {
  // The fields read below add up to 2 + 2 + 12 + 2 = 18 bytes.
  if (p.length < 18) return false;
  ByteReader r = p.Reader();
  const std::uint16_t type = r.U16LE();
  if (type != 1 && type != 2) return false;
  if (r.U16LE() != 9) return false;
  r.Skip(2 + 4 + 2 + 4);  // version, file size, object count, largest record
  return r.U16LE() == 0;
}

bool IsPlaceableWmf(const Probe& p) {
  // Four bytes of key and two of the following word are read, so six must be there.
  if (p.Remaining() <= 5) return false;
  ByteReader r = p.Reader();
  return r.U32LE() == 0x9AC6CDD7u && r.U16LE() == 0;
}

// The " EMF" signature sits at absolute offset 40, not 40 bytes after the position.
std::uint32_t SignatureAt40(const Probe& p) {
  // Up to a start of 40 the field lies ahead in the probe: with a start of 10 it is 30 bytes in.
  if (p.start <= 40) {
    ByteReader r = p.Reader();
    r.Seek(static_cast<std::uint64_t>(40 - p.start));
    return r.U32LE();
  }
  // With a later start the field lies before the probe's first byte, so it is read from the stream
  // itself. The guard puts the position back for the tests that follow.
  const StreamPositionGuard back(*p.stream);
  p.stream->SetPosition(40);
  std::array<std::uint8_t, 4> raw{};
  if (p.stream->ReadFully(raw) < raw.size()) ThrowEndOfStream();
  return ByteReader(raw).U32LE();
}

bool IsEmf(const Probe& p) {
  // The signature occupies bytes 40 to 43, so at least 44 are needed.
  if (p.Remaining() <= 43) return false;
  ByteReader r = p.Reader();
  if (r.U32LE() != 1) return false;
  // Read little-endian, this value is the bytes 20 45 4D 46, a space followed by EMF.
  return SignatureAt40(p) == 0x464D4520u;
}

bool IsJpeg(const Probe& p) {
  ByteReader r = p.Reader();
  return r.U8() == 0xFF && r.U8() == 0xD8;
}

bool IsPng(const Probe& p) {
  ByteReader r = p.Reader();
  // The eight-byte PNG signature compared as two little-endian words: 89 50 4E 47, then 0D 0A 1A
  // 0A.
  return r.U32LE() == 0x474E5089u && r.U32LE() == 0x0A1A0A0Du;
}

// The two letters BM alone would match plenty of ordinary text, so the header fields behind them
// must be plausible too.
bool IsBmp(const Probe& p) {
  ByteReader r = p.Reader();
  if (r.U8() != 0x42 || r.U8() != 0x4D) return false;
  const std::uint32_t fileSize = r.U32LE();
  r.Skip(4);
  const std::uint32_t bitsOffset = r.U32LE();
  // A file size of 0 is accepted as not filled in; otherwise the pixel data may not begin beyond
  // the stated end.
  if (fileSize != 0 && fileSize < bitsOffset) return false;
  const std::uint32_t headerSize = r.U32LE();
  // The 12-byte header stores width and height in 16 bits each, the larger ones in 32. Skipping 4
  // or 8 bytes brings both to the plane count.
  if (headerSize == 12) {
    r.Skip(4);
  } else if (headerSize >= 16) {
    r.Skip(8);
  } else {
    return false;
  }
  if (r.U16LE() != 1) return false;
  const std::uint16_t bitCount = r.U16LE();
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

bool IsPict(const Probe& p) {
  if (p.length <= 12) return false;
  ByteReader r = p.Reader();
  r.Skip(10);  // picture size and frame
  const std::uint16_t version = r.U16BE();
  if (version == 0x0111) {
    r.Skip(10);
    return r.U8() == 0x11 && r.U8() == 0x01;
  }
  if (version == 0x0011) return r.U16BE() == 0x02FF;
  return false;
}

bool IsGif(const Probe& p) {
  if (p.Remaining() < 4) return false;
  // The mask drops the fourth byte, so the version digit after GIF is not compared.
  return (p.Reader().U32LE() & 0x00FFFFFFu) == 0x464947u;
}

bool IsTiff(const Probe& p) {
  ByteReader r = p.Reader();
  const std::uint8_t a = r.U8();
  const std::uint8_t b = r.U8();
  // Just the byte-order mark is compared, II or MM; the number that follows it is not read.
  return (a == 0x49 && b == 0x49) || (a == 0x4D && b == 0x4D);
}

bool IsPdf(const Probe& p) {
  std::array<std::uint8_t, 4> head{};
  // Copies what is there, up to four bytes. Missing ones stay zero, so short data fails the
  // comparison without an exception.
  std::memcpy(head.data(), p.bytes.data(), std::min<std::size_t>(head.size(), p.bytes.size()));
  return head == std::array<std::uint8_t, 4>{0x25, 0x50, 0x44, 0x46};
}

// The first four bytes are ignored and the six after them are compared with the tag, so 00 00 00
// 20 followed by ftypavif matches.
bool IsTaggedBinary(const Probe& p) {
  if (p.length < p.start + 16) return false;
  ByteReader r = p.Reader();
  auto head = r.ReadBytes(16);
  for (int i = 0; i < 6; ++i) {
    // US-ASCII: bytes above 0x7F decode as '?', which never matches the tag.
    const char c = head[4 + i] < 0x80 ? static_cast<char>(head[4 + i]) : '?';
    if (c != kTaggedBinaryTag[i]) return false;
  }
  return true;
}

// The leading words 0 and 1 are weak evidence, so the whole directory is walked. An entry takes 3
// + 1 + 2 + 10 = 16 bytes, so two images need 6 + 32 = 38 bytes.
bool IsIcon(const Probe& p) {
  ByteReader r = p.Reader();
  if (r.U16LE() != 0 || r.U16LE() != 1) return false;
  const std::uint16_t count = r.U16LE();
  if (count < 1) return false;
  for (std::uint16_t i = 0; i < count; ++i) {
    r.Skip(3);  // width, height, colour count
    if (r.U8() != 0) return false;
    const std::uint16_t planes = r.U16LE();
    if (planes > 1) return false;
    r.Skip(2 + 4 + 4);  // bit count, data size, data offset
  }
  return true;
}

// Marked text: text A in the decoded head of the data, or text B there and text A in
// the head read again at twice the length.
bool IsMarkedText(Stream& stream) {
  TextDecoderReader reader(stream, Encodings::Utf8());
  reader.Reset();
  if (reader.ContainsInHead(kMarkedTextA)) return true;
  if (!reader.ContainsInHead(kMarkedTextB)) return false;
  // An XML declaration, comments or a doctype can push the svg element beyond the first head,
  // hence the longer second look.
  reader.ResetAndExtend();
  return reader.ContainsInHead(kMarkedTextA);
}

// The first match wins, so reordering the tests can change the answer. The wrapped tests can run
// out of bytes midway, and that must not keep the later formats from being tried.
std::int32_t Detect(const Probe& p) {
  using F = ImageFormatCode;
  auto code = [](F f) { return static_cast<std::int32_t>(f); };
  if (IsWmfStandard(p)) return code(F::Wmf);
  if (IsPlaceableWmf(p)) return code(F::Wmf);
  if (IsEmf(p)) return code(F::Emf);
  if (Tolerant([&] { return IsJpeg(p); })) return code(F::Jpeg);
  if (Tolerant([&] { return IsPng(p); })) return code(F::Png);
  if (Tolerant([&] { return IsBmp(p); })) return code(F::Bmp);
  if (Tolerant([&] { return IsPict(p); })) return code(F::Pict);
  if (IsGif(p)) return code(F::Gif);
  if (IsTiff(p)) return code(F::Tiff);
  if (IsPdf(p)) return code(F::Pdf);
  if (IsMarkedText(*p.stream)) return code(F::MarkedText);
  if (IsTaggedBinary(p)) return code(F::TaggedBinary);
  if (IsIcon(p)) return code(F::Icon);
  return code(F::Unknown);
}

}  // namespace

std::int32_t ImageFormats::DetectImageFormatInStream(Stream& stream) {
  try {
    const std::int64_t length = stream.Length();
    if (length == 0) return 0;
    // The guard restores the position on the way out, also when a test throws into the catch
    // below.
    const StreamPositionGuard back(stream);
    const std::int64_t start = back.Position();
    // An in-memory stream is read in place; any other stream lends a copy of its head.
    std::vector<std::uint8_t> copy;
    Probe probe;
    probe.length = length;
    probe.start = start;
    probe.stream = &stream;
    if (auto* memory = dynamic_cast<MemoryStream*>(&stream)) {
      auto all = memory->Data();
      // A position at or past the end gives an empty span; subspan with an offset beyond the data
      // would be undefined.
      probe.bytes = start < length ? all.subspan(static_cast<std::size_t>(start)) : std::span<const std::uint8_t>();
    } else {
      copy = StreamUtil::PeekAvailable(stream, kDetectionWindow);
      // The probe points into copy, which therefore has to live until Detect has returned.
      probe.bytes = copy;
    }
    return Detect(probe);
  } catch (...) {
    return 0;
  }
}

std::int32_t ImageFormats::DetectImageFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return 0;
  // The bytes are copied into a stream because the marked-text test reads from a stream, not from
  // a span.
  MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
  return DetectImageFormatInStream(stream);
}

bool ImageFormats::IsSupportedImageFormat(std::int32_t code) {
  // PDF (32) and the tagged binary format (42) are detected but not supported;
  // UnsupportedFormatText has a wording of its own for both.
  return (code >= 2 && code <= 9) || code == 36 || code == 43;
}

std::string ImageFormats::UnsupportedFormatText(std::int32_t code, std::int64_t byteCount) {
  const std::string formats = "a PNG, JPEG, BMP, GIF, TIFF, icon, WMF or EMF image";
  // Emptiness is tested first, so with no bytes the format code has no influence on the text.
  if (byteCount <= 0) return "The image data is empty: it holds no bytes, where " + formats + " was expected.";
  switch (static_cast<ImageFormatCode>(code)) {
    case ImageFormatCode::Pdf: return "The data is a PDF document, not " + formats + ".";
    case ImageFormatCode::TaggedBinary: return "The data is an AVIF image, not " + formats + ".";
    default: return "The data is not " + formats + ".";
  }
}

namespace {
// Start stays 0 and stream stays null. That suits the three header tests, since the EMF test turns
// to the stream only for a start above 40.
Probe ProbeOf(std::span<const std::uint8_t> bytes) {
  Probe p;
  p.bytes = bytes;
  p.length = static_cast<std::int64_t>(bytes.size());
  return p;
}
}  // namespace

// With ProbeOf the length equals the number of bytes, so the length checks in these tests cover
// their reads and short data gives false, not an exception.
bool ImageFormats::IsWmfStandardHeader(std::span<const std::uint8_t> bytes) { return IsWmfStandard(ProbeOf(bytes)); }
bool ImageFormats::IsPlaceableWmfHeader(std::span<const std::uint8_t> bytes) { return IsPlaceableWmf(ProbeOf(bytes)); }
bool ImageFormats::IsEmfHeader(std::span<const std::uint8_t> bytes) { return IsEmf(ProbeOf(bytes)); }

// Unlike format detection, this lets errors out: an EMF that ends within the records read below
// throws an end-of-stream error.
MetafileKind ImageFormats::DetectMetafileKind(Stream& stream) {
  stream.SetPosition(0);
  const std::vector<std::uint8_t> head = StreamUtil::PeekBytes(stream, 512);
  if (IsWmfStandardHeader(head)) return MetafileKind::WmfStandard;
  if (IsPlaceableWmfHeader(head)) return MetafileKind::WmfPlaceable;
  if (!IsEmfHeader(head)) return MetafileKind::None;

  auto read32 = [&stream] {
    std::array<std::uint8_t, 4> raw{};
    if (stream.ReadFully(raw) < raw.size()) ThrowEndOfStream();
    return ByteReader(raw).U32LE();
  };
  auto read16 = [&stream] {
    std::array<std::uint8_t, 2> raw{};
    if (stream.ReadFully(raw) < raw.size()) ThrowEndOfStream();
    return ByteReader(raw).U16LE();
  };
  stream.SetPosition(0);
  read32();  // record type
  const std::uint32_t headerSize = read32();
  // The size of the header record is also the offset of the second record. With a size of 108, the
  // type is read at 108, the comment identifier at 120 and the EMF+ record type at 124.
  stream.SetPosition(headerSize);
  if (read32() != 70) return MetafileKind::Emf;  // the first record is not a comment
  read32();                                      // record size
  read32();                                      // data size
  if (read32() != kEmfPlusSignature) return MetafileKind::Emf;
  if (read16() != 0x4001) return MetafileKind::Emf;  // not an EMF+ header record
  // The low bit of the EMF+ header's flags tells whether plain EMF records describe the same
  // picture alongside the EMF+ ones.
  return read16() & 1 ? MetafileKind::EmfPlusDual : MetafileKind::EmfPlusOnly;
}

bool ImageFormats::StartsWithDibInfoHeader(Stream& stream) {
  const StreamPositionGuard back(stream);
  stream.SetPosition(0);
  std::array<std::uint8_t, 2> head{};
  const std::size_t got = stream.ReadFully(head);
  // The size field 40 in little-endian order. Two of its four bytes are compared, and a stream
  // shorter than that gives false.
  return got == 2 && head[0] == 0x28 && head[1] == 0x00;
}

std::vector<std::uint8_t> ImageFormats::CopyBuiltInBytes() {
  auto bytes = PlaceholderImageBytes();
  return {bytes.begin(), bytes.end()};
}

}  // namespace torvi::imaging
