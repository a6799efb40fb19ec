// The text helpers over many short texts, as record checks call them: one call per field, each
// text a few characters long, so the cost of preparing a break iterator dominates.

#include "Brannoway/support/Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kTexts = 10'000;

/// Short texts of the kinds fields hold: names, numbers, mixed scripts and an emoji sequence.
std::vector<std::string> shortTexts()
{
    const std::string pieces[] = {"买卖合同纠纷", "(2026)京01民初", "Acme Ltd.", "é", "👩‍💻", "证据"};
    std::vector<std::string> texts;
    texts.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(pieces[i % 6] + std::to_string(i));
    return texts;
}

void characterCountOfShortTexts(benchmark::State &state)
{
    const std::vector<std::string> texts = shortTexts();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string &text : texts)
            total += brannoway::text::characterCount(text);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(characterCountOfShortTexts)->Unit(benchmark::kMillisecond);

void characterPrefixOfShortTexts(benchmark::State &state)
{
    const std::vector<std::string> texts = shortTexts();
    for (auto _ : state) {
        for (const std::string &text : texts)
            benchmark::DoNotOptimize(brannoway::text::characterPrefix(text, 4));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(characterPrefixOfShortTexts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
