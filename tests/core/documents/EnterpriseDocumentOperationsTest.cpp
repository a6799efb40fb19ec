/*
 * Drives the documents:: operations against a scripted service through a signed-in workspace
 * fixture. It checks the requests sent, the values returned and what the workspace publishes.
 * Generation posts a fixed template body and keeps only metadata. Content is read in two steps: a
 * representation preflight that must name the signed-in reader, then a read that spends a
 * clearance id. Downloads follow the same preflight-then-spend pattern and keep the file tracked
 * until it is released. Identifier checks run before the session check and before any request, and
 * a 401 from the endpoints tried signs the workspace out.
 */
#include "Brannoway/documents/EnterpriseDocumentOperations.h"

#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;

// Paths scripted repeatedly below; the read preflight path is fixed to document d1, so callers
// passing a padded id rely on it being trimmed.
const std::string kGeneratePath = kAPI + "/company/documents/generate";
const std::string kReadPreflightPath = kAPI + "/documents/d1/representation-preflights";

// Generation metadata as the service answers it: no content key, billing and receipt present but
// null, version 2.
json metadataJSON(const std::string &caseID = "c1")
{
    return {{"id", "d1"},
            {"document_id", "d1"},
            {"case_id", caseID},
            {"name", "起诉状"},
            {"doc_type", "complaint"},
            {"status", "generated"},
            {"version", 2},
            {"created_at", "2026-03-01T08:00:00Z"},
            {"updated_at", nullptr},
            {"generation_source", "template"},
            {"billing", nullptr},
            {"model_processing_receipt", nullptr}};
}

// A document detail whose version varies, so a read can be checked against metadata of version 2.
json detailJSON(std::int64_t version)
{
    return {{"id", "d1"},
            {"case_id", "c1"},
            {"name", "起诉状"},
            {"doc_type", "complaint"},
            {"status", "generated"},
            {"version", version},
            {"created_at", "2026-03-01T08:00:00Z"},
            {"updated_at", nullptr},
            {"content", "正文"}};
}

/// A read preflight for the signed-in owner of the fixture ("user_1"), approved.
json approvedReadPreflightJSON(const std::string &recipient = "user_1")
{
    // Starts from the blocked fixture and clears its findings, so only status and recipient differ
    // from a blocked answer.
    return patched(blockedRepresentationPreflightJSON(), {{"status", "approved"},
                                                          {"finding_count", 0},
                                                          {"finding_types", json::array()},
                                                          {"recipient_user_id", recipient}});
}

// The metadata-only document that reads attach content to; it starts without content.
GeneratedDocument generated()
{
    return GeneratedDocument::fromMetadata(CompanyDocumentGenerationMetadata::decode(metadataJSON()));
}

ScriptedResponse textFile()
{
    return ScriptedResponse::text("第一条", 200, "text/plain; charset=utf-8");
}

class DocumentOperations : public WorkspaceTest
{
protected:
    // Every test starts signed in; tests needing a signed-out state sign out themselves.
    void SetUp() override { restoreSignedIn(); }

    GeneratedDocument generate(const std::string &caseID, std::optional<double> amount)
    {
        // The blank-padded lawsuit request and empty notes are passed as is, so the body can show
        // they are not trimmed.
        return documents::generateDocument(*workspace, caseID, "complaint", "filing", " 请求 ", "事实",
                                           amount, "");
    }
};

TEST_F(DocumentOperations, GenerationSendsTheTemplateBodyAndKeepsOnlyTheMetadata)
{
    service->on("POST", kGeneratePath, ScriptedResponse::json(metadataJSON()));

    const GeneratedDocument document = generate("c1", std::nullopt);
    // generation_mode and identity_label are not parameters of generate; they appear as constants.
    // total_amount is left out when the amount is absent.
    EXPECT_EQ(service->lastRequest().json(), (json{{"case_id", "c1"},
                                                   {"document_type", "complaint"},
                                                   {"case_stage", "filing"},
                                                   {"generation_mode", "template"},
                                                   {"identity_label", "企业方身份"},
                                                   {"lawsuit_request", " 请求 "},
                                                   {"facts_reasons", "事实"},
                                                   {"notes", ""}}));
    EXPECT_EQ(document.id, "d1");
    EXPECT_EQ(document.version, 2);
    // The returned document holds no text until it is read.
    EXPECT_FALSE(document.content.has_value());

    (void)generate("c1", 12.5);
    // Checked in the raw body to pin the numeric form of the amount.
    EXPECT_EQ(service->lastRequest().body.find("\"total_amount\":12.5") != std::string::npos, true)
        << service->lastRequest().body;
}

