/*
 * Builds trade records in the service's JSON form: a contract, a transaction, a party screening
 * and a reviewer assignment, each with fixed values and an id chosen by the caller. Each builder
 * passes its full record and the caller's extra keys to withKeys, which overwrites or adds
 * top-level keys. The four *Record functions run a builder with the fixed ids c1, t1, s1 and a1
 * and decode the result into the typed record. A test can therefore take either the raw JSON for a
 * scripted answer or the decoded value for a row.
 */
#pragma once

// Trade records as the service sends them, for the tables and screens of the trade register.

#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"

#include <nlohmann/json.hpp>

#include <string>

namespace calderwick::tradetest {

using nlohmann::json;

// The same 64-character hex text that the tax and workforce records use, set as each trade
// record's snapshot digest.
inline const std::string kTradeDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Takes the record by value and calls json::update, which replaces a top-level key wholesale
// instead of merging into it. For example, extra {"languages", {"en"}} leaves languages as just
// ["en"], and a key the record lacks is added.
inline json withKeys(json record, const json &keys)
{
    record.update(keys);
    return record;
}

/// A draft contract "合同 <id>", reference "CT-<id>", risk unassessed, no review, version 1.
inline json contract(const std::string &id, const json &extra = json::object())
{
    // structured_terms and evidence_refs start empty, so a test that needs terms or evidence
    // passes the whole object or array in extra.
    return withKeys({{"id", id},
                     {"project_id", "proj-1"},
                     {"contract_reference", "CT-" + id},
                     {"title", "合同 " + id},
                     {"contract_type", "sales"},
                     {"languages", {"zh-CN", "en"}},
                     {"structured_terms", json::object()},
                     {"risk_level", "unassessed"},
                     {"status", "draft"},
                     {"review_required", false},
                     {"review_status", "not_required"},
                     {"evidence_refs", json::array()},
                     {"input_snapshot_sha256", kTradeDigest},
                     {"legal_clearance_granted", false},
                     {"decision_boundary", "no_enterprise_clearance"},
                     {"version", 1},
                     {"created_at", "2024-06-01T08:00:00Z"},
                     {"updated_at", "2024-06-02T08:00:00Z"}},
                    extra);
}

/// A transaction "交易 <id>" from CN to VN whose three flags are as they must be.
inline json transaction(const std::string &id, const json &extra = json::object())
{
    // The three flags are classification_assistance_only true, and customs_declaration_performed
    // and legal_clearance_granted false; a test that needs another combination overrides one of
    // them through extra.
    return withKeys({{"id", id},
                     {"project_id", "proj-1"},
                     {"transaction_reference", "TR-" + id},
                     {"title", "交易 " + id},
                     {"goods_or_service", "servo motors"},
                     {"origin_country", "CN"},
                     {"destination_country", "VN"},
                     {"end_user", "Example Factory Co."},
                     {"end_use", "assembly"},
                     {"risk_level", "low"},
                     {"status", "screening_required"},
                     {"classification_assistance_only", true},
                     {"customs_declaration_performed", false},
                     {"legal_clearance_granted", false},
                     {"input_snapshot_sha256", kTradeDigest},
                     {"decision_boundary", "classification_assistance_only"},
                     {"version", 1},
                     {"created_at", "2024-06-01T08:00:00Z"},
                     {"updated_at", "2024-06-02T08:00:00Z"}},
                    extra);
}

/// A screening of "主体 <id>" with no formal source, not screened, status "information_insufficient".
inline json screening(const std::string &id, const json &extra = json::object())
{
    // transaction_id is always "t1", the id that transactionRecord decodes, so every screening
    // built here names that transaction. All lists start empty and screening_performed is false.
    return withKeys({{"id", id},
                     {"project_id", "proj-1"},
                     {"transaction_id", "t1"},
                     {"subject_type", "company"},
                     {"subject_name", "主体 " + id},
                     {"aliases", json::array()},
                     {"ownership_snapshot", json::object()},
                     {"data_source_type", "none"},
                     {"source_refs", json::array()},
                     {"external_result_evidence", json::object()},
                     {"match_status", "not_screened"},
                     {"match_reasons", json::array()},
                     {"status", "information_insufficient"},
                     {"screening_performed", false},
                     {"review_required", false},
                     {"review_status", "not_required"},
                     {"professional_evidence_refs", json::array()},
                     {"screening_input_snapshot_sha256", kTradeDigest},
                     {"legal_clearance_granted", false},
                     {"decision_boundary", "screening_assistance_only"},
                     {"version", 1},
                     {"created_at", "2024-06-03T08:00:00Z"},
                     {"updated_at", "2024-06-03T09:00:00Z"}},
                    extra);
}

/// An active assignment of contract "c1" titled by its summary.
inline json assignment(const std::string &id, const json &extra = json::object())
{
    // resource_id "c1" is the contract that contractRecord decodes. The assignment starts at
    // version 2, where the other trade records start at 1.
    return withKeys({{"id", id},
                     {"project_id", "proj-1"},
                     {"resource_type", "contract"},
                     {"resource_id", "c1"},
                     {"assigned_reviewer_user_id", "user-9"},
                     {"status", "active"},
                     {"conflict_status", "cleared"},
                     {"resource_input_snapshot_sha256", kTradeDigest},
                     {"valid_until", "2024-12-31T23:59:59Z"},
                     {"resource_summary", {{"title", "分派 " + id}}},
                     {"version", 2},
                     {"created_at", "2024-06-05T08:00:00Z"},
                     {"updated_at", "2024-06-06T08:00:00Z"}},
                    extra);
}

// The decoders fix their ids to c1, t1, s1 and a1, matching the links above: screenings name t1
// and assignments name c1. extra goes through the JSON builder before decode, so it can change any
// key the decoder reads.
inline brannoway::EnterpriseCrossBorderContract contractRecord(const json &extra = json::object())
{
    return brannoway::EnterpriseCrossBorderContract::decode(contract("c1", extra));
}

inline brannoway::EnterpriseTradeTransaction transactionRecord(const json &extra = json::object())
{
    return brannoway::EnterpriseTradeTransaction::decode(transaction("t1", extra));
}

inline brannoway::EnterprisePartyScreening screeningRecord(const json &extra = json::object())
{
    return brannoway::EnterprisePartyScreening::decode(screening("s1", extra));
}

inline brannoway::EnterpriseProfessionalAssignment assignmentRecord(const json &extra = json::object())
{
    return brannoway::EnterpriseProfessionalAssignment::decode(assignment("a1", extra));
}

} // namespace calderwick::tradetest
