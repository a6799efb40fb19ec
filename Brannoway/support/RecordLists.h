#pragma once

#include "Brannoway/support/Text.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

// How a saved or deleted record is merged into a published list of records with an `id`
// (cases, employees, contracts, evidence). Identifiers compare by canonical equivalence.

/// Replaces the first record with `record`'s identifier in place, leaving any later one with
/// the same identifier alone; a record not in the list goes to the front.
template <typename Record> void upsert(Record record, std::vector<Record> &list)
{
    const auto same = std::find_if(list.begin(), list.end(), [&](const Record &listed) {
        return text::canonicallyEqual(listed.id, record.id);
    });
    if (same != list.end())
        *same = std::move(record);
    else
        list.insert(list.begin(), std::move(record));
}

/// Removes every record with identifier `id`; the others keep their order. Tells whether
/// anything was removed.
template <typename Record> bool removeAllWithID(std::string_view id, std::vector<Record> &list)
{
    return std::erase_if(list, [&](const Record &listed) { return text::canonicallyEqual(listed.id, id); }) >
           0;
}

} // namespace brannoway
