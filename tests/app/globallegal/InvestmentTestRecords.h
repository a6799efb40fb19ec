/*
 * Builds the JSON for investment transactions, due-diligence reviews, approval plans, closing
 * plans, entities, due-diligence cells and revisions, and binds an in-memory service into an
 * EnterpriseGlobalInvestmentActions. The four record kinds start from boundary(), take their
 * kind's keys and then the caller's extra, later values replacing earlier ones; cells and
 * revisions are standalone objects. The cell fixture names an enterprise and a project different
 * from those of the boundary records. Answers must be in the service before inMemoryInvestment
 * runs, since each action copies its key's answer when bound, while every write appends to the
 * service's shared sent vector.
 */
#pragma once

// Investment records and due-diligence cells as the service sends them, and the register's
// actions answering from memory: the tables and screens of the register share them.

#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <string>

namespace calderwick::f14test {

using InMemoryRegister = registertest::InMemoryAnswers;
using registertest::json;
using registertest::Sent;
using registertest::withKeys;

// Digest for the target, scope, question list, red-flag summary, prerequisite and revision
// snapshot fields; these boundary records carry no input snapshot digest.
inline const std::string kDigest = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";

/// The twelve boundary flags, all of which a record must send false.
inline const char *const kFlags[] = {"data_room_complete",
                                     "due_diligence_completed",
                                     "investment_approval_confirmed",
                                     "national_security_clearance_confirmed",
                                     "merger_control_clearance_confirmed",
                                     "industry_approval_confirmed",
                                     "financing_committed",
                                     "funds_transfer_completed",
                                     "signing_completed",
                                     "closing_completed",
                                     "post_closing_integration_completed",
                                     "legal_clearance_granted"};

/// A record's identity and boundary keys: status "candidate_only", the twelve flags false, no
/// references.
inline json boundary(const std::string &id, std::int64_t version = 1)
{
    // Leaner than the IP and integrity boundaries: no review booleans, snapshot digest, decision
    // boundary or timestamps; version is the one caller-set value.
    json record = {{"id", id},
                   {"project_id", "proj-1"},
                   {"version", version},
                   {"jurisdiction_code", "CN"},
                   {"rule_source_references", json::array()},
                   {"evidence_references", json::array()},
                   {"status", "candidate_only"}};
    // Flags follow the seven fixed keys, so boundary("t1") has nineteen keys, twelve of them false
    // flags.
    for (const char *flag : kFlags)
        record[flag] = false;
    return record;
}

// buyer_entity_profile_id "e1" matches entity("e1"), and target_country_codes is the one-element
// array ["DE"]; transaction("t1") gives transaction_reference "IT-t1".
inline json transaction(const std::string &id, const json &extra = json::object())
{
    // json::update replaces whole top-level values, so extra {{"target_country_codes",
    // json::array()}} leaves the array empty rather than merging with ["DE"].
    return withKeys(withKeys(boundary(id), {{"transaction_reference", "IT-" + id},
                                            {"title", "交易 " + id},
                                            {"buyer_entity_profile_id", "e1"},
                                            {"target_entity_subject_sha256", kDigest},
                                            {"transaction_type", "acquisition"},
                                            {"target_country_codes", json::array({"DE"})},
                                            {"industry_category", "manufacturing"},
                                            {"transaction_stage", "screening"},
                                            {"consideration_band", "undisclosed"},
                                            {"currency_code", "USD"},
                                            {"funding_source_category", "unassessed"}}),
                    extra);
}

// A due-diligence review under investment_transaction_id "t1", matching transaction("t1"); its
// scope, question list and red-flag digests all hold kDigest.
inline json review(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"review_reference", "DD-" + id},
                                            {"title", "尽调 " + id},
                                            {"investment_transaction_id", "t1"},
                                            {"workstream", "corporate"},
                                            {"risk_tier_candidate", "unassessed"},
                                            {"scope_snapshot_sha256", kDigest},
                                            {"question_list_sha256", kDigest},
                                            {"red_flag_summary_sha256", kDigest},
                                            {"remediation_category", "none"},
                                            {"review_status", "not_started"}}),
                    extra);
}

// An approval plan under transaction "t1"; jurisdiction_codes is an array, while boundary's single
// jurisdiction_code stays "CN".
inline json approval(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"plan_reference", "AP-" + id},
                                            {"title", "审批 " + id},
                                            {"investment_transaction_id", "t1"},
                                            {"approval_type", "foreign_investment"},
                                            {"jurisdiction_codes", json::array({"DE"})},
                                            {"trigger_status", "unassessed"},
                                            {"authority_category", "investment_screening"},
                                            {"condition_category", "pre_closing"}}),
                    extra);
}

// A closing plan under transaction "t1"; closing("k1") gives plan_reference "CP-k1", while
// approval() writes the same plan_reference key with the "AP-" prefix.
inline json closing(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"plan_reference", "CP-" + id},
                                            {"title", "交割 " + id},
                                            {"investment_transaction_id", "t1"},
                                            {"plan_type", "closing"},
                                            {"milestone_category", "regulatory_approval"},
                                            {"owner_role_code", "deal-counsel"},
                                            {"prerequisite_sha256", kDigest},
                                            {"progress_status", "not_started"}}),
                    extra);
}

inline json entity(const std::string &id)
{
    // Only id, entity_reference and entity_name replace the shared kEntity fixture's values per
    // call.
    return withKeys(brannoway::testing::globallegalfixtures::kEntity,
                    {{"id", id}, {"entity_reference", "E-" + id}, {"entity_name", "实体 " + id}});
}

