/*
 * Builds workforce records in the service's JSON form and an action table that answers from
 * memory. envelope gives the keys every kind shares, including a fixed worker digest and four
 * false flags. engagement, immigrationCase and safetyPlan each add a reference, a title and their
 * own keys, then the caller's extra keys. revision builds one history entry for any resource type.
 * InMemoryWorkforce::actions wires the base's answer lists, keyed "engagements", "cases", "plans"
 * and "revisions", into the list, create, reassess and revisions closures of the three kinds.
 */
#pragma once

// Workforce records as the service sends them, and actions that answer from memory and keep
// what they were sent: the tables and screens of the register share them.

#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"

#include <string>

namespace calderwick::workforcetest {

using registertest::json;
using registertest::Sent;
using registertest::withKeys;

// Three 64-character hex texts. kWorker is the worker_subject_sha256 of every envelope.
// kOtherWorker is a second value of the same form that differs from it. kEvidence is the snapshot
// digest, the same text the tax and trade records use.
inline const std::string kWorker = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";
inline const std::string kOtherWorker = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";
inline const std::string kEvidence = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

/// The envelope every record carries: status "inventory_only", the four flags false, no
/// references.
inline json envelope(const std::string &id, std::int64_t version = 1)
{
    // Only id and version vary. The rule-source, evidence and trigger lists start empty, so a
    // record that needs them gets the whole array from extra.
    return {{"id", id},
            {"project_id", "proj-1"},
            {"worker_subject_sha256", kWorker},
            {"jurisdiction_code", "DE"},
            {"rule_source_references", json::array()},
            {"evidence_references", json::array()},
            {"status", "inventory_only"},
            {"review_required", false},
            {"reassessment_required", false},
            {"reassessment_triggers", json::array()},
            {"input_snapshot_sha256", kEvidence},
            {"government_submission_performed", false},
            {"immigration_authorization_obtained", false},
            {"employment_compliance_confirmed", false},
            {"legal_clearance_granted", false},
            {"decision_boundary", "inventory_only_no_authorization"},
            {"version", version},
            {"created_at", "2024-08-01T08:00:00Z"},
            {"updated_at", "2024-08-02T08:00:00Z"}};
}

inline json engagement(const std::string &id, const json &extra = json::object())
{
    // The engagement goes from home country CN to host DE, and DE is also the envelope's
    // jurisdiction_code.
    return withKeys(withKeys(envelope(id), {{"engagement_reference", "EN-" + id},
                                            {"title", "外派 " + id},
                                            {"engagement_mode", "employee"},
                                            {"home_country", "CN"},
                                            {"host_country", "DE"},
                                            {"start_date", "2024-09-01"},
                                            {"role_category", "sales"}}),
                    extra);
}

inline json immigrationCase(const std::string &id, const json &extra = json::object())
{
    // Every case names workforce engagement "e1", whatever its own id, so an engagement built as
    // engagement("e1") is the one it points at.
    return withKeys(withKeys(envelope(id), {{"case_reference", "IM-" + id},
                                            {"title", "签证 " + id},
                                            {"workforce_engagement_id", "e1"},
                                            {"country_code", "DE"},
                                            {"visa_category", "work_permit"},
                                            {"travel_purpose_category", "work"},
                                            {"intended_entry_date", "2024-09-01"}}),
                    extra);
}

inline json safetyPlan(const std::string &id, const json &extra = json::object())
{
    // A plan carries two-entry arrays for covered_countries and risk_categories and, like a case,
    // links engagement "e1".
    return withKeys(withKeys(envelope(id), {{"plan_reference", "SP-" + id},
                                            {"title", "安全 " + id},
                                            {"workforce_engagement_id", "e1"},
                                            {"covered_countries", {"DE", "FR"}},
                                            {"coverage_start_date", "2024-09-01"},
                                            {"risk_categories", {"medical", "security"}},
                                            {"emergency_service_reference", "ES-EU-1"}}),
                    extra);
}

// A revision has no id or project_id of its own: it names a resource by type and id. Its
// change_types are the fixed pair "a" and "b", with extra applied last.
inline json revision(const std::string &type, const std::string &id, std::int64_t version,
                     const json &extra = json::object())
{
    return withKeys({{"resource_type", type},
                     {"resource_id", id},
                     {"version", version},
                     {"change_types", {"a", "b"}},
                     {"snapshot_sha256", kEvidence},
                     {"created_at", "2024-08-01T08:00:00Z"}},
                    extra);
}

/// Actions that answer from `answers` (by kind: "engagements", "cases", "plans", "revisions")
/// and record every write in `sent`. A write answers the first record of its kind's list.
struct InMemoryWorkforce : registertest::InMemoryAnswers
{
    // The answer keys are short ("cases", "plans") while the write names are full, such as
    // createImmigrationCase. All three kinds read their history from the same "revisions" key.
    EnterpriseGlobalWorkforceActions actions() const
    {
        using namespace brannoway;
        EnterpriseGlobalWorkforceActions result;
        result.engagements.list = list<EnterpriseWorkforceEngagement>("engagements");
        result.engagements.create = write<EnterpriseWorkforceEngagement, EnterpriseWorkforceEngagementCreate>(
            "createEngagement", "engagements");
        result.engagements.reassess =
            write<EnterpriseWorkforceEngagement, EnterpriseWorkforceEngagementReassessment>(
                "reassessEngagement", "engagements");
        result.engagements.revisions = list<EnterpriseWorkforceRevision>("revisions");
        result.immigrationCases.list = list<EnterpriseImmigrationCase>("cases");
        result.immigrationCases.create = write<EnterpriseImmigrationCase, EnterpriseImmigrationCaseCreate>(
            "createImmigrationCase", "cases");
        result.immigrationCases.reassess =
            write<EnterpriseImmigrationCase, EnterpriseImmigrationCaseReassessment>("reassessImmigrationCase",
                                                                                    "cases");
        result.immigrationCases.revisions = list<EnterpriseWorkforceRevision>("revisions");
        result.safetyPlans.list = list<EnterprisePersonnelSafetyPlan>("plans");
        result.safetyPlans.create = write<EnterprisePersonnelSafetyPlan, EnterprisePersonnelSafetyPlanCreate>(
            "createSafetyPlan", "plans");
        result.safetyPlans.reassess =
            write<EnterprisePersonnelSafetyPlan, EnterprisePersonnelSafetyPlanReassessment>(
                "reassessSafetyPlan", "plans");
        result.safetyPlans.revisions = list<EnterpriseWorkforceRevision>("revisions");
        return result;
    }
};

} // namespace calderwick::workforcetest
