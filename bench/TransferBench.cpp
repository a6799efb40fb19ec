// Downloads and multipart uploads through the client beside the same transfers with plain
// libcurl, against the stand-in service on the loopback interface.
//
// Google Benchmark times each kind of transfer on its own and reports the peak resident
// memory growth of the client runs. The closing table then times client and plain transfers
// in alternating pairs, so that changes of load on the machine weigh on both alike, and
// prints the median throughput of each, the median client/plain ratio of the pairs, and the
// largest memory growth seen in a client run.

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/Digest.h"
#include "tests/support/StandInService.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using brannoway::EnterpriseAPIClient;
using brannoway::testing::ScriptedResponse;
using brannoway::testing::StandInService;

// Sets the transfer sizes, the one-MiB block written into the sources, and the size number in file
// names and growth keys.
constexpr std::int64_t kMiB = 1024 * 1024;
// Passed to every client transfer; the plain libcurl transfers send no session id.
constexpr const char *kSessionJTI = "session-0123456789abcdef";
/// The transport's own buffer sizes, so the plain runs differ from the client only in the client.
constexpr long kReceiveBufferBytes = 256L * 1024L;
// Set as CURLOPT_UPLOAD_BUFFERSIZE in `plainUpload`, just as the receive size is set as
// CURLOPT_BUFFERSIZE in `plainDownload`.
constexpr long kUploadBufferBytes = 512L * 1024L;
// Fifteen pairs per size and direction. Even-numbered pairs (8 of them) run the client first, and
// the other 7 run plain first. With 15 samples, the median is sorted index 7.
constexpr int kPairs = 15;

// Shared by every transfer function through `g_environment`. `setUp` fills it before any benchmark
// runs, and `main` frees it last.
struct Environment
{
    StandInService service;
    // Each run gets its own folder, named from `brannoway::randomUUID()`, in the system temporary
    // directory. It is removed at the end of `main`.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("transfer-bench-" + brannoway::randomUUID());
    // Keyed by byte size. The same file is the body served for downloads of that size and the file
    // sent by uploads of that size.
    std::map<std::int64_t, std::filesystem::path> sources;
    std::unique_ptr<EnterpriseAPIClient> client;
    // A single easy handle reused by all plain transfers. `curl_easy_reset` clears its options
    // between transfers but keeps its live connections and caches.
    CURL *plain = nullptr;
};

Environment *g_environment = nullptr;
/// The largest peak memory growth (MiB) of a client run, per direction and size.
std::map<std::string, double> g_peakGrowth;

