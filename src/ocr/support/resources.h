#pragma once
// The resources compiled into the library, found by exact name.

#include <optional>
#include <string_view>

namespace torvi::ocr {

// The engine configuration template the recognizer fills for every scan.
constexpr std::u16string_view kPipelineTemplateResource = u"torvi.ocr.pipeline_config.txt";

// The resource's bytes as stored, or nothing for an unknown name.
std::optional<std::string_view> FindResource(std::u16string_view name);

}  // namespace torvi::ocr
