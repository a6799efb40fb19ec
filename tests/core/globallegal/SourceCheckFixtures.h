#pragma once

// The source check's fixtures, shared by the record tests and the tests of its operations and
// screens: a cell of "ent_01" and "proj-7", the file-import record of the page binding's pdf
// source (kPageBinding of GlobalLegalFixtures.h) and the receipt of a check of that binding. The
// digests were computed outside the code.

#include <nlohmann/json.hpp>

namespace brannoway::testing::sourcecheckfixtures {

inline const char *const kCellID = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";
inline const char *const kPageBindingID = "6f9619ff-8b86-4d11-b42d-00c04fc964ff";

/// A due-diligence cell of the enterprise "ent_01" and the project "proj-7".
inline const nlohmann::json kCell = nlohmann::json::parse(R"({
    "id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "enterprise_id": "ent_01", "project_id": "proj-7",
    "review_id": "1b4e28ba-2fa1-41d2-883f-0016d3cca427", "investment_transaction_id": "it-3",
    "requirement_code": "DD-FIN-02", "requirement_title": "Revenue trend", "requirement_category": "finance",
    "assessment_status": "evidence_partial", "risk_candidate": "medium", "owner_role_code": "deal_counsel",
    "professional_review_required": true, "due_diligence_completed": false, "legal_clearance_granted": false,
    "evidence_count": 2, "version": 4, "created_at": "2024-05-01T08:00:00Z",
    "updated_at": "2024-05-02T09:30:00Z"})");

/// A file-import record of the pdf the page binding points to, every one of its keys set.
inline const nlohmann::json kImportRecord = nlohmann::json::parse(R"({
    "id": "fir-9", "enterprise_id": "ent_01", "project_id": "proj-7", "import_reference": "IMP-2024-9",
    "source_evidence_id": "ev-17", "source_object_type": "evidence", "declared_file_format": "pdf",
    "document_category": "report",
    "source_file_sha256": "ca3d52f85531ba90efdff91d54a837e7f8ee3bf6fff50b04436779cc484cce26",
    "source_integrity_status_snapshot": "verified", "source_object_updated_at_snapshot": "2024-04-30T10:00:00Z",
    "classification_code": "confidential", "evidence_references": [], "status": "registered",
    "source_format_verified": false, "virus_scan_clean": false, "ocr_completed": false,
    "machine_translation_completed": false, "human_translation_completed": false,
    "legal_review_completed": false, "delivery_approved": false, "external_delivery_completed": false,
    "receipt_confirmed": false, "version": 2, "created_at": "2024-04-30T10:00:01Z",
    "updated_at": "2024-04-30T10:00:02Z"})");

/// The receipt of a check of the page binding: characters 100 to 117 hold the 17 scalars of
/// the excerpt (37 UTF-8 bytes).
inline const nlohmann::json kPageReceipt = nlohmann::json::parse(R"({
    "contract_version": "due-diligence-source-check.v1", "edition": "base",
    "cell_id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "binding_id": "6f9619ff-8b86-4d11-b42d-00c04fc964ff",
    "cell_version": 4, "file_import_record_id": "fir-9", "file_import_version": 2, "source_object_id": "ev-17",
    "checked_at": "2024-05-02T09:30:00Z", "status": "matched_current_source", "validity": "checked_at_only",
    "verification": {
        "contract_version": "due-diligence-source-excerpt.v1",
        "source_sha256": "ca3d52f85531ba90efdff91d54a837e7f8ee3bf6fff50b04436779cc484cce26",
        "source_size_bytes": 48213, "source_format": "pdf",
        "source_unit_sha256": "987461137d2e8dda427cea95fe933e48f2c7505b61a7af03f7b2991d10ff93eb",
        "excerpt_sha256": "a668d091a5cd612dfbac925ccc48ddffcc03f440715013823ce29daa942ed2fe",
        "char_start": 100, "char_end": 117,
        "selection_sha256": "a17f6308db96ba4bf76f649657b7b1f3b1b8a7d5cea45a387cc0ac15cb31af06",
        "parser_version": "due-diligence-source-parser.v1", "source_matched": true, "ocr_performed": false,
        "professional_review_completed": false, "legal_clearance_granted": false}})");

} // namespace brannoway::testing::sourcecheckfixtures