/// Cell identifiers (cells are identified by UUIDs); the first is the source check fixtures' cell.
inline const std::string kCellA = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";
inline const std::string kCellB = "6F2504E0-4F89-41D3-9A0C-0305E82C3302";

/// A due-diligence cell of the review "r3", of "ent_01" and "proj-7", in its candidate state.
inline json cell(const std::string &id, const json &extra = json::object())
{
    // Not built on boundary(): the braced list becomes a JSON object whose review "r3" and project
    // "proj-7" differ from the records above, and extra replaces top-level keys, so cell(kCellB,
    // {{"evidence_count", 0}}) keeps version 3 and changes only the count.
    return withKeys({{"id", id},
                     {"enterprise_id", "ent_01"},
                     {"project_id", "proj-7"},
                     {"review_id", "r3"},
                     {"investment_transaction_id", "t1"},
                     {"requirement_code", "C1"},
                     {"requirement_title", "title"},
                     {"requirement_category", "legal"},
                     {"assessment_status", "evidence_missing"},
                     {"risk_candidate", "low"},
                     {"owner_role_code", "deal_counsel"},
                     {"professional_review_required", true},
                     {"due_diligence_completed", false},
                     {"legal_clearance_granted", false},
                     {"evidence_count", 2},
                     {"version", 3},
                     {"created_at", "2024-05-01T08:00:00Z"},
                     {"updated_at", "2024-05-02T09:30:00Z"}},
                    extra);
}

// A revision entry for the "revisions" answer; only version and change_types vary and resource_id
// stays "r", so json::array({revision(1, json::array()), revision(2, json::array())}) gives two
// revisions of one resource.
inline json revision(std::int64_t version, const json &changeTypes)
{
    return {{"resource_type", "transaction"},
            {"resource_id", "r"},
            {"version", version},
            {"change_types", changeTypes},
            {"snapshot_sha256", kDigest},
            {"created_at", "2024-05-02T09:30:00Z"}};
}

/// The register's actions answering from `service`: lists under "transactions", "reviews",
/// "approvals", "closings", "entities" and "cells"; revisions under "revisions"; writes kept in
/// `sent`, each answering the first record of its kind's list.
inline EnterpriseGlobalInvestmentActions inMemoryInvestment(const InMemoryRegister &service)
{
    using namespace brannoway;
    // Lists are bound before writes here; the order does not matter, since each binding copies its
    // own key's answer independently, and answers added to service after this call are not seen.
    EnterpriseGlobalInvestmentActions actions;
    actions.transactions.list = service.list<EnterpriseInvestmentTransaction>("transactions");
    // All four revisions lists read the single "revisions" answer and decode it as
    // EnterpriseInvestmentTransactionRevision.
    actions.transactions.revisions = service.list<EnterpriseInvestmentTransactionRevision>("revisions");
    actions.dueDiligence.list = service.list<EnterpriseTransactionDueDiligenceReview>("reviews");
    actions.dueDiligence.revisions = service.list<EnterpriseInvestmentTransactionRevision>("revisions");
    actions.approvals.list = service.list<EnterpriseInvestmentRegulatoryApprovalPlan>("approvals");
    actions.approvals.revisions = service.list<EnterpriseInvestmentTransactionRevision>("revisions");
    actions.closings.list = service.list<EnterpriseTransactionClosingPlan>("closings");
    actions.closings.revisions = service.list<EnterpriseInvestmentTransactionRevision>("revisions");
    actions.listEntities = service.list<EnterpriseGlobalEntity>("entities");
    // Cells come from the "cells" key; neither entities nor cells get a write.
    actions.listDueDiligenceCells = service.list<EnterpriseDueDiligenceCell>("cells");
    // Records ("createTransaction", id, encoded body) in service.sent and answers the first
    // "transactions" record; an empty or missing answer makes list.at(0) throw when the write is
    // called.
    actions.transactions.create =
        service.write<EnterpriseInvestmentTransaction, EnterpriseInvestmentTransactionCreate>(
            "createTransaction", "transactions");
    actions.transactions.reassess =
        service.write<EnterpriseInvestmentTransaction, EnterpriseInvestmentTransactionReassessment>(
            "reassessTransaction", "transactions");
    // Due-diligence writes answer from "reviews", the same key as that kind's list.
    actions.dueDiligence.create =
        service.write<EnterpriseTransactionDueDiligenceReview, EnterpriseTransactionDueDiligenceReviewCreate>(
            "createDueDiligence", "reviews");
    actions.dueDiligence.reassess =
        service.write<EnterpriseTransactionDueDiligenceReview,
                      EnterpriseTransactionDueDiligenceReviewReassessment>("reassessDueDiligence", "reviews");
    actions.approvals.create =
        service.write<EnterpriseInvestmentRegulatoryApprovalPlan,
                      EnterpriseInvestmentRegulatoryApprovalPlanCreate>("createApproval", "approvals");
    actions.approvals.reassess = service.write<EnterpriseInvestmentRegulatoryApprovalPlan,
                                               EnterpriseInvestmentRegulatoryApprovalPlanReassessment>(
        "reassessApproval", "approvals");
    actions.closings.create =
        service.write<EnterpriseTransactionClosingPlan, EnterpriseTransactionClosingPlanCreate>(
            "createClosing", "closings");
    actions.closings.reassess =
        service.write<EnterpriseTransactionClosingPlan, EnterpriseTransactionClosingPlanReassessment>(
            "reassessClosing", "closings");
    // The returned actions hold their own copies of the answers and a shared pointer to sent, so a
    // test reads what its writes sent from service.sent after calling them.
    return actions;
}

} // namespace calderwick::f14test
