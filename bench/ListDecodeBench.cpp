// A list answer of about 4 MiB fetched and decoded through the client, beside the same bytes
// fetched with plain libcurl and parsed with nlohmann/json. Prints both rates and their ratio.
// Then the decode alone, of the same parsed list: the record codec (a field table) beside a
// decoder written by hand on the strict reader; prints their CPU times and ratio.

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/support/StandInService.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <iostream>
#include <map>

namespace {

using brannoway::CodingPath;
using brannoway::ObjectReader;

/// A record shaped like the service's list items: a few texts, numbers and flags.
struct ListRecord
{
    std::string id;
    std::string title;
    std::string status;
    std::int64_t version = 0;
    std::optional<double> amount;
    std::optional<std::string> note;
    bool archived = false;

    // Reads each field by name through `ObjectReader`. The braced initializer must follow the
    // member order.
    static ListRecord decode(const nlohmann::json &json, const CodingPath &path)
    {
        const ObjectReader in(json, path);
        return {in.string("id"),       in.string("title"),          in.string("status"),
                in.integer("version"), in.optionalNumber("amount"), in.optionalString("note"),
                in.boolean("archived")};
    }
};

/// The same record on the record codec: one field table.
struct CodecListRecord
{
    std::string id;
    std::string title;
    std::string status;
    std::int64_t version = 0;
    std::optional<double> amount;
    std::optional<std::string> note;
    bool archived = false;

    // The static schema is built once, on the first call, and every later decode reuses it.
    static const brannoway::codec::RecordSchema<CodecListRecord> &schema()
    {
        using namespace brannoway::codec;
        using R = CodecListRecord;
        // Same fields and order as `ListRecord`. `amount` and `note` are optional; every other
        // field is required.
        static const RecordSchema<R> kSchema{
            required("id", &R::id),
            required("title", &R::title),
            required("status", &R::status),
            required("version", &R::version),
            optional("amount", &R::amount),
            optional("note", &R::note),
            required("archived", &R::archived),
        };
        return kSchema;
    }
    static CodecListRecord decode(const nlohmann::json &json, const CodingPath &path)
    {
        return schema().decode(json, path);
    }
};

// Constant device and session values passed to the client on each request.
const std::string kDevice = "device-0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kSession = "session-jti-0123456789abcdef";

// Builds the list body and reports the number of records through `records`.
std::string listBody(std::size_t &records)
{
    nlohmann::json list = nlohmann::json::array();
    // `bytes` starts at 2 for the brackets. Each record adds its compact dump plus 1 for a comma.
    // The loop ends with the first record that brings the estimate to 4,000,000 or more. The
    // estimate exceeds the final text by one, since the last record has no comma.
    std::size_t bytes = 2;
    for (std::size_t i = 0; bytes < 4'000'000; ++i) {
        // The title is padded with 180 'x' to enlarge each record. `note` is always null, and
        // `archived` alternates, true at even indices.
        nlohmann::json record = {
            {"id", "case-" + std::to_string(i)},
            {"title", "跨境买卖合同纠纷案件 " + std::to_string(i) + std::string(180, 'x')},
            {"status", "active"},
            {"version", static_cast<std::int64_t>(i)},
            {"amount", 1234.5 + static_cast<double>(i)},
            {"note", nullptr},
            {"archived", i % 2 == 0}};
        bytes += record.dump().size() + 1;
        list.push_back(std::move(record));
    }
    records = list.size();
    return list.dump();
}

struct Fixture
{
    brannoway::testing::StandInService service;
    std::size_t records = 0;
    std::string body;

