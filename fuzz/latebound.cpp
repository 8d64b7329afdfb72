// Member names and parameter texts from a caller reach the late-bound exports: whatever
// they hold, the exports return their empty outcome rather than crash or throw.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "export/helper.h"
#include "export/latebound/para_values.h"
#include "export/latebound/registration.h"
#include "foundation/text/utf.h"
#include "torvi/latebound.h"

namespace {

// Gives the late-bound exports a small object to act on: two fields, two working methods and one
// that throws, so an exception from a member also has to stay behind the exports. Each input is
// split into a member name and a parameter text, and the same pair goes through every getter and
// setter.
struct Target : torvi::Object {
  std::int32_t count = 1;
  std::u16string label = u"x";
  std::int32_t Add(std::int32_t a, std::int32_t b) const { return a + b; }
  std::u16string Echo(const std::u16string& text) const { return text; }
  std::int32_t Fail() const { throw torvi::InvalidOperationException("fails"); }
};

const torvi::exports::latebound::Registration<Target> kTargetMembers([](auto& type) {
  type.Field(u"Count", &Target::count)
      .Field(u"Label", &Target::label)
      .Method(u"Add", &Target::Add)
      .Method(u"Echo", &Target::Echo)
      .Method(u"Fail", &Target::Fail);
});

}  // namespace

// Input: member name, a newline, the parameter text (UTF-8).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // "Add\n1" gives the name "Add" and the text "1". Without a newline the whole input is the name,
  // and the text must be set empty apart, since npos + 1 wraps to 0 and would take the input
  // again.
  const std::size_t split = bytes.find('\n');
  const std::u16string name = torvi::text::Utf8ToUtf16(bytes.substr(0, split));
  const std::u16string text =
      split == std::string_view::npos ? std::u16string() : torvi::text::Utf8ToUtf16(bytes.substr(split + 1));
  (void)torvi::exports::latebound::ParseParaValues(text);

  // One handle serves the whole run, so a value set by one input can still be there for the next.
  static const TorviHandle target = torvi::exports::Helper<Target>::ObjectToPtr(std::make_shared<Target>());
  // These locals own the characters that the c_str() pointers below refer to, so they must outlive
  // the calls.
  const std::wstring wideName = torvi::text::ToWide(name);
  const std::wstring wideText = torvi::text::ToWide(text);
  Torvi_FreeHandle(Torvi_GetIntPtr(target, wideName.c_str(), wideText.c_str()));
  (void)Torvi_GetIntValue(target, wideName.c_str(), wideText.c_str());
  (void)Torvi_GetDoubleValue(target, wideName.c_str(), wideText.c_str());
  Torvi_FreeHGlobal(Torvi_GetStringValue(target, wideName.c_str(), wideText.c_str()));
  Torvi_FreeHandle(Torvi_GetDateTimeValue(target, wideName.c_str(), wideText.c_str()));
  Torvi_SetStringValue(target, wideName.c_str(), wideText.c_str(), wideText.c_str());
  Torvi_SetIntValue(target, wideName.c_str(), wideText.c_str(), 7);
  return 0;
}
