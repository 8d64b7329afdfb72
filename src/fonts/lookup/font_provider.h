#pragma once
// The fonts the drawing code asks for: one process-wide provider with its own finder
// and the platform's table of family substitutes.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/lookup/font_finder.h"
#include "fonts/program/font_program.h"

namespace torvi::fonts {

// A face found for a request, and whether it came from a substitute family. The mark
// travels beside the shared program, so the program itself never changes.
struct ProvidedFont {
  FontProgramPtr font;
  bool substituted = false;

  explicit operator bool() const { return font != nullptr; }
};

// Family name to the ordered families that may stand in for it.
class FamilySubstitutes {
 public:
  // The platform's table.
  static FamilySubstitutes ForPlatform(std::int32_t platformId);

  // Empty names add nothing; a key already holding names keeps them and gains the
  // new ones it lacks (compared with case), in order.
  void Add(std::u16string_view key, const std::vector<std::u16string>& names);
  // The first substitute of the family the finder finds, marked as substituted.
  ProvidedFont Find(std::u16string_view family, std::int32_t style, FontFinder& finder) const;
  // Null when the family has no entry.
  const std::vector<std::u16string>* NamesOf(std::u16string_view family) const;

  static std::vector<std::u16string> Merge(const std::vector<std::u16string>& first,
                                           const std::vector<std::u16string>& second);

 private:
  std::unordered_map<std::u16string, std::vector<std::u16string>> names_;  // folded key
};

class FontProvider {
 public:
  // The process-wide provider.
  static FontProvider& Shared();
  // The family asked for when the requested one and its substitutes are missing.
  static const std::u16string& DefaultFamily();

  FontProvider();
  virtual ~FontProvider() = default;
  FontProvider(const FontProvider&) = delete;
  FontProvider& operator=(const FontProvider&) = delete;

  // The family's face, else a substitute's; none when neither is installed. The same
  // answer on every thread: the provider's finder never takes the finder's default
  // family, which depends on the calling thread.
  virtual ProvidedFont Find(std::u16string_view family, std::int32_t style);
  // Find, else the default family, else the first installed face; an
  // InvalidOperationException only when no font at all is installed.
  virtual ProvidedFont FindOrFallback(std::u16string_view family, std::int32_t style);
  ProvidedFont FindWithSubstitutes(std::u16string_view family, std::int32_t style);

  const FamilySubstitutes& Substitutes() const { return substitutes_; }

 private:
  // The finder's cache has no lock of its own; calls from several threads take turns.
  std::mutex lock_;
  FontFinder finder_;
  FamilySubstitutes substitutes_;
};

}  // namespace torvi::fonts
