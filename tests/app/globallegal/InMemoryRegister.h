#pragma once

// Register actions that answer from memory and keep what they were sent, for the widget-free
// tables of a register family: each family's fixture header binds its actions record on these.

#include "Calderwick/globallegal/EnterpriseGlobalActionTypes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace calderwick::registertest {

using nlohmann::json;

/// `keys` set over `record`.
inline json withKeys(json record, const json &keys)
{
    record.update(keys);
    return record;
}

template <typename Record> std::vector<Record> decoded(const json &list)
{
    std::vector<Record> records;
    for (const json &item : list)
        records.push_back(Record::decode(item));
    return records;
}

/// One write: the action's name, the identifier and the body as JSON.
struct Sent
{
    std::string action;
    std::string id;
    json body;
};

/// Answers lists from `answers` by key and records every write in `sent`; a write answers the
/// first record of its key's list.
struct InMemoryRegister
{
    std::map<std::string, json> answers;
    std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();

    template <typename Record> GlobalList<Record> list(const std::string &key) const
    {
        return [list = answer(key)](const std::string &, std::stop_token) { return decoded<Record>(list); };
    }

    template <typename Record, typename Body>
    GlobalWrite<Record, Body> write(const std::string &action, const std::string &key) const
    {
        return [action, list = answer(key), sent = sent](const std::string &id, const Body &body,
                                                         std::stop_token) {
            sent->push_back({action, id, body.encode()});
            return Record::decode(list.at(0));
        };
    }

private:
    json answer(const std::string &key) const
    {
        const auto found = answers.find(key);
        return found == answers.end() ? json::array() : found->second;
    }
};

} // namespace calderwick::registertest
