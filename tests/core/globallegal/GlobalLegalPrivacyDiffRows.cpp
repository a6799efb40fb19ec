// The wire table of the privacy governance and structured legal diff registers, each row
// transcribed from the registers' operation tables: method, path below the base path ("{id}"
// for the operation's one identifier), raw query, and for a write the body its payload writes.
// Every row is answered with a record of its type written from the registers' documentation.

#include "Brannoway/globallegal/EnterprisePrivacyGovernanceOperations.h"
#include "Brannoway/globallegal/EnterpriseStructuredLegalDiffOperations.h"
#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"
#include "tests/core/globallegal/PrivacyDiffFixtures.h"

#include <functional>
#include <string>
#include <vector>

namespace brannoway::testing {

namespace privacydiffrows {

using namespace privacydifffixtures;
using Workspace = EnterpriseWorkspace;
namespace gl = globallegal;

const char *const kNoQuery = "";
const char *const kOnePage = "limit=200&offset=0";

/// A write of `payload` through `operation`, expected to send the payload's own encoding.
template <typename Payload, typename Result>
GlobalLegalOperation
write(std::string name,
      Result (*operation)(Workspace &, const std::string &, const Payload &, std::stop_token),
      const Payload &payload, std::string method, std::string path, nlohmann::json answer)
{
    return {std::move(name),
            [operation, payload](Workspace &w, const std::string &id) { operation(w, id, payload, {}); },
            std::move(method),
            std::move(path),
            kNoQuery,
            std::move(answer),
            payload.encode()};
}

/// An export receipt: a POST of the empty object.
template <typename Result>
GlobalLegalOperation receipt(std::string name,
                             Result (*operation)(Workspace &, const std::string &, std::stop_token),
                             std::string path, nlohmann::json answer)
{
    return {std::move(name),
            [operation](Workspace &w, const std::string &id) { operation(w, id, {}); },
            "POST",
            std::move(path),
            kNoQuery,
            std::move(answer),
            nlohmann::json::object()};
}

GlobalLegalOperation list(std::string name, std::function<void(Workspace &, const std::string &)> call,
                          std::string path, nlohmann::json record)
{
    return {std::move(name), std::move(call), "GET",
            std::move(path), kOnePage,        nlohmann::json::array({std::move(record)}),
            std::nullopt};
}

const std::string kPolicy(64, 'a');

EnterpriseDPACreate dpaCreate()
{
    return {"DPA-1", "s", "v1",    "controller_to_processor", {},          {"support"}, {"DE"}, "m", "t",
            "x",     "c", kPolicy, "2024-05-01T00:00:00Z",    std::nullopt};
}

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

std::vector<GlobalLegalOperation> privacyOperations()
{
    const std::string base = "/company/global-legal/privacy-governance/projects/{id}";
    return {
        list(
            "privacyGovernanceRecords",
            [](Workspace &w, const std::string &id) {
                gl::privacyGovernanceRecords(w, id, EnterprisePrivacyResource::Dsar);
            },
            base + "/dsar", kDPARecord),
        write("createPrivacyDPA", gl::createPrivacyDPA, dpaCreate(), "POST", base + "/dpa", kDPARecord),
        write("reassessPrivacyDPA", gl::reassessPrivacyDPA,
              EnterpriseDPAReassessment(3, dpaCreate(), kPolicy, false), "PATCH",
              "/company/global-legal/privacy-governance/dpa/{id}", kDPARecord),
        write("createPrivacyDSAR", gl::createPrivacyDSAR, dsarCreate(), "POST", base + "/dsar", kDPARecord),
        write("reassessPrivacyDSAR", gl::reassessPrivacyDSAR, dsarReassessment(), "PATCH",
              "/company/global-legal/privacy-governance/dsar/{id}", kDPARecord),
        write("createPrivacyPIA", gl::createPrivacyPIA, piaCreate(), "POST", base + "/pia", kDPARecord),
        write("reassessPrivacyPIA", gl::reassessPrivacyPIA,
              EnterprisePIAReassessment(3, piaCreate(), "b", true), "PATCH",
              "/company/global-legal/privacy-governance/pia/{id}", kDPARecord),
        receipt("createPrivacyGovernanceExportReceipt", gl::createPrivacyGovernanceExportReceipt,
                base + "/export-receipts", kPrivacyReceipt),
    };
}

std::vector<GlobalLegalOperation> structuredDiffOperations()
{
    const std::string base = "/company/global-legal/structured-diff/projects/{id}";
    return {
        list(
            "structuredLegalArtifacts",
            [](Workspace &w, const std::string &id) { gl::structuredLegalArtifacts(w, id); },
            base + "/artifacts", kArtifact),
        write("createStructuredLegalArtifact", gl::createStructuredLegalArtifact, artifactCreate(), "POST",
              base + "/artifacts", kArtifact),
        write("createStructuredLegalArtifactVersion", gl::createStructuredLegalArtifactVersion,
              EnterpriseStructuredArtifactNextVersion{2, artifactCreate()}, "POST",
              "/company/global-legal/structured-diff/artifacts/{id}/versions", kArtifact),
        list(
            "structuredLegalDiffs",
            [](Workspace &w, const std::string &id) { gl::structuredLegalDiffs(w, id); }, base + "/diffs",
            kDiff),
        write("createStructuredLegalDiff", gl::createStructuredLegalDiff,
              EnterpriseStructuredDiffCreate{"av-1", "av-2", "legal-structured-diff-v1"}, "POST",
              base + "/diffs", kDiff),
        write("createStructuredLegalReview", gl::createStructuredLegalReview,
              EnterpriseStructuredReviewCreate{
                  "REV-1", "combined", "d", "q", {{"item-a", "medium", "accept", "r", "e", {}, {}}}},
              "POST", "/company/global-legal/structured-diff/diffs/{id}/reviews", kReview),
        receipt("createStructuredLegalDiffExportReceipt", gl::createStructuredLegalDiffExportReceipt,
                base + "/export-receipts", kDiffReceipt),
    };
}

} // namespace privacydiffrows

std::vector<GlobalLegalOperation> privacyAndDiffOperations()
{
    std::vector<GlobalLegalOperation> rows = privacydiffrows::privacyOperations();
    for (GlobalLegalOperation &row : privacydiffrows::structuredDiffOperations())
        rows.push_back(std::move(row));
    return rows;
}

} // namespace brannoway::testing
