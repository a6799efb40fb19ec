/*
 * Holds fixed JSON answers and request bodies for the global legal records, so the record tests
 * and the store-operation tests check against the same values. Most constants are parsed from raw
 * string literals when the program starts. Several are built from constants defined above them
 * (kEvidence, kScope, kObligation, the tax and finance reference objects), so each must stay above
 * its users: inline variables initialise in definition order within a translation unit. The
 * records point at each other through shared ids such as proj-1, en-1 and tfx-81. Each transition
 * body's expected_version matches the version of the record it moves.
 */
#pragma once

// Answers and bodies of the global legal records, shared by the record tests and the tests of
// the store operations.

#include "tests/support/RecordTestSupport.h"

#include <nlohmann/json.hpp>

namespace brannoway::testing::globallegalfixtures {

using nlohmann::json;

// The core records: one answer or body per type that sets every key of the type's table (no null,
// lists not empty, free-form lists mixing JSON types).

inline const char *const kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// The shared evidence object. It is reused whole inside kObligation's evidence_refs and in all
// three transition bodies, so changing one key here changes every one of them. Its sha256 is
// kDigest, the same digest that kPreflight and kTaxFinanceEvidence repeat as a literal.
inline const json kEvidence = {{"evidence_id", "ev-7"},
                               {"sha256", kDigest},
                               {"reviewer_id", "reviewer-2"},
                               {"source_url", "https://evidence.example.test/ev-7"}};

// The counts agree with each other: 7 active of 12 projects, and 2 overdue within 23 open
// obligations. The notice string is non-ASCII text, so any encode and decode of this answer must
// keep multi-byte UTF-8 unchanged. json::parse throws on a malformed literal, so a typo here fails
// while the program starts, before any test runs.
inline const json kDashboard = json::parse(R"({
    "project_count": 12, "active_project_count": 7, "jurisdiction_count": 41, "open_obligation_count": 23,
    "overdue_obligation_count": 2, "review_required_count": 5, "controlled_project_count": 4,
    "controlled_project_rate": 0.25, "coverage_notice": "内容覆盖以服务公布为准"})");

// The two allowed flags are set to opposite values, true and false. A reader that swaps those two
// keys therefore produces a visible mismatch, not an equal record. The effective range runs
// forward, with effective_from before effective_until.
inline const json kJurisdiction = json::parse(R"({
    "id": "jp-sg-corp-3", "jurisdiction_code": "SG", "jurisdiction_name": "Singapore",
    "practice_area": "corporate", "version": "2024.3", "coverage_level": "L2", "languages": ["en", "zh"],
    "source_count": 18, "effective_from": "2024-01-01", "effective_until": "2025-12-31",
    "workflow_generation_allowed": true, "deterministic_legal_conclusion_allowed": false,
    "review_required": true})");

// The scope row names the same jurisdiction, pack id and pack version as kJurisdiction. A test can
// then tie a scope back to its pack. The row becomes the only element of kProject's scope_matrix.
inline const json kScope = json::parse(R"({
    "jurisdiction": "SG", "coverage_level": "L2", "applicability": "applicable", "pack_id": "jp-sg-corp-3",
    "pack_version": "2024.3", "workflow_generation_allowed": true,
    "deterministic_legal_conclusion_allowed": false, "review_required": true,
    "reason": "Subsidiary planned in SG"})");

// Built by passing the parsed body, the key evidence_refs and a two-element array to the support
// helper with. The array holds the full kEvidence object followed by a bare string. source_refs
// mixes a string, a number, an object and null, so a reader that assumes one element type fails on
// it. version 4 is the value kStatusTransition expects.
inline const json kObligation = with(json::parse(R"({
    "id": "ob-1", "project_id": "proj-1", "jurisdiction_code": "SG", "practice_area": "corporate",
    "title": "Appoint a resident director", "action": "appoint", "applicability_status": "applicable",
    "criticality": "critical", "status": "open", "assignee_type": "employee", "assignee_id": "emp-4",
    "due_date": "2024-09-30", "timezone": "Asia/Singapore", "source_pack_id": "jp-sg-corp-3",
    "source_pack_version": "2024.3", "source_refs": ["CA s145", 3, {"act": "Companies Act", "section": "145"}, null],
    "evidence_requirements": ["board_resolution", {"kind": "registry_extract", "copies": 2}],
    "decision_reason": "Director named", "review_status": "pending", "version": 4,
    "created_at": "2024-05-01T08:00:00Z", "updated_at": "2024-05-02T09:30:00Z"})"),
                                     "evidence_refs", json::array({kEvidence, "loose note"}));

