/*
 * Turns the language and rotation choices into the settings text handed to the recognizer factory.
 * The nodes are gathered first and then set into the contract's wrapper in place of its "{0}"
 * mark, which the wrapper has to contain.
 */
#include "ocr/api/configure_options.h"

#include <string_view>

#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

namespace {

// Widens byte by byte, which is right for ASCII only.
void AppendAscii(std::u16string& out, std::string_view ascii) { out.append(ascii.begin(), ascii.end()); }

// Character data of an XML element: the five markup characters as entity references.
void AppendEscaped(std::u16string& out, std::u16string_view text) {
  // One pass over the input, so the ampersand of an inserted entity is not escaped again: "a<b"
  // becomes "a&lt;b".
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&apos;"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::u16string ConfigureOptions::BuildConfigText() const {
  std::u16string nodes;
  if (!language_.empty()) {
    AppendAscii(nodes, contract::kOptionsLanguageOpen);
    AppendEscaped(nodes, language_);
    AppendAscii(nodes, contract::kOptionsLanguageClose);
  }
  // Rotation is off by default, so even untouched options produce a document.
  if (!autoRotate_) AppendAscii(nodes, contract::kOptionsRotateOff);
  if (nodes.empty()) return u"";

  constexpr std::string_view kItem = "{0}";
  const std::string_view wrapper = contract::kOptionsWrapper;
  const std::size_t at = wrapper.find(kItem);
  std::u16string text;
  AppendAscii(text, wrapper.substr(0, at));
  text += nodes;
  AppendAscii(text, wrapper.substr(at + kItem.size()));
  return text;
}

}  // namespace torvi::ocr
