/*
 * Builds the data asset, data transfer and AI system records that a test feeds to the register,
 * plus a revision entry, and wires canned answers into the register's action set. Each record kind
 * starts from assessed, adds its own keys, and then hands the caller's extra to withKeys last.
 * This lets a test vary one field without restating the rest. InMemoryDataAI turns its stored
 * answers into the list, create, reassess and revisions callables of
 * EnterpriseGlobalDataAIActions, which the screen or table under test calls in place of the
 * service.
 */
#pragma once

// Data and AI records as the service sends them, and actions that answer from memory and keep
// what they were sent: the tables and screens of the register share them.

#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"

#include <string>

namespace calderwick::dataaitest {

using registertest::json;
using registertest::Sent;
using registertest::withKeys;

// Input snapshot digest of every assessed record and every revision. kOtherDigest is a second,
// distinct value.
inline const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
inline const std::string kOtherDigest = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";

/// What every record of the register carries: status "inventory_only", both flags false.
inline json assessed(const std::string &id, std::int64_t version = 1)
{
    // The default version is 1, so assessed("a1") yields version 1 and assessed("a1", 5) yields
    // version 5. Every kind below calls it with the default and leaves any other version to extra.
    return {{"id", id},
            {"project_id", "proj-1"},
            {"status", "inventory_only"},
            {"version", version},
            {"review_required", false},
            {"reassessment_required", false},
            {"reassessment_triggers", json::array()},
            {"input_snapshot_sha256", kDigest},
            {"government_submission_performed", false},
            {"legal_clearance_granted", false},
            {"decision_boundary", "inventory_only_no_legal_decision"},
            {"created_at", "2024-07-01T08:00:00Z"},
            {"updated_at", "2024-07-02T08:00:00Z"}};
}

inline json asset(const std::string &id, const json &extra = json::object())
{
    // The reference is built from the id, so asset("a1") carries asset_reference "DA-a1". extra
    // goes through withKeys after the asset's own keys.
    return withKeys(withKeys(assessed(id), {{"asset_reference", "DA-" + id},
                                            {"title", "资产 " + id},
                                            {"data_categories", {"contact", "billing"}},
                                            {"data_subject_categories", {"customers"}},
                                            {"sensitivity_level", "personal"},
                                            {"processing_purposes", {"fulfilment"}},
                                            {"system_references", {"CRM-EU"}},
                                            {"source_references", json::array()},
                                            {"storage_regions", {"CN", "SG"}}}),
                    extra);
}

inline json transfer(const std::string &id, const json &extra = json::object())
{
    // data_asset_ids always names "a1", whatever the transfer's own id is, which matches the
    // record that asset("a1") builds. Neither recipient region equals sender_region.
    return withKeys(withKeys(assessed(id), {{"transfer_reference", "DT-" + id},
                                            {"title", "数据流 " + id},
                                            {"data_asset_ids", {"a1"}},
                                            {"sender_region", "CN"},
                                            {"recipient_regions", {"SG", "DE"}},
                                            {"sensitive_data_categories", json::array()},
                                            {"transfer_mechanism", "undetermined"},
                                            {"contract_references", json::array()},
                                            {"cloud_service_references", json::array()},
                                            {"supplier_references", json::array()},
                                            {"rule_source_references", json::array()},
                                            {"evidence_references", json::array()}}),
                    extra);
}

inline json aiSystem(const std::string &id, const json &extra = json::object())
{
    // Same pattern with the "AI-" prefix, so aiSystem("s1") carries system_reference "AI-s1".
    // Every measure and reference list starts empty.
    return withKeys(withKeys(assessed(id), {{"system_reference", "AI-" + id},
                                            {"title", "AI " + id},
                                            {"purposes", {"客服", "质检"}},
                                            {"data_categories", json::array()},
                                            {"deployment_regions", {"SG"}},
                                            {"risk_level", "limited"},
                                            {"transparency_measures", json::array()},
                                            {"human_oversight_measures", json::array()},
                                            {"supplier_references", json::array()},
                                            {"incident_references", json::array()},
                                            {"rule_source_references", json::array()},
                                            {"evidence_references", json::array()}}),
                    extra);
}

inline json revision(std::int64_t version, const json &extra = json::object())
{
    // A revision is not built on assessed. It has only the version, the change types, the reason,
    // the snapshot digest and the time, plus whatever extra adds. For example, revision(2) gives
    // version 2 with snapshot kDigest.
    return withKeys({{"version", version},
                     {"change_types", {"facts_changed", "supplier_changed"}},
                     {"reason", "供应商更换"},
                     {"snapshot_sha256", kDigest},
                     {"created_at", "2024-07-01T08:00:00Z"}},
                    extra);
}

/// Actions that answer from `answers` (by kind: "assets", "transfers", "ai", "revisions") and
/// record every write in `sent`. A write answers the first record of its kind's list.
struct InMemoryDataAI : registertest::InMemoryAnswers
{
    EnterpriseGlobalDataAIActions actions() const
    {
        using namespace brannoway;
        EnterpriseGlobalDataAIActions result;
        result.assets.list = list<EnterpriseGlobalDataAsset>("assets");
        // Each kind's create and reassess read the same answer key as its list, so a write answers
        // from the records that list shows. The first string names the action that the kept write
        // is logged under.
        result.assets.create =
            write<EnterpriseGlobalDataAsset, EnterpriseDataAssetCreate>("createAsset", "assets");
        result.assets.reassess =
            write<EnterpriseGlobalDataAsset, EnterpriseDataAssetReassessment>("reassessAsset", "assets");
        // The revisions callables of all three kinds read the one "revisions" key, so assets,
        // transfers and AI systems show the same revision history in a test.
        result.assets.revisions = list<EnterpriseGovernanceRevision>("revisions");
        result.transfers.list = list<EnterpriseGlobalDataTransfer>("transfers");
        result.transfers.create =
            write<EnterpriseGlobalDataTransfer, EnterpriseDataTransferCreate>("createTransfer", "transfers");
        result.transfers.reassess = write<EnterpriseGlobalDataTransfer, EnterpriseDataTransferReassessment>(
            "reassessTransfer", "transfers");
        result.transfers.revisions = list<EnterpriseGovernanceRevision>("revisions");
        result.aiSystems.list = list<EnterpriseGlobalAISystem>("ai");
        result.aiSystems.create =
            write<EnterpriseGlobalAISystem, EnterpriseAISystemCreate>("createAISystem", "ai");
        result.aiSystems.reassess =
            write<EnterpriseGlobalAISystem, EnterpriseAISystemReassessment>("reassessAISystem", "ai");
        result.aiSystems.revisions = list<EnterpriseGovernanceRevision>("revisions");
        return result;
    }
};

} // namespace calderwick::dataaitest
