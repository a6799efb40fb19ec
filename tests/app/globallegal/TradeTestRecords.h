#pragma once

// Trade records as the service sends them, for the tables and screens of the trade register.

#include "Brannoway/globallegal/EnterpriseTradeRecords.h"

#include <nlohmann/json.hpp>

#include <string>

namespace calderwick::tradetest {

using nlohmann::json;

inline const std::string kTradeDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

inline json withKeys(json record, const json &keys)
{
    record.update(keys);
    return record;
}

/// A draft contract "合同 <id>", reference "CT-<id>", risk unassessed, no review, version 1.
inline json contract(const std::string &id, const json &extra = json::object())
{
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

inline brannoway::EnterpriseCrossBorderContract contractRecord(const json &extra = json::object())
{
    return brannoway::EnterpriseCrossBorderContract::decode(contract("c1", extra));
}

inline brannoway::EnterpriseTradeTransaction transactionRecord(const json &extra = json::object())
{
    return brannoway::EnterpriseTradeTransaction::decode(transaction("t1", extra));
}

} // namespace calderwick::tradetest
