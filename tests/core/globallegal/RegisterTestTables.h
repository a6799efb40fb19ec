#pragma once

// The register families' documentation tables as test data: one row per field of a create body,
// with its rule in the create body, in the reassessment and in the record, and what the tests of
// every family derive from them.

#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace brannoway::testing::registertables {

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

} // namespace brannoway::testing::registertables
