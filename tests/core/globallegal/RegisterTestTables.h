#pragma once

// Table helpers of the register family tests: the tables are written from the families'
// documentation in parts (reference, facts, rule basis, boundary) and joined here, or derived
// from one row per field of a create body with its rule in the create body, the reassessment
// and the record.

#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace brannoway::testing::registertables {

/// How the bodies of most families close: the jurisdiction, then the rule basis.
inline const std::vector<KeyExpectation> kBodyRuleBasis = {
    {"jurisdiction_code", KeyRule::Required},   {"rule_pack_id", KeyRule::Optional},
    {"rule_version", KeyRule::Optional},        {"rule_source_references", KeyRule::Required},
    {"evidence_references", KeyRule::Required},
};

inline std::vector<KeyExpectation> joined(std::initializer_list<std::vector<KeyExpectation>> parts)
{
    std::vector<KeyExpectation> table;
    for (const std::vector<KeyExpectation> &part : parts)
        table.insert(table.end(), part.begin(), part.end());
    return table;
}

/// The keys a body always writes: every key of its table but the optional ones.
inline std::set<std::string> alwaysWritten(const std::vector<KeyExpectation> &table)
{
    std::set<std::string> keys;
    for (const KeyExpectation &row : table) {
        if (row.rule != KeyRule::Optional)
            keys.insert(row.key);
    }
    return keys;
}

/// The reassessment a create fixture stands for: without the reference and the title, with
/// the version seen and a reason.
inline nlohmann::json reassessmentOf(const nlohmann::json &create, const std::string &referenceKey)
{
    nlohmann::json body = withoutKey(withoutKey(create, referenceKey), "title");
    body["expected_version"] = 3;
    body["reassessment_reason"] = "Facts changed after review";
    return body;
}

/// Bodies that hold no optional value write the keys their tables always write, lists as [],
/// Booleans even when false, no null; a reassessment has no reference or title and an integer
/// `expected_version`. Both read back equal.
template <typename Create, typename Reassessment>
void checkMinimalBodies(const std::vector<KeyExpectation> &createTable,
                        const std::vector<KeyExpectation> &reassessmentTable, const std::string &referenceKey)
{
    const nlohmann::json minimalCreate = Create{}.encode();
    const nlohmann::json minimalReassessment = Reassessment{}.encode();
    EXPECT_EQ(keysOf(minimalCreate), alwaysWritten(createTable));
    EXPECT_EQ(keysOf(minimalReassessment), alwaysWritten(reassessmentTable));
    for (const nlohmann::json *body : {&minimalCreate, &minimalReassessment}) {
        for (const auto &item : body->items()) {
            EXPECT_FALSE(item.value().is_null()) << item.key();
            if (item.value().is_array()) {
                EXPECT_EQ(item.value(), nlohmann::json::array()) << item.key();
            }
        }
    }
    EXPECT_TRUE(minimalReassessment.at("expected_version").is_number_integer());
    EXPECT_EQ(minimalReassessment.count("title") + minimalReassessment.count(referenceKey), 0U);
    EXPECT_TRUE(Create::decode(minimalCreate) == Create{});
    EXPECT_TRUE(Reassessment::decode(minimalReassessment) == Reassessment{});
}

/// A register's three tables, as its documentation gives them.
struct RegisterTables
{
    std::vector<KeyExpectation> create;
    std::vector<KeyExpectation> reassessment;
    std::vector<KeyExpectation> record;
};

/// A register kind K names its Create, Reassessment and Record types, its reference key
/// (kReference), its create fixture (create()) and its full bodies built field by field
/// (fullCreate(), fullReassessment()). Drives the three tables over their fixtures, the record's
/// with its boundary rule.
template <typename K>
void checkRegisterKeyRules(const RegisterTables &tables, const nlohmann::json &reassessment,
                           const nlohmann::json &record)
{
    {
        SCOPED_TRACE("create body");
        checkKeyRules<typename K::Create>(K::create(), tables.create);
    }
    {
        SCOPED_TRACE("reassessment body");
        checkKeyRules<typename K::Reassessment>(reassessment, tables.reassessment);
    }
    {
        SCOPED_TRACE("record");
        checkKeyRules<typename K::Record>(record, tables.record, [](const typename K::Record &value) {
            return value.violatesDecisionBoundary();
        });
    }
}

