/*
 * Checks the contract operations of a signed-in workspace against a scripted service. These are
 * list reloads and their query, saving new and existing drafts, deletion, read-only fetches,
 * template generation, signatures and file upload. Saving, deleting and uploading update the
 * published contracts slice and then fetch the statistics to refresh the dashboard count, so their
 * request lists interleave a stats GET. Reads and generation send no such GET. ContractUpload adds
 * a temporary PDF. It shows that a failed reload does not fail the upload, and that nothing is
 * reloaded when the session changed while the upload was in flight.
 */
#include "Brannoway/contracts/EnterpriseContractOperations.h"

#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <filesystem>
#include <fstream>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;
namespace fs = std::filesystem;

const std::string kContractsPath = kAPI + "/contracts";
const std::string kUploadPath = kContractsPath + "/upload";

json contractJSON(const std::string &id, const std::string &title)
{
    // The smallest contract body used here: an id, version 1 and a title.
    return {{"id", id}, {"version", 1}, {"title", title}};
}

EnterpriseContract listedContract(const std::string &id, const std::string &title)
{
    return EnterpriseContract::decode(contractJSON(id, title));
}

/// Each listed contract as "id:title".
std::vector<std::string> operationsListed(const std::vector<EnterpriseContract> &contracts)
{
    std::vector<std::string> shown;
    for (const EnterpriseContract &contract : contracts)
        shown.push_back(contract.id + ":" + contract.title);
    return shown;
}

json contractList(const std::vector<std::string> &ids)
{
    json list = json::array();
    for (const std::string &id : ids)
        list.push_back(contractJSON(id, "重载"));
    return list;
}

EnterpriseContractDraft operationsDraftFor(std::optional<std::string> id)
{
    EnterpriseContractDraft draft;
    draft.id = std::move(id);
    draft.title = "采购合同";
    draft.partyA = "甲方";
    return draft;
}

class ContractOperations : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(); }

    void listContracts(std::vector<EnterpriseContract> contracts)
    {
        // Publishes straight into the slice, so a test starts from a known list without sending a
        // request.
        Access::publish<EnterpriseContractsSlice>(
            *workspace, [&](EnterpriseContractsSlice &slice) { slice.contracts = std::move(contracts); });
    }
};

TEST_F(ContractOperations, AReloadSendsTheLimitThenOnlyTheFiltersThatAreNotEmpty)
{
    struct Row
    {
        std::optional<std::string> status;
        std::optional<std::string> type;
        std::string query;
    };
    // An empty filter is left out, whether it is empty text or absent, but whitespace is not
    // trimmed: " " is sent as status=%20. limit=100 always comes first.
    const std::vector<Row> rows{
        {"signed", std::nullopt, "limit=100&status=signed"},
        {"", "服务合同", "limit=100&contract_type=%E6%9C%8D%E5%8A%A1%E5%90%88%E5%90%8C"},
        {std::nullopt, "", "limit=100"},
        {" ", std::nullopt, "limit=100&status=%20"},
    };
    service->on("GET", kContractsPath, ScriptedResponse::json(contractList({"r1", "r2"})));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.query);
        listContracts({listedContract("old", "旧")});
        // Clearing after seeding the list means exactly one request, the reload, is counted.
        service->clearRequests();

        contracts::reloadContracts(*workspace, row.status, row.type);

        ASSERT_EQ(service->requestCount(), 1u);
        EXPECT_EQ(service->lastRequest().rawQuery, row.query);
        // The reloaded answer replaces the seeded "old" row entirely.
        EXPECT_EQ(operationsListed(published<EnterpriseContractsSlice>().contracts),
                  (std::vector<std::string>{"r1:重载", "r2:重载"}));
    }
}

