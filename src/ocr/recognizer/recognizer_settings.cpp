/*
 * Gathers a recognizer's settings and turns them into the engine's configuration text. The
 * constructor works in a fixed order: defaults, settings file, options text over it, language
 * check, then the folders, so later steps see the final values. BuildEngineConfig fills the
 * pipeline template from these fields and from the rotation value, which can change between scans
 * through SetRotationValue. LanguageFolder looks at the disk on each call, so a language folder
 * removed after construction is noticed there.
 */
#include "ocr/recognizer/recognizer_settings.h"

#include <unicode/ustring.h>

#include <filesystem>

#include "foundation/text/utf.h"
#include "ocr/recognizer/settings_xml.h"
#include "ocr/support/ocr_exception.h"
#include "ocr/support/ocr_support.h"
#include "ocr/support/path_text.h"
#include "ocr/support/resources.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

namespace {

namespace c = contract;

std::u16string Wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Lower case by the invariant (root) rules, so the language table matches the same way
// in every locale.
std::u16string ToLowerInvariant(const std::u16string& text) {
  if (text.empty()) return text;
  std::u16string lower(text.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_strToLower(lower.data(), static_cast<int32_t>(lower.size()), text.data(),
                                static_cast<int32_t>(text.size()), "", &status);
  // Lower casing can lengthen text: "İ" is one unit and becomes two. The first call then reports
  // an overflow and the length needed, and the second runs with a buffer of that size.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    lower.assign(static_cast<std::size_t>(length), u'\0');
    // ICU calls return at once when status already holds an error, so it must be cleared before
    // the retry.
    status = U_ZERO_ERROR;
    length = u_strToLower(lower.data(), length, text.data(), static_cast<int32_t>(text.size()), "", &status);
  }
  if (U_FAILURE(status)) return text;
  lower.resize(static_cast<std::size_t>(length));
  return lower;
}

// base joined with a relative path, or a rooted path as it is; "." and ".." resolved.
std::u16string ResolveFolder(const std::optional<std::u16string>& folder, const std::u16string& base) {
  // An unset folder stays empty rather than becoming base itself. With base "/m/model", the folder
  // "../libs" gives "/m/libs"; the path is worked out as text, without following links.
  if (!folder || folder->empty()) return u"";
  std::filesystem::path path = ToPath(*folder);
  if (!path.is_absolute()) path = ToPath(base) / path;
  return FromPath(path.lexically_normal());
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
  return FromPath(ToPath(folder) / ToPath(name));
}

// Fills {0} to {3} in one pass, so braces inside the values stay as they are.
std::u16string FormatTemplate(std::u16string_view pattern, const std::u16string (&values)[4]) {
  std::u16string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Anything but an exact {0} to {3} is copied as it is, such as "{4}" or a lone brace. A match
    // skips two characters here and the third in the loop's own step.
    if (pattern[i] == u'{' && i + 2 < pattern.size() && pattern[i + 1] >= u'0' && pattern[i + 1] <= u'3' &&
        pattern[i + 2] == u'}') {
      out += values[pattern[i + 1] - u'0'];
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
  // The search goes on behind the inserted text, so a value that itself contains from is not
  // replaced again. from must not be empty: it would match at every position and the loop might
  // not end.
  for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

RecognizerSettings::RecognizerSettings(std::u16string modelPath, std::u16string_view optionsText)
    : modelPath_(std::move(modelPath)),
      optionA_(Wide(c::kOptionADefault)),
      rotateSwitch_(Wide(c::kSwitchDefault)),
      optionB_(Wide(c::kSwitchDefault)) {
  LoadSettingsFile(modelPath_);
  ApplyOptionsXml(optionsText);
  CheckLanguage();
  ResolveFolders();
}

// Both switches need an exact match: a value that differs only in case or in surrounding spaces
// leaves the switch off.
bool RecognizerSettings::IsLoggingEnabled() const { return logSwitch_ == Wide(c::kLogOn); }
bool RecognizerSettings::IsAutoRotateEnabled() const { return rotateSwitch_ == Wide(c::kAutoRotateOn); }

void RecognizerSettings::LoadSettingsFile(std::u16string_view modelPath) {
  const auto document = LoadXmlFile(JoinPath(OcrSupport::GetFullPath(modelPath), Wide(c::kSettingsFileName)));
  ReadSettingNodes(*document);
}

void RecognizerSettings::ApplyOptionsXml(std::u16string_view optionsText) {
  // Empty text has no root element and would be refused as malformed, so having no options means
  // no parse.
  if (optionsText.empty()) return;
  const auto document = LoadXmlText(optionsText);
  ReadSettingNodes(*document);
}

void RecognizerSettings::ReadSettingNodes(const pugi::xml_document& document) {
  if (const pugi::xml_node root = SelectNode(document, c::kSettingsRootPath)) {
    const auto readChild = [&root](const char* name, auto& field) {
      // Only a node that is there overwrites its field, so the options text changes just what it
      // names. An empty node counts as there and sets empty text.
      if (const pugi::xml_node child = root.child(name)) field = InnerText(child);
    };
    readChild(c::kModelsRootNode, modelsRoot_);
    readChild(c::kNativeFolderNode, nativeLibraryFolder_);
    readChild(c::kLanguageNode, language_);
    readChild(c::kAutoRotateNode, rotateSwitch_);
    readChild(c::kOptionANode, optionA_);
    readChild(c::kOptionBNode, optionB_);
  }
  if (const pugi::xml_node log = SelectNode(document, c::kLogNodePath)) logSwitch_ = InnerText(log);
}

void RecognizerSettings::CheckLanguage() const {
  // The language names a folder under the models root and fills a line of the engine
  // configuration: it may not reach outside that folder nor add lines.
  const std::filesystem::path asPath = ToPath(language_);
  // The null is searched for on its own because it would end the character list given to
  // find_first_of. On Windows the root name test catches a drive such as "C:", which holds no
  // separator. ".." is refused anywhere, so "a..b" fails too.
  const bool unsafe = language_.find_first_of(u"/\\\r\n") != std::u16string::npos ||
                      language_.find(u'\0') != std::u16string::npos || language_.find(u"..") != std::u16string::npos ||
                      asPath.is_absolute() || asPath.has_root_name() || asPath.has_root_directory();
  if (unsafe) {
    throw OcrException("The language '" + text::Utf16ToUtf8(language_) +
                       "' is not a plain name: it may hold no path separator, \"..\" or line break.");
  }
}

void RecognizerSettings::ResolveFolders() {
  const std::u16string base = OcrSupport::GetFullPath(modelPath_);
  // From here on the models root holds a value, empty text if it was unset, which the dereferences
  // below rely on. The same goes for the native folder.
  modelsRoot_ = ResolveFolder(modelsRoot_, base);
  if (!FolderExists(*modelsRoot_)) {
    throw OcrException("The models root folder '" + text::Utf16ToUtf8(*modelsRoot_) + "' does not exist.");
  }
  nativeLibraryFolder_ = ResolveFolder(nativeLibraryFolder_, base);
  if (!FolderExists(*nativeLibraryFolder_)) {
    throw OcrException("The native library folder '" + text::Utf16ToUtf8(*nativeLibraryFolder_) + "' does not exist.");
  }
}

std::u16string RecognizerSettings::ReplaceIfPresent(std::u16string_view text, std::u16string_view name,
                                                    const std::optional<std::u16string>& value) {
  std::u16string placeholder = u"#";
  placeholder += name;
  if (text.find(placeholder) == std::u16string_view::npos) return std::u16string(text);
  // The match is plain text, so "#ab" is also found at the start of "#abc". Without a value the
  // placeholder is removed.
  return ReplaceAll(std::u16string(text), placeholder, value ? std::u16string_view(*value) : std::u16string_view());
}

std::u16string RecognizerSettings::LanguageFolder() const {
  const std::u16string key = ToLowerInvariant(language_);
  std::u16string folder;
  for (const auto& entry : c::kLanguageFolders) {
    // Names in the table must be in lower case to match the key. There is no break, so of two
    // equal names the later one counts.
    if (key == Wide(entry.language)) folder = Wide(entry.folder);
  }
  if (folder.empty()) {
    if (language_.empty()) {
      for (const auto& entry : c::kLanguageFolders) {
        if (entry.language == c::kDefaultLanguage) folder = Wide(entry.folder);
      }
    } else {
      folder = language_;
    }
  }
  const std::u16string modelsRoot = modelsRoot_.value_or(u"");
  const std::u16string dir = modelsRoot.empty() ? u"" : JoinPath(modelsRoot, folder);
  if (FolderExists(dir)) return dir;

  // Only the languages whose folders are there can be chosen instead.
  std::string offered;
  for (const auto& entry : c::kLanguageFolders) {
    if (modelsRoot.empty() || !FolderExists(JoinPath(modelsRoot, Wide(entry.folder)))) continue;
    offered += (offered.empty() ? "" : ", ") + std::string(entry.language);
  }
  std::string message = "The model folder '" + text::Utf16ToUtf8(dir) + "' of the language '" +
                        text::Utf16ToUtf8(language_) + "' does not exist. ";
  message += offered.empty()
                 ? "The models root '" + text::Utf16ToUtf8(modelsRoot) + "' holds no language folder."
                 : "Set the language to one of " + offered + " (or to the name of a folder under the models root '" +
                       text::Utf16ToUtf8(modelsRoot) + "').";
  throw OcrException(message);
}

std::u16string RecognizerSettings::BuildEngineConfig() const {
  const std::u16string pattern = OcrSupport::ReadResourceText(kPipelineTemplateResource);
  const std::u16string modelsRoot = modelsRoot_.value_or(u"");
  const std::u16string dir = LanguageFolder();
  const std::u16string charList = JoinPath(dir, Wide(c::kCharListFileName));
  // The template's {0} and {1} both take the models root, {2} the language folder and {3} the path
  // of kCharListFileName in it.
  const std::u16string values[4] = {modelsRoot, modelsRoot, dir, charList};

  // An option whose node was present but empty has lost its constructor default, so the empty case
  // gets its value here.
  const auto orDefault = [](const std::u16string& value, std::string_view fallback) {
    return std::optional<std::u16string>(value.empty() ? Wide(fallback) : value);
  };
  // Drops the first character, since ReplaceIfPresent puts "#" in front itself.
  const auto name = [](std::string_view placeholder) { return Wide(placeholder.substr(1)); };

  // Runs before the placeholders are filled, so a "{0}" inside an option's value is not taken for
  // a template field.
  std::u16string text = FormatTemplate(pattern, values);
  text = ReplaceIfPresent(text, name(c::kPlaceholderLanguage), language_);
  text = ReplaceIfPresent(text, name(c::kPlaceholderOptionA), orDefault(optionA_, c::kEmptyOptionA));
  text = ReplaceIfPresent(text, name(c::kPlaceholderImageDirection),
                          orDefault(rotationValue_.value_or(u""), c::kEmptyImageDirection));
  text = ReplaceIfPresent(text, name(c::kPlaceholderOptionB), orDefault(optionB_, c::kEmptyOptionB));
  // Runs last and over the whole text, so it also reaches the paths and option values filled in
  // above.
  return ReplaceAll(std::move(text), Wide(c::kConfigReplaceFrom), Wide(c::kConfigReplaceTo));
}

}  // namespace torvi::ocr
