// Downloads and multipart uploads through the client beside the same transfers with plain
// libcurl, against the stand-in service on the loopback interface. Prints the throughput
// of each, the client/plain ratio, and the peak resident memory growth of the client runs.

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/Digest.h"
#include "tests/support/StandInService.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using brannoway::EnterpriseAPIClient;
using brannoway::testing::ScriptedResponse;
using brannoway::testing::StandInService;

constexpr std::int64_t kMiB = 1024 * 1024;
constexpr const char *kSessionJTI = "session-0123456789abcdef";
/// The transport's own buffer sizes, so the plain runs differ from the client only in the client.
constexpr long kReceiveBufferBytes = 256L * 1024L;
constexpr long kUploadBufferBytes = 512L * 1024L;

struct Environment
{
    StandInService service;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("transfer-bench-" + brannoway::randomUUID());
    std::map<std::int64_t, std::filesystem::path> sources;
    std::unique_ptr<EnterpriseAPIClient> client;
};

Environment *g_environment = nullptr;

/// Throughput samples (MiB/s, one per transfer) and peak memory growth (MiB) per benchmark.
std::map<std::string, std::vector<double>> g_throughput;
std::map<std::string, double> g_peakGrowth;

std::filesystem::path makeSource(const std::filesystem::path &folder, std::int64_t bytes)
{
    const std::filesystem::path file = folder / ("source-" + std::to_string(bytes / kMiB) + ".pdf");
    std::string block(static_cast<std::size_t>(kMiB), '\0');
    std::uint32_t state = 2463534242u;
    for (char &c : block) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state);
    }
    std::ofstream out(file, std::ios::binary);
    for (std::int64_t written = 0; written < bytes; written += kMiB)
        out.write(block.data(), static_cast<std::streamsize>(std::min(kMiB, bytes - written)));
    return file;
}

long statusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

/// Peak resident memory growth over one run: the kernel's high-water mark is reset first.
class PeakGrowth
{
public:
    PeakGrowth()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_base = statusKiB("VmRSS");
    }
    [[nodiscard]] double mebibytes() const
    {
        return static_cast<double>(statusKiB("VmHWM") - m_base) / 1024.0;
    }

private:
    long m_base = 0;
};

template <typename Transfer> void timed(const std::string &name, std::int64_t bytes, Transfer transfer)
{
    const auto start = std::chrono::steady_clock::now();
    transfer();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    g_throughput[name].push_back(static_cast<double>(bytes) / kMiB / elapsed.count());
}

/// "download/client/50" and the like: the key of one benchmark's samples.
std::string sampleName(std::string_view direction, std::string_view who, std::int64_t bytes)
{
    std::string name(direction);
    name.append("/").append(who).append("/").append(std::to_string(bytes / kMiB));
    return name;
}

std::string downloadPath(std::int64_t bytes)
{
    return "/bench/download/" + std::to_string(bytes);
}

void ClientDownload(benchmark::State &state)
{
    const std::int64_t bytes = state.range(0);
    const std::string name = sampleName("download", "client", bytes);
    const PeakGrowth growth;
    for (auto _ : state) {
        timed(name, bytes, [&] {
            const brannoway::EnterpriseDownloadedFile file = g_environment->client->download(
                downloadPath(bytes), {}, EnterpriseAPIClient::kMaximumDownloadBytes,
                std::string("application/pdf"), std::string("attachment"), true, kSessionJTI);
            if (file.byteCount != bytes)
                state.SkipWithError("short download");
            file.cleanup();
        });
    }
    g_peakGrowth[name] = std::max(g_peakGrowth[name], growth.mebibytes());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["rss_growth_MiB"] = growth.mebibytes();
}

