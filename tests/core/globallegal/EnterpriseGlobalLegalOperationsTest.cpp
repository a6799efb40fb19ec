/*
 * Runs every row of the global legal operation table against a scripted service and checks what
 * goes out and what comes back. Each row is called with one identifier and must send exactly one
 * request: its method, encoded path, query and JSON body, and no idempotency header. The failure
 * tests take one row per family and check three things: a 401 signs out, any other refusal keeps
 * its status and detail, and one bad element fails a whole list. The fixture signs in and clears
 * the log before each test, and `answer` registers a row's canned reply at its encoded path, so an
 * unmatched path is never answered.
 */
#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;
using namespace globallegalfixtures;

// The identifier passed to every row; rows that take no identifier are still called with it.
const std::string kID = "id-7";

class GlobalLegalOperations : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // Requests made while signing in are cleared, so each test counts only the requests it
        // causes.
        restoreSignedIn();
        service->clearRequests();
    }

    /// Answers `row`'s request for the identifier segment `segment` with `response`.
    void answer(const GlobalLegalOperation &row, const std::string &segment, ScriptedResponse response)
    {
        // The response is registered at the path built from the already encoded `segment`, so a
        // call that encodes its identifier differently finds no answer.
        service->on(row.method, row.pathWith(segment), std::move(response));
    }
    void answer(const GlobalLegalOperation &row, const std::string &segment = kID)
    {
        // Uses the row's own canned answer, which decodes into the row's result type.
        answer(row, segment, ScriptedResponse::json(row.answer));
    }

    [[nodiscard]] bool signedIn() const
    {
        // Reads the published session slice, so it reflects a sign-out caused by any failure.
        return published<EnterpriseSessionSlice>().authenticationState ==
               EnterpriseAuthenticationState::Authenticated;
    }
};

TEST_F(GlobalLegalOperations, EachOperationSendsItsOneRequest)
{
    // Pins the size of the whole table, so a row added or dropped shows up here before the per-row
    // checks run.
    ASSERT_EQ(globalLegalOperations().size(), 31u + 133u + 65u + 15u);
    for (const GlobalLegalOperation &row : globalLegalOperations()) {
        SCOPED_TRACE(row.name);
        // Clearing per row keeps `lastRequest` and the count of 1 tied to this row alone.
        service->clearRequests();
        answer(row);

        EXPECT_NO_THROW(row.call(*workspace, kID));

        ASSERT_EQ(service->requestCount(), 1u);
        const RecordedRequest sent = service->lastRequest();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.pathWith(kID));
        EXPECT_EQ(sent.rawQuery, row.queryWith(kID));
        // No operation in the table sends an Idempotency-Key, whether it reads or writes.
        EXPECT_EQ(sent.headerCount("Idempotency-Key"), 0u);
        // A row with a body must send exactly that JSON with a JSON content type; a row without
        // one must send an empty body.
        if (row.body) {
            EXPECT_EQ(sent.json(), *row.body);
            EXPECT_EQ(sent.header("Content-Type"), "application/json");
        } else {
            EXPECT_TRUE(sent.body.empty());
        }
    }
}

TEST_F(GlobalLegalOperations, ALicenceIsCreatedUnderItsEntityAlone)
{
    const GlobalLegalOperation &row = globalLegalOperation("createGlobalLegalLicense");
    answer(row, "en-1");
    row.call(*workspace, "en-1");

    const RecordedRequest sent = service->lastRequest();
    // The path is under the entity and not under a project.
    EXPECT_EQ(sent.path, kAPI + "/company/global-legal/entities/en-1/licenses");
    // The body must not mention a project anywhere, so the project is not carried in the body
    // either.
    EXPECT_EQ(sent.body.find("project"), std::string::npos);
}

