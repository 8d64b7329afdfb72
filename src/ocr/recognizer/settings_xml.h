#pragma once
// Loading the settings file and the options text with pugixml: no DTD processing and no
// entity expansion beyond XML's five predefined entities and character references.

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace torvi::ocr {

// A settings file larger than this is refused rather than read into memory.
constexpr std::uintmax_t kMaxSettingsFileBytes = 16u << 20;

// A missing file throws FileNotFoundException; a file that is not well-formed XML,
// FormatException with the reader's description.
std::unique_ptr<pugi::xml_document> LoadXmlFile(std::u16string_view path);
std::unique_ptr<pugi::xml_document> LoadXmlText(std::u16string_view text);

// The node at the path, or an empty node.
pugi::xml_node SelectNode(const pugi::xml_node& from, const char* path);

// The text of every text and CDATA node below node, in document order.
std::u16string InnerText(const pugi::xml_node& node);

}  // namespace torvi::ocr
