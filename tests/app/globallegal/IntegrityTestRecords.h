/*
 * Builds the JSON records an integrity and competition register test loads into its in-memory
 * service, and binds that service's lists and writes into an
 * EnterpriseGlobalIntegrityCompetitionActions. Third-party, gift, competition and investigation
 * records each start from boundary(), take their kind's keys and then the caller's extra keys,
 * later keys replacing earlier ones. Entities and screenings are shaped apart from boundary(). A
 * test sets the service's answers before calling inMemoryIntegrity, because each action copies its
 * key's answer when it is bound; writes then append to the service's shared sent vector.
 */
#pragma once

// Integrity and competition records as the service sends them and the register's actions
// answering from memory: the tables and screens of the register share them.

#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <string>

namespace calderwick::f12test {

using InMemoryRegister = registertest::InMemoryAnswers;
using registertest::json;
using registertest::Sent;
using registertest::withKeys;

// Shared digest for input_snapshot_sha256 and the party, counterparty and allegation digest fields
// of the records below.
inline const std::string kDigest = "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae";

// Each name becomes a false key in boundary(); with nine names, every record built on boundary()
// carries nine false flags.
inline const char *const kFlags[] = {"beneficial_owner_verified",
                                     "pep_or_adverse_media_cleared",
                                     "sanctions_cleared",
                                     "gift_or_hospitality_approved",
                                     "payment_approved",
                                     "competition_clearance_granted",
                                     "disciplinary_action_confirmed",
                                     "regulatory_report_submitted",
                                     "legal_clearance_granted"};

/// A record's identity and boundary keys: status "candidate_recorded", the nine flags false, no
/// references.
inline json boundary(const std::string &id, std::int64_t version = 1)
{
    // Unlike the IP records, these carry empty reference and trigger arrays and no timestamps;
    // version is the only caller-set value.
    json record = {{"id", id},
                   {"project_id", "proj-1"},
                   {"version", version},
                   {"jurisdiction_code", "US"},
                   {"rule_source_references", json::array()},
                   {"evidence_references", json::array()},
                   {"status", "candidate_recorded"},
                   {"review_required", false},
                   {"reassessment_required", false},
                   {"reassessment_triggers", json::array()},
                   {"input_snapshot_sha256", kDigest},
                   {"decision_boundary", "candidate_only_no_clearance"}};
    // Flags follow the fixed keys, so boundary("t1") holds twelve fixed keys plus nine false
    // flags.
    for (const char *flag : kFlags)
        record[flag] = false;
    return record;
}

// thirdParty("p1") gets assessment_reference "TPR-p1"; country_codes and
// due_diligence_scope_categories start empty and government_touchpoint_candidate false, each
// replaceable through extra.
inline json thirdParty(const std::string &id, const json &extra = json::object())
{
    // The inner withKeys lays kind keys over boundary keys, the outer lays extra over both;
    // json::update replaces whole top-level values, so passing {{"country_codes",
    // json::array({"US"})}} swaps the array rather than merging into it.
    return withKeys(withKeys(boundary(id), {{"assessment_reference", "TPR-" + id},
                                            {"title", "第三方 " + id},
                                            {"party_subject_sha256", kDigest},
                                            {"party_type", "agent"},
                                            {"risk_tier_candidate", "high"},
                                            {"government_touchpoint_candidate", false},
                                            {"commission_model_category", "success_fee"},
                                            {"country_codes", json::array()},
                                            {"due_diligence_scope_categories", json::array()}}),
                    extra);
}

// A gift request sets government_touchpoint_candidate like thirdParty(), so the same extra key
// flips it on either kind.
inline json gift(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"request_reference", "GH-" + id},
                                            {"title", "招待 " + id},
                                            {"request_type", "gift"},
                                            {"recipient_category", "customer"},
                                            {"value_band", "low"},
                                            {"purpose_category", "event"},
                                            {"payment_method_category", "company_card"},
                                            {"government_touchpoint_candidate", false}}),
                    extra);
}

inline json competition(const std::string &id, const json &extra = json::object())
{
    // competition("c1") gives review_reference "CC-c1" and an empty market_scope_codes array.
    return withKeys(withKeys(boundary(id), {{"review_reference", "CC-" + id},
                                            {"title", "接触 " + id},
                                            {"interaction_type", "trade_association"},
                                            {"counterparty_subject_sha256", kDigest},
                                            {"market_scope_codes", json::array()},
                                            {"information_category", "public"},
                                            {"restriction_category", "territorial"}}),
                    extra);
}

inline json investigation(const std::string &id, const json &extra = json::object())
{
    // investigation("i1") gives case_reference "IIC-i1" and title "调查 i1", with version 1 unless
    // extra sets "version".
    return withKeys(withKeys(boundary(id), {{"case_reference", "IIC-" + id},
                                            {"title", "调查 " + id},
                                            {"trigger_type", "whistleblowing"},
                                            {"allegation_subject_sha256", kDigest},
                                            {"severity_candidate", "medium"},
                                            {"case_status_category", "triage"},
                                            {"confidentiality_category", "need_to_know"}}),
                    extra);
}

