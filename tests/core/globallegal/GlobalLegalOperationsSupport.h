#pragma once

// The global legal store operations as a table, for the tests of their frame: each row calls
// one operation with one identifier in every identifier place and names the request it makes,
// transcribed by hand from the operations' documentation ("{id}" stands for the identifier).

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantOperations.h"
#include "Brannoway/globallegal/dataai/EnterpriseDataAIOperations.h"
#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExitOperations.h"
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChainOperations.h"
#include "Brannoway/globallegal/filedelivery/EnterpriseFileDeliveryOperations.h"
#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercialOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestmentOperations.h"
#include "Brannoway/globallegal/ip/EnterpriseIntellectualPropertyOperations.h"
#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledgeOperations.h"
#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounselOperations.h"
#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumerOperations.h"
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinanceOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Brannoway/globallegal/workforce/EnterpriseWorkforceOperations.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::testing {

/// `text` with `id` in place of every "{id}".
inline std::string placedID(std::string text, const std::string &id)
{
    for (std::size_t at = text.find("{id}"); at != std::string::npos; at = text.find("{id}"))
        text.replace(at, 4, id);
    return text;
}

struct GlobalLegalOperation
{
    std::string name;
    std::function<void(EnterpriseWorkspace &, const std::string &)> call;
    std::string method;
    /// Below the base path, "{id}" for the identifier.
    std::string path;
    /// The raw query of the first request, "{id}" for the identifier.
    std::string query;
    /// An answer that decodes.
    nlohmann::json answer;
    /// What a write sends: its payload's own encoding.
    std::optional<nlohmann::json> body;

    /// Whether the identifier goes into the path.
    [[nodiscard]] bool takesID() const { return path.find("{id}") != std::string::npos; }
    /// The path as sent, with `segment` in place of every "{id}".
    [[nodiscard]] std::string pathWith(const std::string &segment) const
    {
        return placedID(kAPI + path, segment);
    }
    /// The raw query as sent, with `value` (as encoded) in place of every "{id}".
    [[nodiscard]] std::string queryWith(const std::string &value) const { return placedID(query, value); }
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
/// The operations of local counsel and its service orders, legal knowledge, the legal assistant,
/// file delivery and integration, one table per family (GlobalLegalCollaborationRows.cpp).
std::vector<GlobalLegalOperation> collaborationOperations();

/// Every operation, in the order of their documentation.
const std::vector<GlobalLegalOperation> &globalLegalOperations();

/// The row of the operation named `name`.
const GlobalLegalOperation &globalLegalOperation(const std::string &name);

/// A list of one record type, as a table row: the list it returns for an answer must be the
/// answer's records as their type decodes them, in the order sent.
struct TypedList
{
    std::string name;
    /// How many records one answer holds in the bulk case; 0 leaves the list out of it.
    int bulk = 0;
    std::function<void(EnterpriseWorkspace &, const std::string &id, const nlohmann::json &)>
        returnsAsDecoded;
};

template <typename Record, typename List> TypedList typedListOf(std::string name, int bulk, List list)
{
    return {std::move(name), bulk,
            [list](EnterpriseWorkspace &w, const std::string &id, const nlohmann::json &records) {
                const std::vector<Record> got = list(w, id);
                ASSERT_EQ(got.size(), records.size());
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_TRUE(got[i] == Record::decode(records.at(i))) << i;
            }};
}

template <typename Record>
TypedList typedList(std::string name, int bulk,
                    std::vector<Record> (*list)(EnterpriseWorkspace &, const std::string &, std::stop_token))
{
    return typedListOf<Record>(std::move(name), bulk, [list](EnterpriseWorkspace &w, const std::string &id) {
        return list(w, id, {});
    });
}

/// A list that takes no identifier.
template <typename Record>
TypedList typedList(std::string name, int bulk,
                    std::vector<Record> (*list)(EnterpriseWorkspace &, std::stop_token))
{
    return typedListOf<Record>(std::move(name), bulk,
                               [list](EnterpriseWorkspace &w, const std::string &) { return list(w, {}); });
}

/// What `callMixedAcrossASignOut` saw.
struct MixedCalls
{
    /// Each call's failure, or none for a value.
    std::vector<std::exception_ptr> outcomes;
    /// The most requests on the wire at once, as the client counts them while the service holds
    /// each answer (an aborted request the service still holds does not count).
    std::size_t mostOnTheWire = 0;
    /// How many answers the service is holding now.
    std::shared_ptr<std::atomic<int>> answering;
};

/// Calls the operations `names` with the identifier "p-1", 32 calls in turn on 8 threads (4 on
/// each), every answer held for a moment, and signs out once 8 requests have arrived.
MixedCalls callMixedAcrossASignOut(EnterpriseWorkspace &workspace, StandInService &service,
                                   const std::vector<std::string> &names);

/// The record that the row of the list operation `name` is answered with.
inline nlohmann::json listedRecord(const std::string &name)
{
    return globalLegalOperation(name).answer.at(0);
}

} // namespace brannoway::testing
