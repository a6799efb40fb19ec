/*
 * Tests downloads to disk and the rules around them. client.download sends a GET, checks the
 * answer's Content-Type, Content-Disposition and Cache-Control against what the caller requires,
 * and streams the body into a fresh task directory under the download root while enforcing a byte
 * limit. It returns an EnterpriseDownloadedFile with the path, byte count, peak buffered bytes and
 * suggested name, and cleanup removes the directory. Whenever a download fails, the root is
 * checked to be empty. Other tests cover the free functions that sanitise names, pick extensions
 * and match header values, evidence-original downloads, and transfer roots planted in a shared
 * temporary folder.
 */
#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/client/EnterpriseMultipartForm.h"
#include "Brannoway/evidence/EnterpriseEvidenceCalls.h"
#include "Brannoway/support/Cancellation.h"
#include "tests/core/client/TransferTestSupport.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace brannoway {
namespace {

using testing::clientOptions;
using testing::entries;
using testing::kSessionJTI;
using testing::modeOf;
using testing::readFile;
using testing::ScriptedResponse;
using testing::StandInService;
using testing::TemporaryFolder;

constexpr const char *kRoute = "/api/v1/files/report";

// The default answer passes all three header checks that the fixture's download requires.
ScriptedResponse pdfAnswer(std::string body, std::string disposition = "attachment; filename=\"r.pdf\"")
{
    return ScriptedResponse::text(std::move(body), 200, "application/pdf")
        .withHeader("Content-Disposition", std::move(disposition))
        .withHeader("Cache-Control", "private, no-store");
}

// Like apiError in the client tests, but returns only the kind. If nothing is thrown it records a
// failure and returns InvalidResponse.
EnterpriseAPIError::Case errorCase(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EnterpriseAPIError &error) {
        return error.kind();
    }
    ADD_FAILURE() << "no EnterpriseAPIError";
    return EnterpriseAPIError::Case::InvalidResponse;
}

std::string downloadRepeated(std::string_view text, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

// Escapes every byte, ASCII included, as %XX in upper case. The 4-byte buffer holds "%XX" and its
// terminator. For example, "合" (three UTF-8 bytes) becomes nine characters.
std::string percentEncoded(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
        out += escape;
    }
    return out;
}

class EnterpriseDownloadTest : public ::testing::Test
{
protected:
    // By default the download requires application/pdf, attachment and no-store, with a limit of
    // 1000 bytes. Passing nullopt or false drops the matching check.
    EnterpriseDownloadedFile download(std::int64_t maximumBytes = 1000,
                                      std::optional<std::string> mediaType = std::string("application/pdf"),
                                      std::optional<std::string> disposition = std::string("attachment"),
                                      bool noStore = true, std::stop_token stop = {})
    {
        return client.download("/files/report", {{"v", "2"}}, maximumBytes, mediaType, disposition, noStore,
                               kSessionJTI, stop);
    }

    StandInService service;
    TemporaryFolder folder;
    std::filesystem::path root = folder / "downloads";
    EnterpriseAPIClient client{EnterpriseAPIConfiguration(service.baseURL()),
                               clientOptions(std::nullopt, root)};
};

