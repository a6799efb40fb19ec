#pragma once

#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInService.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calderwick::testing {

// What the contract ledger's screen tests share.

inline const std::string kContractsPath = brannoway::testing::kAPI + "/contracts";
inline const std::string kContractTypesPath = brannoway::testing::kAPI + "/contracts/types";

/// A listed contract: version 1 unless `extra` says otherwise.
inline nlohmann::json contract(const std::string &id, const std::string &title,
                               const nlohmann::json &extra = nlohmann::json::object())
{
    nlohmann::json item = {{"id", id}, {"version", 1}, {"title", title}};
    // update overwrites keys present in extra, so contract("c1", "T", {{"version", 3}}) yields
    // version 3 with the same id and title.
    item.update(extra);
    return item;
}

/// A contract review fixture (tests/fixtures/contract_review).
inline nlohmann::json contractFixture(const std::string &name)
{
    // A missing or unreadable fixture leaves the stream empty, so the parse below throws instead
    // of returning an empty object.
    std::ifstream file(std::string(BRANNOWAY_CONTRACT_REVIEW_FIXTURES) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
}

/// Picks the option at `index` as the user would.
inline void pick(EnterpriseValuePicker *picker, int index)
{
    picker->setCurrentIndex(index);
    // Both the index change and the activated signal are produced, so code listening to either
    // reacts as it would to a real pick.
    emit picker->activated(index);
}

inline QStringList pickerTexts(const EnterpriseValuePicker *picker)
{
    QStringList texts;
    for (int index = 0; index < picker->count(); ++index)
        texts << picker->itemText(index);
    return texts;
}

inline std::vector<brannoway::testing::RecordedRequest>
requestsTo(const brannoway::testing::StandInService &service, const std::string &method,
           const std::string &path)
{
    // Matches method and path exactly and keeps the service's recording order; an empty result
    // means no such request was made.
    std::vector<brannoway::testing::RecordedRequest> found;
    for (const brannoway::testing::RecordedRequest &request : service.requests())
        if (request.method == method && request.path == path)
            found.push_back(request);
    return found;
}

} // namespace calderwick::testing
