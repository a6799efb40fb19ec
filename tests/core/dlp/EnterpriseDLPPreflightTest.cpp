/*
 * Tests the decoders of the DLP preflight records for document downloads, document representations
 * and evidence originals, and pins the golden fixtures of the related exception, visual-request,
 * step-up and request-body records. The table-driven tests start each row from a fresh fixture,
 * apply one edit and expect either a clean decode or a DataCorrupted error carrying that decoder's
 * own contract message. sharedDocumentCases holds the limits both document preflights must judge
 * alike. Other tests show that key-set and JSON-type checks run before the contract, and that a
 * record edited in code is checked again when it is used. They also show that an evidence original
 * preflight is only judged by validatedDLPBinding.
 */
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/dlp/EnterpriseDLPException.h"
#include "Brannoway/dlp/EnterpriseEvidenceStepUp.h"
#include "Brannoway/dlp/EnterpriseVisualDLP.h"
#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::approvedVisualRequestJSON;
using testing::blockedDownloadPreflightJSON;
using testing::blockedEvidenceOriginalPreflightJSON;
using testing::blockedRepresentationPreflightJSON;
using testing::expectAPIError;
using testing::expectDecodingError;
using testing::pendingExceptionJSON;
using testing::visualRequestJSON;

// Contract refusals carry these per-decoder messages, while key-set refusals carry
// kEnterpriseResponseSchemaFailure, so the message shows at which stage a record was turned away.
constexpr std::string_view kDownloadFailure = "Invalid document DLP preflight response";
constexpr std::string_view kRepresentationFailure = "Invalid document representation DLP preflight response";

// One table row: the name reported through SCOPED_TRACE, an edit applied in place to a fresh
// fixture copy, and whether decoding must succeed.
struct PreflightCase
{
    std::string name;
    std::function<void(nlohmann::json &)> change;
    bool accepted;
};

// Returns count distinct strings, "type-0" up to "type-<count-1>", so the 64/65 rows test the
// number of types without also tripping the duplicate rule; a count of 0 yields an empty array.
nlohmann::json distinctTypes(int count)
{
    nlohmann::json types = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        types.push_back("type-" + std::to_string(i));
    return types;
}

// Changes that every document preflight must judge alike.
std::vector<PreflightCase> sharedDocumentCases()
{
    using J = nlohmann::json;
    // Each limit is tested as a pair, with the limit accepted and one past it refused: 256/257
    // findings, 64/65 types, 80/81 characters per type, 100/101 for the clearance and 64/65 for
    // the release. An off-by-one in either decoder therefore fails exactly one row. The
    // empty-types row keeps the fixture's count of 2, so the list need not be as long as the
    // count.
    return {
        {"blocked with 256 findings and 64 types",
         [](J &j) {
             // Both upper limits are reached together on a blocked record, and the row must still
             // be accepted.
             j["finding_count"] = 256;
             j["finding_types"] = distinctTypes(64);
         },
         true},
        {"257 findings", [](J &j) { j["finding_count"] = 257; }, false},
        {"65 finding types", [](J &j) { j["finding_types"] = distinctTypes(65); }, false},
        {"a finding type twice",
         [](J &j) {
             // Both entries are within every length and count limit, so only the duplicate rule
             // can refuse this row.
             j["finding_types"] = {"phone", "phone"};
         },
         false},
        {"a finding type of 80 characters", [](J &j) { j["finding_types"] = {std::string(80, 'x')}; }, true},
        {"a finding type of 81 characters", [](J &j) { j["finding_types"] = {std::string(81, 'x')}; }, false},
        {"a finding type with a leading space", [](J &j) { j["finding_types"] = {" phone"}; }, false},
        {"no finding types beside a count of 2", [](J &j) { j["finding_types"] = J::array(); }, true},
        {"scope with a capital", [](J &j) { j["policy_scope"] = "Global"; }, false},
        {"policy version with a trailing space", [](J &j) { j["policy_version"] = "base-egress-dlp-v1 "; },
         false},
        {"upper-case policy digest", [](J &j) { j["policy_sha256"] = std::string(64, 'A'); }, false},
        {"policy digest of 63 characters", [](J &j) { j["policy_sha256"] = std::string(63, 'a'); }, false},
        {"full-width digit in the snapshot digest",
         [](J &j) { j["document_snapshot_sha256"] = std::string(63, '1') + "\xEF\xBC\x91"; }, false},
        {"upper-case scan digest", [](J &j) { j["scan_sha256"] = std::string(64, 'F'); }, false},
        {"clearance of 100 characters", [](J &j) { j["clearance_id"] = std::string(100, 'c'); }, true},
        {"clearance of 101 characters", [](J &j) { j["clearance_id"] = std::string(101, 'c'); }, false},
        {"clearance with a tab", [](J &j) { j["clearance_id"] = "clr\t1"; }, false},
        {"release of 64 characters", [](J &j) { j["policy_release_id"] = std::string(64, 'r'); }, true},
        {"release of 65 characters", [](J &j) { j["policy_release_id"] = std::string(65, 'r'); }, false},
        {"release with a trailing space", [](J &j) { j["policy_release_id"] = "rel-7 "; }, false},
        {"release version of 2 characters", [](J &j) { j["policy_release_version"] = "v1"; }, false},
        {"expiry as a bare date", [](J &j) { j["expires_at"] = "2026-03-01"; }, false},
        {"expiry with milliseconds and an offset",
         [](J &j) { j["expires_at"] = "2026-03-01T08:00:00.123+08:00"; }, true},
        {"expiry with six fraction digits and no zone",
         [](J &j) { j["expires_at"] = "2026-03-01T08:00:00.123456"; }, true},
        {"expiry with a leading space", [](J &j) { j["expires_at"] = " 2026-03-01T08:00:00Z"; }, false},
        {"status neither approved nor blocked", [](J &j) { j["status"] = "pending"; }, false},
    };
}