TEST_F(ContractOperations, ANewContractIsPostedAndAnExistingOnePutInPlaceWithoutAbsentKeys)
{
    listContracts({listedContract("a", "甲"), listedContract("b", "乙")});
    service->on("POST", kContractsPath, ScriptedResponse::json(contractJSON("new", "新"), 201));
    service->on("PUT", kContractsPath + "/b", ScriptedResponse::json(contractJSON("b", "已保存")));
    service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.contracts = 8})));
    service->clearRequests();

    // A save with no id POSTs, and one with an id PUTs to that id; each is followed by a stats
    // GET, which gives four requests.
    contracts::saveContract(*workspace, operationsDraftFor(std::nullopt));
    contracts::saveContract(*workspace, operationsDraftFor("b"));

    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST " + kContractsPath);
    const json created = requests[0].json();
    // Defaults fill the unset fields: contract type "服务合同", currency CNY, and empty party_b and
    // content. There is no id key and no amount key, because the draft has neither.
    EXPECT_EQ(created, (json{{"title", "采购合同"},
                             {"contract_type", "服务合同"},
                             {"party_a", "甲方"},
                             {"party_b", ""},
                             {"currency", "CNY"},
                             {"content", ""}}));
    EXPECT_EQ(requests[1].path, kStatsPath);
    EXPECT_EQ(requests[2].method + " " + requests[2].path, "PUT " + kContractsPath + "/b");
    EXPECT_EQ(requests[2].json().at("id"), "b");
    // The created contract is put first, and the updated one replaces b where it stood.
    EXPECT_EQ(operationsListed(published<EnterpriseContractsSlice>().contracts),
              (std::vector<std::string>{"new:新", "a:甲", "b:已保存"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.contracts, 8);
}

TEST_F(ContractOperations, AWholeAmountTypedByHandIsSentAsAnIntegerAndAFractionAsItIs)
{
    service->on("POST", kContractsPath, ScriptedResponse::json(contractJSON("new", "新"), 201));
    service->on("PUT", kContractsPath + "/b", ScriptedResponse::json(contractJSON("b", "已保存")));
    service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.contracts = 1})));
    service->on("POST", kContractsPath + "/generate",
                ScriptedResponse::json({{"success", true}, {"message", "已生成"}}));
    struct Row
    {
        double amount;
        const char *sent;
    };
    // 51 must appear as 51, never as 51.0, while 51.5 is sent unchanged; the parsed value still
    // equals the double.
    for (const Row &row : {Row{51, R"("amount":51,)"}, Row{51.5, R"("amount":51.5,)"}}) {
        SCOPED_TRACE(row.sent);
        EnterpriseContractDraft created = operationsDraftFor(std::nullopt);
        created.amount = row.amount;
        EnterpriseContractDraft changed = operationsDraftFor("b");
        changed.amount = row.amount;
        service->clearRequests();

        contracts::saveContract(*workspace, created);
        contracts::saveContract(*workspace, changed);
        (void)contracts::generateContractTemplate(*workspace, "软件外包", "服务合同", "", "", row.amount);

        const std::vector<RecordedRequest> requests = service->requests();
        ASSERT_EQ(requests.size(), 5u);
        // Requests 0, 2 and 4 are the POST, the PUT and the generation; 1 and 3 are the stats GETs
        // after each save.
        for (const RecordedRequest &sent : {requests[0], requests[2], requests[4]}) {
            SCOPED_TRACE(sent.method + " " + sent.path);
            EXPECT_NE(sent.body.find(row.sent), std::string::npos) << sent.body;
            EXPECT_EQ(sent.body.find("51.0"), std::string::npos) << sent.body;
            EXPECT_EQ(sent.json().at("amount"), row.amount);
        }
    }
}

