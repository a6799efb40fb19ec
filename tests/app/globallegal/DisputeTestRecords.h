/*
 * Builds dispute, crisis, recovery and exit records in the shape the service sends, and an
 * in-memory action set that answers from canned records. Each kind starts from common, which fixes
 * the status, version, project, snapshot digest and all sixteen flags. It then adds its own keys
 * and finally the caller's extra through withKeys. InMemoryDisputes keeps answers per register key
 * and three lists of lookup links. Its actions() turns them into the list, create, reassess,
 * revisions and lookup callables of EnterpriseGlobalDisputeCrisisExitActions. Writes are kept in
 * the shared sent log, so a test can call actions(), drive the code under test, and then inspect
 * sent.
 */
#pragma once

// Dispute, crisis, recovery and exit records as the service sends them, and actions that answer
// from memory and keep what they were sent: the tables and screens of the register share them.

#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace calderwick::disputetest {

using nlohmann::json;
using registertest::decoded;
using registertest::Sent;
using registertest::withKeys;

// kDigest fills every input snapshot, the subject digests and the exit plan snapshot. kOtherDigest
// fills the evidence index, evidence preservation and limitation review digests, so the two roles
// carry different values.
inline const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
inline const std::string kOtherDigest = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";

// Adding a name here gives every record kind one more flag set to false. nlohmann::json keeps
// object keys sorted, so this order does not set the key order in a record.
inline const char *const kFlags[] = {"jurisdiction_confirmed",
                                     "governing_law_confirmed",
                                     "limitation_period_confirmed",
                                     "filing_or_service_completed",
                                     "interim_relief_granted",
                                     "privilege_confirmed",
                                     "regulatory_notification_submitted",
                                     "judgment_or_award_recognized",
                                     "enforcement_or_recovery_completed",
                                     "settlement_executed",
                                     "wind_down_or_liquidation_completed",
                                     "redundancy_or_termination_completed",
                                     "contract_termination_completed",
                                     "data_deletion_completed",
                                     "funds_repatriated",
                                     "legal_clearance_granted"};

/// The keys every record carries: status "pending", version 3, the sixteen flags false, no
/// references.
inline json common(const std::string &id, const std::string &title)
{
    // jurisdiction_code is HK for every kind, while the kinds' own code lists differ; for example,
    // crisis uses CN and exit uses VN.
    json record = {{"id", id},
                   {"title", title},
                   {"status", "pending"},
                   {"version", 3},
                   {"project_id", "proj-1"},
                   {"jurisdiction_code", "HK"},
                   {"rule_source_references", json::array()},
                   {"evidence_references", json::array()},
                   {"review_required", false},
                   {"reassessment_required", false},
                   {"reassessment_triggers", json::array()},
                   {"input_snapshot_sha256", kDigest},
                   {"decision_boundary", "record_only_no_legal_effect"},
                   {"created_at", "2024-05-01T08:00:00Z"},
                   {"updated_at", "2024-05-02T09:30:00Z"}};
    // The flags are set after the initializer, one assignment per kFlags entry, so each record
    // ends up with every flag false.
    for (const char *flag : kFlags)
        record[flag] = false;
    return record;
}

inline json dispute(const std::string &id, const json &extra = json::object())
{
    // The reference and title come from the id, so dispute("d1") carries case_reference "DSP-d1".
    // The dispute's two jurisdiction codes include the common HK.
    return withKeys(withKeys(common(id, "争议 " + id), {{"case_reference", "DSP-" + id},
                                                        {"counterparty_subject_sha256", kDigest},
                                                        {"dispute_type", "international_arbitration"},
                                                        {"forum_category", "arbitral_institution"},
                                                        {"jurisdiction_codes", {"HK", "SG"}},
                                                        {"governing_law_candidate", "HK"},
                                                        {"claim_value_band", "1m_10m"},
                                                        {"currency_code", "USD"},
                                                        {"case_stage", "filed"},
                                                        {"evidence_index_sha256", kOtherDigest}}),
                    extra);
}

