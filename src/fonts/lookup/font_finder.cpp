/*
 * Turns a requested family name and style into a loaded font by trying ever looser readings of the
 * name until one is installed. State() reads and indexes the installed faces once per process.
 * FindFont makes up the candidate names, and FindExact takes each one through LoadFamily,
 * FindFaceInfos and GroupByStyle to opened faces. Loaded families are kept in the finder's own
 * cache, used without a lock, and in a shared one behind a mutex. The shared indexes are read
 * without a lock because nothing here changes them after the build.
 */
#include "fonts/lookup/font_finder.h"

#include <exception>
#include <mutex>
#include <set>

#include "fonts/program/sfnt_font_file.h"
#include "fonts/sources/system_font_folders.h"
#include "foundation/errors.h"
#include "foundation/text/text_case.h"
#include "foundation/util/platform_info.h"

namespace torvi::fonts {

namespace {

using Pair = std::pair<const char16_t*, const char16_t*>;

const std::u16string kDefaultFamily = u"DejaVu Sans";

// Names compared whole and with case, each with the family to try in its place.
constexpr Pair kAliases[] = {
    {u"Sans Serif", u"DejaVu Sans"},          {u"MS Sans Serif", u"Liberation Sans"},
    {u"MS Serif", u"Liberation Serif"},       {u"Lucida Console", u"DejaVu Sans Mono"},
    {u"Lucida Sans Unicode", u"DejaVu Sans"},
};

// Last words that name the kind of a family, not a style of it.
constexpr const char16_t* kProtectedLastWords[] = {u"Sans", u"Serif", u"Mono", u"UI", u"Text", u"Display", u"Symbols"};

// Common Windows and Macintosh families and the Debian family that stands in for
// each: metric-compatible Liberation faces for the core families, Noto faces for
// scripts.
constexpr Pair kLinuxSubstitutes[] = {
    {u"Arial", u"Liberation Sans"},
    {u"Helvetica", u"Liberation Sans"},
    {u"Helvetica Neue", u"Liberation Sans"},
    {u"Arial Unicode MS", u"Liberation Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans"},
    {u"Tahoma", u"Liberation Sans"},
    {u"Verdana", u"Liberation Sans"},
    {u"Segoe UI", u"Liberation Sans"},
    {u"Calibri", u"Liberation Sans"},
    {u"MS Sans Serif", u"Liberation Sans"},
    {u"Trebuchet MS", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Times", u"Liberation Serif"},
    {u"Georgia", u"Liberation Serif"},
    {u"Cambria", u"Liberation Serif"},
    {u"Book Antiqua", u"Liberation Serif"},
    {u"Palatino Linotype", u"Liberation Serif"},
    {u"Palatino", u"Liberation Serif"},
    {u"Garamond", u"Liberation Serif"},
    {u"Century Schoolbook", u"Liberation Serif"},
    {u"Bookman Old Style", u"Liberation Serif"},
    {u"MS Serif", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Courier", u"Liberation Mono"},
    {u"Consolas", u"Liberation Mono"},
    {u"Lucida Console", u"Liberation Mono"},
    {u"Lucida Sans Typewriter", u"Liberation Mono"},
    {u"Andale Mono", u"Liberation Mono"},
    {u"Monaco", u"Liberation Mono"},
    {u"Menlo", u"Liberation Mono"},
    {u"Fixedsys", u"Liberation Mono"},
    {u"Terminal", u"Liberation Mono"},
    {u"SimSun", u"WenQuanYi Micro Hei"},
    {u"NSimSun", u"WenQuanYi Micro Hei"},
    {u"SimHei", u"WenQuanYi Micro Hei"},
    {u"Microsoft YaHei", u"WenQuanYi Micro Hei"},
    {u"MS Gothic", u"WenQuanYi Micro Hei"},
    {u"MS Mincho", u"WenQuanYi Micro Hei"},
    {u"MingLiU", u"WenQuanYi Micro Hei"},
    {u"Lucida Sans Unicode", u"DejaVu Sans"},
    {u"Lucida Grande", u"DejaVu Sans"},
    {u"Geneva", u"DejaVu Sans"},
    {u"Franklin Gothic Medium", u"DejaVu Sans"},
    {u"Century Gothic", u"DejaVu Sans"},
    {u"Gill Sans MT", u"DejaVu Sans"},
    {u"Symbol", u"Noto Sans Symbols"},
    {u"Segoe UI Symbol", u"Noto Sans Symbols"},
    {u"Traditional Arabic", u"Noto Naskh Arabic"},
    {u"Simplified Arabic", u"Noto Naskh Arabic"},
    {u"David", u"Noto Sans Hebrew"},
    {u"Leelawadee UI", u"Noto Sans Thai"},
    {u"Mangal", u"Noto Sans Devanagari"},
    {u"Sylfaen", u"Noto Sans Georgian"},
    {u"Nyala", u"Noto Sans Ethiopic"},
    {u"Khmer UI", u"Noto Sans Khmer"},
    {u"Lao UI", u"Noto Sans Lao"},
    {u"Myanmar Text", u"Noto Sans Myanmar"},
    {u"Latha", u"Noto Sans Tamil"},
};

// Elsewhere the other way round: the free families to the platform's own.
constexpr Pair kOtherSubstitutes[] = {
    {u"Liberation Sans", u"Arial"},
    {u"Helvetica", u"Arial"},
    {u"Nimbus Sans", u"Arial"},
    {u"DejaVu Sans", u"Arial"},
    {u"FreeSans", u"Arial"},
    {u"Noto Sans", u"Arial"},
    {u"Arimo", u"Arial"},
    {u"Helvetica Neue", u"Arial"},
    {u"Liberation Serif", u"Times New Roman"},
    {u"Times", u"Times New Roman"},
    {u"Nimbus Roman", u"Times New Roman"},
    {u"DejaVu Serif", u"Times New Roman"},
    {u"FreeSerif", u"Times New Roman"},
    {u"Tinos", u"Times New Roman"},
    {u"Liberation Mono", u"Courier New"},
    {u"Courier", u"Courier New"},
    {u"Nimbus Mono PS", u"Courier New"},
    {u"DejaVu Sans Mono", u"Courier New"},
    {u"FreeMono", u"Courier New"},
    {u"Cousine", u"Courier New"},
    {u"WenQuanYi Micro Hei", u"Microsoft YaHei"},
    {u"Noto Sans CJK SC", u"Microsoft YaHei"},
    {u"Noto Sans Symbols", u"Segoe UI Symbol"},
    {u"Noto Naskh Arabic", u"Traditional Arabic"},
    {u"Noto Sans Hebrew", u"David"},
    {u"Noto Sans Thai", u"Leelawadee UI"},
    {u"Noto Sans Devanagari", u"Mangal"},
    {u"Geneva", u"Verdana"},
    {u"Lucida Grande", u"Segoe UI"},
};

using FaceList = std::vector<std::shared_ptr<const FontFaceInfo>>;

// What every finder shares, built once.
struct FinderState {
  std::mutex lock;  // guards familyCache
  // By folded name. A family without faces is held as well, so a name that is not installed is
  // searched for only once.
  std::unordered_map<std::u16string, std::shared_ptr<const FontFamilyFaces>> familyCache;
  std::unordered_map<std::u16string, std::u16string> substitutes;
  std::unordered_map<std::u16string, FaceList> familyIndex;
  std::unordered_map<std::u16string, FaceList> fullNameIndex;
  // Each installed family by its folded name without blanks, to the name as installed.
  std::unordered_map<std::u16string, std::u16string> familiesWithoutBlanks;
  std::shared_ptr<const SystemFontFolders> systemSources;
  std::vector<FontFaceInfo> systemFaces;
  std::set<std::u16string> protectedWords;
};

// Set per thread: it turns true on the thread that builds the shared state and on each thread that
// calls Instance(). Elsewhere FindFont ends in null instead of the default family.
thread_local bool defaultFamilyAllowed = false;

// The folded name with its blanks left out.
std::u16string WithoutBlanks(std::u16string_view name) {
  std::u16string folded = FoldName(name);
  std::erase_if(folded, [](char16_t unit) { return TextCase::IsBlankChar(unit); });
  return folded;
}

// Built on the first call; the language makes other threads wait until the static is initialised.
// ReadFaceInfos runs inside that initialiser, so it must not call State(), since entering it again
// is undefined behaviour. The object is never deleted, which keeps references into it valid until
// the process ends.
FinderState& State() {
  static FinderState* state = [] {
    auto* built = new FinderState();
    for (const char16_t* word : kProtectedLastWords) built->protectedWords.insert(word);
    const bool linux = PlatformInfo::GetPlatformId() == 1;
    auto add = [&](const Pair& pair) {
      if (!built->substitutes.emplace(FoldName(pair.first), pair.second).second)
        throw InvalidOperationException("An item with the same key has already been added.");
    };
    if (linux) {
      for (const Pair& pair : kLinuxSubstitutes) add(pair);
    } else {
      for (const Pair& pair : kOtherSubstitutes) add(pair);
    }
    built->systemSources = std::make_shared<SystemFontFolders>();
    built->systemFaces = FontFinder::ReadFaceInfos({built->systemSources});
    for (const FontFaceInfo& face : built->systemFaces) {
      auto shared = std::make_shared<const FontFaceInfo>(face);
      for (const auto& [folded, name] : face.familyNames) {
        built->familyIndex[folded].push_back(shared);
        // When two installed names differ only in blanks or case, emplace keeps the first one
        // read.
        built->familiesWithoutBlanks.emplace(WithoutBlanks(name), name);
      }
      for (const auto& [folded, name] : face.fullNames) built->fullNameIndex[folded].push_back(shared);
    }
    defaultFamilyAllowed = true;
    return built;
  }();
  return *state;
}

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && TextCase::IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && TextCase::IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const std::u16string& FontFinder::DefaultFamily() { return kDefaultFamily; }

std::optional<std::u16string> FontFinder::Substitute(std::u16string_view family) {
  const FinderState& state = State();
  auto found = state.substitutes.find(FoldName(family));
  if (found == state.substitutes.end()) return std::nullopt;
  return found->second;
}

// Gives each thread its own finder, so the members a lookup fills need no lock. The reference dies
// with its thread and should not be handed to another.
FontFinder& FontFinder::Instance() {
  static thread_local std::unique_ptr<FontFinder> finder;
  if (!finder) {
    State();
    defaultFamilyAllowed = true;
    finder = std::make_unique<FontFinder>();
  }
  return *finder;
}

FontFinder::FontFinder() : sources_{State().systemSources} {}

FontFinder::FontFinder(FontSourceSets sources) : sources_(std::move(sources)) {
  State();
  for (const auto& set : sources_)
    if (!set) throw ArgumentNullException("Value cannot be null.", "sources");
}

// Tries in turn the name as given, the name without outer blanks and leading @ signs, the
// installed name that matches when blanks are ignored, the platform substitute, an alias or the
// name less its last word, and the default family. Each candidate goes to FindExact, so a
// substitute or a shortened name is not itself substituted again.
FontProgramPtr FontFinder::FindFont(std::u16string_view name, std::int32_t style) {
  if (name.empty()) return nullptr;
  if (FontProgramPtr font = FindExact(name, style)) return font;

  std::u16string_view cleaned = Trim(name);
  while (!cleaned.empty() && cleaned.front() == u'@') cleaned.remove_prefix(1);
  // A name made up of blanks and @ signs gives null here and does not reach the default family.
  if (cleaned.empty()) return nullptr;
  const std::u16string trimmed(cleaned);
  if (FontProgramPtr font = FindExact(trimmed, style)) return font;

  // Family names compare without regard to blanks as well as case: producers write
  // "LiberationSerif" for Liberation Serif.
  const auto& spaced = State().familiesWithoutBlanks;
  if (auto found = spaced.find(WithoutBlanks(trimmed)); found != spaced.end())
    if (FontProgramPtr font = FindExact(found->second, style)) return font;

  if (auto substitute = Substitute(trimmed))
    if (FontProgramPtr font = FindExact(*substitute, style)) return font;

  std::u16string candidate;
  bool aliased = false;
  // Reached only when the substitute has failed too: on Linux, Lucida Console tries Liberation
  // Mono first and DejaVu Sans Mono here.
  for (const auto& [alias, family] : kAliases) {
    if (trimmed == alias) {
      candidate = family;
      aliased = true;
      break;
    }
  }
  if (!aliased) {
    // Without an alias the last word is taken for a style and dropped, so Arial Black becomes
    // Arial. A single word leaves the candidate empty and the step is passed over.
    const auto blank = trimmed.find_last_of(u' ');
    if (blank != std::u16string::npos) candidate = trimmed.substr(0, blank);
  }
  if (!candidate.empty())
    if (FontProgramPtr font = FindExact(candidate, style)) return font;

  if (auto shorter = WithoutLastWord(trimmed))
    if (FontProgramPtr font = FindExact(*shorter, style)) return font;

  if (useDefault_ && defaultFamilyAllowed) return FindExact(kDefaultFamily, style);
  return nullptr;
}

// Splits at the last space and gives nothing for a single word, for a name that starts or ends
// with that space, or when the last word is protected. Protected words are compared with case: Foo
// Bold gives Foo, Foo Mono gives nothing, but Foo mono gives Foo.
std::optional<std::u16string> FontFinder::WithoutLastWord(std::u16string_view name) {
  const auto blank = name.find_last_of(u' ');
  if (blank == std::u16string_view::npos || blank == 0 || blank + 1 == name.size()) return std::nullopt;
  if (State().protectedWords.count(std::u16string(name.substr(blank + 1)))) return std::nullopt;
  return std::u16string(name.substr(0, blank));
}

// Exact in the name only: GetFace may answer with another style, so a family with at least one
// face always yields a font. Any failure to load becomes null, which lets FindFont go on to its
// next candidate. A throw skips the storing in both caches, so a failed family is tried again on
// the next request.
FontProgramPtr FontFinder::FindExact(std::u16string_view name, std::int32_t style) {
  if (name.empty()) return nullptr;
  try {
    const std::u16string key = FoldName(name);
    auto found = familyCache_.find(key);
    std::shared_ptr<const FontFamilyFaces> family;
    if (found != familyCache_.end()) {
      family = found->second;
    } else {
      family = LoadFamily(name);
      familyCache_.emplace(key, family);
    }
    return family->GetFace(style, false);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The lock is held while the font files are opened, so threads that ask for the same family open
// it once, and requests for other uncached families wait meanwhile. The family object gets the
// name as the first caller spelled it, while the cache uses the folded key.
std::shared_ptr<const FontFamilyFaces> FontFinder::LoadFamily(std::u16string_view name) {
  FinderState& state = State();
  const std::u16string key = FoldName(name);
  std::lock_guard<std::mutex> guard(state.lock);
  auto found = state.familyCache.find(key);
  if (found != state.familyCache.end()) return found->second;
  std::vector<FontProgramPtr> faces;
  for (const auto& [style, info] : GroupByStyle(FindFaceInfos(name)))
    faces.push_back(SfntFontFile::Open(info.source, info.fullName));
  auto family = std::make_shared<const FontFamilyFaces>(std::u16string(name), faces);
  state.familyCache.emplace(key, family);
  return family;
}

// Full names count only when no family has the name, so the faces of the two indexes are never
// mixed. An unknown name gives an empty list, not an error.
std::vector<FontFaceInfo> FontFinder::FindFaceInfos(std::u16string_view name) {
  const FinderState& state = State();
  const std::u16string key = FoldName(name);
  std::vector<FontFaceInfo> infos;
  for (const auto* index : {&state.familyIndex, &state.fullNameIndex}) {
    auto found = index->find(key);
    if (found == index->end() || found->second.empty()) continue;
    for (const auto& info : found->second) infos.push_back(*info);
    break;
  }
  return infos;
}

// Keeps one face per style, in the order the styles first appear. Faces of styles 0, 1, 0 give two
// entries, and PreferFaceInfo decides whether the third face takes the place of the first.
std::vector<std::pair<std::int32_t, FontFaceInfo>> FontFinder::GroupByStyle(const std::vector<FontFaceInfo>& infos) {
  std::vector<std::pair<std::int32_t, FontFaceInfo>> chosen;
  for (const FontFaceInfo& info : infos) {
    bool held = false;
    for (auto& [style, kept] : chosen) {
      if (style != info.style) continue;
      if (PreferFaceInfo(info, kept)) kept = info;
      held = true;
      break;
    }
    if (!held) chosen.emplace_back(info.style, info);
  }
  return chosen;
}

// The first difference decides: higher priority, then membership of a collection, then the absence
// of CFF outlines. A later face of higher priority therefore wins even if it has CFF. On a full
// tie the later face wins.
bool FontFinder::PreferFaceInfo(const FontFaceInfo& later, const FontFaceInfo& held) {
  if (later.priority != held.priority) return later.priority > held.priority;
  if (later.collectionMember != held.collectionMember) return later.collectionMember;
  if (later.hasCff != held.hasCff) return !later.hasCff;
  return true;
}

std::vector<FontFaceInfo> FontFinder::ReadFaceInfos(const FontSourceSets& sets) {
  std::vector<FontFaceInfo> faces;
  for (const auto& set : sets) {
    if (!set) continue;
    FontSourceList sources;
    try {
      sources = set->ListSources();
    } catch (const std::exception&) {
      // A set that cannot be listed is left out, so the faces of the other sets still count.
      continue;
    }
    for (const auto& source : sources) SfntFontFile::ReadFaceInfos(faces, source, set->Priority());
  }
  return faces;
}

const std::vector<FontFaceInfo>& FontFinder::SystemFaces() { return State().systemFaces; }

// Reads the finder's own sources on the first call and keeps the list, so sets that change later
// are not read again. Each family name then goes through all of FindFont, fallbacks included, with
// style 0, and the first font found is returned.
FontProgramPtr FontFinder::FirstAvailable() {
  if (!ownFaces_) ownFaces_ = ReadFaceInfos(sources_);
  for (const FontFaceInfo& face : *ownFaces_)
    if (FontProgramPtr font = FindFont(face.familyName, 0)) return font;
  return nullptr;
}

}  // namespace torvi::fonts