void PlainDownload(benchmark::State &state)
{
    const std::int64_t bytes = state.range(0);
    const std::string name = sampleName("download", "plain", bytes);
    const std::string url = g_environment->service.baseURL() + downloadPath(bytes);
    const std::filesystem::path target = g_environment->folder / "plain-download.pdf";
    CURL *easy = curl_easy_init();
    for (auto _ : state) {
        timed(name, bytes, [&] {
            FILE *out = std::fopen(target.c_str(), "wb");
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, out);
            if (curl_easy_perform(easy) != CURLE_OK)
                state.SkipWithError("plain download failed");
            std::fclose(out);
            std::filesystem::remove(target);
        });
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void ClientUpload(benchmark::State &state)
{
    const std::int64_t bytes = state.range(0);
    const std::string name = sampleName("upload", "client", bytes);
    const std::filesystem::path source = g_environment->sources.at(bytes);
    const PeakGrowth growth;
    for (auto _ : state) {
        timed(name, bytes, [&] {
            g_environment->client->upload<brannoway::JSONValue>("/bench/upload", source, "file",
                                                                {{"case_id", "c1"}}, kSessionJTI);
        });
    }
    g_peakGrowth[name] = std::max(g_peakGrowth[name], growth.mebibytes());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["rss_growth_MiB"] = growth.mebibytes();
}

void PlainUpload(benchmark::State &state)
{
    const std::int64_t bytes = state.range(0);
    const std::string name = sampleName("upload", "plain", bytes);
    const std::string source = g_environment->sources.at(bytes).string();
    const std::string url = g_environment->service.baseURL() + "/bench/upload";
    CURL *easy = curl_easy_init();
    for (auto _ : state) {
        timed(name, bytes, [&] {
            curl_mime *mime = curl_mime_init(easy);
            curl_mimepart *field = curl_mime_addpart(mime);
            curl_mime_name(field, "case_id");
            curl_mime_data(field, "c1", CURL_ZERO_TERMINATED);
            curl_mimepart *file = curl_mime_addpart(mime);
            curl_mime_name(file, "file");
            curl_mime_filedata(file, source.c_str());
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
            curl_easy_setopt(
                easy, CURLOPT_WRITEFUNCTION,
                +[](char *, size_t size, size_t count, void *) { return size * count; });
            if (curl_easy_perform(easy) != CURLE_OK)
                state.SkipWithError("plain upload failed");
            curl_mime_free(mime);
        });
    }
    curl_easy_cleanup(easy);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void registerTransfers(const std::vector<std::int64_t> &sizes)
{
    for (const auto &[name, function] :
         {std::pair{"ClientDownload", &ClientDownload}, std::pair{"PlainDownload", &PlainDownload},
          std::pair{"ClientUpload", &ClientUpload}, std::pair{"PlainUpload", &PlainUpload}}) {
        benchmark::internal::Benchmark *benchmark = benchmark::RegisterBenchmark(name, function);
        for (const std::int64_t size : sizes)
            benchmark->Arg(size);
        benchmark->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
    }
}

void setUp(const std::vector<std::int64_t> &sizes)
{
    g_environment = new Environment;
    std::filesystem::create_directories(g_environment->folder);
    for (const std::int64_t size : sizes) {
        g_environment->sources[size] = makeSource(g_environment->folder, size);
        ScriptedResponse answer = ScriptedResponse::text("", 200, "application/pdf")
                                      .withHeader("Content-Disposition", "attachment; filename=\"bench.pdf\"")
                                      .withHeader("Cache-Control", "no-store");
        answer.bodyFile = g_environment->sources[size];
        g_environment->service.on("GET", "/api/v1" + downloadPath(size), answer);
    }
    g_environment->service.onDiscardingBody("POST", "/api/v1/bench/upload",
                                            ScriptedResponse::json({{"ok", true}}));
    EnterpriseAPIClient::Options options;
    options.deviceIDProvider = [] { return std::string("device-0123456789abcdef"); };
    g_environment->client = std::make_unique<EnterpriseAPIClient>(
        brannoway::EnterpriseAPIConfiguration(g_environment->service.baseURL()), options);
}

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void printSummary(const std::vector<std::int64_t> &sizes)
{
    std::printf("\n%-10s %6s %14s %14s %8s %18s\n", "transfer", "MiB", "client MiB/s", "plain MiB/s", "ratio",
                "client RSS +MiB");
    for (const char *direction : {"download", "upload"}) {
        for (const std::int64_t size : sizes) {
            const std::string clientName = sampleName(direction, "client", size);
            const double client = median(g_throughput[clientName]);
            const double plain = median(g_throughput[sampleName(direction, "plain", size)]);
            std::printf("%-10s %6lld %14.1f %14.1f %8.3f %18.1f\n", direction,
                        static_cast<long long>(size / kMiB), client, plain, plain > 0 ? client / plain : 0.0,
                        g_peakGrowth[clientName]);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::vector<std::int64_t> sizes = {8 * kMiB, 50 * kMiB};
    setUp(sizes);
    registerTransfers(sizes);
    // Client and plain runs alternate in random order, so a change of load on the machine
    // weighs on both alike.
    std::vector<char *> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary(sizes);
    std::error_code ignored;
    std::filesystem::remove_all(g_environment->folder, ignored);
    delete g_environment;
    curl_global_cleanup();
    return 0;
}