inline json crisis(const std::string &id, const json &extra = json::object())
{
    // privilege_candidate is true here, while the common flag privilege_confirmed stays false.
    return withKeys(withKeys(common(id, "危机 " + id), {{"incident_reference", "CRI-" + id},
                                                        {"entity_profile_id", "en-1"},
                                                        {"incident_subject_sha256", kDigest},
                                                        {"incident_type", "dawn_raid"},
                                                        {"severity_candidate", "high"},
                                                        {"affected_jurisdiction_codes", {"CN"}},
                                                        {"response_stage", "containment"},
                                                        {"privilege_candidate", true},
                                                        {"communication_status", "draft"},
                                                        {"evidence_preservation_sha256", kOtherDigest}}),
                    extra);
}

inline json recovery(const std::string &id, const json &extra = json::object())
{
    // cross_border_dispute_case_id is fixed at "d1", which is the id dispute("d1") produces,
    // whatever id the plan itself gets. Pass a different value in extra to link another case.
    return withKeys(withKeys(common(id, "追偿 " + id), {{"plan_reference", "ENF-" + id},
                                                        {"cross_border_dispute_case_id", "d1"},
                                                        {"enforcement_type", "award_recognition"},
                                                        {"target_subject_sha256", kDigest},
                                                        {"target_jurisdiction_codes", {"SG"}},
                                                        {"recovery_value_band", "1m_10m"},
                                                        {"currency_code", "SGD"},
                                                        {"asset_category", "receivables"},
                                                        {"action_stage", "recognition"},
                                                        {"limitation_review_reference_sha256", kOtherDigest},
                                                        {"budget_band", "medium"}}),
                    extra);
}

inline json exitPlan(const std::string &id, const json &extra = json::object())
{
    // entity_profile_id "en-1" is the same value crisis uses. exit_scope holds two scopes.
    return withKeys(withKeys(common(id, "退出 " + id), {{"plan_reference", "EXT-" + id},
                                                        {"entity_profile_id", "en-1"},
                                                        {"exit_type", "liquidation"},
                                                        {"exit_scope", {"data", "employees"}},
                                                        {"target_country_codes", {"VN"}},
                                                        {"employee_impact_band", "10_49"},
                                                        {"contract_termination_band", "under_10"},
                                                        {"data_disposition_category", "archive"},
                                                        {"funds_repatriation_category", "none"},
                                                        {"progress_status", "in_progress"},
                                                        {"plan_snapshot_sha256", kDigest}}),
                    extra);
}

/// Actions that answer the four registers from `answers` ("disputes", "crises", "recoveries",
/// "exits"), the lookups from `entities`, `transactions` and `investigations` (by id, reference
/// and title), and record every write in `sent`. A write answers the first record of its kind.
struct InMemoryDisputes
{
    // One lookup row: the id, reference and display title that actions() copies into an entity,
    // transaction or investigation record.
    struct Link
    {
        std::string id;
        std::string reference;
        std::string title;
    };

    // Keyed by register name: "disputes", "crises", "recoveries", "exits" and "revisions". A key
    // that is absent answers as an empty array rather than an error.
    std::map<std::string, json> answers;
    std::vector<Link> entities;
    std::vector<Link> transactions;
    std::vector<Link> investigations;
    // Held through a shared pointer, so every copy of this struct refers to one log, which starts
    // empty.
    std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();

