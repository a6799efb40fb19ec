/*
 * Builds the JSON records an IP register test feeds to its in-memory service, and wires that
 * service into an EnterpriseGlobalIPActions. Each kind helper starts from boundary(), lays its own
 * keys over it, then lays the caller's extra keys on top, so a test changes one field without
 * restating the rest. A test first fills an InMemoryRegister's answers under the keys inMemoryIP
 * reads, and only then calls inMemoryIP. The lists and writes copy those answers when they are
 * built, while every write appends to the shared sent vector the test inspects afterwards.
 */
#pragma once

// IP records as the service sends them and the IP actions answering from memory: the tables
// and screens of the register share them.

#include "Calderwick/globallegal/ip/EnterpriseGlobalIPActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <string>

namespace calderwick::f10test {

using InMemoryRegister = registertest::InMemoryAnswers;
using registertest::json;
using registertest::Sent;
using registertest::withKeys;

// One digest string for input_snapshot_sha256 and the subject digest fields, so every digest field
// of these fixtures holds the same value.
inline const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Each name becomes a false boolean key in boundary(); adding a name here adds that key to every
// asset, protection, technology and enforcement record.
inline const char *const kFlags[] = {
    "official_search_performed",  "application_submitted",           "registration_or_renewal_confirmed",
    "customs_recordal_completed", "license_or_assignment_effective", "takedown_or_remedy_confirmed",
    "legal_clearance_granted"};

/// The boundary's keys of a record: status "inventory_only", the seven flags false, no
/// references.
inline json boundary(const std::string &id, std::int64_t version = 1)
{
    // Version is the only caller-set value; project, jurisdiction, review booleans and timestamps
    // are fixed, so records built by the helpers below share them unless extra overrides them.
    json record = {{"id", id},
                   {"project_id", "proj-1"},
                   {"jurisdiction_code", "DE"},
                   {"status", "inventory_only"},
                   {"review_required", false},
                   {"reassessment_required", false},
                   {"input_snapshot_sha256", kDigest},
                   {"decision_boundary", "inventory_only_no_ip_act"},
                   {"version", version},
                   {"created_at", "2024-05-01T08:00:00Z"},
                   {"updated_at", "2024-05-02T09:30:00Z"}};
    // Flags are added after the fixed keys, so boundary("a1") carries eleven fixed keys plus seven
    // false flags.
    for (const char *flag : kFlags)
        record[flag] = false;
    return record;
}

// An asset record: asset("a1") gives asset_reference "IPA-a1" and title "资产 a1"; asset("a1",
// {{"review_required", true}}) keeps everything else and turns only that boolean true.
inline json asset(const std::string &id, const json &extra = json::object())
{
    // withKeys uses json::update, which replaces existing top-level keys, so the inner call lets
    // kind keys win over boundary keys and the outer call lets extra win over both; version stays
    // 1 here unless extra sets "version".
    return withKeys(withKeys(boundary(id), {{"asset_reference", "IPA-" + id},
                                            {"title", "资产 " + id},
                                            {"asset_type", "patent"},
                                            {"asset_subject_sha256", kDigest},
                                            {"asset_status_category", "filed"}}),
                    extra);
}

// A protection action pointing at ip_asset_id "a1", so it lines up with asset("a1") in the same
// answers.
inline json protection(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"action_reference", "PA-" + id},
                                            {"title", "行动 " + id},
                                            {"ip_asset_id", "a1"},
                                            {"action_type", "renewal"},
                                            {"action_status_category", "in_progress"}}),
                    extra);
}

inline json technology(const std::string &id, const json &extra = json::object())
{
    // licensor_entity_id "e1" and licensee_entity_id "e2" match entity("e1") and entity("e2");
    // open_source_license_identifiers starts as an empty array and is replaced whole, not merged,
    // if extra sets it.
    return withKeys(withKeys(boundary(id), {{"review_reference", "TL-" + id},
                                            {"title", "许可 " + id},
                                            {"licensor_entity_id", "e1"},
                                            {"licensee_entity_id", "e2"},
                                            {"arrangement_type", "outbound_license"},
                                            {"technology_subject_sha256", kDigest},
                                            {"license_scope_category", "research"},
                                            {"open_source_license_identifiers", json::array()},
                                            {"export_technology_candidate", false}}),
                    extra);
}

inline json enforcement(const std::string &id, const json &extra = json::object())
{
    // Like protection(), refers to ip_asset_id "a1"; enforcement("m1") gives matter_reference
    // "EM-m1".
    return withKeys(withKeys(boundary(id), {{"matter_reference", "EM-" + id},
                                            {"title", "维权 " + id},
                                            {"ip_asset_id", "a1"},
                                            {"issue_type", "squatting"},
                                            {"channel_category", "court"},
                                            {"target_reference_sha256", kDigest},
                                            {"action_category", "objection"}}),
                    extra);
}