std::filesystem::path makeSource(const std::filesystem::path &folder, std::int64_t bytes)
{
    // The name uses whole MiB, so 8 MiB gives "source-8.pdf"; any size under one MiB would map to
    // "source-0.pdf".
    const std::filesystem::path file = folder / ("source-" + std::to_string(bytes / kMiB) + ".pdf");
    std::string block(static_cast<std::size_t>(kMiB), '\0');
    // A shift-and-xor generator fills one MiB block once. The file is that block repeated, and the
    // last write is cut to the bytes still missing.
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

// Finds the line starting with `field` and a colon in /proc/self/status, and parses the number
// after the colon; `std::stol` skips the spaces and stops before " kB". For example, "VmRSS:
// 20480 kB" gives 20480. It returns 0 when no line matches.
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
    // Reads the baseline right after the reset. A later VmHWM of 22528 KiB against a base of 20480
    // KiB reads as 2.0 MiB.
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

// `setUp` registers each answer under "/api/v1" followed by this path; for example, 8 MiB uses
// "/bench/download/8388608".
std::string downloadPath(std::int64_t bytes)
{
    return "/bench/download/" + std::to_string(bytes);
}

void clientDownload(std::int64_t bytes)
{
    const brannoway::EnterpriseDownloadedFile file = g_environment->client->download(
        downloadPath(bytes), {}, EnterpriseAPIClient::kMaximumDownloadBytes, std::string("application/pdf"),
        std::string("attachment"), true, kSessionJTI);
    // The file is cleaned up before the size check, so a short download still leaves nothing
    // behind. The throw reaches `run`, which turns it into a skipped benchmark.
    file.cleanup();
    if (file.byteCount != bytes)
        throw std::runtime_error("short download");
}

void plainDownload(std::int64_t bytes)
{
    const std::string url = g_environment->service.baseURL() + downloadPath(bytes);
    const std::filesystem::path target = g_environment->folder / "plain-download.pdf";
    FILE *out = std::fopen(target.c_str(), "wb");
    CURL *easy = g_environment->plain;
    // The reset drops options left by the previous transfer, such as an upload's MIMEPOST, before
    // this download sets its own.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    // With no write function set, libcurl's default writes the body into this FILE*. The fixed
    // target is deleted after every transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, out);
    const CURLcode result = curl_easy_perform(easy);
    std::fclose(out);
    std::filesystem::remove(target);
    if (result != CURLE_OK)
        throw std::runtime_error("plain download failed");
}

void clientUpload(std::int64_t bytes)
{
    g_environment->client->upload<brannoway::JSONValue>("/bench/upload", g_environment->sources.at(bytes),
                                                        "file", {{"case_id", "c1"}}, kSessionJTI);
}

// Builds the same two parts as `clientUpload`: "case_id" set to "c1", and the source file under
// "file".
void plainUpload(std::int64_t bytes)
{
    const std::string url = g_environment->service.baseURL() + "/bench/upload";
    CURL *easy = g_environment->plain;
    curl_easy_reset(easy);
    curl_mime *mime = curl_mime_init(easy);
    curl_mimepart *field = curl_mime_addpart(mime);
    curl_mime_name(field, "case_id");
    curl_mime_data(field, "c1", CURL_ZERO_TERMINATED);
    curl_mimepart *file = curl_mime_addpart(mime);
    curl_mime_name(file, "file");
    curl_mime_filedata(file, g_environment->sources.at(bytes).c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    // Unary plus turns the capture-less lambda into a plain function pointer, as the variadic
    // `curl_easy_setopt` needs. Returning the full size discards the reply without aborting the
    // transfer.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char *, size_t size, size_t count, void *) { return size * count; });
    const CURLcode result = curl_easy_perform(easy);
    // Freed only after `curl_easy_perform` returns, since the handle uses the MIME structure
    // during the transfer.
    curl_mime_free(mime);
    if (result != CURLE_OK)
        throw std::runtime_error("plain upload failed");
}

using Transfer = void (*)(std::int64_t);

// For example, ("upload", 50 MiB) gives "upload/50". `run` writes under this key and `printPaired`
// reads under it, so both must pass the same direction text.
std::string growthKey(std::string_view direction, std::int64_t bytes)
{
    std::string key(direction);
    key.append("/").append(std::to_string(bytes / kMiB));
    return key;
}

void run(benchmark::State &state, Transfer transfer, const char *clientDirection)
{
    // The size comes from the `Arg` values given in `registerTransfers`.
    const std::int64_t bytes = state.range(0);
    // Created before the loop, so one reading spans every iteration of this call. Google Benchmark
    // calls the function several times per size, and `g_peakGrowth` keeps the largest reading.
    const PeakGrowth growth;
    for (auto _ : state) {
        try {
            transfer(bytes);
        } catch (const std::exception &error) {
            // After `SkipWithError` the loop must be left, hence the `break`. Bytes processed then
            // counts only the iterations begun.
            state.SkipWithError(error.what());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    if (clientDirection != nullptr) {
        // `operator[]` inserts 0.0 on the first run, so the `max` needs no special first case.
        double &largest = g_peakGrowth[growthKey(clientDirection, bytes)];
        largest = std::max(largest, growth.mebibytes());
        state.counters["rss_growth_MiB"] = growth.mebibytes();
    }
}

void registerTransfers(const std::vector<std::int64_t> &sizes)
{
    const std::vector<std::tuple<const char *, Transfer, const char *>> kinds = {
        {"ClientDownload", &clientDownload, "download"},
        {"PlainDownload", &plainDownload, nullptr},
        {"ClientUpload", &clientUpload, "upload"},
        {"PlainUpload", &plainUpload, nullptr},
    };
    for (const auto &[name, transfer, clientDirection] : kinds) {
        benchmark::internal::Benchmark *benchmark = benchmark::RegisterBenchmark(
            name, [transfer = transfer, clientDirection = clientDirection](benchmark::State &state) {
                run(state, transfer, clientDirection);
            });
        for (const std::int64_t size : sizes)
            benchmark->Arg(size);
        // Real time is used because most of a transfer is spent waiting on the socket, which the
        // default CPU-time clock would not count. Each size gets at least 0.5 s per run and three
        // repetitions.
        benchmark->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
    }
}

// Must run before `RunSpecifiedBenchmarks`, since every transfer reads `g_environment`.
void setUp(const std::vector<std::int64_t> &sizes)
{
    g_environment = new Environment;
    g_environment->plain = curl_easy_init();
    std::filesystem::create_directories(g_environment->folder);
    for (const std::int64_t size : sizes) {
        g_environment->sources[size] = makeSource(g_environment->folder, size);
        ScriptedResponse answer = ScriptedResponse::text("", 200, "application/pdf")
                                      .withHeader("Content-Disposition", "attachment; filename=\"bench.pdf\"")
                                      .withHeader("Cache-Control", "no-store");
        // The empty text body is paired with `bodyFile` set to the same source file the uploads
        // send.
        answer.bodyFile = g_environment->sources[size];
        g_environment->service.on("GET", "/api/v1" + downloadPath(size), answer);
    }
    g_environment->service.onDiscardingBody("POST", "/api/v1/bench/upload",
                                            ScriptedResponse::json({{"ok", true}}));
    EnterpriseAPIClient::Options options;
    // Returns the same fixed string on every call.
    options.deviceIDProvider = [] { return std::string("device-0123456789abcdef"); };
    g_environment->client = std::make_unique<EnterpriseAPIClient>(
        brannoway::EnterpriseAPIConfiguration(g_environment->service.baseURL()), options);
}

// Takes the samples by value, so the caller's order is kept. Empty input gives 0. With an even
// count, the upper of the two middle values is used, for example index 2 of 4.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// Wall time of one transfer; a thrown error propagates up to the `catch` in `main`.
double seconds(Transfer transfer, std::int64_t bytes)
{
    const auto start = std::chrono::steady_clock::now();
    transfer(bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Client and plain transfers in alternating pairs (each goes first in half of them).
void printPaired(const char *direction, Transfer client, Transfer plain, std::int64_t bytes)
{
    std::vector<double> clientRates;
    std::vector<double> plainRates;
    std::vector<double> ratios;
    const double mebibytes = static_cast<double>(bytes) / kMiB;
    for (int pair = 0; pair < kPairs; ++pair) {
        double clientSeconds = 0;
        double plainSeconds = 0;
        if (pair % 2 == 0) {
            clientSeconds = seconds(client, bytes);
            plainSeconds = seconds(plain, bytes);
        } else {
            plainSeconds = seconds(plain, bytes);
            clientSeconds = seconds(client, bytes);
        }
        clientRates.push_back(mebibytes / clientSeconds);
        plainRates.push_back(mebibytes / plainSeconds);
        // Plain seconds over client seconds, so above 1 means the client was faster: 0.10 s plain
        // against 0.125 s client gives 0.8.
        ratios.push_back(plainSeconds / clientSeconds);
    }
    // If a benchmark filter skipped the client runs, `operator[]` yields 0 for the last column.
    std::printf("%-10s %6.0f %14.1f %14.1f %8.3f %18.1f\n", direction, mebibytes, median(clientRates),
                median(plainRates), median(ratios), g_peakGrowth[growthKey(direction, bytes)]);
}

void printSummary(const std::vector<std::int64_t> &sizes)
{
    std::printf("\n%-10s %6s %14s %14s %8s %18s\n", "transfer", "MiB", "client MiB/s", "plain MiB/s", "ratio",
                "client RSS +MiB");
    for (const std::int64_t size : sizes)
        printPaired("download", &clientDownload, &plainDownload, size);
    for (const std::int64_t size : sizes)
        printPaired("upload", &clientUpload, &plainUpload, size);
}

} // namespace

int main(int argc, char **argv)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Two sizes, 8 and 50 MiB, for both directions.
    const std::vector<std::int64_t> sizes = {8 * kMiB, 50 * kMiB};
    setUp(sizes);
    registerTransfers(sizes);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only a failure in the paired table sets the exit status; transfers skipped inside Google
    // Benchmark leave it at 0.
    int status = 0;
    try {
        printSummary(sizes);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "transfer failed: %s\n", error.what());
        status = 1;
    }
    curl_easy_cleanup(g_environment->plain);
    std::error_code ignored;
    // The `error_code` overload keeps a failed removal from throwing at exit.
    std::filesystem::remove_all(g_environment->folder, ignored);
    // Deleted before `curl_global_cleanup`, so the client and the service go away while libcurl is
    // still initialised.
    delete g_environment;
    curl_global_cleanup();
    return status;
}
