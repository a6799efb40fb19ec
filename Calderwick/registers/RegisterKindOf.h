#pragma once

// The typed side of a register kind, for a family's source: a kind's records travel through
// the kernel inside its rows (RegisterRecordKind.h binds a kind's actions on these).

#include "Calderwick/registers/RegisterKind.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

/// The record behind a row of a kind whose records are `Record`.
template <typename Record> const Record &recordOf(const RegisterRow &row)
{
    return *std::static_pointer_cast<const Record>(row.record);
}

/// A row that carries `record`, its facts given by `facts`.
template <typename Record> RegisterRow rowOf(Record record, RegisterRow facts)
{
    facts.record = std::make_shared<const Record>(std::move(record));
    return facts;
}

/// A revision entry as the history shows it (version, change types, reason, digest, and its
/// time where the entry has one).
template <typename Revision> RegisterRevisionRow revisionRowOf(const Revision &revision)
{
    RegisterRevisionRow row{revision.id(), revision.version, revision.changeTypes, revision.reason,
                            revision.snapshotSHA256};
    if constexpr (requires { revision.createdAt; })
        row.createdAt = revision.createdAt;
    return row;
}

/// A lookup from a typed list and the two fields its options show, joined by " · ".
template <typename Record>
RegisterLookup registerLookup(std::string key,
                              std::function<std::vector<Record>(const std::string &, std::stop_token)> list,
                              std::string (*label)(const Record &))
{
    return {std::move(key),
            [list = std::move(list), label](const std::string &projectID, std::stop_token stop) {
                std::vector<RegisterLink> links;
                for (const Record &record : list(projectID, std::move(stop)))
                    links.push_back({record.id, label(record)});
                return links;
            }};
}

/// Facts as a row or a link option shows them: "a · b · c". A fact the record leaves empty
/// (an empty list, an absent text) is left out with its separator, so a row never reads
/// "a ·" or "a · · c".
inline std::string joinedFacts(std::initializer_list<std::string_view> parts)
{
    std::string joined;
    for (std::string_view part : parts) {
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += " · ";
        joined += part;
    }
    return joined;
}

} // namespace calderwick