TEST_F(GlobalLegalOperations, WithoutASessionNothingIsSentAndNothingChanges)
{
    // After `startOver` a token is stored but no session is restored, so every call must be
    // refused before anything is sent.
    startOver();
    persistence->seed(kJTI);
    const std::uint64_t version = workspace->snapshot().version;
    for (const GlobalLegalOperation &row : globalLegalOperations()) {
        SCOPED_TRACE(row.name);
        // The empty identifier is refused as unauthenticated too, because the session check comes
        // before the identifier check.
        for (const std::string &id : {kID, std::string()}) {
            EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(*workspace, id); })),
                      EnterpriseAPIError::Case::Unauthenticated);
        }
    }
    EXPECT_EQ(service->requestCount(), 0u);
    // The stored token survives and is never cleared, and the snapshot version is unchanged, so a
    // refused call publishes nothing.
    EXPECT_EQ(persistence->stored(), kJTI);
    EXPECT_EQ(persistence->clears(), 0);
    EXPECT_EQ(workspace->snapshot().version, version);
}

TEST_F(GlobalLegalOperations, EachIdentifierIsOneEncodedSegment)
{
    struct Segment
    {
        std::string id;
        std::string sent;
    };
    // Each identifier must go out as one percent-encoded segment: '/', ' ', '?', '#' and '%' are
    // escaped, and 'é' becomes its two UTF-8 bytes.
    const Segment segments[] = {
        {"a/b", "a%2Fb"}, {"a b", "a%20b"}, {"x?y#z", "x%3Fy%23z"}, {"%", "%25"}, {"é", "%C3%A9"},
    };
    for (const GlobalLegalOperation &row : globalLegalOperations()) {
        // Rows that take no identifier have nothing to encode.
        if (!row.takesID())
            continue;
        SCOPED_TRACE(row.name);
        for (const Segment &segment : segments) {
            service->clearRequests();
            answer(row, segment.sent);
            EXPECT_NO_THROW(row.call(*workspace, segment.id)) << segment.id;
            // The recorded path must equal the row's path with the encoded segment, not merely
            // resolve to an answer.
            EXPECT_EQ(service->lastRequest().path, row.pathWith(segment.sent));
        }

        // An empty identifier is refused after the session test: nothing sent, no sign-out,
        // no load started.
        service->clearRequests();
        // Here the session exists, so an empty identifier reaches its own check and fails as
        // InvalidResponse.
        EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(*workspace, ""); })),
                  EnterpriseAPIError::Case::InvalidResponse);
        EXPECT_EQ(service->requestCount(), 0u);
        EXPECT_TRUE(signedIn());
        EXPECT_EQ(Access::heldGlobalLegalLoads(*workspace), 0);
    }
    // No row over any segment caused a sign-out.
    EXPECT_EQ(persistence->clears(), 0);
}

// Failures, one operation of each family for each rule.

const char *const kOnePerFamily[] = {
    "globalLegalProject",
    "transitionGlobalLegalEntity",
    "reassessGlobalLegalFundFlowPlan",
    "globalLegalScreeningCases",
    "reassessGlobalLegalDataAsset",
    "globalLegalImmigrationCases",
    "reassessGlobalLegalIPAsset",
    "createGlobalLegalMarketingContentReview",
    "reassessGlobalLegalDueDiligenceCell",
    "globalLegalGiftHospitalityRequestRevisions",
    "createGlobalLegalSupplyChainRemediationPlan",
    "reassessGlobalLegalExitWindDownPlan",
    "reassessPrivacyPIA",
    "createStructuredLegalArtifactVersion",
    "globalLocalCounselEngagements",
    "reviewGlobalLocalCounselMilestone",
    "updateGlobalRegulatoryChangeSubscription",
    "withdrawGlobalAssistantSession",
    "controlGlobalDeliveryGrant",
    "globalIntegrationCommercialEvents",
};

TEST_F(GlobalLegalOperations, AnUnauthenticatedAnswerSignsOutOnce)
{
    for (const char *name : kOnePerFamily) {
        SCOPED_TRACE(name);
        // A fresh session is started for each row because the previous row's 401 ended the
        // session.
        startOver();
        restoreSignedIn();
        const GlobalLegalOperation &row = globalLegalOperation(name);
        // The 401 carries a detail body, but the outcome is the Unauthenticated case whatever the
        // detail says.
        answer(row, kID, ScriptedResponse::json({{"detail", "expired"}}, 401));

        EXPECT_EQ(apiErrorCase(failureOf([&] { row.call(*workspace, kID); })),
                  EnterpriseAPIError::Case::Unauthenticated);
        // The credential store is cleared exactly once, the workspace keeps no session identifier,
        // and the published state is Anonymous.
        EXPECT_EQ(persistence->clears(), 1);
        EXPECT_FALSE(Access::sessionJTI(*workspace).has_value());
        EXPECT_EQ(published<EnterpriseSessionSlice>().authenticationState,
                  EnterpriseAuthenticationState::Anonymous);
    }
}