// The create body for kProject. Its project_no, title, matter_id, jurisdictions, activities and
// launch date equal the answer's values, so a create and its answer can be compared key by key.
// questionnaire is a free-form object with string values only.
inline const json kProjectCreate = json::parse(R"({
    "project_no": "OUT-2024-01", "title": "Singapore subsidiary", "project_type": "subsidiary",
    "target_jurisdictions": ["SG", "MY"], "business_activities": ["sales", "hiring"],
    "questionnaire": {"q_data_export": "yes", "q_headcount": "20"}, "planned_launch_date": "2025-01-15",
    "matter_id": "matter-3"})");

// Two nested with calls. The inner call supplies scope_matrix as a one-element array of kScope,
// and the outer call supplies obligations as a one-element array of kObligation. Both constants
// must therefore be initialised first. The id proj-1 is the project_id that every other answer in
// this group carries.
inline const json kProject = with(with(json::parse(R"({
    "id": "proj-1", "enterprise_id": "ent-1", "tenant_id": "tenant-1", "workspace_id": "ws-1",
    "matter_id": "matter-3", "project_no": "OUT-2024-01", "title": "Singapore subsidiary",
    "project_type": "subsidiary", "status": "scoping", "risk_level": "high",
    "target_jurisdictions": ["SG", "MY"], "business_activities": ["sales", "hiring"],
    "questionnaire_version": 2, "missing_facts": ["headcount_by_country"], "planned_launch_date": "2025-01-15",
    "version": 6, "created_at": "2024-05-01T08:00:00Z", "updated_at": "2024-05-03T10:00:00Z"})"),
                                       "scope_matrix", json::array({kScope})),
                                  "obligations", json::array({kObligation}));

// Moves kObligation, whose version is 4, to done. It carries a one-element evidence list of
// kEvidence and a decision reason.
inline const json kStatusTransition = {{"expected_version", 4},
                                       {"target_status", "done"},
                                       {"evidence_refs", json::array({kEvidence})},
                                       {"decision_reason", "Resolution filed"}};

// The create body for kPreflight. Its trigger_facts holds an extra amount_band key that the
// answer's trigger_facts lacks. The two objects are not meant to be equal.
inline const json kPreflightCreate = json::parse(R"({
    "assessment_type": "outbound_investment", "title": "ODI filing", "applicability_status": "applicable",
    "handling_route": "provincial_commerce_department", "authority_name": "Commerce department",
    "trigger_facts": {"summary": "New subsidiary", "amount_band": "1m_to_10m"},
    "material_requirements": ["application_form", "board_resolution"],
    "source_refs": [{"source_id": "odi-rules", "page": 4}], "due_date": "2024-08-01"})");

// material_requirements mixes a string, an integer, an object and null. external_result_ref is an
// object rather than a string. The evidence digest repeats kDigest as a literal rather than
// referring to it, so editing one does not change the other. government_submission_performed is
// false, and version 2 is what kPreflightTransition expects.
inline const json kPreflight = json::parse(R"({
    "id": "pf-1", "project_id": "proj-1", "assessment_type": "outbound_investment", "title": "ODI filing",
    "applicability_status": "applicable", "handling_route": "provincial_commerce_department",
    "authority_name": "Commerce department", "trigger_facts": {"summary": "New subsidiary"},
    "material_requirements": ["application_form", 2, {"name": "audit_report", "years": 3}, null],
    "source_refs": [{"source_id": "odi-rules"}], "status": "materials_preparing", "due_date": "2024-08-01",
    "external_authorization_ref": "AUTH-77", "external_result_ref": {"summary": "Accepted", "number": 12},
    "evidence_refs": [{"sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}],
    "review_status": "in_review", "government_submission_performed": false, "version": 2,
    "created_at": "2024-05-01T08:00:00Z", "updated_at": "2024-05-02T09:30:00Z"})");

// Targets external_result_recorded from version 2. Its authorization reference equals
// kPreflight's, while its result reference is an object carrying only the summary key.
inline const json kPreflightTransition = {{"expected_version", 2},
                                          {"target_status", "external_result_recorded"},
                                          {"evidence_refs", json::array({kEvidence})},
                                          {"external_authorization_ref", "AUTH-77"},
                                          {"external_result_ref", {{"summary", "Accepted"}}},
                                          {"decision_reason", "Result received"}};

// The create body for kEntity. Each beneficial owner here carries a name digest and an integer
// share of 1, while the answer's owner carries a float share and a boolean. The two lists are
// meant to differ in shape.
inline const json kEntityCreate = json::parse(R"({
    "entity_reference": "ENT-SG-1", "entity_name": "Example Pte. Ltd.", "jurisdiction_code": "SG",
    "entry_mode": "wholly_owned", "ownership_snapshot": {"summary": "100% parent"},
    "beneficial_owners": [{"name_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae", "share": 1}],
    "governance_requirements": ["resident_director", "company_secretary"],
    "registered_address": "1 Example Road", "capital_summary": "SGD 1m paid up",
    "local_representative_requirement": "required"})");