// Runs the shared rows plus the download-only rows against blockedDownloadPreflightJSON. The "as
// given" row proves that the untouched fixture is accepted, so any refusal comes from a row's own
// edit.
TEST(DocumentDownloadPreflight, AcceptsOnlyConsistentAnswers)
{
    using J = nlohmann::json;
    std::vector<PreflightCase> cases = sharedDocumentCases();
    // The verdict must agree with the count: approved is accepted with a count of 0 and refused
    // with 1, while blocked is refused with 0. export_format is compared exactly, so "TXT", "pdf"
    // and "json_content" all fail.
    const std::vector<PreflightCase> own{
        {"as given", [](J &) {}, true},
        {"approved without findings",
         [](J &j) {
             j["status"] = "approved";
             j["finding_count"] = 0;
             j["finding_types"] = J::array();
         },
         true},
        {"approved with a finding",
         [](J &j) {
             j["status"] = "approved";
             j["finding_count"] = 1;
         },
         false},
        {"blocked without findings", [](J &j) { j["finding_count"] = 0; }, false},
        {"negative finding count",
         [](J &j) {
             j["status"] = "approved";
             // A count of -1 is refused even though the status is approved.
             j["finding_count"] = -1;
         },
         false},
        {"export format TXT", [](J &j) { j["export_format"] = "TXT"; }, false},
        {"export format json_content", [](J &j) { j["export_format"] = "json_content"; }, false},
        {"export format pdf", [](J &j) { j["export_format"] = "pdf"; }, false},
    };
    // The shared rows run first and the download-only rows after them.
    cases.insert(cases.end(), own.begin(), own.end());
    for (const PreflightCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new fixture copy, so edits from one row never carry into the next.
        nlohmann::json json = blockedDownloadPreflightJSON();
        c.change(json);
        // Refusals must be DataCorrupted with exactly kDownloadFailure; a schema or type error
        // would fail this expectation.
        if (c.accepted)
            EXPECT_NO_THROW((void)DocumentDownloadPreflight::decode(json));
        else
            expectDecodingError([&] { (void)DocumentDownloadPreflight::decode(json); },
                                DecodingError::Kind::DataCorrupted, kDownloadFailure);
    }
}

