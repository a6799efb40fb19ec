// The wire table of the privacy governance and structured legal diff registers, each row
// transcribed from the registers' operation tables and written as GlobalLegalWireRows.h says.
// Every row is answered with a record of its type written from the registers' documentation.

#include "Brannoway/client/EmptyJSON.h"
#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernanceOperations.h"
#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiffOperations.h"
#include "tests/core/globallegal/GlobalLegalWireRows.h"
#include "tests/core/globallegal/PrivacyDiffFixtures.h"

#include <string>
#include <vector>

namespace brannoway::testing {

// The answers, written from the documentation rather than from default values.
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterprisePrivacyGovernanceRecord>)
{
    // Each overload is chosen by the AnswerOf tag of a row's result type and returns the one
    // fixture that answers every row with that result type. Privacy governance records get the DPA
    // fixture.
    return privacydifffixtures::kDPARecord;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterprisePrivacyExportReceipt>)
{
    // Privacy governance export receipts have their own fixture, separate from the structured diff
    // receipt further down.
    return privacydifffixtures::kPrivacyReceipt;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseStructuredArtifactRecord>)
{
    return privacydifffixtures::kArtifact;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseStructuredDiffRecord>)
{
    return privacydifffixtures::kDiff;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseStructuredReviewRecord>)
{
    return privacydifffixtures::kReview;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseStructuredDiffExportReceipt>)
{
    return privacydifffixtures::kDiffReceipt;
}

