/*
 * Drives EnterpriseAPIClient::upload against a StandInService scripted on the upload route, then
 * checks the multipart body that arrives, the headers sent and the error type thrown. Each test
 * gets a fresh fixture: a temporary folder holding a PDF-like file of about 300 KB, plus an upload
 * root under it that is passed to the client as uploadTemporaryRoot. Nearly every test ends by
 * checking that root is empty. So success, server failure, cancellation and local refusal must
 * each leave no task folder behind. A last test covers the static formBody encoder.
 */
#include "Brannoway/client/EnterpriseMultipartForm.h"
#include "Brannoway/errors/EnterpriseTransportError.h"
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Brannoway/support/Cancellation.h"
#include "tests/core/client/TransferTestSupport.h"
#include "tests/support/StandInService.h"

#include <gtest/gtest.h>

#include <thread>

namespace brannoway {
namespace {

using testing::clientOptions;
using testing::entries;
using testing::kSessionJTI;
using testing::ScriptedResponse;
using testing::StandInService;
using testing::TemporaryFolder;

constexpr const char *kMultipartUploadRoute = "/api/v1/company/evidences/upload";

class EnterpriseMultipartUploadTest : public ::testing::Test
{
protected:
    // Sends the fixture file under form field "file" with two text fields. A default stop token
    // can never be stopped; the cancellation test passes its own.
    EnterpriseEvidence upload(std::stop_token stop = {})
    {
        return client.upload<EnterpriseEvidence>("/company/evidences/upload", file, "file",
                                                 {{"case_id", "c1"}, {"evidence_type", "合同"}}, kSessionJTI,
                                                 stop);
    }