TEST_F(GlobalLegalOperations, AServiceRefusalPassesUnchanged)
{
    // No re-sign-in between rows: a refusal other than 401 must leave the session as it was.
    for (const char *name : kOnePerFamily) {
        SCOPED_TRACE(name);
        const GlobalLegalOperation &row = globalLegalOperation(name);
        answer(row, kID, ScriptedResponse::json({{"detail", "版本已变更"}}, 409));

        const std::exception_ptr failure = failureOf([&] { row.call(*workspace, kID); });
        ASSERT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Server);
        try {
            std::rethrow_exception(failure);
        } catch (const EnterpriseAPIError &error) {
            // The status and the detail text reach the caller unchanged inside ServerFailure.
            EXPECT_EQ(*error.serverFailure(), (EnterpriseAPIError::ServerFailure{409, "版本已变更"}));
        }
        EXPECT_TRUE(signedIn());
    }
    // No row's refusal cleared the stored credentials.
    EXPECT_EQ(persistence->clears(), 0);
}

TEST_F(GlobalLegalOperations, OneUndecodableElementFailsTheWholeList)
{
    struct Case
    {
        const char *operation;
        json good;
    };
    // One list operation from each family, each with a record that decodes on its own.
    const Case cases[] = {
        {"globalLegalProjects", kProject},
        {"globalLegalLicenses", kLicense},
        {"globalLegalTaxComplianceObligations", taxRecordAnswer(kObligationCreate)},
        {"globalLegalTradeTransactions", listedRecord("globalLegalTradeTransactions")},
        {"globalLegalDataTransfers", listedRecord("globalLegalDataTransfers")},
        {"globalLegalPersonnelSafetyPlans", listedRecord("globalLegalPersonnelSafetyPlans")},
        {"globalLegalTechnologyLicenseReviews", listedRecord("globalLegalTechnologyLicenseReviews")},
        {"globalLegalProductIncidentCases", listedRecord("globalLegalProductIncidentCases")},
        {"globalLegalDueDiligenceCells", kCell},
        {"globalLegalCompetitionContactReviews", listedRecord("globalLegalCompetitionContactReviews")},
        {"globalLegalEnvironmentalComplianceReviews",
         listedRecord("globalLegalEnvironmentalComplianceReviews")},
        {"globalLegalRegulatoryCrisisIncidents", listedRecord("globalLegalRegulatoryCrisisIncidents")},
        {"globalLocalCounselOpinions", listedRecord("globalLocalCounselOpinions")},
        {"globalRegulatoryChangeSubscriptions", listedRecord("globalRegulatoryChangeSubscriptions")},
        {"globalAssistantRequests", listedRecord("globalAssistantRequests")},
        {"globalDeliveryGrants", listedRecord("globalDeliveryGrants")},
        {"globalWebhookSubscriptions", listedRecord("globalWebhookSubscriptions")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        const GlobalLegalOperation &row = globalLegalOperation(c.operation);
        json bad = c.good;
        // A string where the decoder expects a number makes the second element undecodable while
        // the first stays good.
        bad["version"] = "6";
        answer(row, kID, ScriptedResponse::json(json::array({c.good, bad})));

        const std::exception_ptr failure = failureOf([&] { row.call(*workspace, kID); });
        ASSERT_TRUE(isFailure<DecodingError>(failure));
        try {
            std::rethrow_exception(failure);
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::TypeMismatch);
            // The coding path names the element index and field, "[1].version", so the error
            // points at the bad element rather than the list.
            EXPECT_EQ(error.codingPath().str(), "[1].version");
        }
        // A decoding failure is the caller's error alone and does not end the session.
        EXPECT_TRUE(signedIn());
    }
}