namespace privacydiffrows {

using Workspace = EnterpriseWorkspace;
namespace gl = globallegal;

/// An export receipt: a POST of the empty object.
template <typename Result>
GlobalLegalOperation receipt(std::string name,
                             Result (*operation)(Workspace &, const std::string &, std::stop_token),
                             std::string_view written)
{
    // Wraps an operation that takes no body into a write row whose payload is EmptyJSON, so the
    // row expects the encoding of the empty object. The operation runs with a default stop_token.
    // written is the method and path given as one string.
    return writeRow<Result>(
        std::move(name),
        [operation](Workspace &w, const std::string &id, const EmptyJSON &) { operation(w, id, {}); },
        written, EmptyJSON{});
}

// A 64-character string of 'a', reused for several text fields of the DPA, PIA and DSAR bodies.
const std::string kPolicy(64, 'a');

// Positional brace initialisation: each value lands in the member at its position, so adding or
// reordering members of the body type shifts these values. The trailing std::nullopt leaves the
// last optional member empty.
EnterpriseDPACreate dpaCreate()
{
    return {"DPA-1", "s", "v1",    "controller_to_processor", {},          {"support"}, {"DE"}, "m", "t",
            "x",     "c", kPolicy, "2024-05-01T00:00:00Z",    std::nullopt};
}

// Built by a function, like dpaCreate, so the create row and the reassessment built from it below
// start from the same values.
EnterprisePIACreate piaCreate()
{
    return {"PIA-1", "ACT-1", "new_processing", {"contact"}, {"customers"},         {"DE"}, "n", "r",
            "m",     kPolicy, "medium",         false,       "2025-06-01T00:00:00Z"};
}

EnterpriseDSARCreate dsarCreate()
{
    return {"DSAR-1", "s",    "access", "DE", "account_login", "2024-06-01T09:00:00Z", "2024-07-01T09:00:00Z",
            "d",      kPolicy};
}

EnterpriseDSARReassessment dsarReassessment()
{
    return {2,      "verified", {}, {}, "2024-07-01T09:00:00Z", "d", kPolicy, kPolicy,
            "none", {},         {}, {}, "secure_portal",        {},  {}};
}

// The artifact carries one section whose source locator is the page built above. The function is
// called again for the next-version row, so both bodies hold the same artifact.
EnterpriseStructuredArtifactCreate artifactCreate()
{
    const EnterpriseStructuredSourceLocator page{
        "document_page", "POL-7", "2024.1", 1, {}, {}, {}, {}, {}, {}};
    return {"POL-7",
            EnterpriseStructuredArtifactKind::Policy,
            "v2",
            "snap",
            "legal-normalize-v1",
            "profile",
            {{"sec-1", 1, {"1 Scope"}, "clause", "s", "n", "e", page, std::nullopt}}};
}

// Eight rows: one list, a create and a reassessment for each of DPA, DSAR and PIA, and the export
// receipt.
std::vector<GlobalLegalOperation> privacyOperations()
{
    return {
        readCall(
            "privacyGovernanceRecords",
            [](Workspace &w, const std::string &id) {
                // privacyGovernanceRecords also takes a resource, so it is wrapped in a lambda
                // that fixes the resource to Dsar and passes an empty stop_token. The row's path
                // names the dsar list to match.
                return gl::privacyGovernanceRecords(w, id, EnterprisePrivacyResource::Dsar, {});
            },
            "GET /company/global-legal/privacy-governance/projects/{id}/dsar?limit=200&offset=0"),
        writeCall("createPrivacyDPA", gl::createPrivacyDPA,
                  "POST /company/global-legal/privacy-governance/projects/{id}/dpa", dpaCreate()),
        writeCall("reassessPrivacyDPA", gl::reassessPrivacyDPA,
                  "PATCH /company/global-legal/privacy-governance/dpa/{id}",
                  EnterpriseDPAReassessment(3, dpaCreate(), kPolicy, false)),
        writeCall("createPrivacyDSAR", gl::createPrivacyDSAR,
                  "POST /company/global-legal/privacy-governance/projects/{id}/dsar", dsarCreate()),
        writeCall("reassessPrivacyDSAR", gl::reassessPrivacyDSAR,
                  "PATCH /company/global-legal/privacy-governance/dsar/{id}", dsarReassessment()),
        writeCall("createPrivacyPIA", gl::createPrivacyPIA,
                  "POST /company/global-legal/privacy-governance/projects/{id}/pia", piaCreate()),
        writeCall("reassessPrivacyPIA", gl::reassessPrivacyPIA,
                  "PATCH /company/global-legal/privacy-governance/pia/{id}",
                  EnterprisePIAReassessment(3, piaCreate(), "b", true)),
        receipt("createPrivacyGovernanceExportReceipt", gl::createPrivacyGovernanceExportReceipt,
                "POST /company/global-legal/privacy-governance/projects/{id}/export-receipts"),
    };
}

// Seven rows: the artifact list, create and next version; the diff list and create; a review of a
// diff; and the export receipt.
std::vector<GlobalLegalOperation> structuredDiffOperations()
{
    return {
        readCall("structuredLegalArtifacts", gl::structuredLegalArtifacts,
                 "GET /company/global-legal/structured-diff/projects/{id}/artifacts?limit=200&offset=0"),
        writeCall("createStructuredLegalArtifact", gl::createStructuredLegalArtifact,
                  "POST /company/global-legal/structured-diff/projects/{id}/artifacts", artifactCreate()),
        writeCall("createStructuredLegalArtifactVersion", gl::createStructuredLegalArtifactVersion,
                  "POST /company/global-legal/structured-diff/artifacts/{id}/versions",
                  EnterpriseStructuredArtifactNextVersion{2, artifactCreate()}),
        readCall("structuredLegalDiffs", gl::structuredLegalDiffs,
                 "GET /company/global-legal/structured-diff/projects/{id}/diffs?limit=200&offset=0"),
        writeCall("createStructuredLegalDiff", gl::createStructuredLegalDiff,
                  "POST /company/global-legal/structured-diff/projects/{id}/diffs",
                  EnterpriseStructuredDiffCreate{"av-1", "av-2", "legal-structured-diff-v1"}),
        writeCall("createStructuredLegalReview", gl::createStructuredLegalReview,
                  "POST /company/global-legal/structured-diff/diffs/{id}/reviews",
                  EnterpriseStructuredReviewCreate{
                      "REV-1", "combined", "d", "q", {{"item-a", "medium", "accept", "r", "e", {}, {}}}}),
        receipt("createStructuredLegalDiffExportReceipt", gl::createStructuredLegalDiffExportReceipt,
                "POST /company/global-legal/structured-diff/projects/{id}/export-receipts"),
    };
}

} // namespace privacydiffrows

// The privacy rows come first, followed by the structured diff rows, which are moved out of their
// temporary vector.
std::vector<GlobalLegalOperation> privacyAndDiffOperations()
{
    std::vector<GlobalLegalOperation> rows = privacydiffrows::privacyOperations();
    for (GlobalLegalOperation &row : privacydiffrows::structuredDiffOperations())
        rows.push_back(std::move(row));
    return rows;
}

} // namespace brannoway::testing