// ownership_snapshot nests an array inside the object. governance_requirements mixes a string, an
// object, an integer and null. The id en-1 is the entity_id that kLicense refers to, and version 3
// is not used by any transition body.
inline const json kEntity = json::parse(R"({
    "id": "en-1", "project_id": "proj-1", "entity_reference": "ENT-SG-1", "entity_name": "Example Pte. Ltd.",
    "jurisdiction_code": "SG", "entry_mode": "wholly_owned", "status": "formation_review",
    "ownership_snapshot": {"summary": "100% parent", "layers": [1, 2]},
    "beneficial_owners": [{"share": 0.5, "verified": true}],
    "governance_requirements": ["resident_director", {"code": "audit", "threshold": 5}, 7, null],
    "registered_address": "1 Example Road", "capital_summary": "SGD 1m paid up",
    "local_representative_requirement": "required", "source_pack_id": "jp-sg-corp-3",
    "source_pack_version": "2024.3", "review_status": "pending", "version": 3,
    "created_at": "2024-05-01T08:00:00Z", "updated_at": "2024-05-02T09:30:00Z"})");

// The create body for kLicense. It carries a positive renewal_notice_days of 60, which differs
// from the answer's value.
inline const json kLicenseCreate = json::parse(R"({
    "license_type": "business_licence", "title": "Trading licence", "authority_name": "ACRA",
    "issue_date": "2024-06-01", "expiry_date": "2025-05-31", "renewal_notice_days": 60,
    "conditions": ["annual_return", "local_director"]})");

