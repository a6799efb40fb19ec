/*
 * Runs the privacy governance and structured diff operations against a scripted service and checks
 * the paths, queries and request counts they produce, plus the errors they raise. SetUp signs the
 * user back in and clears recorded requests, so each test's request count starts at zero.
 * decodingFailure turns a thrown DecodingError into a value and also checks that a bad answer does
 * not sign the user out.
 */
#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernanceOperations.h"
#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiffOperations.h"
#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"
#include "tests/core/globallegal/PrivacyDiffFixtures.h"

#include <string>
#include <vector>

namespace brannoway::testing::privacydiffoperationtests {

using nlohmann::json;
using namespace privacydifffixtures;
namespace gl = globallegal;

// Both prefixes end in a slash, so a resource segment such as "pia" or "artifacts" can be appended
// directly.
const std::string kPrivacyProjects = kAPI + "/company/global-legal/privacy-governance/projects/p-1/";
const std::string kDiffProjects = kAPI + "/company/global-legal/structured-diff/projects/p-1/";

class PrivacyDiffOperations : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        restoreSignedIn();
        service->clearRequests();
    }

    [[nodiscard]] bool signedIn() const
    {
        return published<EnterpriseSessionSlice>().authenticationState ==
               EnterpriseAuthenticationState::Authenticated;
    }

    /// The decoding failure `call` ends with; the user stays signed in.
    template <typename F> DecodingError decodingFailure(F &&call)
    {
        // failureOf captures what the call threw, and rethrowing it is how the error's type is
        // told apart.
        const std::exception_ptr failure = failureOf(std::forward<F>(call));
        EXPECT_TRUE(signedIn());
        try {
            std::rethrow_exception(failure);
        } catch (const DecodingError &error) {
            return error;
        } catch (...) {
        }
        // When anything other than a DecodingError is thrown, or nothing is, the test is marked
        // failed and a dummy error is returned so the caller's later EXPECTs still run.
        ADD_FAILURE() << "no decoding failure";
        return DecodingError::dataCorrupted({}, "none");
    }
};

TEST_F(PrivacyDiffOperations, EachPrivacyKindIsListedUnderItsOwnSegment)
{
    for (EnterprisePrivacyResource kind : kEnterprisePrivacyResources) {
        // Each kind's raw value is its path segment under the project.
        const std::string path = kPrivacyProjects + std::string(rawValue(kind));
        SCOPED_TRACE(path);
        service->on("GET", path, ScriptedResponse::json(json::array({kDPARecord})));

        EXPECT_EQ(gl::privacyGovernanceRecords(*workspace, "p-1", kind),
                  std::vector{EnterprisePrivacyGovernanceRecord::decode(kDPARecord)});
        EXPECT_EQ(service->lastRequest().path, path);
        // Every list request asks for the first page of 200.
        EXPECT_EQ(service->lastRequest().rawQuery, "limit=200&offset=0");
    }
}

// 250 artifacts exceed the page size of 200, yet exactly one request is made and all 250 come back
// in order, so no further pages are fetched.
TEST_F(PrivacyDiffOperations, AListIsOneRequestReturnedWhole)
{
    json artifacts = json::array();
    for (int i = 0; i < 250; ++i)
        artifacts.push_back(patched(kArtifact, {{"id", "av-" + std::to_string(i)}}));
    service->on("GET", kDiffProjects + "artifacts", ScriptedResponse::json(artifacts));
    service->on("GET", kDiffProjects + "diffs", ScriptedResponse::json(json::array()));

    const std::vector<EnterpriseStructuredArtifactRecord> listed =
        gl::structuredLegalArtifacts(*workspace, "p-1");
    ASSERT_EQ(listed.size(), 250u);
    EXPECT_EQ(listed.back().id, "av-249");
    EXPECT_EQ(service->requestCount(), 1u);
    EXPECT_TRUE(gl::structuredLegalDiffs(*workspace, "p-1").empty());
}

TEST_F(PrivacyDiffOperations, AnAnswerThatDoesNotReadFailsAsTheDecoderSays)
{
    // The service answers with one object where an array is expected, which gives a type mismatch.
    service->on("GET", kPrivacyProjects + "pia", ScriptedResponse::json(kDPARecord));
    EXPECT_EQ(decodingFailure([&] {
                  gl::privacyGovernanceRecords(*workspace, "p-1", EnterprisePrivacyResource::Pia);
              }).kind(),
              DecodingError::Kind::TypeMismatch);

    service->on(
        "GET", kDiffProjects + "artifacts",
        ScriptedResponse::json(json::array({kArtifact, patched(kArtifact, {{"artifact_kind", "Policy"}})})));
    const DecodingError capital = decodingFailure([&] { gl::structuredLegalArtifacts(*workspace, "p-1"); });
    EXPECT_EQ(capital.kind(), DecodingError::Kind::DataCorrupted);
    // The path names the failing array element, here the second artifact, whose kind is written
    // with a capital letter.
    EXPECT_EQ(capital.codingPath().str(), "[1].artifact_kind");

    json riskless = kDiff;
    riskless["items"][0].erase("risk_candidate");
    service->on("GET", kDiffProjects + "diffs", ScriptedResponse::json(json::array({kDiff, riskless})));
    const DecodingError item = decodingFailure([&] { gl::structuredLegalDiffs(*workspace, "p-1"); });
    EXPECT_EQ(item.kind(), DecodingError::Kind::KeyNotFound);
    // A key missing inside a nested item is reported with the full path, element and item index
    // included.
    EXPECT_EQ(item.codingPath().str(), "[1].items[0].risk_candidate");
}

// A record that crosses the decision boundary is returned unchanged rather than rejected; the
// caller sees the crossing only through violatesDecisionBoundary.
TEST_F(PrivacyDiffOperations, ARecordCrossingTheBoundaryComesBackAsSent)
{
    const json applied = patched(kDiff, {{"auto_apply_performed", true}});
    service->on("POST", kDiffProjects + "diffs", ScriptedResponse::json(applied));
    const EnterpriseStructuredDiffRecord diff = gl::createStructuredLegalDiff(
        *workspace, "p-1", EnterpriseStructuredDiffCreate{"av-1", "av-2", "legal-structured-diff-v1"});
    EXPECT_EQ(diff, EnterpriseStructuredDiffRecord::decode(applied));
    EXPECT_TRUE(diff.violatesDecisionBoundary());

    const json effective = patched(kPrivacyReceipt, {{"legal_effect_confirmed", true}});
    service->on("POST", kPrivacyProjects + "export-receipts", ScriptedResponse::json(effective));
    EXPECT_TRUE(gl::createPrivacyGovernanceExportReceipt(*workspace, "p-1").violatesDecisionBoundary());
}

TEST_F(PrivacyDiffOperations, ADotSegmentIsRefusedBeforeAnythingIsSent)
{
    for (const GlobalLegalOperation &row : privacyAndDiffOperations()) {
        SCOPED_TRACE(row.name);
        // An empty id, "." and ".." must each fail with InvalidResponse for every operation.
        for (const char *id : {"", ".", ".."}) {
            EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(*workspace, id); })),
                      EnterpriseAPIError::Case::InvalidResponse)
                << '"' << id << '"';
        }
    }
    // The rejections happen before any request is sent, and none of them signs the user out.
    EXPECT_EQ(service->requestCount(), 0u);
    EXPECT_TRUE(signedIn());
}

} // namespace brannoway::testing::privacydiffoperationtests