/// The full bodies write their fixtures exactly and read back equal; the minimal ones hold what
/// their tables always write.
template <typename K>
void checkRegisterBodies(const RegisterTables &tables, const nlohmann::json &reassessment)
{
    EXPECT_EQ(K::fullCreate().encode(), K::create());
    EXPECT_EQ(K::fullReassessment().encode(), reassessment);
    EXPECT_TRUE(K::Create::decode(K::create()) == K::fullCreate());
    EXPECT_TRUE(K::Reassessment::decode(reassessment) == K::fullReassessment());
    checkMinimalBodies<typename K::Create, typename K::Reassessment>(tables.create, tables.reassessment,
                                                                     K::kReference);
}

/// Status, review markers and the boundary text claim nothing; each flag alone crosses the
/// boundary, and a record without it fails.
template <typename Record, typename Flags>
void checkBoundaryFlags(const nlohmann::json &fixture, const Flags &flags)
{
    nlohmann::json busy = fixture;
    busy["status"] = "boundary_violation";
    busy["review_required"] = true;
    busy["reassessment_required"] = true;
    busy["decision_boundary"] = "legal_clearance_granted";
    EXPECT_FALSE(Record::decode(busy).violatesDecisionBoundary());
    for (const char *flag : flags) {
        SCOPED_TRACE(flag);
        EXPECT_TRUE(Record::decode(withKey(fixture, flag, true)).violatesDecisionBoundary());
        expectDecodingFailure<Record>(withoutKey(fixture, flag), DecodingError::Kind::KeyNotFound, flag);
    }
}

// Tables derived from one row per field.

enum class Column
{
    Req,
    Opt,
    /// The body lacks the field, or the record's boundary holds it.
    None
};

struct PartRow
{
    const char *key;
    Column create;
    Column reassessment;
    Column record;
};

inline KeyRule ruleOf(Column column)
{
    return column == Column::Req ? KeyRule::Required : KeyRule::Optional;
}

inline std::vector<KeyExpectation> createTable(const std::vector<PartRow> &rows)
{
    std::vector<KeyExpectation> table;
    for (const PartRow &row : rows)
        table.push_back({row.key, ruleOf(row.create)});
    return table;
}

/// The reassessment opening (`expected_version`, `reassessment_reason`), then the rows it sends.
inline std::vector<KeyExpectation> reassessmentTable(const std::vector<PartRow> &rows)
{
    std::vector<KeyExpectation> table{{"expected_version", KeyRule::Required},
                                      {"reassessment_reason", KeyRule::Required}};
    for (const PartRow &row : rows) {
        if (row.reassessment != Column::None)
            table.push_back({row.key, ruleOf(row.reassessment)});
    }
    return table;
}

/// The record's own rows with their rules.
inline std::vector<KeyExpectation> recordRows(const std::vector<PartRow> &rows)
{
    std::vector<KeyExpectation> table;
    for (const PartRow &row : rows) {
        if (row.record != Column::None)
            table.push_back({row.key, ruleOf(row.record)});
    }
    return table;
}

/// A reassessment sending `create`'s values of the rows it carries.
inline nlohmann::json reassessmentFixture(const nlohmann::json &create, const std::vector<PartRow> &rows,
                                          std::int64_t expectedVersion, const std::string &reason)
{
    nlohmann::json json = {{"expected_version", expectedVersion}, {"reassessment_reason", reason}};
    for (const PartRow &row : rows) {
        if (row.reassessment != Column::None)
            json[row.key] = create.at(row.key);
    }
    return json;
}

/// `base` (the record's identity or boundary keys) with the create body's values of the
/// record's rows.
inline nlohmann::json recordFixture(nlohmann::json base, const nlohmann::json &create,
                                    const std::vector<PartRow> &rows)
{
    for (const PartRow &row : rows) {
        if (row.record != Column::None)
            base[row.key] = create.at(row.key);
    }
    return base;
}