TEST(DocumentDownloadPreflight, DecodesTheFieldsAndTheirVerdict)
{
    // The fixture is blocked with two findings, which the expectations below read back.
    const DocumentDownloadPreflight preflight =
        DocumentDownloadPreflight::decode(blockedDownloadPreflightJSON());
    EXPECT_EQ(preflight.clearanceID, "clr-1");
    EXPECT_EQ(preflight.findingCount, 2);
    EXPECT_EQ(preflight.findingTypes, (std::vector<std::string>{"id_number", "phone"}));
    // Being blocked means the record needs exception approval and does not authorize the download.
    EXPECT_TRUE(preflight.requiresExceptionApproval());
    EXPECT_FALSE(preflight.isDownloadAuthorized());
    EXPECT_TRUE(preflight.hasVerifiedPolicyBinding());
    // The binding lists release id, release version, scope, policy version and policy digest in
    // that order.
    EXPECT_EQ(
        preflight.dlpPolicyBinding(),
        (EnterpriseDLPPolicyBinding{"rel-7", "2026.03", "global", "base-egress-dlp-v1", testing::kDigestA}));
    // Encoding and then decoding again must give an equal record, so encode writes back every
    // decoded field.
    EXPECT_EQ(DocumentDownloadPreflight::decode(preflight.encode()), preflight);
}

// A missing required key or an unknown extra key fails with the schema message and not
// kDownloadFailure, so the key set is checked before the contract.
TEST(DocumentDownloadPreflight, KeySetAndTypesComeBeforeTheContract)
{
    nlohmann::json missing = blockedDownloadPreflightJSON();
    missing.erase("scan_sha256");
    nlohmann::json extra = blockedDownloadPreflightJSON();
    extra["note"] = "x";
    for (const nlohmann::json &json : {missing, extra})
        expectDecodingError([&] { (void)DocumentDownloadPreflight::decode(json); },
                            DecodingError::Kind::DataCorrupted, kEnterpriseResponseSchemaFailure);

    nlohmann::json countAsText = blockedDownloadPreflightJSON();
    countAsText["finding_count"] = "2";
    // A count sent as the string "2" fails as TypeMismatch, before any range check on the count.
    expectDecodingError([&] { (void)DocumentDownloadPreflight::decode(countAsText); },
                        DecodingError::Kind::TypeMismatch);
}

// Fields can be assigned after decoding, so the accessors check the record again. An upper-case
// digest, which decoding would refuse, turns hasVerifiedPolicyBinding false and makes validated()
// and dlpPolicyBinding() throw InvalidResponse rather than a DecodingError.
TEST(DocumentDownloadPreflight, ValidatedRefusesARecordMadeInCode)
{
    DocumentDownloadPreflight preflight = DocumentDownloadPreflight::decode(blockedDownloadPreflightJSON());
    preflight.policySHA256 = std::string(64, 'A');
    EXPECT_FALSE(preflight.hasVerifiedPolicyBinding());
    expectAPIError([&] { (void)preflight.validated(); }, EnterpriseAPIError::Case::InvalidResponse);
    expectAPIError([&] { (void)preflight.dlpPolicyBinding(); }, EnterpriseAPIError::Case::InvalidResponse);
}

// Three verdicts are accepted: blocked with no exception, blocked under an approved exception, and
// approved with no findings and no exception. A pending exception, an approved status that also
// carries an exception, and blocked with zero findings are all refused.
TEST(DocumentRepresentationPreflight, AcceptsOnlyTheThreeVerdicts)
{
    using J = nlohmann::json;
    std::vector<PreflightCase> cases = sharedDocumentCases();
    // Besides the verdicts, representation must not be "document", resource_selector must be
    // "document", and a 121-character recipient is refused.
    const std::vector<PreflightCase> own{
        {"blocked, no exception yet", [](J &) {}, true},
        {"blocked under an approved exception",
         [](J &j) {
             j["exception_status"] = "approved";
             j["finding_count"] = 3;
         },
         true},
        {"blocked with a pending exception", [](J &j) { j["exception_status"] = "pending"; }, false},
        {"approved without findings",
         [](J &j) {
             j["status"] = "approved";
             j["finding_count"] = 0;
         },
         true},
        {"approved with an approved exception",
         [](J &j) {
             j["status"] = "approved";
             j["finding_count"] = 0;
             j["exception_status"] = "approved";
         },
         false},
        {"blocked without findings", [](J &j) { j["finding_count"] = 0; }, false},
        {"export format txt", [](J &j) { j["export_format"] = "txt"; }, false},
        {"representation document", [](J &j) { j["representation"] = "document"; }, false},
        {"selector other than document", [](J &j) { j["resource_selector"] = "page"; }, false},
        {"recipient of 121 characters", [](J &j) { j["recipient_user_id"] = std::string(121, 'u'); }, false},
    };
    cases.insert(cases.end(), own.begin(), own.end());
    for (const PreflightCase &c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json json = blockedRepresentationPreflightJSON();
        c.change(json);
        if (c.accepted)
            EXPECT_NO_THROW((void)DocumentRepresentationPreflight::decode(json));
        else
            expectDecodingError([&] { (void)DocumentRepresentationPreflight::decode(json); },
                                DecodingError::Kind::DataCorrupted, kRepresentationFailure);
    }
}

