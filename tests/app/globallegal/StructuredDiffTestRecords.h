#pragma once

// Structured legal diff answers for the view's logic and screen tests: variants of the
// wiring's artifact and diff records.

#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiff.h"
#include "tests/core/globallegal/PrivacyDiffFixtures.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace calderwick::structureddifftest {

using nlohmann::json;

inline const std::string kDigestA(64, 'a');
inline const std::string kDigestB(64, 'b');
inline const std::string kDigestC(64, 'c');

/// The wiring's artifact as version `version` of `reference`, following `previous` (none: a
/// first version).
inline json artifact(const std::string &id, const std::string &reference, std::int64_t version,
                     const json &previous = nullptr, const json &changes = json::object())
{
    json record = brannoway::testing::privacydifffixtures::kArtifact;
    record["id"] = id;
    record["artifact_reference"] = reference;
    record["version"] = version;
    record["previous_version_id"] = previous;
    record.merge_patch(changes);
    return record;
}

/// The wiring's diff with `items` items.
inline json diff(const std::string &id, int items, const json &changes = json::object())
{
    json record = brannoway::testing::privacydifffixtures::kDiff;
    record["id"] = id;
    const json item = record["items"][0];
    record["items"] = json::array();
    for (int index = 0; index < items; ++index) {
        json copy = item;
        copy["item_sha256"] = std::string(63, 'd') + std::to_string(index);
        copy["node_key"] = "sec-" + std::to_string(index + 1);
        record["items"].push_back(copy);
    }
    record["item_count"] = items;
    record.merge_patch(changes);
    return record;
}

template <typename Record> Record decodedAs(const json &record)
{
    return Record::decode(record);
}

} // namespace calderwick::structureddifftest
