// Canned answers for the engine's entry points, chosen by the test, with every call's
// arguments recorded. See scripted_engine.h.

#include "scripted_engine.h"

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/text/utf.h"
#include "platform/engine/contract/engine_contract.h"

namespace {

namespace contract = torvi::contract;
namespace scripted = torvi::scripted;

struct EntryRecord {
  int calls = 0;
  std::array<std::string, 3> arguments;
  std::string unscrambledName;
};

struct Script {
  std::optional<std::string> recognition;  // none: the entry returns null
  std::optional<std::string> rotation;
};

Script NormalScript() { return {std::string(scripted::kNormalAnswer), std::string(scripted::kRotationAnswer)}; }

struct State {
  std::mutex lock;
  Script script = NormalScript();
  std::map<std::string, EntryRecord, std::less<>> records;
  // What the entries last returned, kept until their next call.
  std::string recognitionAnswer, rotationAnswer;
};

State& TheState() {
  static State state;
  return state;
}

std::optional<Script> ScriptNamed(std::string_view name) {
  const std::string rotation(scripted::kRotationAnswer);
  if (name == "normal") return NormalScript();
  if (name == "twelve") return Script{std::string(scripted::kTwelveAnswer), rotation};
  if (name == "nested") return Script{std::string(scripted::kNestedAnswer), rotation};
  if (name == "empty") return Script{std::string(), rotation};
  if (name == "array") return Script{std::string("[]"), rotation};
  if (name == "malformed") return Script{std::string(scripted::kMalformedAnswer), rotation};
  if (name == "null") return Script{std::nullopt, rotation};
  if (name == "rotation-failure") return Script{std::string(scripted::kNormalAnswer), std::nullopt};
  return std::nullopt;
}

std::string Unscramble(const char* scrambled) {
  std::u16string name = torvi::text::Utf8ToUtf16(scrambled);
  for (std::size_t i = 0; i < name.size(); ++i) {
    name[i] = static_cast<char16_t>(name[i] ^ contract::kScrambleKey[i % contract::kScrambleKey.size()]);
  }
  return torvi::text::Utf16ToUtf8(name);
}

const char* Answer(const char* entry, const char* a, const char* b, const char* c,
                   const std::optional<std::string> Script::*choice, std::string State::*buffer) {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  EntryRecord& record = state.records[entry];
  ++record.calls;
  record.arguments = {a ? a : "", b ? b : "", c ? c : ""};
  record.unscrambledName = c ? Unscramble(c) : "";
  const std::optional<std::string>& answer = state.script.*choice;
  if (!answer) return nullptr;
  state.*buffer = *answer;
  return (state.*buffer).c_str();
}

const EntryRecord* RecordOf(State& state, const char* entry) {
  if (entry == nullptr) return nullptr;
  auto found = state.records.find(std::string_view(entry));
  return found == state.records.end() ? nullptr : &found->second;
}

}  // namespace

#define TORVI_SCRIPTED_API extern "C" __attribute__((visibility("default")))

TORVI_SCRIPTED_API const char* torvi_engine_recognize(const char* configText, const char* imagePath,
                                                      const char* scrambledName) {
  return Answer(contract::kRecognizeEntry, configText, imagePath, scrambledName, &Script::recognition,
                &State::recognitionAnswer);
}

#ifndef TORVI_SCRIPTED_WITHOUT_ROTATION
TORVI_SCRIPTED_API const char* torvi_engine_detect_rotation(const char* modelsRoot, const char* imagePath,
                                                            const char* scrambledName) {
  return Answer(contract::kRotationEntry, modelsRoot, imagePath, scrambledName, &Script::rotation,
                &State::rotationAnswer);
}
#endif

TORVI_SCRIPTED_API int torvi_scripted_set_script(const char* name) {
  std::optional<Script> script = name ? ScriptNamed(name) : std::nullopt;
  if (!script) return 0;
  State& state = TheState();
  std::lock_guard guard(state.lock);
  state.script = std::move(*script);
  return 1;
}

TORVI_SCRIPTED_API void torvi_scripted_set_answers(const char* recognition, const char* rotation) {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  state.script.recognition = recognition ? std::optional<std::string>(recognition) : std::nullopt;
  state.script.rotation = rotation ? std::optional<std::string>(rotation) : std::nullopt;
}

TORVI_SCRIPTED_API int torvi_scripted_call_count(const char* entry) {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  const EntryRecord* record = RecordOf(state, entry);
  return record ? record->calls : 0;
}

TORVI_SCRIPTED_API const char* torvi_scripted_argument(const char* entry, int index) {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  const EntryRecord* record = RecordOf(state, entry);
  if (record == nullptr || index < 0 || index >= 3) return nullptr;
  return record->arguments[static_cast<std::size_t>(index)].c_str();
}

TORVI_SCRIPTED_API const char* torvi_scripted_unscrambled_name(const char* entry) {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  const EntryRecord* record = RecordOf(state, entry);
  return record ? record->unscrambledName.c_str() : nullptr;
}

TORVI_SCRIPTED_API void torvi_scripted_reset() {
  State& state = TheState();
  std::lock_guard guard(state.lock);
  state.script = NormalScript();
  state.records.clear();
}