    Fixture()
    {
        body = listBody(records);
        // Serves the same body with status 200 on every GET of this path.
        service.on("GET", "/api/v1/company/cases",
                   brannoway::testing::ScriptedResponse::text(body, 200, "application/json; charset=utf-8"));
    }
};

Fixture &fixture()
{
    // Built on first use and kept for the whole process, so the body is made once and shared by
    // the benchmarks and `main`.
    static Fixture instance;
    return instance;
}

// Filled by `RateReporter` by benchmark name and read in `main` for the closing ratios.
std::map<std::string, double> g_rates;
std::map<std::string, double> g_cpuTimes;

/// Decodes the whole parsed list as `Record`s, element by element at its index.
template <typename Record> void decodeList(benchmark::State &state)
{
    // Parsed once, outside the timed loop, so only decoding is timed.
    const nlohmann::json list = nlohmann::json::parse(fixture().body);
    for (auto _ : state) {
        auto records =
            brannoway::readList(list, CodingPath{}, [](const nlohmann::json &element, const CodingPath &p) {
                return Record::decode(element, p);
            });
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(list.size());
}

void BM_DecodeHandWritten(benchmark::State &state)
{
    decodeList<ListRecord>(state);
}

void BM_DecodeCodec(benchmark::State &state)
{
    decodeList<CodecListRecord>(state);
}

void BM_ClientList(benchmark::State &state)
{
    Fixture &f = fixture();
    // The client is built once, before the timed loop, so each iteration times the request and the
    // decode.
    brannoway::EnterpriseAPIClient client(brannoway::EnterpriseAPIConfiguration(f.service.baseURL()),
                                          {.deviceIDProvider = [] { return kDevice; }});
    for (auto _ : state) {
        auto list = client.getList<ListRecord>("/company/cases", {}, 100'000, kSession);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.body.size()));
    state.counters["records"] = static_cast<double>(f.records);
}

// libcurl write callback. Returning the full `size * count` tells libcurl every byte was taken.
std::size_t appendBody(char *data, std::size_t size, std::size_t count, void *target)
{
    static_cast<std::string *>(target)->append(data, size * count);
    return size * count;
}

void BM_PlainCurlList(benchmark::State &state)
{
    Fixture &f = fixture();
    // One easy handle serves every iteration. It is cleaned up after the loop.
    CURL *curl = curl_easy_init();
    const std::string url = f.service.baseURL() + "/company/cases";
    for (auto _ : state) {
        std::string received;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
        curl_easy_perform(curl);
        // Parsing is inside the loop, so this path times fetch and parse together, like the client
        // path.
        auto json = nlohmann::json::parse(received);
        benchmark::DoNotOptimize(json);
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.body.size()));
}

// `MinTime(2.0)` adds "/min_time:2.000" to each run's name, and `main` looks the runs up by those
// names.
BENCHMARK(BM_ClientList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainCurlList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeHandWritten)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeCodec)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// Keeps the bytes-per-second figure of each run for the closing ratio.
class RateReporter : public benchmark::ConsoleReporter
{
public:
    // CPU time is stored in the run's own unit, milliseconds here. A `bytes_per_second` counter
    // exists only for runs that called `SetBytesProcessed`, so the decode runs leave no rate.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            g_cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end())
                g_rates[run.benchmark_name()] = rate->second;
        }
        // Still prints every run as the normal console reporter does.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Set up before any benchmark runs and released only after the summary.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A missing name yields 0 through `operator[]`, for instance when a filter skipped the run.
    // Each ratio then prints 0 instead of dividing by zero.
    const double client = g_rates["BM_ClientList/min_time:2.000"];
    const double plain = g_rates["BM_PlainCurlList/min_time:2.000"];
    std::cout << "list of " << fixture().records << " records, " << fixture().body.size() << " bytes\n"
              << "client: " << client / 1048576.0
              << " MiB/s, plain libcurl + nlohmann/json: " << plain / 1048576.0
              << " MiB/s, client/plain ratio: " << (plain > 0 ? client / plain : 0.0) << "\n";
    // CPU times of the two decode runs, in milliseconds as their unit sets.
    const double handWritten = g_cpuTimes["BM_DecodeHandWritten/min_time:2.000"];
    const double codec = g_cpuTimes["BM_DecodeCodec/min_time:2.000"];
    std::cout << "decode CPU time: hand-written " << handWritten << " ms, codec " << codec
              << " ms, codec/hand-written ratio: " << (handWritten > 0 ? codec / handWritten : 0.0) << "\n";
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
