#include "ocr/results/raw_ocr_result.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/errors.h"
#include "foundation/text/number_format.h"
#include "foundation/text/utf.h"
#include "ocr/json/json_parser.h"
#include "ocr/support/invariant_number.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

namespace {

namespace c = contract;

std::u16string Key(std::string_view key) { return std::u16string(key.begin(), key.end()); }

[[noreturn]] void ThrowNotConvertible(const char* target) {
  throw InvalidCastException(std::string("A JSON list or map can't be converted to ") + target + ".");
}

double ToDouble(const JsonValue& value) {
  if (value.IsNone()) return 0;
  if (auto d = value.As<double>()) return *d;
  if (auto i = value.As<std::int64_t>()) return static_cast<double>(*i);
  if (auto b = value.As<bool>()) return *b ? 1 : 0;
  if (auto s = value.As<std::u16string>()) return ParseInvariantDouble(*s);
  ThrowNotConvertible("a number");
}

std::int32_t ToInt32(const JsonValue& value) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (value.IsNone()) return 0;
  if (auto i = value.As<std::int64_t>()) {
    if (*i < kMin || *i > kMax) throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(*i);
  }
  if (auto d = value.As<double>()) {
    const double rounded = std::nearbyint(*d);  // to even
    if (!(rounded >= kMin && rounded <= kMax))
      throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(rounded);
  }
  if (auto b = value.As<bool>()) return *b ? 1 : 0;
  if (auto s = value.As<std::u16string>()) return ParseInvariantInt32(*s);
  ThrowNotConvertible("an integer");
}

const JsonValue* Member(const JsonObject& object, std::string_view key) { return object.Find(Key(key)); }

std::optional<std::u16string> TextMember(const JsonObject& object, std::string_view key) {
  const JsonValue* value = Member(object, key);
  return value ? JsonTextForm(*value) : std::nullopt;
}
double DoubleMember(const JsonObject& object, std::string_view key) {
  const JsonValue* value = Member(object, key);
  return value ? ToDouble(*value) : 0;
}
// The list under key; absent or not a list: none.
const JsonArray* ArrayMember(const JsonObject& object, std::string_view key) {
  const JsonValue* value = Member(object, key);
  return value ? value->AsArray() : nullptr;
}

const JsonObject& ElementObject(const JsonValue& element) {
  const JsonObject* object = element.AsObject();
  if (!object) throw InvalidCastException("A region of the answer is not a JSON object.");
  return *object;
}

void ReadRegionBase(RawRegionBase& region, const JsonObject& object) {
  region.points = TextMember(object, c::kRegionPointsKey);
  region.score = DoubleMember(object, c::kRegionScoreKey);
  region.text = TextMember(object, c::kRegionTextKey);
}

template <class Element>
std::vector<Element> ReadList(const JsonObject& object, std::string_view key,
                              void (*read)(Element&, const JsonObject&)) {
  std::vector<Element> list;
  if (const JsonArray* array = ArrayMember(object, key)) {
    list.reserve(array->size());
    for (const JsonValue& element : *array) read(list.emplace_back(), ElementObject(element));
  }
  return list;
}

void ReadLeaf(RawLeafRegion& leaf, const JsonObject& object) { ReadRegionBase(leaf, object); }

void ReadSubRegion(RawSubRegion& subRegion, const JsonObject& object) {
  ReadRegionBase(subRegion, object);
  subRegion.leaves = ReadList<RawLeafRegion>(object, c::kWordCharactersKey, ReadLeaf);
}

void ReadRegion(RawRegion& region, const JsonObject& object) {
  ReadRegionBase(region, object);
  const JsonValue* group = Member(object, c::kRegionGroupKey);
  const JsonObject* groupObject = group ? group->AsObject() : nullptr;
  if (!groupObject) return;
  RawRegionGroup& read = region.group.emplace();
  read.kind = TextMember(*groupObject, c::kGroupKindKey);
  read.label = TextMember(*groupObject, c::kGroupLabelKey);
  read.value = DoubleMember(*groupObject, c::kGroupValueKey);
  read.subRegions = ReadList<RawSubRegion>(*groupObject, c::kGroupWordsKey, ReadSubRegion);
}

}  // namespace

std::optional<std::u16string> JsonTextForm(const JsonValue& value) {
  if (value.IsNone()) return std::nullopt;
  if (auto s = value.As<std::u16string>()) return *s;
  if (auto i = value.As<std::int64_t>()) return text::Utf8ToUtf16(std::to_string(*i));
  if (auto d = value.As<double>()) return text::FormatDouble(*d);
  if (auto b = value.As<bool>()) return std::u16string(*b ? u"true" : u"false");
  if (auto date = value.As<JsonDate>()) return text::Utf8ToUtf16(std::to_string(date->ticks));
  ThrowNotConvertible("a text");
}

void RawOcrResult::FromJson(RawOcrResult& result, const JsonObject& answer) {
  if (const JsonArray* regions = ArrayMember(answer, c::kAnswerRegionsKey)) {
    auto& list = result.regions.emplace();
    list.reserve(regions->size());
    for (const JsonValue& element : *regions) ReadRegion(list.emplace_back(), ElementObject(element));
  }
  result.status = TextMember(answer, c::kAnswerStatusKey);
  result.message = TextMember(answer, c::kAnswerMessageKey);
  const JsonValue* count = Member(answer, c::kAnswerCountKey);
  result.count = count ? ToInt32(*count) : 0;
  result.elapsed = DoubleMember(answer, c::kAnswerElapsedKey);
}

RotationResult::RotationResult(std::u16string_view answer) {
  if (answer.empty()) throw ArgumentException("The rotation answer of the engine is empty.", "answer");
  try {
    const JsonValue parsed = JsonParser::Parse(answer);
    const JsonObject* object = parsed.AsObject();
    if (!object) throw InvalidCastException("The rotation answer is not a JSON object.");
    status = TextMember(*object, c::kRotationStatusKey);
    direction = TextMember(*object, c::kRotationDirectionKey);
    // The direction becomes a line of the engine configuration.
    if (direction && direction->find_first_of(u"\r\n") != std::u16string::npos) {
      throw FormatException("The rotation direction holds a line break.");
    }
    try {
      auto confidenceText = TextMember(*object, c::kRotationConfidenceKey);
      confidence = confidenceText ? ParseInvariantDouble(*confidenceText) : 0;
    } catch (const Exception&) {
      confidence = 0;  // a confidence that is no number is no reason to drop the direction
    }
  } catch (...) {
    throw FormatException("The rotation answer of the engine could not be read.", std::current_exception());
  }
}

}  // namespace torvi::ocr
