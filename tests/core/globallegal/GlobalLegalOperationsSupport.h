#pragma once

// The global legal store operations as a table, for the tests of their frame: each row calls
// one operation with one identifier in every identifier place and names the request it makes,
// transcribed by hand from the operations' documentation ("{id}" stands for the identifier).

#include "Brannoway/globallegal/EnterpriseDataAIOperations.h"
#include "Brannoway/globallegal/EnterpriseDisputeCrisisExitOperations.h"
#include "Brannoway/globallegal/EnterpriseESGSupplyChainOperations.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/EnterpriseIntegrityCompetitionOperations.h"
#include "Brannoway/globallegal/EnterpriseIntellectualPropertyOperations.h"
#include "Brannoway/globallegal/EnterpriseInvestmentOperations.h"
#include "Brannoway/globallegal/EnterpriseProductConsumerOperations.h"
#include "Brannoway/globallegal/EnterpriseTaxFinanceOperations.h"
#include "Brannoway/globallegal/EnterpriseTradeOperations.h"
#include "Brannoway/globallegal/EnterpriseWorkforceOperations.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brannoway::testing {

struct GlobalLegalOperation
{
    std::string name;
    std::function<void(EnterpriseWorkspace &, const std::string &)> call;
    std::string method;
    /// Below the base path, "{id}" for the identifier.
    std::string path;
    /// The raw query of the first request.
    std::string query;
    /// An answer that decodes.
    nlohmann::json answer;
    /// What a write sends: its payload's own encoding.
    std::optional<nlohmann::json> body;

    [[nodiscard]] bool takesID() const { return path.find("{id}") != std::string::npos; }
    /// The path as sent, with `segment` in place of every "{id}".
    [[nodiscard]] std::string pathWith(const std::string &segment) const
    {
        std::string made = kAPI + path;
        for (std::size_t at = made.find("{id}"); at != std::string::npos; at = made.find("{id}"))
            made.replace(at, 4, segment);
        return made;
    }
};

/// A tax and finance record as the service returns it after a create with `create`.
inline nlohmann::json taxRecordAnswer(const nlohmann::json &create)
{
    return patched(globallegalfixtures::kBoundaryFixture, create);
}

/// A reassessment body of the record created with `create`: without its reference and title.
inline nlohmann::json taxReassessment(nlohmann::json create, const char *referenceKey)
{
    create.erase(referenceKey);
    create.erase("title");
    create["expected_version"] = 3;
    create["reassessment_reason"] = "Treaty rate changed";
    return create;
}

/// The operations of the register families from trade to disputes, one table per family
/// (GlobalLegalRegisterRows.cpp).
std::vector<GlobalLegalOperation> registerFamilyOperations();

/// The operations of the privacy governance and structured legal diff registers
/// (GlobalLegalPrivacyDiffRows.cpp).
std::vector<GlobalLegalOperation> privacyAndDiffOperations();

/// Every operation, in the order of their documentation.
const std::vector<GlobalLegalOperation> &globalLegalOperations();

/// The row of the operation named `name`.
const GlobalLegalOperation &globalLegalOperation(const std::string &name);

/// The record that the row of the list operation `name` is answered with.
inline nlohmann::json listedRecord(const std::string &name)
{
    return globalLegalOperation(name).answer.at(0);
}

} // namespace brannoway::testing
