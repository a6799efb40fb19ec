// Deep answers beside shallow answers of the same size, on the roads a success body, a
// contract review answer and an error body take. A deep answer must cost no more than a
// shallow one: nesting past the limit is refused while the text is read, and nesting within
// it costs time linear in the answer's size.

#include "Brannoway/client/EnterpriseServerError.h"
#include "Brannoway/client/JSONValue.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/support/StrictJson.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using brannoway::DecodingError;

constexpr std::size_t kAnswerBytes = 200'000;
constexpr std::size_t kErrorBodyBytes = 16'000;

/// `depth` nested arrays whose innermost one holds zeros, `bytes` long in all.
std::string answer(std::size_t depth, std::size_t bytes)
{
    std::string inner = "0";
    while (inner.size() + 2 * depth + 2 <= bytes)
        inner += ",0";
    if (2 * depth >= bytes)
        inner.clear();
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

template <typename Read> void run(benchmark::State &state, const std::string &text, Read read)
{
    for (auto _ : state) {
        try {
            read(text);
        } catch (const DecodingError &) {
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void successBody(benchmark::State &state)
{
    const std::string text = answer(static_cast<std::size_t>(state.range(0)), kAnswerBytes);
    run(state, text, [](const std::string &body) {
        benchmark::DoNotOptimize(brannoway::JSONValue::decode(brannoway::parseJson(body)));
    });
}

void contractWireDecoder(benchmark::State &state)
{
    const std::string text = answer(static_cast<std::size_t>(state.range(0)), kAnswerBytes);
    run(state, text, [](const std::string &body) {
        benchmark::DoNotOptimize(brannoway::EnterpriseContractWireDecoder::parse(body));
    });
}

void failedAnswerMessage(benchmark::State &state)
{
    const std::string text =
        R"({"detail":)" + answer(static_cast<std::size_t>(state.range(0)), kErrorBodyBytes - 11) + "}";
    brannoway::EnterpriseHTTPResponse response;
    response.status = 500;
    run(state, text, [&](const std::string &body) {
        benchmark::DoNotOptimize(brannoway::enterpriseFailedAnswerMessage(response, body));
    });
}

// Depth 1 is the shallow answer; 511 is the deepest read (the error body adds one level);
// 7,999 and 100,000 are refused.
BENCHMARK(successBody)->Arg(1)->Arg(512)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(contractWireDecoder)->Arg(1)->Arg(512)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(failedAnswerMessage)->Arg(1)->Arg(511)->Arg(7'999)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
