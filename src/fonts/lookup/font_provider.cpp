#include "fonts/lookup/font_provider.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/util/platform_info.h"

namespace torvi::fonts {

namespace {

const std::u16string kProviderDefaultFamily = u"Arial";

using Names = std::vector<std::u16string>;

// The order is the preference: the first family of a list that the finder can supply is used.
const Names kSansList = {u"Liberation Sans", u"DejaVu Sans", u"FreeSans"};
const Names kSerifList = {u"Liberation Serif", u"DejaVu Serif", u"FreeSerif", u"Noto Serif"};
const Names kMonoList = {u"Liberation Mono", u"DejaVu Sans Mono", u"FreeMono"};

// Exactly one of list and single is set in an entry. ForPlatform tests list first and builds a
// string from single otherwise, so an entry with both null would construct a string from a null
// pointer.
struct Entry {
  const char16_t* key;
  const Names* list;       // a shared list, or
  const char16_t* single;  // one family
};

const Entry kLinuxEntries[] = {
    {u"Times New Roman", &kSerifList, nullptr},
    {u"Times", &kSerifList, nullptr},
    {u"Georgia", &kSerifList, nullptr},
    {u"Cambria", &kSerifList, nullptr},
    {u"Garamond", &kSerifList, nullptr},
    {u"Book Antiqua", &kSerifList, nullptr},
    {u"Courier New", &kMonoList, nullptr},
    {u"Courier", &kMonoList, nullptr},
    {u"Consolas", &kMonoList, nullptr},
    {u"Lucida Console", &kMonoList, nullptr},
    {u"Monaco", &kMonoList, nullptr},
    {u"Andale Mono", &kMonoList, nullptr},
    {u"Menlo", &kMonoList, nullptr},
    {u"Arial", &kSansList, nullptr},
    {u"Helvetica", &kSansList, nullptr},
    {u"Verdana", &kSansList, nullptr},
    {u"Tahoma", &kSansList, nullptr},
    {u"Calibri", &kSansList, nullptr},
    {u"Segoe UI", &kSansList, nullptr},
    {u"Microsoft Sans Serif", &kSansList, nullptr},
    {u"SimSun", nullptr, u"WenQuanYi Micro Hei"},
    {u"SimHei", nullptr, u"WenQuanYi Micro Hei"},
    {u"Microsoft YaHei", nullptr, u"WenQuanYi Micro Hei"},
    {u"MS Gothic", nullptr, u"WenQuanYi Micro Hei"},
    {u"MingLiU", nullptr, u"WenQuanYi Micro Hei"},
    {u"Symbol", nullptr, u"Noto Sans Symbols"},
    {u"Wingdings", nullptr, u"Noto Sans Symbols"},
    {u"Webdings", nullptr, u"Noto Sans Symbols"},
    {u"Traditional Arabic", nullptr, u"Noto Naskh Arabic"},
    {u"Simplified Arabic", nullptr, u"Noto Naskh Arabic"},
    {u"Arabic Typesetting", nullptr, u"Noto Naskh Arabic"},
    {u"Lucida Sans Unicode", nullptr, u"DejaVu Sans"},
    {u"Arial Unicode MS", nullptr, u"DejaVu Sans"},
    {u"David", nullptr, u"Noto Sans Hebrew"},
    {u"Leelawadee UI", nullptr, u"Noto Sans Thai"},
    {u"Mangal", nullptr, u"Noto Sans Devanagari"},
    {u"Sylfaen", nullptr, u"Noto Sans Georgian"},
    {u"Nyala", nullptr, u"Noto Sans Ethiopic"},
    {u"Khmer UI", nullptr, u"Noto Sans Khmer"},
    {u"Lao UI", nullptr, u"Noto Sans Lao"},
    {u"Myanmar Text", nullptr, u"Noto Sans Myanmar"},
    {u"Latha", nullptr, u"Noto Sans Tamil"},
    {u"Vrinda", nullptr, u"Noto Sans Bengali"},
};

// Arial, Times New Roman and Courier New are targets here but never keys. When Arial is missing on
// these platforms, FindOrFallback therefore has no substitute to try for it and goes straight to
// the first available face.
const Entry kOtherEntries[] = {
    {u"Times", nullptr, u"Times New Roman"},
    {u"Georgia", nullptr, u"Times New Roman"},
    {u"Cambria", nullptr, u"Times New Roman"},
    {u"Garamond", nullptr, u"Times New Roman"},
    {u"Book Antiqua", nullptr, u"Times New Roman"},
    {u"Liberation Serif", nullptr, u"Times New Roman"},
    {u"DejaVu Serif", nullptr, u"Times New Roman"},
    {u"FreeSerif", nullptr, u"Times New Roman"},
    {u"Nimbus Roman", nullptr, u"Times New Roman"},
    {u"Courier", nullptr, u"Courier New"},
    {u"Consolas", nullptr, u"Courier New"},
    {u"Lucida Console", nullptr, u"Courier New"},
    {u"Monaco", nullptr, u"Courier New"},
    {u"Andale Mono", nullptr, u"Courier New"},
    {u"Menlo", nullptr, u"Courier New"},
    {u"Helvetica", nullptr, u"Arial"},
    {u"Verdana", nullptr, u"Arial"},
    {u"Tahoma", nullptr, u"Arial"},
    {u"Calibri", nullptr, u"Arial"},
    {u"Segoe UI", nullptr, u"Arial"},
    {u"Microsoft Sans Serif", nullptr, u"Arial"},
    {u"WenQuanYi Micro Hei", nullptr, u"Microsoft YaHei"},
    {u"Noto Sans CJK SC", nullptr, u"Microsoft YaHei"},
    {u"Noto Sans Symbols", nullptr, u"Segoe UI Symbol"},
    {u"Noto Sans Symbols2", nullptr, u"Segoe UI Symbol"},
    {u"Noto Naskh Arabic", nullptr, u"Traditional Arabic"},
    {u"Noto Sans Arabic", nullptr, u"Traditional Arabic"},
    {u"Noto Sans Hebrew", nullptr, u"David"},
    {u"Noto Sans Thai", nullptr, u"Leelawadee UI"},
    {u"Noto Sans Devanagari", nullptr, u"Mangal"},
    {u"DejaVu Sans Mono", nullptr, u"Lucida Console"},
    {u"Noto Sans Georgian", nullptr, u"Sylfaen"},
};

}  // namespace

// Platform id 1 gets the Linux table and every other id the second one, so an unknown platform
// still has substitutes.
FamilySubstitutes FamilySubstitutes::ForPlatform(std::int32_t platformId) {
  FamilySubstitutes table;
  auto addAll = [&](const auto& entries) {
    for (const Entry& entry : entries) table.Add(entry.key, entry.list ? *entry.list : Names{entry.single});
  };
  if (platformId == 1) {
    addAll(kLinuxEntries);
  } else {
    addAll(kOtherEntries);
  }
  return table;
}

// Keeps the first occurrence of each name across both lists: {A, B} and {B, C} give {A, B, C}. A
// repeat inside one list is dropped too. The search is linear for each name, which suits lists of
// a few entries.
std::vector<std::u16string> FamilySubstitutes::Merge(const Names& first, const Names& second) {
  Names merged;
  for (const Names* part : {&first, &second})
    for (const auto& name : *part)
      if (std::find(merged.begin(), merged.end(), name) == merged.end()) merged.push_back(name);
  return merged;
}

void FamilySubstitutes::Add(std::u16string_view key, const Names& names) {
  // Returning before the map is indexed keeps an empty entry from being created, so a key that is
  // present has at least one name.
  if (names.empty()) return;
  Names& held = names_[FoldName(key)];
  held = held.empty() ? names : Merge(held, names);
}

// The pointer refers to the table's own storage: it must not outlive the table, and a later Add
// for the same key changes the list behind it.
const std::vector<std::u16string>* FamilySubstitutes::NamesOf(std::u16string_view family) const {
  auto found = names_.find(FoldName(family));
  return found == names_.end() ? nullptr : &found->second;
}

// Substitution is one level deep: the names tried are not looked up in this table again. The
// finder is used without locking here, so the caller must already hold whatever lock guards it.
ProvidedFont FamilySubstitutes::Find(std::u16string_view family, std::int32_t style, FontFinder& finder) const {
  const Names* names = NamesOf(family);
  if (!names) return {};
  for (const auto& name : *names)
    if (FontProgramPtr font = finder.FindFont(name, style)) return {std::move(font), true};
  return {};
}

FontProvider& FontProvider::Shared() {
  // Created on the first call, which the language makes thread-safe, and never deleted, so code
  // that runs during process exit can still use it.
  static FontProvider* provider = new FontProvider();
  return *provider;
}

const std::u16string& FontProvider::DefaultFamily() { return kProviderDefaultFamily; }

FontProvider::FontProvider() : substitutes_(FamilySubstitutes::ForPlatform(PlatformInfo::GetPlatformId())) {
  // The finder's default-family step hangs on a per-thread flag that only the thread
  // which ran the finder's start-up (or asked for its own shared finder) has: through
  // the provider it would answer "Wingdings" with the default family on that thread
  // and with its substitute everywhere else. The provider has a default of its own,
  // after the substitutes (FindOrFallback), so its finder leaves the step out and every
  // thread gets the same answer.
  finder_.SetUseDefault(false);
}

ProvidedFont FontProvider::Find(std::u16string_view family, std::int32_t style) {
  if (family.empty()) return {};
  {
    // The inner block ends this lock before FindWithSubstitutes takes the same one. std::mutex is
    // not recursive, so holding it across that call would deadlock.
    std::lock_guard<std::mutex> guard(lock_);
    if (FontProgramPtr font = finder_.FindFont(family, style)) return {std::move(font), false};
  }
  return FindWithSubstitutes(family, style);
}

ProvidedFont FontProvider::FindWithSubstitutes(std::u16string_view family, std::int32_t style) {
  if (family.empty()) return {};
  std::lock_guard<std::mutex> guard(lock_);
  // The family itself is tried here as well, because FindOrFallback comes here directly with the
  // default family, without going through Find.
  if (FontProgramPtr font = finder_.FindFont(family, style)) return {std::move(font), false};
  return substitutes_.Find(family, style, finder_);
}

// An empty family finds nothing in Find and so gets the default family. Only a face from the
// substitute table carries the substituted mark: Arial returned for some other missing family is
// unmarked, and so is the first available face, which also ignores the style.
ProvidedFont FontProvider::FindOrFallback(std::u16string_view family, std::int32_t style) {
  if (ProvidedFont found = Find(family, style)) return found;
  if (ProvidedFont found = FindWithSubstitutes(kProviderDefaultFamily, style)) return found;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (FontProgramPtr font = finder_.FirstAvailable()) return {std::move(font), false};
  }
  throw InvalidOperationException("No font is installed.");
}

}  // namespace torvi::fonts