// Read authorisation follows exception_status: while it decodes to nullopt the record needs
// approval and cannot be read, and "approved" reverses both answers.
TEST(DocumentRepresentationPreflight, ReadAuthorisationFollowsTheException)
{
    nlohmann::json json = blockedRepresentationPreflightJSON();
    const DocumentRepresentationPreflight blocked = DocumentRepresentationPreflight::decode(json);
    EXPECT_TRUE(blocked.requiresExceptionApproval());
    EXPECT_FALSE(blocked.isReadAuthorized());
    EXPECT_EQ(blocked.exceptionStatus, std::nullopt);

    json["exception_status"] = "approved";
    const DocumentRepresentationPreflight released = DocumentRepresentationPreflight::decode(json);
    EXPECT_FALSE(released.requiresExceptionApproval());
    EXPECT_TRUE(released.isReadAuthorized());

    // The key itself is required even when it carries no value, so erasing it is a schema failure
    // rather than a return to the unapproved state.
    json.erase("exception_status");
    expectDecodingError([&] { (void)DocumentRepresentationPreflight::decode(json); },
                        DecodingError::Kind::DataCorrupted, kEnterpriseResponseSchemaFailure);
}

// Decoding an evidence original preflight leaves its status, counts and digests unjudged;
// validatedDLPBinding judges them when the record is used.
TEST(EnterpriseEvidenceOriginalPreflight, DecodesWithoutJudgingAndIsJudgedWhenUsed)
{
    nlohmann::json json = blockedEvidenceOriginalPreflightJSON();
    const EnterpriseEvidenceOriginalPreflight blocked = EnterpriseEvidenceOriginalPreflight::decode(json);
    EXPECT_EQ(blocked.evidenceID, "ev-1");
    // ASSERT stops the test here if "note" is absent, so the at() call below cannot throw; the key
    // must be kept with a null value.
    ASSERT_EQ(blocked.selection.count("note"), 1U);
    EXPECT_TRUE(blocked.selection.at("note").isNull());
    EXPECT_EQ(blocked.validatedDLPBinding().releaseVersion, "2026.03");
    EXPECT_EQ(EnterpriseEvidenceOriginalPreflight::decode(blocked.encode()), blocked);

    using J = nlohmann::json;
    // Each row decodes without error but fails at use. The rows are an approved status, an
    // arbitrary status, blocked with no findings, an upper-case text digest, and a policy version
    // other than the fixture's.
    const std::vector<std::pair<std::string, std::function<void(J &)>>> refusedWhenUsed{
        {"approved", [](J &j) { j["status"] = "approved"; }},
        {"any status text", [](J &j) { j["status"] = "whatever"; }},
        {"blocked without findings", [](J &j) { j["finding_count"] = 0; }},
        {"upper-case text snapshot digest", [](J &j) { j["text_snapshot_sha256"] = std::string(64, 'B'); }},
        {"wrong policy version", [](J &j) { j["policy_version"] = "base-egress-dlp-v2"; }},
    };
    for (const auto &[name, change] : refusedWhenUsed) {
        SCOPED_TRACE(name);
        J changed = blockedEvidenceOriginalPreflightJSON();
        change(changed);
        const auto preflight = EnterpriseEvidenceOriginalPreflight::decode(changed);
        expectAPIError([&] { (void)preflight.validatedDLPBinding(); },
                       EnterpriseAPIError::Case::InvalidResponse);
    }

    // export_format, unlike the fields judged on use, is checked at decode time and fails with the
    // schema message.
    json["export_format"] = "txt";
    expectDecodingError([&] { (void)EnterpriseEvidenceOriginalPreflight::decode(json); },
                        DecodingError::Kind::DataCorrupted, kEnterpriseResponseSchemaFailure);
}