TEST_F(EnterpriseDownloadTest, KeepsExactlyTheLimitAt0600AndRefusesOneByteMoreWhileItArrives)
{
    // The same 1000-byte body is sent with Content-Length and then chunked in 100-byte pieces, so
    // the limit is checked as bytes arrive either way.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with Content-Length");
        ScriptedResponse exact = pdfAnswer(std::string(1000, 'p'));
        exact.chunked = chunked;
        exact.chunkSize = 100;
        service.on("GET", kRoute, exact);

        const EnterpriseDownloadedFile file = download();
        EXPECT_EQ(file.byteCount, 1000);
        EXPECT_EQ(readFile(file.fileURL), std::string(1000, 'p'));
        // The file gets mode 0600 and its task directory 0700. The directory is named with a
        // prefix and the file's id.
        EXPECT_EQ(modeOf(file.fileURL), 0600u);
        EXPECT_EQ(modeOf(file.taskDirectoryURL), 0700u);
        EXPECT_EQ(file.suggestedFileName, "r.pdf");
        EXPECT_EQ(file.fileURL, file.taskDirectoryURL / "r.pdf");
        EXPECT_EQ(file.taskDirectoryURL, root / ("enterprise-download-" + file.id));
        // The id is 36 characters long and contains none of the lowercase letters a–f.
        EXPECT_EQ(file.id.size(), 36u);
        EXPECT_EQ(file.id.find_first_of("abcdef"), std::string::npos);
        EXPECT_GT(file.peakBufferedBytes, 0);
        EXPECT_LE(file.peakBufferedBytes, 1000);
        EXPECT_EQ(entries(file.taskDirectoryURL), std::vector<std::string>{"r.pdf"});
        file.cleanup();
        EXPECT_FALSE(std::filesystem::exists(file.taskDirectoryURL));
        // A second cleanup on a directory that is already gone must not throw.
        file.cleanup();

        // 1001 bytes exceed the limit by one. The failed download must leave the root empty.
        ScriptedResponse over = exact;
        over.body.push_back('p');
        service.on("GET", kRoute, over);
        try {
            download();
            ADD_FAILURE() << "one byte over the limit was kept";
        } catch (const EnterpriseAPIError &error) {
            EXPECT_EQ(error, EnterpriseAPIError::responseTooLarge(1000));
        }
        EXPECT_TRUE(entries(root).empty());
    }
    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.rawQuery, "v=2");
    EXPECT_EQ(request.header("Accept"), "*/*");
    EXPECT_EQ(request.header("X-Mirandel-Session-JTI"), kSessionJTI);
    EXPECT_EQ(request.applicationHeaderNames(),
              (std::vector<std::string>{"accept", "x-mirandel-client-id", "x-mirandel-device-id",
                                        "x-mirandel-session-jti"}));
}

TEST_F(EnterpriseDownloadTest, StreamsALargeBodyThroughABoundedBuffer)
{
    // A 3 MiB body served from a file must arrive intact while no more than 256 KiB is ever
    // buffered, so the body is written out as it streams.
    const std::filesystem::path source = folder.write("large.pdf", std::string(3 * 1024 * 1024, 'L'));
    ScriptedResponse answer = pdfAnswer("");
    answer.bodyFile = source;
    service.on("GET", kRoute, answer);
    const EnterpriseDownloadedFile file = download(EnterpriseAPIClient::kMaximumDownloadBytes);
    EXPECT_EQ(file.byteCount, 3 * 1024 * 1024);
    EXPECT_EQ(readFile(file.fileURL), readFile(source));
    EXPECT_GT(file.peakBufferedBytes, 0);
    EXPECT_LE(file.peakBufferedBytes, 256 * 1024);
    file.cleanup();
}

