#pragma once

// A register family's fields as its documentation tables them, one row per field of the create
// body with its rule in the create body, in the reassessment and in the record, and the key
// tables and fixtures the record tests derive from those rows.

#include "tests/core/support/FieldRulesDriver.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace brannoway::testing::registertables {

enum class Column
{
    Req,
    Opt,
    /// The body lacks the key, or the record's boundary holds it.
    None
};

struct RegisterFieldRow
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

inline std::vector<KeyExpectation> createTable(const std::vector<RegisterFieldRow> &rows)
{
    std::vector<KeyExpectation> table;
    for (const RegisterFieldRow &row : rows)
        table.push_back({row.key, ruleOf(row.create)});
    return table;
}

/// The reassessment's table: the version the user saw and the reason, then its rows.
inline std::vector<KeyExpectation> reassessmentTable(const std::vector<RegisterFieldRow> &rows)
{
    std::vector<KeyExpectation> table{{"expected_version", KeyRule::Required},
                                      {"reassessment_reason", KeyRule::Required}};
    for (const RegisterFieldRow &row : rows) {
        if (row.reassessment != Column::None)
            table.push_back({row.key, ruleOf(row.reassessment)});
    }
    return table;
}

/// The record's own rows.
inline std::vector<KeyExpectation> recordRows(const std::vector<RegisterFieldRow> &rows)
{
    std::vector<KeyExpectation> table;
    for (const RegisterFieldRow &row : rows) {
        if (row.record != Column::None)
            table.push_back({row.key, ruleOf(row.record)});
    }
    return table;
}

/// The reassessment of `create`: its values of the reassessment's rows after the version and
/// the reason.
inline nlohmann::json reassessmentFixture(const nlohmann::json &create,
                                          const std::vector<RegisterFieldRow> &rows,
                                          std::int64_t expectedVersion, const std::string &reason)
{
    nlohmann::json json = {{"expected_version", expectedVersion}, {"reassessment_reason", reason}};
    for (const RegisterFieldRow &row : rows) {
        if (row.reassessment != Column::None)
            json[row.key] = create.at(row.key);
    }
    return json;
}

/// `base` (the record's identity or boundary keys) with the create body's values of the
/// record's rows.
inline nlohmann::json recordFixture(nlohmann::json base, const nlohmann::json &create,
                                    const std::vector<RegisterFieldRow> &rows)
{
    for (const RegisterFieldRow &row : rows) {
        if (row.record != Column::None)
            base[row.key] = create.at(row.key);
    }
    return base;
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

/// Drives the key rules of a register's create body, reassessment and record (whose boundary
/// rule is `violatesDecisionBoundary`).
template <typename Create, typename Reassessment, typename Record>
void checkRegisterKeyRules(const nlohmann::json &create, const std::vector<RegisterFieldRow> &rows,
                           const nlohmann::json &reassessment, const nlohmann::json &record,
                           const std::vector<KeyExpectation> &recordTable)
{
    {
        SCOPED_TRACE("create body");
        checkKeyRules<Create>(create, createTable(rows));
    }
    {
        SCOPED_TRACE("reassessment body");
        checkKeyRules<Reassessment>(reassessment, reassessmentTable(rows));
    }
    {
        SCOPED_TRACE("record");
        checkKeyRules<Record>(record, recordTable,
                              [](const Record &value) { return value.violatesDecisionBoundary(); });
    }
}

} // namespace brannoway::testing::registertables