// Tax and finance

TEST_F(GlobalLegalOperations, ATaxRecordCrossingTheBoundaryComesBackAsSent)
{
    json crossing = taxRecordAnswer(kExposureCreate);
    // All six flags are set to true on one record so that it crosses the decision boundary.
    for (const char *flag : {"tax_amount_calculated", "return_filed", "kyc_approved", "fx_approval_obtained",
                             "funds_transferred", "legal_clearance_granted"})
        crossing[flag] = true;
    const EnterpriseTaxExposureAssessment expected = EnterpriseTaxExposureAssessment::decode(crossing);
    // Guards the test: the record must really violate the boundary, or the round trip below would
    // prove nothing.
    ASSERT_TRUE(expected.violatesDecisionBoundary());
    service->on("POST", kAPI + "/company/global-legal/projects/p-1/tax-exposure-assessments",
                ScriptedResponse::json(crossing));
    service->on("GET", kAPI + "/company/global-legal/projects/p-1/tax-exposure-assessments",
                ScriptedResponse::json(json::array({crossing})));

    // Both the create answer and the list answer come back equal to the decoded record, neither
    // filtered nor corrected.
    EXPECT_EQ(globallegal::createGlobalLegalTaxExposureAssessment(
                  *workspace, "p-1", EnterpriseTaxExposureAssessmentCreate::decode(kExposureCreate)),
              expected);
    EXPECT_EQ(globallegal::globalLegalTaxExposureAssessments(*workspace, "p-1"),
              std::vector<EnterpriseTaxExposureAssessment>{expected});
}

TEST_F(GlobalLegalOperations, ATaxListIsOneRequestForOnePage)
{
    json records = json::array();
    // 250 records, more than the 200 the request asks for, with identifiers "ff-0" to "ff-249".
    for (int i = 0; i < 250; ++i)
        records.push_back(patched(taxRecordAnswer(kFundFlowCreate), {{"id", "ff-" + std::to_string(i)}}));
    const std::string path = kAPI + "/company/global-legal/projects/p-1/fund-flow-plans";
    service->on("GET", path, ScriptedResponse::json(records));

    const std::vector<EnterpriseFundFlowPlan> plans =
        globallegal::globalLegalFundFlowPlans(*workspace, "p-1");

    // All 250 come back from a single request: this list sends no probe and no second page, and
    // applies no bound.
    ASSERT_EQ(plans.size(), 250u);
    EXPECT_EQ(plans.back().id(), "ff-249");
    EXPECT_EQ(service->requestCount(), 1u);
    // The one request still asks for limit 200 from offset 0.
    EXPECT_EQ(service->lastRequest().rawQuery, "limit=200&offset=0");
}

TEST_F(GlobalLegalOperations, EmptyTaxListsStayEmpty)
{
    service->on("GET", kAPI + "/company/global-legal/projects/p-1/transfer-pricing-arrangements",
                ScriptedResponse::json(json::array()));
    service->on("GET", kAPI + "/company/global-legal/tax-compliance-obligations/ob-1/revisions",
                ScriptedResponse::json(json::array()));

    // An empty array decodes to an empty vector for a project list and for a revisions list alike.
    EXPECT_TRUE(globallegal::globalLegalTransferPricingArrangements(*workspace, "p-1").empty());
    EXPECT_TRUE(globallegal::globalLegalTaxComplianceObligationRevisions(*workspace, "ob-1").empty());
}

// The register families