// renewal_notice_days is negative (-5), so a reader that stores it as an unsigned number or
// rejects values below zero fails on this answer. conditions mixes a string, an object, a float
// and null. version 1 is what kLicenseTransition expects.
inline const json kLicense = json::parse(R"({
    "id": "li-1", "project_id": "proj-1", "entity_id": "en-1", "jurisdiction_code": "SG",
    "license_type": "business_licence", "title": "Trading licence", "authority_name": "ACRA",
    "status": "requirements_review", "issue_date": "2024-06-01", "expiry_date": "2025-05-31",
    "renewal_notice_days": -5, "conditions": ["annual_return", {"code": "audit", "every_years": 1}, 2.5, null],
    "evidence_refs": [{"evidence_id": "ev-7", "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}],
    "source_pack_id": "jp-sg-corp-3", "source_pack_version": "2024.3", "review_status": "pending",
    "version": 1, "created_at": "2024-05-01T08:00:00Z", "updated_at": "2024-05-02T09:30:00Z"})");

// Moves kLicense from version 1 to active. It restates the same issue and expiry dates that the
// answer carries.
inline const json kLicenseTransition = {{"expected_version", 1},
                                        {"target_status", "active"},
                                        {"issue_date", "2024-06-01"},
                                        {"expiry_date", "2025-05-31"},
                                        {"evidence_refs", json::array({kEvidence})},
                                        {"decision_reason", "Issued"}};

// The tax and finance registers: every key set, flags false, lists not empty, the rule pack
// identifier "".

inline const nlohmann::json kTaxFinanceRuleSource = nlohmann::json::parse(
    R"({"source_id":"iras-wht-2024","rule_version":"2024.2","source_url":"https://rules.example.test/iras-wht"})");
// Its sha256 is the same digest as kDigest, written as a literal. Its evidence_id and reviewer
// differ from kEvidence, so the two evidence objects can be told apart.
inline const nlohmann::json kTaxFinanceEvidence = nlohmann::json::parse(R"({
    "evidence_id": "ev-31", "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "reviewer_id": "reviewer-4", "source_url": "https://evidence.example.test/ev-31"})");

// Takes the record by value and returns the copy with the two reference keys set. This lets each
// register constant below stay const while being built from a parsed literal.
inline nlohmann::json withReferences(nlohmann::json record)
{
    // operator[] adds the key or overwrites one already present. A body that already carried
    // rule_source_references would lose its own list. A record that is neither an object nor null
    // makes operator[] throw.
    record["rule_source_references"] = nlohmann::json::array({kTaxFinanceRuleSource});
    // Like the line above, this always yields a one-element list, here of kTaxFinanceEvidence.
    // Both reference objects must be initialised before any caller of this function.
    record["evidence_references"] = nlohmann::json::array({kTaxFinanceEvidence});
    // The returned copy carries exactly one rule source and one evidence object. This is the same
    // for every register body built through this function.
    return record;
}

// The register answer. It has every boolean set to false and a named rule pack with its own
// version. The two snapshot digests differ, so current and previous inputs can be told apart. Its
// id tfx-81 is the tax_exposure_id that kObligationCreate refers to.
inline const nlohmann::json kBoundaryFixture = withReferences(nlohmann::json::parse(R"({
    "id": "tfx-81", "project_id": "proj-sg-2", "jurisdiction_code": "SGP", "currency_code": "SGD",
    "amount_band": "250k_to_1m", "rule_pack_id": "sg-tax-pack", "rule_pack_version": "7", "rule_version": "2024.2",
    "status": "inventory_only", "review_required": false, "reassessment_required": false,
    "reassessment_triggers": ["rate_change"],
    "input_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "previous_input_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "tax_amount_calculated": false, "return_filed": false, "kyc_approved": false,
    "fx_approval_obtained": false, "funds_transferred": false, "legal_clearance_granted": false,
    "decision_boundary": "inventory_only_no_tax_decision", "version": 3,
    "created_at": "2024-05-01T08:00:00Z", "updated_at": "2024-05-02T09:30:00Z"})"));

// The exposure create body. Its tax period runs forward within a single year, and entity_id ent-4
// reappears as the arrangement source and the fund-flow destination. rule_pack_id holds an empty
// string, while rule_version is set.
inline const nlohmann::json kExposureCreate = withReferences(nlohmann::json::parse(R"({
    "assessment_reference": "TX-2024-001", "title": "Singapore withholding exposure",
    "exposure_type": "withholding_tax", "jurisdiction_code": "SGP", "tax_period_start": "2024-01-01",
    "tax_period_end": "2024-12-31", "currency_code": "SGD", "amount_band": "250k_to_1m", "entity_id": "ent-4",
    "workforce_engagement_id": "wf-2", "trade_transaction_id": "tt-9", "rule_pack_id": "", "rule_version": "2024.2"})"));

// The obligation create body. It links to kBoundaryFixture through tax_exposure_id tfx-81, and its
// quarter period runs forward.
inline const nlohmann::json kObligationCreate = withReferences(nlohmann::json::parse(R"({
    "obligation_reference": "OB-2024-014", "title": "Quarterly withholding filing", "tax_exposure_id": "tfx-81",
    "obligation_type": "filing", "period_start": "2024-04-01", "period_end": "2024-06-30",
    "jurisdiction_code": "SGP", "currency_code": "SGD", "amount_band": "under_50k", "rule_pack_id": "",
    "rule_version": "2024.2"})"));

// The arrangement create body. Its currency differs from the other bodies (USD rather than SGD),
// and its source and counterparty are two distinct entities, ent-4 and ent-5.
inline const nlohmann::json kArrangementCreate = withReferences(nlohmann::json::parse(R"({
    "arrangement_reference": "TP-2024-003", "title": "Regional services agreement", "source_entity_id": "ent-4",
    "counterparty_entity_id": "ent-5", "arrangement_type": "services", "pricing_method_category": "cost_plus",
    "period_start": "2024-01-01", "period_end": "2026-12-31", "jurisdiction_code": "SGP", "currency_code": "USD",
    "amount_band": "1m_to_10m", "rule_pack_id": "", "rule_version": "2024.2"})"));

// The fund-flow create body. It moves funds from ent-1 to ent-4 and uses the highest amount band
// among these bodies.
inline const nlohmann::json kFundFlowCreate = withReferences(nlohmann::json::parse(R"({
    "plan_reference": "FF-2024-021", "title": "Initial capital injection", "source_entity_id": "ent-1",
    "destination_entity_id": "ent-4", "flow_type": "capital_contribution",
    "banking_channel_category": "commercial_bank", "planned_date": "2024-09-15", "jurisdiction_code": "SGP",
    "currency_code": "SGD", "amount_band": "over_10m", "rule_pack_id": "", "rule_version": "2024.2"})"));

/// A revision row of any of the four registers.
inline const nlohmann::json kRevisionFixture = nlohmann::json::parse(R"({
    "resource_type": "t", "resource_id": "r", "version": 12, "change_types": ["facts_changed"],
    "reason": "Treaty rate changed",
    "snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "created_at": "2024-05-02T09:30:00Z"})");

/// An evidence binding on page 12 of a pdf source, of a cell of another review; its digests
/// were computed outside the code.
inline const nlohmann::json kPageBinding = nlohmann::json::parse(R"({
    "id": "6f9619ff-8b86-4d11-b42d-00c04fc964ff", "review_id": "1b4e28ba-2fa1-41d2-883f-0016d3cca427",
    "cell_id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "evidence_reference": "EV-2024-017",
    "source_version": "v3", "source_url": "https://evidence.example.test/ev-17",
    "evidence_sha256": "ca3d52f85531ba90efdff91d54a837e7f8ee3bf6fff50b04436779cc484cce26",
    "source_locator_kind": "document_page", "page_number": 12, "redacted_excerpt": "2023年营业收入同比下降12%。",
    "excerpt_sha256": "a668d091a5cd612dfbac925ccc48ddffcc03f440715013823ce29daa942ed2fe",
    "locator_sha256": "bec02633d158b042938d6fa970580633fc2e262c52e476b2802f8a9e4fd19fcf",
    "binding_purpose": "primary", "captured_at": "2024-05-01T08:00:00+08:00",
    "created_at": "2024-05-01T00:00:05.250Z"})");

/// A due-diligence cell in its candidate state.
inline const nlohmann::json kCell = nlohmann::json::parse(R"({
    "id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "enterprise_id": "ent-1", "project_id": "proj-id-4",
    "review_id": "dd-review-2", "investment_transaction_id": "it-3", "requirement_code": "DD-LEGAL-01",
    "requirement_title": "Corporate approvals", "requirement_category": "legal",
    "assessment_status": "evidence_partial", "risk_candidate": "high", "owner_role_code": "deal_counsel",
    "conclusion_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae",
    "professional_review_required": true, "due_diligence_completed": false, "legal_clearance_granted": false,
    "evidence_count": 2, "latest_professional_outcome": "evidence_insufficient", "version": 7,
    "created_at": "2024-05-01T08:00:00Z", "updated_at": "2024-05-02T09:30:00Z"})");

// A service order and the first two events of its chain: an active order, the firm confirmed,
// milestone 1 (300) accepted, milestone 2 (700) submitted, so 300 of the total of 1000 consumed.

inline const json kServiceOrder = nlohmann::json::parse(R"({
    "id": "ord-1", "engagement_id": "eng-1", "enterprise_id": "ent-1", "project_id": "prj-1",
    "law_firm_id": "firm-1", "assigned_reviewer_user_id": "user-reviewer", "order_reference": "SO-2025-001",
    "status": "active", "currency_code": "CNY", "total_amount_minor": 1000, "budget_cap_minor": 1200,
    "budget_consumed_minor": 300,
    "contract_snapshot_sha256": "cc8321d6375c494d043fdd0260f21bc0ec51dacc9f6abb7f909cdcd3041b78bf",
    "offering_terms_snapshot_sha256": "51d2361f4faea3bc8f9facdbc7d99abb555596a2e51f7b25fd3b41c93587e616",
    "nda_snapshot_sha256": "37242106bee67850080d4856d160af34233c93468d5f78f59958ca689367b69b",
    "terms_bundle_sha256": "1e6ed65d77d6364eeaed5a745ba5c4985ae2b700dd85d7cf7f027bdf294a33fc",
    "enterprise_confirmed_by_user_id": "user-enterprise", "enterprise_confirmed_at": "2025-06-01T08:00:00Z",
    "firm_confirmed_by_user_id": "user-firm", "firm_confirmed_at": "2025-06-02T08:00:00Z",
    "valid_until": "2025-07-01T08:00:00Z", "completed_at": null,
    "payment_settled": false, "electronic_signature_completed": false, "invoice_issued": false,
    "version": 4,
    "milestones": [
        {"id": "ms-1", "order_id": "ord-1", "sequence": 1, "title": "Entry memo", "amount_minor": 300,
         "deliverable_requirements_sha256": "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
         "acceptance_criteria_sha256": "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21",
         "due_at": "2025-06-10T08:00:00Z", "status": "accepted",
         "delivery_snapshot_sha256": "b4af39d5b65a14849e885a9d65f0efe4f4e689989689c28c16cfcb3a6e78db5a",
         "evidence_bundle_sha256": "ee8250fb76e094b34b471f13a73dbbe51d1ae142e9df59d7c0d31ec20f0a0a8e",
         "decision_snapshot_sha256": "86ae35d58a6aa3b5742df94ef9d7162219f0106a911ae1954c1f0604aaec805d",
         "submitted_at": "2025-06-08T08:00:00Z", "decided_at": "2025-06-09T08:00:00Z", "version": 3},
        {"id": "ms-2", "order_id": "ord-1", "sequence": 2, "title": "Filing review", "amount_minor": 700,
         "deliverable_requirements_sha256": "c3f7bdf537c46724392c4428e47e04c148c56966190c3c9ed92114800c9f35bb",
         "acceptance_criteria_sha256": "414322309db5c06d090a2e922ccc3e00708c993b9b96405de127b7fd8da2dd21",
         "due_at": "2025-06-20T08:00:00Z", "status": "submitted",
         "delivery_snapshot_sha256": "b4af39d5b65a14849e885a9d65f0efe4f4e689989689c28c16cfcb3a6e78db5a",
         "evidence_bundle_sha256": "ee8250fb76e094b34b471f13a73dbbe51d1ae142e9df59d7c0d31ec20f0a0a8e",
         "decision_snapshot_sha256": null,
         "submitted_at": "2025-06-18T08:00:00Z", "decided_at": null, "version": 2}
    ],
    "created_at": "2025-06-01T08:00:00Z", "updated_at": "2025-06-18T08:00:00Z"})");

