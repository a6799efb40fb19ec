/*
 * Builds JSON records for the four ESG and supply-chain registers (supplier due diligence,
 * environmental reviews, sustainability disclosures and remediation plans), plus an in-memory set
 * of actions that serves them. Each record builder starts from `common`, adds its own kind's keys
 * with `withKeys`, and then applies the caller's `extra` in an outer `withKeys` call.
 * `InMemoryESG` holds canned answers keyed by register name and lists of links. Its `actions()`
 * turns them into list, create, reassess and revision closures plus the third-party and entity
 * lookups. Answers and links are read when `actions()` runs, so a test must fill them first. The
 * `sent` log is a shared pointer, so the test can read it after the closures run.
 */
#pragma once

// ESG and supply-chain records as the service sends them, and actions that answer from memory
// and keep what they were sent: the tables and screens of the register share them.

#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainActions.h"
#include "tests/app/globallegal/DisputeTestRecords.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace calderwick::esgtest {

using disputetest::kDigest;
using disputetest::kOtherDigest;
using nlohmann::json;
using registertest::Sent;
using registertest::withKeys;

// The eleven clearance flag keys; `common` sets each one to false, so a key added here appears,
// false, in every record the builders below produce.
inline const char *const kFlags[] = {"forced_labor_cleared",
                                     "human_rights_cleared",
                                     "conflict_minerals_cleared",
                                     "responsible_sourcing_confirmed",
                                     "environmental_permit_confirmed",
                                     "emissions_or_waste_compliance_confirmed",
                                     "sustainability_disclosure_approved",
                                     "green_claim_approved",
                                     "remediation_completed",
                                     "import_clearance_granted",
                                     "legal_clearance_granted"};

/// The keys every record carries: status "inventory_only", version 2, the eleven flags false, no
/// references.
inline json common(const std::string &id, const std::string &title)
{
    // Fixed values every kind shares: project "proj-1", version 2, jurisdiction "DE", the
    // `kDigest` snapshot digest and empty reference and trigger arrays.
    json record = {{"id", id},
                   {"project_id", "proj-1"},
                   {"title", title},
                   {"version", 2},
                   {"jurisdiction_code", "DE"},
                   {"rule_source_references", json::array()},
                   {"evidence_references", json::array()},
                   {"status", "inventory_only"},
                   {"review_required", false},
                   {"reassessment_required", false},
                   {"reassessment_triggers", json::array()},
                   {"input_snapshot_sha256", kDigest},
                   {"decision_boundary", "inventory_only_no_clearance"}};
    // The flags are added after the initializer so that one list drives every builder instead of
    // eleven literal pairs.
    for (const char *flag : kFlags)
        record[flag] = false;
    return record;
}

// For example, `supplier("s1")` gives id "s1", title "尽调 s1" and assessment reference "SDD-s1".
// `extra` is applied in the outer call, after the supplier keys.
inline json supplier(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(common(id, "尽调 " + id), {{"assessment_reference", "SDD-" + id},
                                                        {"third_party_risk_assessment_id", "tp-1"},
                                                        {"supplier_subject_sha256", kDigest},
                                                        {"supplier_tier", "tier_2"},
                                                        {"risk_country_codes", {"CN", "VN"}},
                                                        {"industry_category", "mining"},
                                                        {"material_categories", {"cobalt"}},
                                                        {"due_diligence_scope", {"forced_labor"}},
                                                        {"risk_tier_candidate", "high"},
                                                        {"response_status", "requested"}}),
                    extra);
}

// Environmental review with reference "ENV-" plus the id. It is tied to entity profile "en-1" and
// jurisdiction "MX" in its own `jurisdiction_codes`, alongside the common "DE"
// `jurisdiction_code`.
inline json environmental(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(common(id, "环境 " + id), {{"review_reference", "ENV-" + id},
                                                        {"entity_profile_id", "en-1"},
                                                        {"site_subject_sha256", kDigest},
                                                        {"jurisdiction_codes", {"MX"}},
                                                        {"activity_category", "manufacturing"},
                                                        {"review_scope", {"waste"}},
                                                        {"permit_status_candidate", "pending"},
                                                        {"emissions_band", "medium"},
                                                        {"waste_band", "low"}}),
                    extra);
}

// Disclosure of type "green_claim" under framework "csrd", with reference "SUS-" plus the id and
// `kDigest` as the source dataset digest.
inline json disclosure(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(common(id, "披露 " + id), {{"disclosure_reference", "SUS-" + id},
                                                        {"entity_profile_id", "en-1"},
                                                        {"disclosure_type", "green_claim"},
                                                        {"framework_codes", {"csrd"}},
                                                        {"data_scope", {"scope_1"}},
                                                        {"methodology_version", "ghg-1"},
                                                        {"source_dataset_sha256", kDigest},
                                                        {"reviewer_responsibility_code", "officer"},
                                                        {"claim_risk_candidate", "medium"}}),
                    extra);
}

// Remediation plan with reference "REM-" plus the id. It points at supplier assessment "s1", so it
// matches a record built by `supplier("s1")`.
inline json remediation(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(common(id, "整改 " + id), {{"plan_reference", "REM-" + id},
                                                        {"supplier_due_diligence_assessment_id", "s1"},
                                                        {"issue_category", "forced_labor"},
                                                        {"severity", "high"},
                                                        {"corrective_action_category", "audit"},
                                                        {"owner_role_code", "procurement_lead"},
                                                        {"progress_status", "in_progress"}}),
                    extra);
}

