/*
 * Loads XML from a file or from UTF-16 text through one shared parse step, and offers two lookups
 * on the result: a node by its path and the text below a node. A path that is not found gives an
 * empty node, whose text is empty, so callers must test the node where missing and empty differ.
 */
#include "ocr/recognizer/settings_xml.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/support/path_text.h"

namespace torvi::ocr {

namespace {

// Entities are left unexpanded except the predefined ones; DOCTYPE is skipped unread.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;

std::unique_ptr<pugi::xml_document> LoadBuffer(const void* data, std::size_t size, pugi::xml_encoding encoding) {
  auto document = std::make_unique<pugi::xml_document>();
  // load_buffer parses a copy, so the caller's buffer may go away after the call. Empty input
  // fails here, as it has no document element.
  const pugi::xml_parse_result result = document->load_buffer(data, size, kParseOptions, encoding);
  if (!result) {
    throw FormatException(std::string("The XML text is not well-formed: ") + result.description() + " at offset " +
                          std::to_string(result.offset) + ".");
  }
  return document;
}

}  // namespace

std::unique_ptr<pugi::xml_document> LoadXmlFile(std::u16string_view path) {
  const std::filesystem::path file = ToPath(path);
  std::error_code error;
  const bool isFile = std::filesystem::is_regular_file(file, error);
  if (!isFile) throw FileNotFoundException("Could not find file '" + file.string() + "'.", file.string());
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw IOException("Could not read file '" + file.string() + "': " + error.message());
  // Tested before the buffer is allocated. The limit is 16 << 20, or 16777216 bytes.
  if (size > kMaxSettingsFileBytes) throw IOException("The settings file '" + file.string() + "' is too large.");
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw IOException("Could not open file '" + file.string() + "'.");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank since its size was taken is read as far as it goes.
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  return LoadBuffer(bytes.data(), bytes.size(), pugi::encoding_auto);
}

std::unique_ptr<pugi::xml_document> LoadXmlText(std::u16string_view text) {
  const std::string utf8 = text::Utf16ToUtf8(text);
  // The text was just converted to UTF-8, so the encoding is fixed and one named in the XML
  // declaration is ignored.
  return LoadBuffer(utf8.data(), utf8.size(), pugi::encoding_utf8);
}

pugi::xml_node SelectNode(const pugi::xml_node& from, const char* path) { return from.first_element_by_path(path); }

// Walks depth first: for a node holding "x", then a child with "y", then "z", the result is "xyz".
std::u16string InnerText(const pugi::xml_node& node) {
  std::string text;
  // Iterative, so deep nesting in the file can't exhaust the stack.
  for (pugi::xml_node current = node.first_child(); current && current != node;) {
    if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) text += current.value();
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current && current != node && !current.next_sibling()) current = current.parent();
    // The climb above stops at node itself, which ends the loop; without that test the walk would
    // go on into node's siblings.
    if (current && current != node) current = current.next_sibling();
  }
  return text::Utf8ToUtf16(text);
}

}  // namespace torvi::ocr
