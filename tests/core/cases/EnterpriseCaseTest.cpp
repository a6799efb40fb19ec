/*
 * Tests EnterpriseCase and EnterpriseCaseDraft. A case decodes leniently: only id is required,
 * unknown keys are ignored, and null version is absent. Present fields must still have the right
 * type. Encoding writes id and present fields only and round-trips. Title and role fall back from
 * one trimmed field to a second, then to a placeholder. A draft has fixed form defaults, is built
 * from a case without copying placeholders, and needs its six form keys when decoded.
 */
#include "Brannoway/cases/EnterpriseCase.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brannoway {
namespace {

using testing::DecodeOutcome;
using testing::expectDecodeOutcome;
using testing::keysOf;
using testing::removed;
using testing::with;
using Kind = DecodeOutcome::Kind;
using nlohmann::json;

TEST(EnterpriseCase, DecodingTable)
{
    const json full = json::parse(R"({"id":"c1","version":3,"case_name":"买卖纠纷","evidences_count":2})");
    struct Case
    {
        const char *label;
        json input;
        DecodeOutcome outcome;
    };
    // A fractional count fails even though it is a number, so integer fields need whole values. A
    // negative counter is accepted as is.
    const Case cases[] = {
        {"only id", json{{"id", "c1"}}, {}},
        {"id missing", with(full, "id", removed()), {Kind::KeyNotFound, "id"}},
        {"id null", with(full, "id", nullptr), {Kind::ValueNotFound, "id"}},
        {"version as text", with(full, "version", "3"), {Kind::TypeMismatch, "version"}},
        {"count with a fraction",
         with(full, "evidences_count", 1.5),
         {Kind::TypeMismatch, "evidences_count"}},
        {"name as number", with(full, "case_name", 7), {Kind::TypeMismatch, "case_name"}},
        {"version null", with(full, "version", nullptr), {}},
        {"negative counter", with(full, "contracts_count", -4), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        expectDecodeOutcome([](const json &j) { (void)EnterpriseCase::decode(j); }, c.input, c.outcome);
    }
    EXPECT_FALSE(EnterpriseCase::decode(with(full, "version", nullptr)).version.has_value());
    EXPECT_EQ(EnterpriseCase::decode(with(full, "contracts_count", -4)).contractsCount, -4);
}

TEST(EnterpriseCase, EncodingWritesIdAndOnlyPresentFieldsAndRoundTrips)
{
    // The null user_id and the unknown key are dropped. Zero version and count are kept, because
    // an absent value differs from 0.
    const json answer =
        json::parse(R"({"id":"c1","name":"n","version":0,"evidences_count":0,"created_at":"昨天",
        "user_id":null,"unknown":true})");
    const EnterpriseCase record = EnterpriseCase::decode(answer);
    const json encoded = record.encode();
    EXPECT_EQ(keysOf(encoded),
              (std::set<std::string>{"id", "name", "version", "evidences_count", "created_at"}));
    EXPECT_EQ(EnterpriseCase::decode(encoded), record);
    EnterpriseCase zeroVersion = record;
    zeroVersion.version.reset();
    EXPECT_NE(zeroVersion, record) << "an absent version differs from 0";
}

TEST(EnterpriseCase, TitleAndRoleFallBackToTrimmedSecondFieldThenPlaceholder)
{
    struct Case
    {
        json input;
        const char *title;
        const char *role;
    };
    // case_name and party_role are tried first, then name and client_role. A value made only of
    // whitespace, including U+3000, newline and tab, counts as missing.
    const Case cases[] = {
        {{{"id", "1"}, {"case_name", " 合同纠纷 "}, {"party_role", "原告"}}, "合同纠纷", "原告"},
        {{{"id", "1"}, {"case_name", "   "}, {"name", "  劳动仲裁 "}, {"client_role", "被告"}},
         "劳动仲裁",
         "被告"},
        {{{"id", "1"}, {"case_name", "\u3000\n"}, {"party_role", " \t"}, {"client_role", ""}},
         "未命名案件",
         "未设置"},
        {{{"id", "1"}}, "未命名案件", "未设置"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.dump());
        const EnterpriseCase record = EnterpriseCase::decode(c.input);
        EXPECT_EQ(record.title(), c.title);
        EXPECT_EQ(record.enterpriseRole(), c.role);
    }
}

TEST(EnterpriseCaseDraft, NewDraftHasTheFormDefaultsAndNoId)
{
    const EnterpriseCaseDraft draft;
    EXPECT_EQ(draft, EnterpriseCaseDraft(std::nullopt));
    // Six form keys and no id; type and role have non-empty defaults, and the other text fields
    // are empty.
    EXPECT_EQ(draft.encode(),
              json::parse(R"({"description":"","status":"draft","case_number":"","case_name":"",
        "case_type":"民事案件","party_role":"原告"})"));
}

TEST(EnterpriseCaseDraft, DraftFromCaseTrimsNamesButNeverCarriesPlaceholders)
{
    // Name and role come trimmed from the fallback fields name and client_role, since case_name is
    // blank. Stored type, status and number are copied as they are.
    const EnterpriseCaseDraft named(EnterpriseCase::decode(json::parse(
        R"({"id":"c9","case_name":" ","name":" 劳动仲裁 ","client_role":" 被告 ","case_type":"","status":"已完成",
            "case_number":"(2024)沪01","description":"d"})")));
    EXPECT_EQ(named.id, "c9");
    EXPECT_EQ(named.caseName, "劳动仲裁");
    EXPECT_EQ(named.partyRole, "被告");
    EXPECT_EQ(named.caseType, "") << "a stored empty type is kept, not replaced by the default";
    EXPECT_EQ(named.status, "已完成");
    EXPECT_EQ(named.caseNumber, "(2024)沪01");

    const EnterpriseCase bare = EnterpriseCase::decode(json{{"id", "c1"}});
    // For a bare case the draft gets empty name and role instead of the placeholders. The absent
    // case_type still takes the form default.
    const EnterpriseCaseDraft draft(bare);
    EXPECT_EQ(bare.title(), "未命名案件");
    EXPECT_EQ(bare.enterpriseRole(), "未设置");
    const json body = draft.encode();
    EXPECT_EQ(body,
              json::parse(R"({"id":"c1","description":"","status":"draft","case_number":"","case_name":"",
        "case_type":"民事案件","party_role":""})"))
        << "the placeholders are shown, never sent";
}

TEST(EnterpriseCaseDraft, DecodingRequiresTheSixFormKeys)
{
    const json body = EnterpriseCaseDraft().encode();
    expectDecodeOutcome([](const json &j) { (void)EnterpriseCaseDraft::decode(j); },
                        with(body, "case_type", removed()), {Kind::KeyNotFound, "case_type"});
    expectDecodeOutcome([](const json &j) { (void)EnterpriseCaseDraft::decode(j); },
                        with(body, "status", nullptr), {Kind::ValueNotFound, "status"});
    // A null id decodes as no id, the same as a new draft.
    EXPECT_EQ(EnterpriseCaseDraft::decode(with(body, "id", nullptr)), EnterpriseCaseDraft());
    const EnterpriseCaseDraft edited(EnterpriseCase::decode(json{{"id", "c2"}, {"case_name", "x"}}));
    EXPECT_EQ(EnterpriseCaseDraft::decode(edited.encode()), edited);
}

TEST(EnterpriseCase, GoldenFixtures)
{
    const json full = json::parse(R"({"id":"c1","name":"n","description":"d","status":"active","version":3,
        "user_id":"u1","case_number":"(2024)沪01","case_name":"买卖纠纷","case_type":"民事案件",
        "party_role":"原告","client_role":"被告","lawsuit_request":"赔偿","evidences_count":2,
        "documents_count":0,"contracts_count":-1,"created_at":"2026-03-01"})");
    const json minimal = json{{"id", "c1"}};
    // Full and minimal shapes are each listed twice.
    testing::checkGoldenFixtures<EnterpriseCase>({full, minimal, full, minimal});
}

TEST(EnterpriseCaseDraft, GoldenFixtures)
{
    const json minimal = json::parse(R"({"description":"d","status":"draft","case_number":"(2024)沪01",
        "case_name":"买卖纠纷","case_type":"民事案件","party_role":"原告"})");
    // The draft fixtures differ only by the optional id.
    const json full = with(minimal, "id", "c1");
    testing::checkGoldenFixtures<EnterpriseCaseDraft>({full, minimal, full, minimal});
}

} // namespace
} // namespace brannoway
