// The engine contract's fixed texts keep the properties the engine relies on.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/contract/engine_contract.h"

namespace {

using namespace torvi::contract;

// Every character a work-file name can hold, scrambled at every key position, stays
// printable ASCII: a NUL would cut the engine's argument short and anything above 0x7E
// would change under the narrow conversion.
TEST(EngineContract, ScrambleKeyKeepsWorkFileNamesPrintable) {
  std::u16string alphabet = u"0123456789abcdefABCDEF-";
  for (char c : kWorkFileExtension) alphabet.push_back(static_cast<char16_t>(c));
  for (char16_t c : alphabet) {
    for (char16_t key : kScrambleKey) {
      const char16_t scrambled = static_cast<char16_t>(c ^ key);
      EXPECT_GE(scrambled, 0x20) << "character " << static_cast<int>(c);
      EXPECT_LE(scrambled, 0x7E) << "character " << static_cast<int>(c);
    }
  }
}

TEST(EngineContract, LanguageTableIsLowerCaseAndHoldsTheDefault) {
  bool defaultFound = false;
  for (const auto& entry : kLanguageFolders) {
    for (char c : entry.language) EXPECT_TRUE(c >= 'a' && c <= 'z') << entry.language;
    EXPECT_FALSE(entry.folder.empty());
    defaultFound = defaultFound || entry.language == kDefaultLanguage;
  }
  EXPECT_TRUE(defaultFound);
}

}  // namespace