/// The member names of `object`, in its order.
inline std::vector<std::string> keyList(const nlohmann::json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

/// `base` with every member of `extra` set.
inline nlohmann::json merged(nlohmann::json base, const nlohmann::json &extra)
{
    base.update(extra);
    return base;
}

/// `base` without the members named.
inline nlohmann::json without(nlohmann::json base, const std::vector<std::string> &keys)
{
    for (const std::string &key : keys)
        base.erase(key);
    return base;
}

/// Decoding `fixture` and encoding the result gives `fixture` back.
template <typename T> void expectRoundTrip(const nlohmann::json &fixture)
{
    EXPECT_EQ(T::decode(fixture).encode(), fixture);
}

inline std::set<std::string> objectKeys(const nlohmann::json &json)
{
    std::set<std::string> keys;
    for (const auto &item : json.items())
        keys.insert(item.key());
    return keys;
}

inline std::set<std::string> requiredKeys(const std::vector<KeyExpectation> &table)
{
    std::set<std::string> keys;
    for (const KeyExpectation &row : table) {
        if (row.rule == KeyRule::Required)
            keys.insert(row.key);
    }
    return keys;
}

/// A register kind's bodies: built field by field in declaration order (K::fullCreate() and
/// K::fullReassessment()), they write their fixtures exactly and read back equal; bodies built
/// empty write their required keys only, both reference lists as [], no null, `expected_version`
/// as an integer and neither the reference nor the title in a reassessment.
template <typename K> void checkBodyEncodings(const nlohmann::json &reassessment)
{
    using Create = typename K::Create;
    using Reassessment = typename K::Reassessment;
    EXPECT_EQ(K::fullCreate().encode(), K::create());
    EXPECT_EQ(K::fullReassessment().encode(), reassessment);
    EXPECT_TRUE(Create::decode(K::create()) == K::fullCreate());
    EXPECT_TRUE(Reassessment::decode(reassessment) == K::fullReassessment());
    EXPECT_TRUE(K::fullReassessment().encode().at("expected_version").is_number_integer());

    const nlohmann::json minimalCreate = Create{}.encode();
    const nlohmann::json minimalReassessment = Reassessment{}.encode();
    EXPECT_EQ(objectKeys(minimalCreate), requiredKeys(createTable(K::rows())));
    EXPECT_EQ(objectKeys(minimalReassessment), requiredKeys(reassessmentTable(K::rows())));
    for (const nlohmann::json *body : {&minimalCreate, &minimalReassessment}) {
        EXPECT_EQ(body->at("rule_source_references"), nlohmann::json::array());
        EXPECT_EQ(body->at("evidence_references"), nlohmann::json::array());
        for (const auto &item : body->items())
            EXPECT_FALSE(item.value().is_null()) << item.key();
    }
    EXPECT_TRUE(minimalReassessment.at("expected_version").is_number_integer());
    EXPECT_EQ(minimalReassessment.count("title") + minimalReassessment.count(K::rows().front().key), 0U);
    EXPECT_TRUE(Create::decode(minimalCreate) == Create{});
    EXPECT_TRUE(Reassessment::decode(minimalReassessment) == Reassessment{});
}

/// The audit event of the register families with a trail: nine required keys.
inline const std::vector<KeyExpectation> kAuditEventTable = {
    {"resource_type", KeyRule::Required},        {"resource_id", KeyRule::Required},
    {"resource_version", KeyRule::Required},     {"event_type", KeyRule::Required},
    {"actor_subject_sha256", KeyRule::Required}, {"snapshot_sha256", KeyRule::Required},
    {"previous_hash", KeyRule::Required},        {"event_hash", KeyRule::Required},
    {"created_at", KeyRule::Required},
};

/// The key rules of a plain type that encodes and decodes over its full fixture, which it also
/// writes back unchanged; a record with flags is driven with its boundary rule.
template <typename T>
void checkType(const char *name, const nlohmann::json &fixture, const std::vector<KeyExpectation> &table)
{
    SCOPED_TRACE(name);
    if constexpr (requires(const T &value) { value.violatesDecisionBoundary(); })
        checkKeyRules<T>(fixture, table, [](const T &value) { return value.violatesDecisionBoundary(); });
    else
        checkKeyRules<T>(fixture, table);
    expectRoundTrip<T>(fixture);
}

} // namespace brannoway::testing::registertables
