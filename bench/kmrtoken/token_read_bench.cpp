// Sequential reads of many occurrences (one id, or the walk over all items) cost one item each
// thanks to the lookup cache and the walk position: the whole pass is linear in the item count.
#include <benchmark/benchmark.h>

#include "token_find.h"
#include "token_store.h"

namespace {

using kmrtoken::TokenFamily;

TokenList* list_of(int64_t packages) {
  TokenList* list = kmrtoken::tok_create();
  for (int64_t i = 0; i < packages; ++i) {
    kmrtoken::tok_append(list, 88, "12.345", TokenFamily::kOrdinary);   // WEIGHT
    kmrtoken::tok_append(list, 78, "GND", TokenFamily::kOrdinary);      // SERVICE
    kmrtoken::tok_append(list, 94, "1Z999", TokenFamily::kOrdinary);    // TRACKNBR
  }
  return list;
}

void ReadEveryOccurrenceOfOneId(benchmark::State& state) {
  TokenList* list = list_of(state.range(0));
  const char* text;
  for (auto _ : state)
    for (uint32_t n = 0; kmrtoken::tok_find_item(list, 78, n, &text, TokenFamily::kOrdinary) != 0; ++n)
      benchmark::DoNotOptimize(text);
  state.SetComplexityN(state.range(0));
  kmrtoken::tok_release(list);
}
BENCHMARK(ReadEveryOccurrenceOfOneId)->RangeMultiplier(4)->Range(256, 65536)->Complexity(benchmark::oN);

void WalkEveryItem(benchmark::State& state) {
  TokenList* list = list_of(state.range(0));
  const char* text;
  for (auto _ : state)
    for (uint32_t n = 0; kmrtoken::tok_find_item(list, 0, n, &text, TokenFamily::kOrdinary) != 0; ++n)
      benchmark::DoNotOptimize(text);
  state.SetComplexityN(state.range(0));
  kmrtoken::tok_release(list);
}
BENCHMARK(WalkEveryItem)->RangeMultiplier(4)->Range(256, 65536)->Complexity(benchmark::oN);

void BuildAMessage(benchmark::State& state) {
  TokenList* list = kmrtoken::tok_create();
  for (auto _ : state) {
    kmrtoken::tok_empty(list);
    for (int64_t i = 0; i < state.range(0); ++i) kmrtoken::tok_append(list, 88, "12.345", TokenFamily::kOrdinary);
  }
  state.SetComplexityN(state.range(0));
  kmrtoken::tok_release(list);
}
BENCHMARK(BuildAMessage)->RangeMultiplier(4)->Range(256, 65536)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
