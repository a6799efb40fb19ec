#include "DiligenceAnswers.h"

#include "FixturePaths.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace brannoway::testing {

namespace {

// The five detail lists a subject has. Each name is both a path component and a fixture file name,
// so "events" is served at .../subject-1/events from diligence/events.json.
constexpr std::array<std::string_view, 5> kDetailLists = {"authorizations", "snapshots", "relationships",
                                                          "corrections", "events"};

/// The subject the detail fixtures describe; every other subject has empty lists.
constexpr std::string_view kDetailedSubjectID = "subject-1";

} // namespace

std::string diligenceSubjectPath(std::string_view subjectID, std::string_view component)
{
    // An empty component gives the subject itself: "subject-1" yields kDiligenceSubjectsPath +
    // "/subject-1", and "events" then adds "/events".
    std::string path = kDiligenceSubjectsPath + "/" + std::string(subjectID);
    if (!component.empty())
        path += "/" + std::string(component);
    return path;
}

nlohmann::json diligenceFixture(std::string_view name)
{
    const std::string path = fixturePath("diligence/" + std::string(name) + ".json");
    std::ifstream file(path);
    // A missing or unreadable file throws instead of yielding an empty list, so a mistyped fixture
    // name fails the test at once; malformed JSON also throws, from parse.
    if (!file)
        throw std::runtime_error("missing fixture " + path);
    return nlohmann::json::parse(file);
}

nlohmann::json diligenceFixtureRecord(std::string_view name, std::string_view id)
{
    // A linear search in which the first match wins; a record without "id" makes at() throw rather
    // than be skipped.
    for (const nlohmann::json &record : diligenceFixture(name)) {
        if (record.at("id").get<std::string>() == id)
            return record;
    }
    throw std::runtime_error("no fixture record " + std::string(id) + " in " + std::string(name));
}

DiligenceCommands diligenceCommands()
{
    const std::string instant = "2026-03-01T08:00:00Z";
    const std::string later = "2026-09-01T00:00:00Z";
    // Gives 64 copies of one character, the length of a hex SHA-256, with a different character
    // for each field so that no two digests are equal.
    auto digest = [](char c) { return std::string(64, c); };
    return {
        EnterpriseEntitySubjectCreate::make("company", "上海示例供应链有限公司", "CN-SH", digest('a'),
                                            "9131****0001", {"示例供应链"}, true),
        EnterpriseEntityAuthorizationCreate::make("counterparty_due_diligence", "contract_necessity",
                                                  "签约前核验交易对手", {"corporate_registry"}, digest('c'),
                                                  "notified", instant, later, "2027-03-01T00:00:00Z", true),
        EnterpriseEntityAuthorizationRevoke::make(1, "项目终止", digest('5'), true),
        EnterpriseEntitySnapshotCreate::make("authorization-1", "corporate_registry",
                                             "official_register_extract", "市场监管部门", digest('d'),
                                             digest('e'), digest('f'), instant, std::nullopt, later,
                                             "verified", "客户提供的登记摘录扫描件", true),
        EnterpriseEntityRelationshipCreate::make("authorization-1", "snapshot-1", std::string("subject-2"),
                                                 std::nullopt, "北京示例律师事务所", "legal_counsel",
                                                 std::nullopt, std::nullopt, std::nullopt, true),
        EnterpriseEntityCorrectionCreate::make("snapshot-1", "inaccurate", "登记地址已于二月变更。",
                                               digest('1'), true),
        EnterpriseEntityCorrectionResolve::make(1, "accept", "已核实", digest('2'), std::nullopt, true),
    };
}

void scriptDiligenceRegister(StandInService &service, const nlohmann::json &subjects)
{
    service.on("GET", kDiligenceSubjectsPath, ScriptedResponse::json(subjects));
    for (const nlohmann::json &subject : subjects) {
        const std::string id = subject.at("id").get<std::string>();
        service.on("GET", diligenceSubjectPath(id), ScriptedResponse::json(subject));
        // Only kDetailedSubjectID gets the fixture lists; any other subject gets empty arrays.
        // Each list is read from disk again for every scripted route.
        for (const std::string_view list : kDetailLists)
            service.on("GET", diligenceSubjectPath(id, list),
                       ScriptedResponse::json(id == kDetailedSubjectID ? diligenceFixture(list)
                                                                       : nlohmann::json::array()));
    }
}

} // namespace brannoway::testing