inline json entity(const std::string &id)
{
    // Only id, entity_reference and entity_name replace the shared kEntity fixture's values:
    // entity("e1") gives "E-e1" and "实体 e1".
    return withKeys(brannoway::testing::globallegalfixtures::kEntity,
                    {{"id", id}, {"entity_reference", "E-" + id}, {"entity_name", "实体 " + id}});
}

inline json contract(const std::string &id)
{
    // Not built on boundary(): the literal is parsed on each call, carries its own digest, status
    // "draft" and legal_clearance_granted but none of the other six flags, and only id,
    // contract_reference and title vary per call.
    return withKeys(
        json::parse(R"({"tenant_id": "tenant-1", "project_id": "proj-1", "contract_type": "license",
        "languages": ["en"], "structured_terms": {}, "risk_level": "medium", "status": "draft",
        "review_required": false, "review_status": "pending", "evidence_refs": [],
        "input_snapshot_sha256": "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8",
        "legal_clearance_granted": false, "decision_boundary": "no_enterprise_clearance", "version": 1,
        "created_at": "2024-06-01T08:00:00Z", "updated_at": "2024-06-02T08:00:00Z"})"),
        {{"id", id}, {"contract_reference", "C-" + id}, {"title", "合同 " + id}});
}

/// The IP actions over `service`, whose answers are keyed "assets", "protections",
/// "technologies", "enforcements", "revisions", "entities" and "contracts".
inline EnterpriseGlobalIPActions inMemoryIP(const InMemoryRegister &service)
{
    using namespace brannoway;
    // Each action copies its key's answer as it is at this call, so answers added to service later
    // are not seen; sent is the shared pointer, so writes still land in service.sent.
    EnterpriseGlobalIPActions actions;
    actions.assets.list = service.list<EnterpriseIPAsset>("assets");
    // The write records ("createAsset", id, encoded body) and answers the first record under
    // "assets"; if that key has no answer, the copied list is empty and list.at(0) throws when the
    // write is called.
    actions.assets.create =
        service.write<EnterpriseIPAsset, EnterpriseIPAssetCreate>("createAsset", "assets");
    actions.assets.reassess =
        service.write<EnterpriseIPAsset, EnterpriseIPAssetReassessment>("reassessAsset", "assets");
    // All four kinds' revisions read the same "revisions" answer, so listing one kind's revisions
    // returns the same records as listing another's.
    actions.assets.revisions = service.list<EnterpriseIPRevision>("revisions");
    actions.protectionActions.list = service.list<EnterpriseIPProtectionAction>("protections");
    actions.protectionActions.create =
        service.write<EnterpriseIPProtectionAction, EnterpriseIPProtectionActionCreate>(
            "createProtectionAction", "protections");
    actions.protectionActions.reassess =
        service.write<EnterpriseIPProtectionAction, EnterpriseIPProtectionActionReassessment>(
            "reassessProtectionAction", "protections");
    actions.protectionActions.revisions = service.list<EnterpriseIPRevision>("revisions");
    actions.technologyReviews.list = service.list<EnterpriseTechnologyLicenseReview>("technologies");
    actions.technologyReviews.create =
        service.write<EnterpriseTechnologyLicenseReview, EnterpriseTechnologyLicenseReviewCreate>(
            "createTechnologyReview", "technologies");
    actions.technologyReviews.reassess =
        service.write<EnterpriseTechnologyLicenseReview, EnterpriseTechnologyLicenseReviewReassessment>(
            "reassessTechnologyReview", "technologies");
    actions.technologyReviews.revisions = service.list<EnterpriseIPRevision>("revisions");
    actions.enforcementMatters.list = service.list<EnterpriseIPEnforcementMatter>("enforcements");
    actions.enforcementMatters.create =
        service.write<EnterpriseIPEnforcementMatter, EnterpriseIPEnforcementMatterCreate>(
            "createEnforcementMatter", "enforcements");
    actions.enforcementMatters.reassess =
        service.write<EnterpriseIPEnforcementMatter, EnterpriseIPEnforcementMatterReassessment>(
            "reassessEnforcementMatter", "enforcements");
    actions.enforcementMatters.revisions = service.list<EnterpriseIPRevision>("revisions");
    // Entities and contracts are bound as lists only; no write is bound for them.
    actions.listEntities = service.list<EnterpriseGlobalEntity>("entities");
    actions.listContracts = service.list<EnterpriseCrossBorderContract>("contracts");
    return actions;
}

} // namespace calderwick::f10test
