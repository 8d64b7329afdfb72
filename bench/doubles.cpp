// Doubles written in their shortest round-trip text and read back, a million at a time,
// beside std::to_chars and std::from_chars doing the same on plain char buffers; and the
// same through the exports (a handle in, a UTF-8 buffer out), as a caller sees them.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "export_types/formatting.h"
#include "foundation/text/utf.h"
#include "foundation/values/number_format_info.h"
#include "torvi/torvi.h"

namespace {

constexpr std::size_t kValues = 1'000'000;

// Doubles of every size: random bit patterns (finite ones), and values of a few digits
// as measurements and prices are.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(37);
    std::vector<double> out;
    out.reserve(kValues);
    while (out.size() < kValues) {
      if (out.size() % 2 == 0) {
        const std::uint64_t bits = random();
        double value = 0;
        static_assert(sizeof value == sizeof bits);
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) out.push_back(value);
      } else {
        out.push_back(static_cast<double>(random() % 1000000) / 100.0);
      }
    }
    return out;
  }();
  return values;
}

const torvi::NumberFormatInfo& Invariant() {
  static const torvi::NumberFormatInfo format = torvi::NumberFormatInfo::Invariant();
  return format;
}

const std::vector<std::u16string>& OurTexts() {
  static const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> out;
    for (double value : Values()) out.push_back(torvi::types::FormatDouble(value, Invariant()));
    return out;
  }();
  return texts;
}

// The same texts as chars, for from_chars to read what Double_Parse reads.
const std::vector<std::string>& CharTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (const std::u16string& text : OurTexts()) out.emplace_back(text.begin(), text.end());
    return out;
  }();
  return texts;
}

void ToChars(benchmark::State& state) {
  char buffer[32];
  for (auto _ : state) {
    for (double value : Values()) {
      const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
      benchmark::DoNotOptimize(written.ptr);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(ToChars)->Unit(benchmark::kMillisecond);

void OursFormat(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : Values()) benchmark::DoNotOptimize(torvi::types::FormatDouble(value, Invariant()));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(OursFormat)->Unit(benchmark::kMillisecond);

// Reads every text of texts with read(text, value), a million a round.
template <class Texts, class Read>
void ReadAll(benchmark::State& state, const Texts& texts, Read read) {
  for (auto _ : state) {
    for (const auto& text : texts) {
      double value = 0;
      read(text, value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}

void FromChars(benchmark::State& state) {
  ReadAll(state, CharTexts(), [](const std::string& text, double& value) {
    std::from_chars(text.data(), text.data() + text.size(), value);
  });
}
BENCHMARK(FromChars)->Unit(benchmark::kMillisecond);

void OursParse(benchmark::State& state) {
  ReadAll(state, OurTexts(),
          [](const std::u16string& text, double& value) { torvi::types::ParseDouble(text, value, Invariant()); });
}
BENCHMARK(OursParse)->Unit(benchmark::kMillisecond);

// Through the exports: Double_ToString of a handle, and Double_Parse of a wide text.
void ExportsFormatAndParse(benchmark::State& state) {
  std::vector<std::wstring> wide;
  for (std::size_t i = 0; i < kValues; i += 10) wide.push_back(torvi::text::ToWide(OurTexts()[i]));
  for (auto _ : state) {
    char* error = nullptr;
    for (std::size_t i = 0; i < wide.size(); ++i) {
      const TorviHandle handle = Double_CreateV(Values()[i * 10], &error);
      char* text = Double_ToString(handle, &error);
      benchmark::DoNotOptimize(Double_Parse(wide[i].c_str(), &error));
      Torvi_FreeHGlobal(text);
      Torvi_FreeHandle(handle);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(wide.size()));
}
BENCHMARK(ExportsFormatAndParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
