// Value calls from 1, 4 and 8 threads at once, each thread on its own values: create a
// double, format it (a new text buffer), parse the text back, read it, free the text and
// the handle. items_per_second is the throughput of all threads together; it should grow
// with the threads (at 8 at least 4 times one thread's) on a machine with the cores free.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "torvi/torvi.h"

namespace {

void ValueCalls(benchmark::State& state) {
  double value = 1.0 + state.thread_index() * 0.125;
  for (auto _ : state) {
    char* error = nullptr;
    const TorviHandle handle = Double_CreateV(value, &error);
    char* text = Double_ToString(handle, &error);
    const std::wstring wide(text, text + std::char_traits<char>::length(text));
    const double parsed = Double_Parse(wide.c_str(), &error);
    benchmark::DoNotOptimize(Double_Value(handle, &error) + parsed);
    if (error != nullptr) std::abort();
    Torvi_FreeHGlobal(text);
    Torvi_FreeHandle(handle);
    value += 0.001;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ValueCalls)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

// A regex of the thread's own and a date written under a culture of the thread's own.
// (The static regex forms share the pattern cache, which one lock guards.)
void RegexAndDateCalls(benchmark::State& state) {
  char* error = nullptr;
  CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(state.thread_index() % 2 ? L"de-DE" : L"en-US", &error),
                                 &error);
  const TorviHandle regex = Regex_CreateRegexP(L"\\d{4}-\\d\\d-\\d\\d", &error);
  for (auto _ : state) {
    const TorviHandle match = Regex_MatchI(regex, L"order 1234 of 2024-05-17", &error);
    const TorviHandle date = DateTime_CreateDateTime(2024, 5, 17, 13, 4, 5, 0, &error);
    char* text = DateTime_ToString(date, &error);
    if (error != nullptr) std::abort();
    Torvi_FreeHGlobal(text);
    Torvi_FreeHandle(date);
    Torvi_FreeHandle(match);
  }
  Torvi_FreeHandle(regex);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RegexAndDateCalls)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
