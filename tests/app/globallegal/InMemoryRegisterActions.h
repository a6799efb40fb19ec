#pragma once

// What the in-memory actions of the register tests share: records written as JSON, lists that
// answer from memory and writes that keep what they were sent.

#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace calderwick::registertest {

using nlohmann::json;
using Edits = std::vector<std::pair<std::string, std::string>>;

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

/// What the in-memory actions were sent: per write, the action's name, the identifier and the
/// body as JSON.
struct Sent
{
    std::string action;
    std::string id;
    json body;
};

/// A list action answering `list` decoded.
template <typename Record> GlobalList<Record> listAnswering(json list)
{
    return [list = std::move(list)](const std::string &, std::stop_token) { return decoded<Record>(list); };
}

/// A write action that keeps what it is sent and answers the first record of `list`.
template <typename Record, typename Body>
GlobalWrite<Record, Body> writeKeeping(std::string action, json list, std::shared_ptr<std::vector<Sent>> sent)
{
    return [action = std::move(action), list = std::move(list),
            sent = std::move(sent)](const std::string &id, const Body &body, std::stop_token) {
        sent->push_back({action, id, body.encode()});
        return Record::decode(list.at(0));
    };
}

/// Lists that answer from `answers` by key, and writes that record what they were sent in
/// `sent` and answer the first record of their key's list.
struct InMemoryAnswers
{
    std::map<std::string, json> answers;
    std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();

    [[nodiscard]] json answer(const std::string &key) const
    {
        const auto found = answers.find(key);
        return found == answers.end() ? json::array() : found->second;
    }

    template <typename Record> GlobalList<Record> list(const std::string &key) const
    {
        return listAnswering<Record>(answer(key));
    }

    template <typename Record, typename Body>
    GlobalWrite<Record, Body> write(const std::string &action, const std::string &key) const
    {
        return writeKeeping<Record, Body>(action, answer(key), sent);
    }
};

} // namespace calderwick::registertest