TEST_F(ContractOperations, ADeleteSendsAnEmptyObjectAndRemovesEveryMatch)
{
    // Two entries share id a, with different titles.
    listContracts({listedContract("a", "甲"), listedContract("b", "乙"), listedContract("a", "丙")});
    service->on("DELETE", kContractsPath + "/a", ScriptedResponse::empty());
    service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.contracts = 1})));
    service->clearRequests();

    // Deletion matches by id alone, so both a entries go although only the first was passed.
    contracts::deleteContract(*workspace, listedContract("a", "甲"));

    EXPECT_EQ(service->requests().front().body, "{}");
    EXPECT_EQ(operationsListed(published<EnterpriseContractsSlice>().contracts),
              (std::vector<std::string>{"b:乙"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.contracts, 1);
}

TEST_F(ContractOperations, ReadsReturnTheAnswerAndChangeNoList)
{
    listContracts({listedContract("a", "甲")});
    service->on("GET", kContractsPath + "/a", ScriptedResponse::json(contractJSON("a", "服务端的新标题")));
    service->on("GET", kContractsPath + "/a/reviews", ScriptedResponse::json(json::array({{{"id", "r1"}}})));
    service->on("GET", kContractsPath + "/reviews/summary/a", ScriptedResponse::json({{"total", 2}}));
    // The snapshot version must stay unchanged, which shows that the reads publish nothing.
    const std::uint64_t version = workspace->snapshot().version;

    EXPECT_EQ(contracts::contractDetail(*workspace, "a").title, "服务端的新标题");
    EXPECT_EQ(contracts::contractReviews(*workspace, "a").encode(), json::array({{{"id", "r1"}}}));
    EXPECT_EQ(contracts::contractSummary(*workspace, "a").encode(), (json{{"total", 2}}));

    EXPECT_EQ(operationsListed(published<EnterpriseContractsSlice>().contracts),
              (std::vector<std::string>{"a:甲"}));
    EXPECT_EQ(workspace->snapshot().version, version);
}

TEST_F(ContractOperations, AGenerationAlwaysSendsItsFixedValuesAndThePartiesEvenEmpty)
{
    const json answer = {{"success", true}, {"message", "已生成"}, {"title", "服务合同"}};
    service->on("POST", kContractsPath + "/generate", ScriptedResponse::json(answer));

    // The description is sent untrimmed, an empty party_a is still included, and an absent amount
    // leaves its key out. our_role, contract_party_type, currency and model_processing_consent are
    // fixed values.
    const AIGeneratedContract generated =
        contracts::generateContractTemplate(*workspace, "  软件外包  ", "服务合同", "", "乙方", std::nullopt);

    EXPECT_EQ(generated, AIGeneratedContract::decode(answer));
    EXPECT_EQ(service->lastRequest().json(), (json{{"business_description", "  软件外包  "},
                                                   {"contract_type", "服务合同"},
                                                   {"our_role", "party_a"},
                                                   {"contract_party_type", "two_party"},
                                                   {"party_a", ""},
                                                   {"party_b", "乙方"},
                                                   {"currency", "CNY"},
                                                   {"model_processing_consent", false}}));
    // Generation does not refresh the dashboard figures.
    EXPECT_EQ(service->requestCount("GET", kStatsPath), 0u);
}

TEST_F(ContractOperations, SignaturesAreReadUpToTwoHundredAndWrittenWithTheirQueries)
{
    const auto signatureList = [](int count) {
        json list = json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"id", "s" + std::to_string(i)},
                            {"signer_name", "张三"},
                            {"signer_type", "party_a"},
                            {"status", "pending"}});
        return list;
    };
    // The first GET answers with 200 signatures, the second with 201.
    service->onSequence(
        "GET", kContractsPath + "/c1/signatures",
        {ScriptedResponse::json(signatureList(200)), ScriptedResponse::json(signatureList(201))});
    EXPECT_EQ(contracts::signatures(*workspace, "c1").size(), 200u);
    // One over the limit fails the whole read rather than cutting the list short, and the error
    // text matches listLimitExceeded(200).
    const std::exception_ptr tooMany = failureOf([&] { contracts::signatures(*workspace, "c1"); });
    ASSERT_EQ(apiErrorCase(tooMany), EnterpriseAPIError::Case::ListLimitExceeded);
    try {
        std::rethrow_exception(tooMany);
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.description(), EnterpriseAPIError::listLimitExceeded(200).description());
    }

    service->on("POST", kContractsPath + "/c1/sign", ScriptedResponse::json({{"id", "s9"}}));
    EXPECT_EQ(contracts::createSignature(*workspace, "c1", "李 四", "party_b").encode(),
              (json{{"id", "s9"}}));
    // Signer name and type go in the query, with the space as %20, and the body is an empty
    // object.
    EXPECT_EQ(service->lastRequest().rawQuery, "signer_name=%E6%9D%8E%20%E5%9B%9B&signer_type=party_b");
    EXPECT_EQ(service->lastRequest().body, "{}");

    service->on("PUT", kContractsPath + "/signatures/s9/complete", ScriptedResponse::empty());
    contracts::completeSignature(*workspace, "s9");
    EXPECT_EQ(service->lastRequest().method, "PUT");
    EXPECT_EQ(service->lastRequest().body, "{}");
}