std::vector<TypedList> oneListPerFamily()
{
    namespace gl = globallegal;
    // The trade lists are paged and bounded; their bounds are the single-flight tests' own.
    return {
        typedList("globalLegalContracts", 0, gl::globalLegalContracts),
        typedList("globalLegalDataAssets", 250, gl::globalLegalDataAssets),
        typedList("globalLegalWorkforceEngagements", 250, gl::globalLegalWorkforceEngagements),
        typedList("globalLegalIPAssets", 250, gl::globalLegalIPAssets),
        typedList("globalLegalProductLaunchReviews", 250, gl::globalLegalProductLaunchReviews),
        typedList("globalLegalInvestmentTransactions", 250, gl::globalLegalInvestmentTransactions),
        typedList("globalLegalDueDiligenceCells", 150, gl::globalLegalDueDiligenceCells),
        typedList("globalLegalThirdPartyRiskAssessments", 250, gl::globalLegalThirdPartyRiskAssessments),
        typedList("globalLegalSupplierDueDiligenceAssessments", 250,
                  gl::globalLegalSupplierDueDiligenceAssessments),
        typedList("globalLegalCrossBorderDisputeCases", 250, gl::globalLegalCrossBorderDisputeCases),
        typedList("globalLocalCounselProfiles", 250, gl::globalLocalCounselProfiles),
        typedList("globalLocalCounselEngagements", 250, gl::globalLocalCounselEngagements),
        typedList("globalLegalKnowledgeReports", 250, gl::globalLegalKnowledgeReports),
        typedList("globalAssistantSessions", 250, gl::globalAssistantSessions),
        typedList("globalTranslationJobs", 250, gl::globalTranslationJobs),
        typedList("globalCommercialEntitlementRequests", 250, gl::globalCommercialEntitlementRequests),
        typedList("globalIntegrationCommercialEvents", 250, gl::globalIntegrationCommercialEvents),
    };
}

TEST_F(GlobalLegalOperations, ARecordThatClaimsAClearanceComesBackAsSent)
{
    for (const TypedList &list : oneListPerFamily()) {
        // A cell that claims a clearance breaks its own contract: its decoder's error, not a record.
        if (list.name == "globalLegalDueDiligenceCells")
            continue;
        SCOPED_TRACE(list.name);
        json crossing = listedRecord(list.name);
        // Only the clearance flag is set, on the record this family lists.
        crossing["legal_clearance_granted"] = true;
        answer(globalLegalOperation(list.name), kID, ScriptedResponse::json(json::array({crossing})));
        // The list must return exactly the decoded form of what was sent, including the claimed
        // clearance.
        list.returnsAsDecoded(*workspace, kID, json::array({crossing}));
    }
}

TEST_F(GlobalLegalOperations, AFamilyListIsOneRequestWhateverItHolds)
{
    for (const TypedList &list : oneListPerFamily()) {
        // A bulk of 0 marks a list with no single-request size to test here; contracts is such a
        // list.
        if (list.bulk == 0)
            continue;
        SCOPED_TRACE(list.name);
        const GlobalLegalOperation &row = globalLegalOperation(list.name);
        json records = json::array();
        for (int i = 0; i < list.bulk; ++i)
            records.push_back(patched(row.answer.at(0), {{"version", i + 1}}));
        service->clearRequests();
        answer(row, kID, ScriptedResponse::json(records));

        list.returnsAsDecoded(*workspace, kID, records);
        // One request whatever the count, with the row's own query, for 150 or 250 records alike.
        ASSERT_EQ(service->requestCount(), 1u);
        EXPECT_EQ(service->lastRequest().rawQuery, row.queryWith(kID));
    }
}

TEST_F(GlobalLegalOperations, AFamilyCreateSentTwiceIsSentTwice)
{
    for (const char *name :
         {"createGlobalLegalTradeTransaction", "createGlobalMirandelSystem",
          "createGlobalLegalImmigrationCase", "createGlobalLegalIPEnforcementMatter",
          "createGlobalLegalProductIncidentCase", "createGlobalLegalDueDiligenceCell",
          "createGlobalLegalInternalInvestigationCase", "createGlobalLegalSustainabilityDisclosureReview",
          "createGlobalLegalEnforcementRecoveryPlan", "createGlobalIdempotentAPIReceipt"}) {
        SCOPED_TRACE(name);
        const GlobalLegalOperation &row = globalLegalOperation(name);
        service->clearRequests();
        answer(row);
        // Calling twice with the same input must send twice: writes are not merged or skipped on
        // repeat.
        row.call(*workspace, kID);
        row.call(*workspace, kID);
        ASSERT_EQ(service->requestCount(), 2u);
        // Both requests carry the same body.
        EXPECT_EQ(service->requests().front().json(), service->requests().back().json());
    }
}

} // namespace
} // namespace brannoway::testing