TEST_F(DocumentOperations, AGenerationAnswerWithTextOrForAnotherCaseIsRefused)
{
    // The first answer carries content; the second names case C1, which is refused, so the case
    // comparison is case-sensitive.
    service->onSequence("POST", kGeneratePath,
                        {ScriptedResponse::json(patched(metadataJSON(), {{"content", "全文"}})),
                         ScriptedResponse::json(metadataJSON("C1"))});

    // Extra content is a decoding error of the metadata contract, whereas a foreign case is an API
    // error raised after decoding.
    expectDecodingError([&] { (void)generate("c1", std::nullopt); }, DecodingError::Kind::DataCorrupted,
                        CompanyDocumentGenerationMetadata::kContractFailure);
    expectAPIError([&] { (void)generate("c1", std::nullopt); }, EnterpriseAPIError::Case::InvalidResponse);
}

TEST_F(DocumentOperations, AReadPreflightGoesToTheTrimmedIdentifierAndMustNameTheSignedInReader)
{
    service->onSequence("POST", kReadPreflightPath,
                        {ScriptedResponse::json(approvedReadPreflightJSON()),
                         ScriptedResponse::json(approvedReadPreflightJSON("user_2")),
                         ScriptedResponse::json(blockedRepresentationPreflightJSON())});

    // The padded identifier is trimmed before it goes into the path, which is why the d1 path
    // answers.
    const DocumentRepresentationPreflight preflight = documents::prepareDocumentContent(*workspace, " d1 ");
    EXPECT_TRUE(preflight.isReadAuthorized());
    EXPECT_EQ(service->lastRequest().json(), (json{{"representation", "json_content"}}));
    // The second answer names another recipient and the third is still blocked. Both are refused
    // as InvalidResponse, yet each reaches the service, giving three requests.
    for (int other = 0; other < 2; ++other) {
        expectAPIError([&] { (void)documents::prepareDocumentContent(*workspace, "d1"); },
                       EnterpriseAPIError::Case::InvalidResponse);
    }
    EXPECT_EQ(service->requestCount("POST", kReadPreflightPath), 3u);
    // Refused answers do not end the session.
    EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
              EnterpriseAuthenticationState::Authenticated);
}