TEST_F(EnterpriseDownloadTest, MapsErrorAnswersAndKeepsNothing)
{
    service.on("GET", kRoute, ScriptedResponse::json({{"detail", "文件不存在"}}, 404));
    try {
        download();
        ADD_FAILURE() << "a 404 answer was kept";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error, EnterpriseAPIError::server(404, "文件不存在"));
    }

    // A 20'000-byte error answer hits the 16'384-byte error-body ceiling even though the download
    // limit is far larger.
    service.on("GET", kRoute, ScriptedResponse::text(std::string(20'000, 'x'), 404, "application/pdf"));
    try {
        download(EnterpriseAPIClient::kMaximumDownloadBytes);
        ADD_FAILURE() << "a large 404 answer was kept";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error, EnterpriseAPIError::responseTooLarge(16'384));
    }

    service.on("GET", kRoute, ScriptedResponse::json({{"detail", "expired"}}, 401));
    EXPECT_EQ(errorCase([&] { download(); }), EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_TRUE(entries(root).empty());

    // A limit of 0 is refused locally, as the zero request count shows.
    service.clearRequests();
    EXPECT_EQ(errorCase([&] { download(0); }), EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(EnterpriseDownloadTest, RefusesAnAnswerOfTheWrongTypeDispositionOrCaching)
{
    struct Row
    {
        std::string label;
        std::string contentType;
        std::string disposition;
        std::string cacheControl;
        bool kept;
    };
    // Type and disposition match case-insensitively and ignore parameters, but "pdfx" is another
    // type. "no-store=1" is not a bare no-store directive, and "no-cache" alone is not enough.
    const std::vector<Row> rows = {
        {"all as required", "Application/PDF; charset=binary", "attachment; filename=a.pdf",
         "private, No-Store", true},
        {"another type", "application/pdfx", "attachment", "no-store", false},
        {"another disposition", "application/pdf", "inline; filename=a.pdf", "no-store", false},
        {"no-store with a value", "application/pdf", "attachment", "no-store=1", false},
        {"no-cache only", "application/pdf", "attachment", "no-cache", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        service.on("GET", kRoute,
                   ScriptedResponse::text("%PDF", 200, row.contentType)
                       .withHeader("Content-Disposition", row.disposition)
                       .withHeader("Cache-Control", row.cacheControl));
        if (row.kept) {
            download().cleanup();
        } else {
            EXPECT_EQ(errorCase([&] { download(); }), EnterpriseAPIError::Case::InvalidResponse);
        }
        EXPECT_TRUE(entries(root).empty());
    }
    // An answer with neither disposition nor Cache-Control fails the default checks but is kept
    // once all three checks are turned off.
    service.on("GET", kRoute, ScriptedResponse::text("%PDF", 200, "application/pdf"));
    EXPECT_EQ(errorCase([&] { download(); }), EnterpriseAPIError::Case::InvalidResponse);
    download(1000, std::nullopt, std::nullopt, false).cleanup();
}

TEST_F(EnterpriseDownloadTest, KeepsAFileUnderASanitisedNameWithTheRequiredExtension)
{
    struct Row
    {
        std::string disposition;
        std::optional<std::string> mediaType;
        std::string fileName;
        std::optional<std::string> suggested;
    };
    // '/' and ':' become '_', and filename* is UTF-8-decoded. ".." gives no suggestion, so the
    // name falls back to download.bin, or download.pdf when a media type is required. A wrong
    // extension gets ".pdf" appended. A bare attachment takes "report" from the URL. For the long
    // row, 83 characters of 3 bytes plus ".pdf" make 253 bytes, while 84 would make 256.
    const std::vector<Row> rows = {
        {"attachment; filename=\"a/b:合同.pdf\"", "application/pdf", "a_b_合同.pdf", "a_b_合同.pdf"},
        {"attachment; filename*=UTF-8''%E5%90%88%E5%90%8C.pdf", "application/pdf", "合同.pdf", "合同.pdf"},
        {"attachment; filename=\"..\"", std::nullopt, "download.bin", std::nullopt},
        {"attachment; filename=\"..\"", "application/pdf", "download.pdf", std::nullopt},
        {"attachment; filename=\"run.sh\"", "application/pdf", "run.sh.pdf", "run.sh.pdf"},
        {"attachment", "application/pdf", "report.pdf", "report.pdf"},
        // 100 characters of 3 bytes each: the name is cut to 83 of them, the extension kept.
        {"attachment; filename*=UTF-8''" + percentEncoded(downloadRepeated("合", 100)) + ".pdf",
         "application/pdf", downloadRepeated("合", 83) + ".pdf", downloadRepeated("合", 83) + ".pdf"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.disposition);
        service.on("GET", kRoute,
                   ScriptedResponse::text("%PDF", 200, "application/pdf")
                       .withHeader("Content-Disposition", row.disposition));
        const EnterpriseDownloadedFile file = download(1000, row.mediaType, std::nullopt, false);
        EXPECT_EQ(file.fileURL.filename().string(), row.fileName);
        EXPECT_EQ(file.suggestedFileName, row.suggested);
        EXPECT_EQ(readFile(file.fileURL), "%PDF");
        file.cleanup();
    }
}

TEST(EnterpriseTransfers, RootsPlantedByAnotherUserInTheSharedFolderBlockNoTransfer)
{
    TemporaryFolder shared;
    const testing::SharedTemporaryDirectory environment(shared.path());
    // As root, a planted directory owned by someone else is used. Otherwise the planted root is a
    // link, which a non-root user can create.
    const bool asRoot = ::geteuid() == 0;
    std::filesystem::create_directory(shared / "target");
    // Plants a download root and an upload root in the shared folder, both pointing at target. The
    // transfers must still succeed, the download's parent must have mode 0700, and nothing may
    // land in target.
    ASSERT_TRUE(testing::plantRoot(
        asRoot ? testing::PlantedRoot::OwnedByAnotherUser : testing::PlantedRoot::Link,
        shared / testing::SharedTemporaryDirectory::rootName(EnterpriseDownloadedFile::kDownloadRootName),
        shared / "target"));
    ASSERT_TRUE(testing::plantRoot(
        testing::PlantedRoot::OpenToOthers,
        shared / testing::SharedTemporaryDirectory::rootName(EnterpriseMultipartForm::kUploadRootName),
        shared / "target"));

    StandInService service;
    service.on("GET", kRoute, pdfAnswer("%PDF"));
    service.on("POST", "/api/v1/upload", ScriptedResponse::json({{"id", "e1"}}, 201));
    const EnterpriseAPIClient client{EnterpriseAPIConfiguration(service.baseURL()),
                                     clientOptions(std::nullopt, std::nullopt)};
    const EnterpriseDownloadedFile file =
        client.download("/files/report", {}, 1000, std::string("application/pdf"), std::string("attachment"),
                        true, kSessionJTI);
    EXPECT_EQ(readFile(file.fileURL), "%PDF");
    EXPECT_EQ(modeOf(file.taskDirectoryURL.parent_path()), 0700u);
    file.cleanup();
    const std::filesystem::path source = shared.write("a.pdf", "%PDF");
    EXPECT_NO_THROW(client.upload<JSONValue>("/upload", source, "file", {}, kSessionJTI));
    EXPECT_TRUE(entries(shared / "target").empty());
}

TEST_F(EnterpriseDownloadTest, CancellationInFlightKeepsNothing)
{
    // 500 bytes in 10-byte chunks 200ms apart take about 10s. The canceller stops 50ms after the
    // request arrives.
    ScriptedResponse slow = pdfAnswer(std::string(500, 'p'));
    slow.chunkSize = 10;
    slow.chunkDelay = std::chrono::milliseconds(200);
    service.on("GET", kRoute, slow);
    std::stop_source stop;
    std::thread canceller([&] {
        while (service.requestCount() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.request_stop();
    });
    EXPECT_THROW(download(1000, std::nullopt, std::nullopt, false, stop.get_token()), CancellationError);
    canceller.join();
    // Releases the service's pending chunk delays so the fixture can shut down without waiting for
    // them.
    service.interruptWaits();
    EXPECT_TRUE(entries(root).empty());
    EXPECT_EQ(client.requestGate().activeCount(), 0u);
}

TEST_F(EnterpriseDownloadTest, EvidenceOriginalsUseTheirPathQueryAndDisposition)
{
    using VisualPermission = EnterpriseVisualDLPPermission;
    // Preview must come back inline and Download as attachment. The permission's raw value is the
    // last path segment.
    for (const auto &[permission, disposition] : {std::pair{VisualPermission::Preview, "inline"},
                                                  std::pair{VisualPermission::Download, "attachment"}}) {
        const std::string route =
            std::string("/api/v1/company/evidences/ev%3A1/") + std::string(rawValue(permission));
        service.on("GET", route,
                   ScriptedResponse::text("%PDF", 200, "application/pdf")
                       .withHeader("Content-Disposition", disposition)
                       .withHeader("Cache-Control", "no-store"));
        // The id " ev:1 " is trimmed and escaped as ev%3A1. Both clearance IDs travel in the
        // query, and the file is named from the raw value plus ".pdf".
        const EnterpriseDownloadedFile file =
            downloadEvidenceOriginal(client, " ev:1 ", permission, "tc-1", std::string("vc-1"), kSessionJTI);
        EXPECT_EQ(service.lastRequest().rawQuery, "clearance_id=tc-1&visual_clearance_id=vc-1");
        EXPECT_EQ(file.fileURL.filename().string(), std::string(rawValue(permission)) + ".pdf");
        file.cleanup();

        // Swapping the disposition is refused. Without a visual clearance, only clearance_id is
        // sent.
        const std::string other = permission == VisualPermission::Preview ? "attachment" : "inline";
        service.on("GET", route,
                   ScriptedResponse::text("%PDF", 200, "application/pdf")
                       .withHeader("Content-Disposition", other)
                       .withHeader("Cache-Control", "no-store"));
        EXPECT_EQ(errorCase([&, asked = permission] {
                      downloadEvidenceOriginal(client, "ev:1", asked, "tc-1", std::nullopt, kSessionJTI);
                  }),
                  EnterpriseAPIError::Case::InvalidResponse);
        EXPECT_EQ(service.lastRequest().rawQuery, "clearance_id=tc-1");
    }
    EXPECT_TRUE(entries(root).empty());
}

TEST_F(EnterpriseDownloadTest, ARefusedVisualClearanceNamesTheEvidence)
{
    service.on(
        "GET", "/api/v1/company/evidences/ev-1/download",
        ScriptedResponse::json(
            {{"detail", {{"code", "visual_dlp_clearance_required"}, {"message", "需要视觉审批"}}}}, 403));
    try {
        // The refusal carries the trimmed evidence ID and clearance ID along with the requested
        // permission.
        downloadEvidenceOriginal(client, "ev-1 ", EnterpriseVisualDLPPermission::Download, " tc-1",
                                 std::nullopt, kSessionJTI);
        ADD_FAILURE() << "a refused clearance succeeded";
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error, EnterpriseAPIError::evidenceVisualAccessRequired(
                             {"visual_dlp_clearance_required", "需要视觉审批", "ev-1",
                              EnterpriseVisualDLPPermission::Download, "tc-1"}));
    }
    EXPECT_TRUE(entries(root).empty());

    service.clearRequests();
    // Empty, "..", or slash-containing evidence IDs and a blank visual clearance ID are all
    // refused before any request, as the zero count at 843 shows.
    for (const std::string bad : {"", "..", "a/b"}) {
        EXPECT_EQ(errorCase([&] {
                      downloadEvidenceOriginal(client, bad, EnterpriseVisualDLPPermission::Preview, "tc-1",
                                               std::nullopt, kSessionJTI);
                  }),
                  EnterpriseAPIError::Case::InvalidResponse);
    }
    EXPECT_EQ(errorCase([&] {
                  downloadEvidenceOriginal(client, "ev-1", EnterpriseVisualDLPPermission::Preview, "tc-1",
                                           std::string(" "), kSessionJTI);
              }),
              EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(EnterpriseDownloadTest, SendWithoutBodySendsOnlyAcceptAndIdentity)
{
    // The first answer is JSON and the second is an empty 200. The second call fails because an
    // empty body cannot decode to JSONValue.
    service.onSequence("POST", "/api/v1/visual-dlp/requests/r1/revoke",
                       {ScriptedResponse::json({{"id", "r1"}}), ScriptedResponse::empty(200)});
    const JSONValue answer = client.sendWithoutBody<JSONValue>("/visual-dlp/requests/r1/revoke",
                                                               EnterpriseHTTPMethod::Post, {}, kSessionJTI);
    EXPECT_EQ(answer, JSONValue::decode(nlohmann::json{{"id", "r1"}}));
    const auto request = service.lastRequest();
    // No body is sent, so no Content-Type header appears either.
    EXPECT_TRUE(request.body.empty());
    EXPECT_EQ(request.applicationHeaderNames(),
              (std::vector<std::string>{"accept", "x-mirandel-client-id", "x-mirandel-device-id",
                                        "x-mirandel-session-jti"}));
    EXPECT_EQ(errorCase([&] {
                  client.sendWithoutBody<JSONValue>("/visual-dlp/requests/r1/revoke",
                                                    EnterpriseHTTPMethod::Post, {}, kSessionJTI);
              }),
              EnterpriseAPIError::Case::InvalidResponse);
}

TEST(EnterpriseDownloadNames, SafeNames)
{
    const std::string long300(300, 'n');
    // '/', ':', tab, backslash and parentheses become '_', while inner spaces are kept. ".", "..",
    // whitespace-only and missing names give no name. A newline is replaced rather than trimmed,
    // so "  \n" gives "_". 300 letters are cut to 128, and outer spaces are trimmed.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> rows = {
        {"a/b:合同.pdf", "a_b_合同.pdf"},
        {"报告 (终稿).pdf", "报告 _终稿_.pdf"},
        {"a\tb\\c", "a_b_c"},
        {"..", std::nullopt},
        {".", std::nullopt},
        {"   ", std::nullopt},
        {"  \n", "_"},
        {std::nullopt, std::nullopt},
        {long300, std::string(128, 'n')},
        {" .hidden ", ".hidden"},
    };
    for (const auto &[input, expected] : rows)
        EXPECT_EQ(safeDownloadFileName(input), expected) << input.value_or("(none)");
}

TEST(EnterpriseDownloadNames, ExtensionsFollowTheRequiredMediaType)
{
    const std::string long128(128, 'n');
    const std::optional<std::string> pdf = "application/pdf";
    struct Row
    {
        std::optional<std::string> suggested;
        std::optional<std::string> mediaType;
        std::string name;
    };
    // A missing media type falls back to .bin. A required pdf type keeps an existing .pdf in any
    // letter case and otherwise appends .pdf, even to ".pdf" alone. Every result fits both 128
    // characters and 255 bytes. 85 "e" + U+0301 pairs are 170 scalars yet are kept whole, so a
    // combining mark counts with its base. A single character too long to fit gives the fallback
    // name. An unknown type gets .bin.
    const std::vector<Row> rows = {
        {std::nullopt, std::nullopt, "download.bin"},
        {std::nullopt, pdf, "download.pdf"},
        {"r.pdf", pdf, "r.pdf"},
        {"r.PDF", pdf, "r.PDF"},
        {"r.exe", pdf, "r.exe.pdf"},
        {"r", pdf, "r.pdf"},
        {".pdf", pdf, ".pdf.pdf"},
        {long128, pdf, std::string(124, 'n') + ".pdf"},
        // At most 255 bytes with the extension, cut between characters ("é" as two scalars).
        {downloadRepeated("合", 100) + ".pdf", pdf, downloadRepeated("合", 83) + ".pdf"},
        {downloadRepeated("合", 100) + ".PDF", pdf, downloadRepeated("合", 83) + ".PDF"},
        {downloadRepeated("合", 100), pdf, downloadRepeated("合", 83) + ".pdf"},
        {downloadRepeated("合", 100) + ".txt", std::nullopt, downloadRepeated("合", 83) + ".txt"},
        {downloadRepeated("合", 100), std::nullopt, downloadRepeated("合", 85)},
        {downloadRepeated("e\u0301", 100), std::nullopt, downloadRepeated("e\u0301", 85)},
        // One character longer than a file name can be.
        {"e" + downloadRepeated("\u0301", 200), pdf, "download.pdf"},
        {"e" + downloadRepeated("\u0301", 200), std::nullopt, "download.bin"},
        {".." + ("e" + downloadRepeated("\u0301", 200)), std::nullopt, "download.bin"},
        {"photo.jpeg", std::string("IMAGE/JPEG"), "photo.jpeg"},
        {"blob", std::string("application/x-unknown"), "blob.bin"},
        {"r.exe", std::nullopt, "r.exe"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(enterpriseDownloadFileName(row.suggested, row.mediaType).first, row.name)
            << row.suggested.value_or("(none)");
}

TEST(EnterpriseDownloadNames, TheAnswerSuggestsANameFromItsDispositionOrItsURL)
{
    struct Row
    {
        std::optional<std::string> disposition;
        std::string url;
        std::optional<std::string> name;
    };
    // In a quoted filename, backslash escapes are removed, and an unquoted token ends at ';'. A
    // UTF-8 filename* wins over filename, while an ISO-8859-1 filename* is ignored in favour of
    // the URL's last segment. The URL segment is percent-decoded without its query. A URL ending
    // in '/' with no disposition suggests nothing.
    const std::vector<Row> rows = {
        {"attachment; filename=\"a \\\"q\\\".pdf\"", "https://h/x/y", "a \"q\".pdf"},
        {"attachment; filename=plain.pdf; size=3", "https://h/x/y", "plain.pdf"},
        {"attachment; filename=\"fallback.pdf\"; filename*=utf-8''%E5%90%88.pdf", "https://h/x", "合.pdf"},
        {"attachment; filename*=iso-8859-1''x.pdf", "https://h/x/y", "y"},
        {"inline", "https://h/api/v1/report%20v1?x=1", "report v1"},
        {std::nullopt, "https://h/api/v1/", std::nullopt},
    };
    for (const Row &row : rows) {
        EnterpriseHTTPResponse response;
        response.status = 200;
        if (row.disposition)
            response.headers.emplace_back("Content-Disposition", *row.disposition);
        EXPECT_EQ(enterpriseSuggestedFileName(response, row.url), row.name) << row.url;
    }
}

TEST(EnterpriseDownloadRules, TypeAndCacheDirectiveTables)
{
    // Parameters, letter case and outer spaces are ignored, and a leading ';' still matches. The
    // same matcher checks dispositions.
    const std::vector<std::tuple<std::optional<std::string>, std::string, bool>> types = {
        {"Application/PDF; charset=binary", "application/pdf", true},
        {" application/pdf ", "APPLICATION/PDF", true},
        {";application/pdf", "application/pdf", true},
        {"application/pdfx", "application/pdf", false},
        {"", "application/pdf", false},
        {std::nullopt, "application/pdf", false},
        {"attachment; filename=a.pdf", "attachment", true},
        {"attachment; filename=a.pdf", "inline", false},
    };
    for (const auto &[value, required, matches] : types)
        EXPECT_EQ(enterpriseHeaderTypeMatches(value, required), matches)
            << value.value_or("(none)") << " " << required;

    // Directives are split on commas, with empty entries skipped, and matched case-insensitively.
    // A no-store that carries a value does not count.
    const std::vector<std::pair<std::optional<std::string>, bool>> caching = {
        {"private, No-Store", true}, {"no-store", true},    {",,no-store,", true}, {"no-store=1", false},
        {"no-cache", false},         {std::nullopt, false}, {"", false},
    };
    for (const auto &[value, noStore] : caching)
        EXPECT_EQ(enterpriseHasNoStoreDirective(value), noStore) << value.value_or("(none)");

    EnterpriseHTTPResponse response;
    // Repeated headers are found in any letter case and joined with ", " in order. A header that
    // is absent gives nullopt.
    response.headers = {{"Cache-Control", "private"}, {"cache-control", "no-store"}};
    EXPECT_EQ(enterpriseCombinedHeader(response, "Cache-Control"), "private, no-store");
    EXPECT_EQ(enterpriseCombinedHeader(response, "Content-Type"), std::nullopt);
}

} // namespace
} // namespace brannoway