    // The method is const, yet writes can still reach sent, because only the pointer is const and
    // not the vector it points to.
    EnterpriseGlobalDisputeCrisisExitActions actions() const
    {
        using namespace brannoway;
        EnterpriseGlobalDisputeCrisisExitActions result;
        // Each register's list, create and reassess read the same key, so a write answers from the
        // records that its list shows. The first string of each write names the action it is
        // logged under.
        result.disputes.list = list<EnterpriseCrossBorderDisputeCase>("disputes");
        result.disputes.create =
            write<EnterpriseCrossBorderDisputeCase, EnterpriseCrossBorderDisputeCaseCreate>("createDispute",
                                                                                            "disputes");
        result.disputes.reassess =
            write<EnterpriseCrossBorderDisputeCase, EnterpriseCrossBorderDisputeCaseReassessment>(
                "reassessDispute", "disputes");
        result.crises.list = list<EnterpriseRegulatoryCrisisIncident>("crises");
        result.crises.create =
            write<EnterpriseRegulatoryCrisisIncident, EnterpriseRegulatoryCrisisIncidentCreate>(
                "createCrisis", "crises");
        result.crises.reassess =
            write<EnterpriseRegulatoryCrisisIncident, EnterpriseRegulatoryCrisisIncidentReassessment>(
                "reassessCrisis", "crises");
        result.recoveries.list = list<EnterpriseEnforcementRecoveryPlan>("recoveries");
        result.recoveries.create =
            write<EnterpriseEnforcementRecoveryPlan, EnterpriseEnforcementRecoveryPlanCreate>(
                "createRecovery", "recoveries");
        result.recoveries.reassess =
            write<EnterpriseEnforcementRecoveryPlan, EnterpriseEnforcementRecoveryPlanReassessment>(
                "reassessRecovery", "recoveries");
        result.exits.list = list<EnterpriseExitWindDownPlan>("exits");
        result.exits.create =
            write<EnterpriseExitWindDownPlan, EnterpriseExitWindDownPlanCreate>("createExit", "exits");
        result.exits.reassess = write<EnterpriseExitWindDownPlan, EnterpriseExitWindDownPlanReassessment>(
            "reassessExit", "exits");
        // All four revisions members are filled from the one "revisions" key, so every register
        // shows the same revision history. Looping over pointers compiles only because the four
        // members share one type.
        for (auto *revisions : {&result.disputes.revisions, &result.crises.revisions,
                                &result.recoveries.revisions, &result.exits.revisions})
            *revisions = list<EnterpriseDisputeCrisisExitRevision>("revisions");
        // Captures entities by copy, so links added after actions() runs are not seen. The string
        // and stop_token arguments are ignored. Each Link becomes one record, in order, with only
        // id, reference and name set; the other fields keep their defaults. An empty link list
        // returns no records.
        result.listEntities = [links = entities](const std::string &, std::stop_token) {
            std::vector<EnterpriseGlobalEntity> records(links.size());
            for (std::size_t index = 0; index < links.size(); ++index) {
                records[index].id = links[index].id;
                records[index].entityReference = links[index].reference;
                records[index].entityName = links[index].title;
            }
            return records;
        };
        // Same copy for transactions. Here a Link's title goes to title, where entities put it in
        // entityName.
        result.listTransactions = [links = transactions](const std::string &, std::stop_token) {
            std::vector<EnterpriseInvestmentTransaction> records(links.size());
            for (std::size_t index = 0; index < links.size(); ++index) {
                records[index].id = links[index].id;
                records[index].transactionReference = links[index].reference;
                records[index].title = links[index].title;
            }
            return records;
        };
        // Investigations map the reference to caseReference, and this list is also copied when
        // actions() runs.
        result.listInvestigations = [links = investigations](const std::string &, std::stop_token) {
            std::vector<EnterpriseInternalInvestigationCase> records(links.size());
            for (std::size_t index = 0; index < links.size(); ++index) {
                records[index].id = links[index].id;
                records[index].caseReference = links[index].reference;
                records[index].title = links[index].title;
            }
            return records;
        };
        return result;
    }

private:
    // Returns a copy. A missing key yields an empty array, so a register with no answers lists
    // nothing.
    json answer(const std::string &key) const
    {
        const auto found = answers.find(key);
        return found == answers.end() ? json::array() : found->second;
    }

    template <typename Record> GlobalList<Record> list(const std::string &key) const
    {
        // The answer is read when actions() runs and handed over as a value, so editing answers
        // afterwards does not change actions that were already built.
        return registertest::listAnswering<Record>(answer(key));
    }

    template <typename Record, typename Body>
    GlobalWrite<Record, Body> write(const std::string &action, const std::string &key) const
    {
        // Hands writeKeeping the action name, the kind's answers and the shared log, so each write
        // built here is logged in the same sent vector.
        return registertest::writeKeeping<Record, Body>(action, answer(key), sent);
    }
};

} // namespace calderwick::disputetest