TEST_F(DocumentOperations, ABadIdentifierIsReportedBeforeTheMissingSession)
{
    workspace->signOut();
    service->clearRequests();

    // While signed out, the malformed document and clearance ids are still reported as
    // InvalidResponse, so identifier validation precedes the session check. Only a well-formed id
    // reaches the Unauthenticated case, and no call sends a request.
    expectAPIError([&] { (void)documents::prepareDocumentContent(*workspace, "d/1"); },
                   EnterpriseAPIError::Case::InvalidResponse);
    expectAPIError([&] { (void)documents::readDocumentContent(*workspace, generated(), "clr/1"); },
                   EnterpriseAPIError::Case::InvalidResponse);
    expectAPIError([&] { (void)documents::prepareDocumentContent(*workspace, "d1"); },
                   EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(service->requestCount(), 0u);
}

TEST_F(DocumentOperations, AReadSpendsTheTrimmedClearanceAndTakesOnlyThisVersionsText)
{
    // The second read gets a version 3 detail while the metadata is version 2, and that read is
    // refused.
    service->onSequence("GET", kAPI + "/documents/d1",
                        {ScriptedResponse::json(detailJSON(2)), ScriptedResponse::json(detailJSON(3))});
    service->clearRequests();

    const GeneratedDocument read = documents::readDocumentContent(*workspace, generated(), " clr-1 ");
    // The clearance id is trimmed before it goes into the query.
    EXPECT_EQ(service->lastRequest().rawQuery, "clearance_id=clr-1");
    EXPECT_EQ(read.content, "正文");
    expectAPIError([&] { (void)documents::readDocumentContent(*workspace, generated(), "clr-1"); },
                   EnterpriseAPIError::Case::InvalidResponse);

    // With a blank id and an empty documentID the document has no resolved id, so the read fails
    // without a request; the count of two covers only the two reads above.
    GeneratedDocument blank = generated();
    blank.id = " ";
    blank.documentID = "";
    expectAPIError([&] { (void)documents::readDocumentContent(*workspace, blank, "clr-1"); },
                   EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 2u);
}

TEST_F(DocumentOperations, ADownloadPreflightSendsItsIdentifierAsOneUntrimmedSegment)
{
    // Unlike reads, the download preflight percent-encodes the untrimmed identifier, spaces and
    // slash included, as a single path segment.
    service->on("POST", kAPI + "/documents/%20a%2Fb%20/download-preflights",
                ScriptedResponse::json(blockedDownloadPreflightJSON()));
    service->clearRequests();

    const DocumentDownloadPreflight preflight = documents::prepareDocumentDownload(*workspace, " a/b ");
    EXPECT_TRUE(preflight.requiresExceptionApproval());
    EXPECT_EQ(service->lastRequest().json(), (json{{"export_format", "txt"}}));
    // Empty and dot segments are refused before any request, leaving only the one preflight
    // counted.
    for (const std::string bad : {"", ".", ".."}) {
        expectAPIError([&] { (void)documents::prepareDocumentDownload(*workspace, bad); },
                       EnterpriseAPIError::Case::InvalidResponse);
    }
    EXPECT_EQ(service->requestCount(), 1u);
}

TEST_F(DocumentOperations, ADownloadSpendsTheClearanceAsATrackedDownload)
{
    service->on("GET", kAPI + "/documents/d1/download", textFile());

    // Both arguments are trimmed: the document id for the path and the clearance for the query.
    const EnterpriseDownloadedFile file = documents::downloadDocument(*workspace, " d1", "clr-1 ");
    EXPECT_EQ(service->lastRequest().rawQuery, "clearance_id=clr-1");
    // The workspace tracks the downloaded file until releaseDownloadedFile is called.
    EXPECT_EQ(Access::keptFileIDs(*workspace), std::vector<std::string>{file.id});
    evidence::releaseDownloadedFile(*workspace, file);

    service->clearRequests();
    // A malformed clearance is refused before any request or transfer starts.
    expectAPIError([&] { (void)documents::downloadDocument(*workspace, "d1", "clr/1"); },
                   EnterpriseAPIError::Case::InvalidResponse);
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_EQ(Access::runningTransfers(*workspace), 0u);
}

TEST_F(DocumentOperations, AnUnauthenticatedAnswerSignsOut)
{
    // One row per operation, each run in a fresh signed-in workspace.
    const std::vector<std::pair<const char *, std::function<void()>>> rows{
        {"options", [this] { (void)documents::documentOptions(*workspace, "c 1"); }},
        {"generation", [this] { (void)generate("c1", std::nullopt); }},
        {"read preflight", [this] { (void)documents::prepareDocumentContent(*workspace, "d1"); }},
        {"read", [this] { (void)documents::readDocumentContent(*workspace, generated(), "clr-1"); }},
        {"download preflight", [this] { (void)documents::prepareDocumentDownload(*workspace, "d1"); }},
        {"download", [this] { (void)documents::downloadDocument(*workspace, "d1", "clr-1"); }},
    };
    for (const auto &[what, operation] : rows) {
        SCOPED_TRACE(what);
        startOver();
        restoreSignedIn();
        // Every endpoint used here answers 401, so whichever request an operation makes hits it.
        const ScriptedResponse expired = ScriptedResponse::json({{"detail", "expired"}}, 401);
        service->on("GET", kAPI + "/company/documents/options", expired);
        service->on("POST", kGeneratePath, expired);
        service->on("POST", kReadPreflightPath, expired);
        service->on("GET", kAPI + "/documents/d1", expired);
        service->on("POST", kAPI + "/documents/d1/download-preflights", expired);
        service->on("GET", kAPI + "/documents/d1/download", expired);

        expectAPIError(operation, EnterpriseAPIError::Case::Unauthenticated);
        // The 401 turns the published session anonymous.
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
    }
    // Checked after the last row, the download: its clearance reached the query even though the
    // answer was 401.
    EXPECT_EQ(service->lastRequest().rawQuery, "clearance_id=clr-1");
}

} // namespace
} // namespace brannoway::testing
