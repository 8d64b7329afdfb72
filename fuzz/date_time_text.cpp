// Caller texts reach the date-time and time-span readers and, as format patterns, their
// writers: whatever they hold, each ends in a value, a text or a typed failure, and a
// pattern's output stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "export_types/date_time_text.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "foundation/values/time_span.h"

namespace {

template <class F>
void Quietly(F&& f) {
  try {
    f();
  } catch (const torvi::Exception&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = torvi::text::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  const torvi::DateTime date = torvi::DateTime::FromTicks(638448048123456789 % torvi::DateTime::kMaxTicks);
  const torvi::TimeSpan span{-1234567890123456};
  Quietly([&] { (void)torvi::timespan_text::Parse(text, u","); });
  Quietly([&] { (void)torvi::types::date_time_text::Parse(text); });
  Quietly([&] {
    const std::u16string out = torvi::timespan_text::Format(span, text, u".");
    if (out.size() > 16 * text.size() + 64) std::abort();
  });
  Quietly([&] {
    const std::u16string out = torvi::types::date_time_text::Format(date, text);
    if (out.size() > 64 * text.size() + 64) std::abort();
  });
  return 0;
}
