#pragma once

#include "Calderwick/contracts/EnterpriseContractsActions.h"
#include "Calderwick/contracts/EnterpriseContractsView.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/StandInAnswers.h"
#include "tests/support/StandInService.h"
#include "tests/support/StandInStore.h"

#include <QTest>

#include <QStringList>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace calderwick::testsupport {

// What the contract ledger's screen tests share.

inline const std::string kContractsPath = brannoway::testing::kAPI + "/contracts";
inline const std::string kContractTypesPath = brannoway::testing::kAPI + "/contracts/types";

/// A listed contract: version 1 unless `extra` says otherwise.
inline nlohmann::json contract(const std::string &id, const std::string &title,
                               const nlohmann::json &extra = nlohmann::json::object())
{
    nlohmann::json item = {{"id", id}, {"version", 1}, {"title", title}};
    item.update(extra);
    return item;
}

/// Signs `profile` in with `contracts` and `types` listed, and shows the ledger on them as the
/// application builds it, with the service's record cleared; none if any step failed.
inline std::unique_ptr<EnterpriseContractsView> showContractLedger(StandInStore &store,
                                                                   const nlohmann::json &contracts,
                                                                   const nlohmann::json &types,
                                                                   const nlohmann::json &profile)
{
    using brannoway::testing::ScriptedResponse;
    if (!store.signIn(profile, {{kContractsPath, ScriptedResponse::json(contracts)},
                                {kContractTypesPath, ScriptedResponse::json({{"contract_types", types}})}}))
        return nullptr;
    auto view =
        std::make_unique<EnterpriseContractsView>(store.model(), enterpriseContractsActions(*store.model()));
    view->resize(980, 620);
    if (!showActive(view.get()) || !QTest::qWaitFor([&] { return view->lines().size() == contracts.size(); }))
        return nullptr;
    store.service().clearRequests();
    return view;
}

/// A contract review fixture (tests/fixtures/contract_review).
inline nlohmann::json contractFixture(const std::string &name)
{
    std::ifstream file(brannoway::testing::fixturePath("contract_review/" + name));
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
}

/// Picks the option at `index` as the user would.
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
    std::vector<brannoway::testing::RecordedRequest> found;
    for (const brannoway::testing::RecordedRequest &request : service.requests())
        if (request.method == method && request.path == path)
            found.push_back(request);
    return found;
}

} // namespace calderwick::testsupport