    StandInService service;
    TemporaryFolder folder;
    // The fixture never creates this folder. entries() lists nothing for a missing folder, so the
    // emptiness checks pass whether the root is absent or empty.
    std::filesystem::path root = folder / "uploads";
    // 9 + 300,000 + 6 = 300,015 bytes. expectedEnd compares all of them, so any byte lost or
    // changed while the body is sent fails the test.
    std::string content = "%PDF-1.7\n" + std::string(300'000, '\x01') + "\n%%EOF";
    // The name has a space and non-ASCII characters, and it must reach the Content-Disposition
    // filename as written.
    std::filesystem::path file = folder.write("合同 v1.pdf", content);
    // Declared after service and root, so both are initialised before the client is built from
    // them.
    EnterpriseAPIClient client{EnterpriseAPIConfiguration(service.baseURL()),
                               clientOptions(root, std::nullopt)};
};

TEST_F(EnterpriseMultipartUploadTest, StreamsTheBodyWithItsExactLengthAndDecodesTheAnswer)
{
    service.on("POST", kMultipartUploadRoute,
               ScriptedResponse::json({{"id", "e1"}, {"evidence_name", "合同"}}, 201));

    const EnterpriseEvidence evidence = upload();

    EXPECT_EQ(evidence.id, "e1");
    const auto request = service.lastRequest();
    const std::string contentType = request.header("Content-Type").value_or("");
    const std::string prefix = "multipart/form-data; boundary=";
    // rfind(x, 0) == 0 is a starts-with test. The boundary must carry the "Calderwick-" prefix,
    // and the rest of the header value is taken as the boundary.
    ASSERT_EQ(contentType.rfind(prefix + "Calderwick-", 0), 0u) << contentType;
    const std::string boundary = contentType.substr(prefix.size());
    // The declared Content-Length must equal the bytes actually received.
    EXPECT_EQ(std::to_string(request.bodyLength), request.header("Content-Length").value_or(""));
    EXPECT_EQ(request.body.size(), request.bodyLength);
    // The text field comes before the file part.
    const std::string expectedStart =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"case_id\"\r\n\r\nc1\r\n";
    EXPECT_EQ(request.body.rfind(expectedStart, 0), 0u);
    const std::string fileHead = "Content-Disposition: form-data; name=\"file\"; filename=\"合同 v1.pdf\"\r\n"
                                 "Content-Type: application/pdf\r\n\r\n";
    // The body must end with the file part's headers, the exact file bytes, CRLF and the closing
    // boundary with its trailing "--".
    const std::string expectedEnd = fileHead + content + "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(request.body.substr(request.body.size() - expectedEnd.size()), expectedEnd);
    // The exact list of application headers sent, so any added header fails the test.
    EXPECT_EQ(request.applicationHeaderNames(),
              (std::vector<std::string>{"accept", "content-type", "x-mirandel-client-id",
                                        "x-mirandel-device-id", "x-mirandel-session-jti"}));
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_TRUE(entries(root).empty());
}

TEST_F(EnterpriseMultipartUploadTest, LeavesNoTaskFolderAfterAFailedAnswer)
{
    service.on("POST", kMultipartUploadRoute, ScriptedResponse::json({{"detail", "存储已满"}}, 500));
    try {
        upload();
        ADD_FAILURE() << "a 500 answer succeeded";
    } catch (const EnterpriseAPIError &error) {
        ASSERT_NE(error.serverFailure(), nullptr);
        EXPECT_EQ(error.serverFailure()->status, 500);
        EXPECT_EQ(error.serverFailure()->message, "存储已满");
    }
    // One request only: a 500 answer is not retried.
    EXPECT_EQ(service.requestCount(), 1u);
    EXPECT_TRUE(entries(root).empty());
}

TEST_F(EnterpriseMultipartUploadTest, LeavesNoTaskFolderWhenCancelledInFlight)
{
    ScriptedResponse slow = ScriptedResponse::json({{"id", "e1"}});
    // The 20-second delay keeps the request in flight, so the stop lands while the client is still
    // waiting for the answer.
    slow.delay = std::chrono::seconds(20);
    service.on("POST", kMultipartUploadRoute, slow);
    std::stop_source stop;
    std::thread canceller([&] {
        // Stops only once the service has seen the request, so the cancellation happens
        // mid-request and not before sending.
        while (service.requestCount() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        stop.request_stop();
    });
    EXPECT_THROW(upload(stop.get_token()), CancellationError);
    canceller.join();
    EXPECT_TRUE(entries(root).empty());
    // The permit taken from the request gate must be given back when the upload is cancelled.
    EXPECT_EQ(client.requestGate().activeCount(), 0u);
}

TEST_F(EnterpriseMultipartUploadTest, SendsNothingWhenALocalCheckFails)
{
    // A session identifier with a line break, then a root planted as a link.
    EXPECT_THROW(
        client.upload<JSONValue>("/company/evidences/upload", file, "file", {}, "session-0123456789abcde\n"),
        EnterpriseAPIError);
    EXPECT_TRUE(entries(root).empty());
    // A field name containing a space is refused as a multipart error before anything is sent.
    EXPECT_THROW(client.upload<JSONValue>("/company/evidences/upload", file, "bad field", {}, kSessionJTI),
                 EnterpriseMultipartError);

    std::filesystem::create_directory(folder / "elsewhere");
    std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "planted");
    const EnterpriseAPIClient planted(EnterpriseAPIConfiguration(service.baseURL()),
                                      clientOptions(folder / "planted", std::nullopt));
    // An upload root that is a directory link is refused with a transport error.
    EXPECT_THROW(planted.upload<JSONValue>("/company/evidences/upload", file, "file", {}, kSessionJTI),
                 EnterpriseTransportError);
    // Nothing was written through the link into its target.
    EXPECT_TRUE(entries(folder / "elsewhere").empty());
    // None of the three refused uploads reached the service.
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST(EnterpriseFormBody, EncodesFieldsInNameOrderAsAQuery)
{
    // Fields are sorted by name. A space becomes %20, and "+", "&", "=" and UTF-8 bytes are
    // percent-encoded. An empty map gives an empty body.
    EXPECT_EQ(EnterpriseAPIClient::formBody({{"b", "x y"}, {"a", "1"}}), "a=1&b=x%20y");
    EXPECT_EQ(EnterpriseAPIClient::formBody({{"q", "a+b&c=合"}}), "q=a%2Bb%26c%3D%E5%90%88");
    EXPECT_EQ(EnterpriseAPIClient::formBody({}), "");
}

} // namespace
} // namespace brannoway