/// Actions that answer the four registers from `answers` ("suppliers", "environmental",
/// "disclosures", "remediations"), the lookups from `thirdParties` and `entities` (by id,
/// reference and title), and record every write in `sent`. A write answers the first record of
/// its kind.
struct InMemoryESG
{
    using Link = disputetest::InMemoryDisputes::Link;

    // Canned answers keyed "suppliers", "environmental", "disclosures", "remediations" and
    // "revisions"; a key that is absent answers as an empty array.
    std::map<std::string, json> answers;
    // Copied into the `listThirdParties` closure when `actions()` runs. Each link becomes one
    // record carrying only its id, reference and title.
    std::vector<Link> thirdParties;
    // Copied into the `listEntities` closure in the same way; the link's title becomes the entity
    // name.
    std::vector<Link> entities;
    // Shared so that every write closure made by `actions()` appends to the same vector the test
    // reads, even after this struct has been copied.
    std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();

    // Each closure gets its register's answer as it stands now, so later changes to `answers` or
    // the link lists do not reach closures already built.
    EnterpriseGlobalESGSupplyChainActions actions() const
    {
        using namespace brannoway;
        EnterpriseGlobalESGSupplyChainActions result;
        // The first argument of each `write` is the action name recorded with each sent body, for
        // example "createSupplier" or "reassessSupplier".
        result.suppliers.list = list<EnterpriseSupplierDueDiligenceAssessment>("suppliers");
        result.suppliers.create =
            write<EnterpriseSupplierDueDiligenceAssessment, EnterpriseSupplierDueDiligenceAssessmentCreate>(
                "createSupplier", "suppliers");
        result.suppliers.reassess =
            write<EnterpriseSupplierDueDiligenceAssessment,
                  EnterpriseSupplierDueDiligenceAssessmentReassessment>("reassessSupplier", "suppliers");
        result.environmental.list = list<EnterpriseEnvironmentalComplianceReview>("environmental");
        result.environmental.create =
            write<EnterpriseEnvironmentalComplianceReview, EnterpriseEnvironmentalComplianceReviewCreate>(
                "createEnvironmental", "environmental");
        result.environmental.reassess = write<EnterpriseEnvironmentalComplianceReview,
                                              EnterpriseEnvironmentalComplianceReviewReassessment>(
            "reassessEnvironmental", "environmental");
        result.disclosures.list = list<EnterpriseSustainabilityDisclosureReview>("disclosures");
        result.disclosures.create =
            write<EnterpriseSustainabilityDisclosureReview, EnterpriseSustainabilityDisclosureReviewCreate>(
                "createDisclosure", "disclosures");
        result.disclosures.reassess =
            write<EnterpriseSustainabilityDisclosureReview,
                  EnterpriseSustainabilityDisclosureReviewReassessment>("reassessDisclosure", "disclosures");
        result.remediations.list = list<EnterpriseSupplyChainRemediationPlan>("remediations");
        result.remediations.create =
            write<EnterpriseSupplyChainRemediationPlan, EnterpriseSupplyChainRemediationPlanCreate>(
                "createRemediation", "remediations");
        result.remediations.reassess =
            write<EnterpriseSupplyChainRemediationPlan, EnterpriseSupplyChainRemediationPlanReassessment>(
                "reassessRemediation", "remediations");
        // All four registers read their revisions from the one "revisions" answer, so a single
        // answer serves every revision list.
        for (auto *revisions : {&result.suppliers.revisions, &result.environmental.revisions,
                                &result.disclosures.revisions, &result.remediations.revisions})
            *revisions = list<EnterpriseESGSupplyChainRevision>("revisions");
        // The project id and stop token are ignored. The result has one record per link, in the
        // order of `thirdParties`.
        result.listThirdParties = [links = thirdParties](const std::string &, std::stop_token) {
            std::vector<EnterpriseThirdPartyRiskAssessment> records(links.size());
            for (std::size_t index = 0; index < links.size(); ++index) {
                records[index].id = links[index].id;
                records[index].assessmentReference = links[index].reference;
                records[index].title = links[index].title;
            }
            return records;
        };
        // Same mapping as the third-party lookup, except that the reference goes to
        // `entityReference` and the title to `entityName`.
        result.listEntities = [links = entities](const std::string &, std::stop_token) {
            std::vector<EnterpriseGlobalEntity> records(links.size());
            for (std::size_t index = 0; index < links.size(); ++index) {
                records[index].id = links[index].id;
                records[index].entityReference = links[index].reference;
                records[index].entityName = links[index].title;
            }
            return records;
        };
        return result;
    }

private:
    // A register with no answer yields an empty array, so its list comes back empty instead of
    // failing.
    json answer(const std::string &key) const
    {
        const auto found = answers.find(key);
        return found == answers.end() ? json::array() : found->second;
    }

    template <typename Record> GlobalList<Record> list(const std::string &key) const
    {
        // The answer is looked up once, here, and handed to `listAnswering`.
        return registertest::listAnswering<Record>(answer(key));
    }

    template <typename Record, typename Body>
    GlobalWrite<Record, Body> write(const std::string &action, const std::string &key) const
    {
        // Passes the action name, the register's current answer and the shared `sent` pointer; the
        // answer supplies the record a write returns.
        return registertest::writeKeeping<Record, Body>(action, answer(key), sent);
    }
};

} // namespace calderwick::esgtest