TEST(EnterpriseDLPRecords, GoldenFixtures)
{
    const nlohmann::json download = blockedDownloadPreflightJSON();
    // The download and evidence original lists repeat one fixture four times. The representation
    // list holds the fixture with exception_status set to "approved" and the fixture as given.
    testing::checkGoldenFixtures<DocumentDownloadPreflight>({download, download, download, download});
    nlohmann::json representation = blockedRepresentationPreflightJSON();
    const nlohmann::json bareRepresentation = representation;
    representation["exception_status"] = "approved";
    testing::checkGoldenFixtures<DocumentRepresentationPreflight>({representation, bareRepresentation});
    const nlohmann::json original = blockedEvidenceOriginalPreflightJSON();
    testing::checkGoldenFixtures<EnterpriseEvidenceOriginalPreflight>(
        {original, original, original, original});

    // Every lifecycle leaves some decision empty, so the exception's golden answer names every
    // key and sets the ones a consumed exception carries.
    EXPECT_EQ(testing::fixtureKeyMismatches(pendingExceptionJSON(), EnterpriseDLPException::schema().keys()),
              std::vector<std::string>{});
    // Fills every decision a consumed exception carries (revision, approver and consumer fields)
    // on top of the pending fixture, and checks that decoding keeps the consumer.
    nlohmann::json consumed = pendingExceptionJSON();
    consumed["status"] = "consumed";
    consumed["revision"] = 3;
    consumed["approved_by_actor_id"] = "bob";
    consumed["approved_at"] = "2026-03-01T09:00:00Z";
    consumed["consumed_by_actor_id"] = "alice";
    consumed["consumed_at"] = "2026-03-01T10:00:00Z";
    EXPECT_EQ(EnterpriseDLPException::decode(consumed).consumedByActorID, "alice");

    const nlohmann::json approved = approvedVisualRequestJSON();
    testing::checkGoldenFixtures<EnterpriseVisualDLPRequest>({approved, visualRequestJSON()});

    const nlohmann::json grant = {{"step_up_grant", "grant-0123456789abcdef"}, {"expires_in", 300}};
    testing::checkGoldenFixtures<EnterpriseEvidenceTextStepUpGrant>({grant, grant, grant, grant});
    // Each request is shown filled and default-built; the expected bodies write empty fields as ""
    // rather than leaving the keys out.
    testing::checkGoldenBody(EnterpriseEvidenceTextPreflightRequest{"original_text", "case_review"},
                             {{"representation", "original_text"}, {"purpose", "case_review"}},
                             EnterpriseEvidenceTextPreflightRequest{"", ""},
                             {{"representation", ""}, {"purpose", ""}});
    testing::checkGoldenBody(EnterpriseEvidenceTextStepUpRequest{"challenge-0123456789", "123456"},
                             {{"challenge", "challenge-0123456789"}, {"code", "123456"}},
                             EnterpriseEvidenceTextStepUpRequest{}, {{"challenge", ""}, {"code", ""}});
    const nlohmann::json downloadRequest = {{"export_format", "txt"}};
    testing::checkGoldenFixtures<DocumentDownloadPreflightRequest>(
        {downloadRequest, downloadRequest, downloadRequest, downloadRequest});
    testing::checkGoldenBody(DocumentRepresentationPreflightRequest{"json_content"},
                             {{"representation", "json_content"}}, DocumentRepresentationPreflightRequest{},
                             {{"representation", ""}});
}

} // namespace
} // namespace brannoway