inline json entity(const std::string &id)
{
    // Only id, entity_reference and entity_name replace the shared kEntity fixture's values per
    // call.
    return withKeys(brannoway::testing::globallegalfixtures::kEntity,
                    {{"id", id}, {"entity_reference", "E-" + id}, {"entity_name", "实体 " + id}});
}

// A party screening not built on boundary(); only id and match_status vary, match_status
// defaulting to "possible_match", so screening("s1") and screening("s2") differ only in id.
inline json screening(const std::string &id, const std::string &matchStatus = "possible_match")
{
    // The literal is parsed on each call and carries its own snapshot digest and
    // legal_clearance_granted false, but none of the other eight names in kFlags.
    return withKeys(json::parse(R"({"project_id": "proj-1", "transaction_id": "tr-3",
        "subject_type": "organization", "subject_name": "Example Trading Ltd.", "aliases": [],
        "ownership_snapshot": {}, "data_source_type": "commercial_list", "source_refs": [],
        "external_result_evidence": {}, "match_reasons": [], "status": "screened", "screening_performed": true,
        "review_required": false, "review_status": "not_required", "professional_evidence_refs": [],
        "screening_input_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
        "legal_clearance_granted": false, "decision_boundary": "screening_assistance_only", "version": 1,
        "created_at": "2024-06-03T08:00:00Z", "updated_at": "2024-06-03T09:00:00Z"})"),
                    {{"id", id}, {"match_status", matchStatus}});
}

/// The register's actions over `service`, whose answers are keyed "thirdParties", "gifts",
/// "competition", "investigations", "revisions", "entities" and "screenings".
inline EnterpriseGlobalIntegrityCompetitionActions inMemoryIntegrity(const InMemoryRegister &service)
{
    using namespace brannoway;
    using Revision = EnterpriseIntegrityCompetitionRevision;
    // Actions copy each key's answer as it stands at this call; answers added to service
    // afterwards do not reach them, while writes share service.sent through the same pointer.
    EnterpriseGlobalIntegrityCompetitionActions actions;
    actions.thirdParties.list = service.list<EnterpriseThirdPartyRiskAssessment>("thirdParties");
    // Records ("createThirdParty", id, encoded body) and answers the first record under
    // "thirdParties"; with no such answer the copied list is empty and list.at(0) throws when the
    // write is called.
    actions.thirdParties.create =
        service.write<EnterpriseThirdPartyRiskAssessment, EnterpriseThirdPartyRiskAssessmentCreate>(
            "createThirdParty", "thirdParties");
    actions.thirdParties.reassess =
        service.write<EnterpriseThirdPartyRiskAssessment, EnterpriseThirdPartyRiskAssessmentReassessment>(
            "reassessThirdParty", "thirdParties");
    // The Revision alias puts all four revisions lists on one type, and every one of them reads
    // the single "revisions" answer.
    actions.thirdParties.revisions = service.list<Revision>("revisions");
    actions.gifts.list = service.list<EnterpriseGiftHospitalityRequest>("gifts");
    actions.gifts.create =
        service.write<EnterpriseGiftHospitalityRequest, EnterpriseGiftHospitalityRequestCreate>("createGift",
                                                                                                "gifts");
    actions.gifts.reassess =
        service.write<EnterpriseGiftHospitalityRequest, EnterpriseGiftHospitalityRequestReassessment>(
            "reassessGift", "gifts");
    actions.gifts.revisions = service.list<Revision>("revisions");
    // The list and both writes of this kind use the key "competition".
    actions.competition.list = service.list<EnterpriseCompetitionContactReview>("competition");
    actions.competition.create =
        service.write<EnterpriseCompetitionContactReview, EnterpriseCompetitionContactReviewCreate>(
            "createCompetition", "competition");
    actions.competition.reassess =
        service.write<EnterpriseCompetitionContactReview, EnterpriseCompetitionContactReviewReassessment>(
            "reassessCompetition", "competition");
    actions.competition.revisions = service.list<Revision>("revisions");
    actions.investigations.list = service.list<EnterpriseInternalInvestigationCase>("investigations");
    actions.investigations.create =
        service.write<EnterpriseInternalInvestigationCase, EnterpriseInternalInvestigationCaseCreate>(
            "createInvestigation", "investigations");
    actions.investigations.reassess =
        service.write<EnterpriseInternalInvestigationCase, EnterpriseInternalInvestigationCaseReassessment>(
            "reassessInvestigation", "investigations");
    actions.investigations.revisions = service.list<Revision>("revisions");
    // Entities and screenings are bound as lists only; no write is bound for them.
    actions.listEntities = service.list<EnterpriseGlobalEntity>("entities");
    actions.listScreenings = service.list<EnterprisePartyScreening>("screenings");
    return actions;
}

} // namespace calderwick::f12test