class ContractUpload : public ContractOperations
{
protected:
    void SetUp() override
    {
        ContractOperations::SetUp();
        // A random folder name keeps runs apart; the file name itself is non-ASCII.
        m_folder = fs::temp_directory_path() / ("contract-upload-" + randomUUID());
        fs::create_directories(m_folder);
        file = m_folder / "采购合同.pdf";
        std::ofstream(file) << "%PDF-1.7 test";
    }
    void TearDown() override
    {
        // Base tear-down runs first. The error_code overload keeps a failed removal of the folder
        // from throwing.
        ContractOperations::TearDown();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Type 买卖合同, a party_a with an inner space, and an empty party_b.
    void upload() { contracts::uploadContract(*workspace, file, "买卖合同", "甲 方", ""); }

    fs::path file;

private:
    fs::path m_folder;
};

TEST_F(ContractUpload, SendsTheFileAndFiveFieldsThenReloadsTheListAndTheFigures)
{
    listContracts({listedContract("old", "旧")});
    service->on("POST", kUploadPath, ScriptedResponse::json({{"contract_id", "new"}}, 201));
    service->on("GET", kContractsPath, ScriptedResponse::json(contractList({"r1"})));
    service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.contracts = 5})));
    service->clearRequests();

    upload();

    const std::vector<RecordedRequest> requests = service->requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::string &body = requests[0].body;
    // The multipart body must hold each field as its own part, the empty party_b included, plus a
    // file part with a filename.
    for (const std::string part :
         {"name=\"contract_type\"\r\n\r\n买卖合同\r\n", "name=\"our_role\"\r\n\r\nparty_a\r\n",
          "name=\"contract_party_type\"\r\n\r\ntwo_party\r\n", "name=\"party_a\"\r\n\r\n甲 方\r\n",
          "name=\"party_b\"\r\n\r\n\r\n", "name=\"file\"; filename="})
        EXPECT_NE(body.find(part), std::string::npos) << part;
    // After the upload, the list is reloaded with limit=100 and then the stats are fetched, in
    // that order.
    EXPECT_EQ(requests[1].path, kContractsPath);
    EXPECT_EQ(requests[1].rawQuery, "limit=100");
    EXPECT_EQ(requests[2].path, kStatsPath);
    EXPECT_EQ(operationsListed(published<EnterpriseContractsSlice>().contracts),
              (std::vector<std::string>{"r1:重载"}));
    EXPECT_EQ(published<EnterpriseDashboardSlice>().metrics.contracts, 5);
}

TEST_F(ContractUpload, AFailedReloadLeavesTheUploadSuccessfulAndShowsInLastError)
{
    listContracts({listedContract("old", "旧")});
    service->on("POST", kUploadPath, ScriptedResponse::json({{"contract_id", "new"}}, 201));
    service->on("GET", kContractsPath, ScriptedResponse::json({{"detail", "列表暂不可用"}}, 503));
    service->on("GET", kStatsPath, ScriptedResponse::json(statsJSON({.contracts = 5})));

    // The reload's 503 is not rethrown: the old list remains and the server's detail text becomes
    // lastError.
    EXPECT_NO_THROW(upload());

    EXPECT_EQ(operationsListed(published<EnterpriseContractsSlice>().contracts),
              (std::vector<std::string>{"old:旧"}));
    EXPECT_EQ(published<EnterpriseStoreStatus>().lastError, "列表暂不可用");
}

TEST_F(ContractUpload, AnUploadHeldAcrossANewSessionReloadsNothing)
{
    std::future<std::exception_ptr> uploading; // destroyed after the answer is let go
    HeldAnswer held(ScriptedResponse::json({{"contract_id", "new"}}, 201));
    service->on("POST", kUploadPath, held.handler());
    service->on("GET", kContractsPath, ScriptedResponse::json(contractList({"r1"})));
    // The upload blocks on the held answer in its own thread until the answer is released.
    uploading = std::async(std::launch::async, [&] { return failureOf([&] { upload(); }); });
    ASSERT_TRUE(eventually([&] { return service->requestCount("POST", kUploadPath) == 1; }));

    // Signing out and beginning a second session while the POST is held replaces the session the
    // upload started in.
    workspace->signOut();
    Access::beginSession(*workspace, kSecondJTI);
    listContracts({listedContract("n", "新会话")});
    held.release();

    // The late 201 is reported as Unauthenticated, and neither the list nor the stats are fetched,
    // so the new session's list and JTI stay as set.
    EXPECT_EQ(apiErrorCase(uploading.get()), EnterpriseAPIError::Case::Unauthenticated);
    EXPECT_EQ(operationsListed(published<EnterpriseContractsSlice>().contracts),
              (std::vector<std::string>{"n:新会话"}));
    EXPECT_EQ(service->requestCount("GET", kContractsPath), 0u);
    EXPECT_EQ(service->requestCount("GET", kStatsPath), 0u);
    EXPECT_EQ(Access::sessionJTI(*workspace), kSecondJTI);
}

} // namespace
} // namespace brannoway::testing