// The head of the order's event chain. Its milestone_id is null and its order_version is 1. Its
// event_hash is the value that the next event must carry as previous_hash.
inline const json kFirstOrderEvent = nlohmann::json::parse(R"({"order_id": "ord-1", "milestone_id": null,
    "order_version": 1, "event_type": "order_created", "actor_user_id": "user-enterprise",
    "snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31", "previous_hash": "",
    "event_hash": "8b5cc4df7eec7d32a7814eca4af047ae33b2d52342667715682e19c25b0b9faa",
    "created_at": "2025-06-01T08:00:00Z"})");
// The second event links to the first by carrying the first event's event_hash as its
// previous_hash. Editing either hash breaks that link. It shares the first event's snapshot
// digest, refers to milestone ms-1 and raises order_version to 2.
inline const json kSecondOrderEvent = nlohmann::json::parse(R"({"order_id": "ord-1", "milestone_id": "ms-1",
    "order_version": 2, "event_type": "milestone_submitted", "actor_user_id": "user-firm",
    "snapshot_sha256": "1c27324f013705cbf0c49f3d3bb103c7069ed5988889d426c10cfc25684f0a31",
    "previous_hash": "8b5cc4df7eec7d32a7814eca4af047ae33b2d52342667715682e19c25b0b9faa",
    "event_hash": "ac0f09c0f8bf5e7a4b063d863255f16d8ce9abe600e288d934cf313bcbff63eb",
    "created_at": "2025-06-08T08:00:00Z"})");

} // namespace brannoway::testing::globallegalfixtures
