/*
 * Covers three linked steps of contract review: building the review request from a contract
 * record, decoding the frozen review context returned with an analysis, and decoding the context
 * screening against that context. The request must refuse bad contract data before anything is
 * sent, and its body pins only the profile's identity. The context is sealed by context_sha256, a
 * canonical hash of its other members; resealedContext recomputes that hash so tests can tell a
 * digest refusal from a refusal by a member's own rule. Screening is decoded against an
 * already-decoded context, and its review_policy must agree with that context's effective profile.
 */
#include "Brannoway/contractreview/EnterpriseContractReviewContext.h"
#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "ContractReviewFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace brannoway {
namespace {

using testing::contractFixture;
using testing::jsonValue;
using testing::refusedAsInvalid;
using Context = EnterpriseContractReviewContext;
using Screening = EnterpriseContractContextScreening;
using Stance = EnterpriseContractReviewStance;
using Mutation = std::function<void(nlohmann::json &)>;

EnterpriseContractPracticeProfile profile(const char *name)
{
    // Decodes a named profile from the shared fixture; a refusal here fails whichever test called
    // it.
    return EnterpriseContractPracticeProfile::decode(contractFixture("profiles.json").at(name));
}

/// The least of a contract record that a review request reads.
struct ContractStub
{
    // The defaults form a contract that make accepts, and each case changes one field.
    std::string id = "ct-1001";
    std::int64_t version = 3;
    // Optional so that a case can drop the type, which make refuses.
    std::optional<std::string> contractType = "买卖合同";
};

TEST(EnterpriseContractReviewRequest, ChecksTheContractBeforeAnythingIsSent)
{
    using Change = std::function<void(ContractStub &)>;
    // Edges that make must accept: version 1 up to 2^53 - 1, identifiers up to 80 characters, and
    // identifiers with Han characters, colon, hyphen, underscore and dot.
    const std::pair<const char *, Change> accepted[] = {
        {"as is", [](auto &) {}},
        {"version 1", [](auto &c) { c.version = 1; }},
        {"version 2^53 - 1", [](auto &c) { c.version = 9007199254740991; }},
        {"the other type", [](auto &c) { c.contractType = "其他"; }},
        {"an identifier of 80", [](auto &c) { c.id = std::string(80, 'c'); }},
        {"a Han identifier", [](auto &c) { c.id = "合同-1:a_b.c"; }},
    };
    for (const auto &[name, change] : accepted) {
        ContractStub contract;
        change(contract);
        const auto request = EnterpriseContractReviewRequest::make(contract, Stance::PartyA, profile("base"));
        // The request keeps the identifier and version exactly as given.
        EXPECT_EQ(request.contractID, contract.id) << name;
        EXPECT_EQ(request.expectedVersion, contract.version) << name;
    }
    // Refused: versions 0 and 2^53; a missing, padded or unknown type; an empty, padded or
    // 81-character identifier; the dot segments "." and ".."; and identifiers with a solidus or a
    // percent sign.
    const std::pair<const char *, Change> refused[] = {
        {"version 0", [](auto &c) { c.version = 0; }},
        {"version 2^53", [](auto &c) { c.version = 9007199254740992; }},
        {"no type", [](auto &c) { c.contractType.reset(); }},
        {"a type with a trailing space", [](auto &c) { c.contractType = "买卖合同 "; }},
        {"an unknown type", [](auto &c) { c.contractType = "赠与合同"; }},
        {"a leading space", [](auto &c) { c.id = " ct-1001"; }},
        {"an identifier of 81", [](auto &c) { c.id = std::string(81, 'c'); }},
        {"an empty identifier", [](auto &c) { c.id = ""; }},
        {"a dot", [](auto &c) { c.id = "."; }},
        {"two dots", [](auto &c) { c.id = ".."; }},
        {"a solidus", [](auto &c) { c.id = "ct/1001"; }},
        {"a percent sign", [](auto &c) { c.id = "ct%2F1001"; }},
    };
    for (const auto &[name, change] : refused) {
        ContractStub contract;
        change(contract);
        EXPECT_TRUE(refusedAsInvalid([&] {
            (void)EnterpriseContractReviewRequest::make(contract, Stance::Balanced, profile("base"));
        })) << name;
    }
}

TEST(EnterpriseContractReviewRequest, BodyPinsTheProfileAndNamesTheStanceByItsRawValue)
{
    const auto request =
        EnterpriseContractReviewRequest::make(ContractStub{}, Stance::PartyA, profile("base"));
    const nlohmann::json effective = contractFixture("profiles.json").at("base").at("effective");
    // The stance goes out as its raw value party_a, and practice_profile carries the source, the
    // sequence and only the four identity keys, with no facts and no history count.
    const nlohmann::json expected = {
        {"contract", "base-contract-review-request.v1"},
        {"edition", "base"},
        {"expected_contract_version", 3},
        {"contract_type", "买卖合同"},
        {"review_mode", "screening"},
        {"review_stance", "party_a"},
        {"practice_profile",
         {{"source", "base_practice_profile_service"},
          {"state_sequence", 12},
          {"effective",
           {{"profile_id", "pp-2024-01"},
            {"version", 7},
            {"profile_sha256", effective.at("profile_sha256")},
            {"effective_summary_sha256", effective.at("effective_summary_sha256")}}}}},
    };
    EXPECT_EQ(request.encode(), expected);
    // nlohmann::json treats 7 and 7.0 as equal, so only a search of the dumped text catches a
    // float version.
    EXPECT_EQ(request.encode().dump().find("7.0"), std::string::npos)
        << "the pinned version goes out as an integer";

    // With no profile in force, the body still carries practice_profile, with a null effective and
    // sequence 0.
    const auto unpinned =
        EnterpriseContractReviewRequest::make(ContractStub{}, Stance::Balanced, profile("null_effective"));
    const nlohmann::json body = unpinned.encode();
    EXPECT_TRUE(body.at("practice_profile").at("effective").is_null());
    EXPECT_EQ(body.at("practice_profile").at("state_sequence"), 0);
    EXPECT_EQ(body.at("review_stance"), "balanced");
}

nlohmann::json contextJSON(const char *name)
{
    return contractFixture("contexts.json").at(name);
}

TEST(EnterpriseContractReviewContext, BuildsTheRecordAndItsText)
{
    const nlohmann::json json = contextJSON("base");
    // fromJSON extracts the typed members and also keeps all fifteen members in fields.
    const Context context = Context::fromJSON(jsonValue(json));
    EXPECT_EQ(context.contractID, "ct-1001");
    EXPECT_EQ(context.contractVersion, 3);
    EXPECT_EQ(context.stance, Stance::PartyA);
    EXPECT_EQ(context.scopeType, "enterprise");
    EXPECT_EQ(context.scopeID, "ent-42");
    EXPECT_EQ(context.scopeOwnerUserID, "owner-9");
    EXPECT_EQ(context.stateSequence, 12);
    EXPECT_EQ(context.effective, jsonValue(json.at("practice_profile").at("effective")));
    EXPECT_EQ(context.fields.size(), 15u);

    const std::string digest = json.at("context_sha256").get<std::string>();
    // The text reuses the profile's describe for the frozen effective value, then appends the
    // context digest.
    EXPECT_EQ(context.presentationText(),
              "本次冻结类型：买卖合同 · 合同版本 3\n本次立场：合同甲方\n画像状态序号：12\n" +
                  EnterpriseContractPracticeProfile::describe(context.effective) + "\n上下文 SHA-256：" +
                  digest);

    // A context accepts an empty contract type.
    EXPECT_EQ(Context::fromJSON(jsonValue(contextJSON("empty_contract_type"))).contractType, "");
    EXPECT_TRUE(Context::fromJSON(jsonValue(contextJSON("null_effective"))).effective.isNull());
}

nlohmann::json resealedContext(nlohmann::json json)
{
    // Erasing first keeps the old digest out of the hashed input, and the fresh digest is then
    // added under the same key.
    json.erase("context_sha256");
    json["context_sha256"] = EnterpriseContractCanonicalJSON::hash(jsonValue(json));
    return json;
}

TEST(EnterpriseContractReviewContext, AnyChangedMemberBreaksTheContextDigest)
{
    // Every change keeps the member's own rules (a context without a profile has no identity
    // digest to break), so only the context digest can refuse it: resealed, it passes.
    const auto flipLast = [](nlohmann::json &digest) {
        // Swapping the last character between 0 and 1 keeps 64 lower-case hex characters, so the
        // digest has the right form but the wrong value.
        std::string text = digest.get<std::string>();
        text.back() = text.back() == '0' ? '1' : '0';
        digest = text;
    };
    const std::pair<const char *, Mutation> cases[] = {
        {"contract_id", [](auto &c) { c["contract_id"] = "ct-1002"; }},
        {"contract_version", [](auto &c) { c["contract_version"] = 4; }},
        {"contract_type", [](auto &c) { c["contract_type"] = "租赁合同"; }},
        {"review_stance", [](auto &c) { c["review_stance"] = "party_b"; }},
        {"scope_type", [](auto &c) { c["scope_type"] = "individual"; }},
        {"scope_id", [](auto &c) { c["scope_id"] = "ent-43"; }},
        {"scope_owner_user_id", [](auto &c) { c["scope_owner_user_id"] = "owner-8"; }},
        {"contract_content_sha256", [&](auto &c) { flipLast(c["contract_content_sha256"]); }},
        {"contract_metadata_sha256", [&](auto &c) { flipLast(c["contract_metadata_sha256"]); }},
        {"routing_policy_sha256", [&](auto &c) { flipLast(c["routing_policy_sha256"]); }},
        {"practice_profile", [](auto &c) { c["practice_profile"]["state_sequence"] = 13; }},
        {"context_sha256", [&](auto &c) { flipLast(c["context_sha256"]); }},
    };
    for (const auto &[name, mutate] : cases) {
        nlohmann::json json = contextJSON("null_effective");
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)Context::fromJSON(jsonValue(json)); })) << name;
        // For the context_sha256 case, resealing simply restores the right digest, so that case
        // passes here too.
        EXPECT_NO_THROW((void)Context::fromJSON(jsonValue(resealedContext(json)))) << name;
    }

    // Upper-casing keeps the digest's value, so this refusal shows that the context digest must be
    // lower-case hex.
    nlohmann::json upper = contextJSON("base");
    std::string digest = upper["context_sha256"].get<std::string>();
    for (char &c : digest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    upper["context_sha256"] = digest;
    EXPECT_TRUE(refusedAsInvalid([&] { (void)Context::fromJSON(jsonValue(upper)); }))
        << "upper-case, right value";
}

TEST(EnterpriseContractReviewContext, RefusesBrokenMembersEvenWhenResealed)
{
    // Each change is resealed so that only the member's own rule can refuse it.
    EXPECT_NO_THROW((void)Context::fromJSON(jsonValue(resealedContext(contextJSON("null_effective")))));
    // Cases cover the member count, a missing member, fixed values for scope type, mode, edition
    // and source, length limits, the raw-value stance, lower-case digests, and the five members of
    // practice_profile.
    const std::pair<const char *, Mutation> cases[] = {
        {"a sixteenth member", [](auto &c) { c["extra"] = 1; }},
        {"no routing policy", [](auto &c) { c.erase("routing_policy_sha256"); }},
        {"another scope type", [](auto &c) { c["scope_type"] = "tenant"; }},
        {"another mode", [](auto &c) { c["review_mode"] = "deep"; }},
        {"another edition", [](auto &c) { c["edition"] = "pro"; }},
        {"an identifier of 81", [](auto &c) { c["contract_id"] = std::string(81, 'c'); }},
        {"version 0", [](auto &c) { c["contract_version"] = 0; }},
        {"a type of 101", [](auto &c) { c["contract_type"] = std::string(101, 't'); }},
        {"a stance label", [](auto &c) { c["review_stance"] = "合同甲方"; }},
        {"an empty owner", [](auto &c) { c["scope_owner_user_id"] = ""; }},
        {"an upper-case metadata digest",
         [](auto &c) { c["contract_metadata_sha256"] = std::string(64, 'A'); }},
        {"another profile source", [](auto &c) { c["practice_profile"]["source"] = "local"; }},
        {"a negative state sequence", [](auto &c) { c["practice_profile"]["state_sequence"] = -1; }},
        {"a sixth profile member", [](auto &c) { c["practice_profile"]["history_count"] = 1; }},
        {"an invalid effective value",
         [](auto &c) {
             // An effective object with only a profile id fails profile validation even though the
             // context digest agrees.
             c["practice_profile"]["effective"] = {{"profile_id", "p"}};
         }},
    };
    for (const auto &[name, mutate] : cases) {
        nlohmann::json json = contextJSON("null_effective");
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)Context::fromJSON(jsonValue(resealedContext(json))); }))
            << name;
    }
}

TEST(EnterpriseContractReviewContext, ProfileMustBeBoundToTheContextScope)
{
    // The base profile's identity digest names the enterprise scope "ent-42"; a context of
    // another scope carrying it is refused even when the context itself is resealed.
    nlohmann::json json = contextJSON("base");
    json["scope_id"] = "ent-43";
    // Resealing makes the context digest agree, so only the identity digest, checked against the
    // context's scope, can refuse.
    EXPECT_TRUE(refusedAsInvalid([&] { (void)Context::fromJSON(jsonValue(resealedContext(json))); }));
}

TEST(EnterpriseContractReviewContext, GoldenFixtures)
{
    // Every key is required; with no profile in force, the frozen "effective" is null. The
    // record keeps the whole answer too, for the digests over it.
    const nlohmann::json full = contextJSON("base");
    ::brannoway::testing::checkGoldenFixtures<Context>({full, contextJSON("null_effective")});
    // decode and fromJSON give the same record, and fields holds the whole answer object
    // unchanged.
    EXPECT_EQ(Context::decode(full), Context::fromJSON(jsonValue(full)));
    EXPECT_EQ(Context::decode(full).fields, *jsonValue(full).asObject());
}

// ---- Screening ----

struct ScreeningFixture
{
    // Decoded from the analysis's review_context; it supplies the profile that the screening's
    // policy must match.
    Context context;
    // The raw context_screening object that each case copies and mutates.
    nlohmann::json screening;
};

ScreeningFixture screeningFixture(const char *analysis)
{
    const nlohmann::json answer = contractFixture(analysis);
    // The context is decoded first, so a broken review_context fails before any screening case
    // runs.
    return {Context::fromJSON(jsonValue(answer.at("review_context"))), answer.at("context_screening")};
}

nlohmann::json checks(int count)
{
    // Builds count minimal valid checks numbered from context-1, each with its expression not
    // found and its semantics not assessed, to probe the length limit.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"check_id", "context-" + std::to_string(i)},
                        {"focus", "焦点"},
                        {"basis", "persisted_contract_type"},
                        {"perspective", "party_a"},
                        {"review_instruction", "核对。"},
                        {"expression_found", false},
                        {"semantic_validity", "not_assessed"}});
    }
    return list;
}

TEST(EnterpriseContractContextScreening, PresentsFixedLinesChecksAndLimitations)
{
    const ScreeningFixture f = screeningFixture("analysis_v2.json");
    // The text is two fixed disclaimer lines, then one bullet per check with its focus, whether
    // the word appeared and an indented instruction, then each limitation.
    EXPECT_EQ(Screening::fromJSON(jsonValue(f.screening), f.context).presentationText,
              "仅结构与词语筛查；deep / delta 当前不可用。\n"
              "不构成法律结论；未完成专业复核，未授权业务行为，未调用模型。\n"
              "• 付款条款：词语出现（语义未评估）\n  核对付款期限与违约责任是否对应。\n"
              "• 保密义务：未出现该词语（语义未评估）\n  确认保密期限。\n"
              "仅检查词语是否出现。");

    nlohmann::json bare = f.screening;
    bare["checks"] = nlohmann::json::array();
    // With no checks, only the fixed lines and the limitation remain.
    EXPECT_EQ(Screening::fromJSON(jsonValue(bare), f.context).presentationText,
              "仅结构与词语筛查；deep / delta 当前不可用。\n"
              "不构成法律结论；未完成专业复核，未授权业务行为，未调用模型。\n"
              "仅检查词语是否出现。");
}

TEST(EnterpriseContractContextScreening, WithoutProfileThePolicyIsBalancedAndEmpty)
{
    // Without a profile, the policy must be balanced with empty lists, so a conservative posture
    // with elevated priority or any listed house style is refused.
    const ScreeningFixture f = screeningFixture("analysis_v2_no_profile.json");
    EXPECT_NO_THROW((void)Screening::fromJSON(jsonValue(f.screening), f.context));
    nlohmann::json conservative = f.screening;
    conservative["review_policy"]["risk_posture"] = "conservative";
    conservative["review_policy"]["priority"] = "elevated";
    EXPECT_TRUE(refusedAsInvalid([&] { (void)Screening::fromJSON(jsonValue(conservative), f.context); }));
    nlohmann::json listed = f.screening;
    listed["review_policy"]["house_style_preferences"] = {"irac"};
    EXPECT_TRUE(refusedAsInvalid([&] { (void)Screening::fromJSON(jsonValue(listed), f.context); }));
}

TEST(EnterpriseContractContextScreening, AcceptsTheBoundaryCases)
{
    const ScreeningFixture f = screeningFixture("analysis_v2.json");
    // Edges accepted: 24 checks, ten limitations, the two-digit number 10, an unsupported type
    // route, and a lower-case area basis not among the base profile's areas.
    const std::pair<const char *, Mutation> cases[] = {
        {"24 checks", [](auto &s) { s["checks"] = checks(24); }},
        {"check number 10", [](auto &s) { s["checks"][0]["check_id"] = "context-10"; }},
        {"an unsupported type route", [](auto &s) { s["type_route_status"] = "unsupported_type"; }},
        {"ten limitations", [](auto &s) { s["limitations"] = std::vector<std::string>(10, "限"); }},
        {"a lower-case practice-area basis",
         [](auto &s) { s["checks"][0]["basis"] = "effective_practice_area:data_privacy"; }},
    };
    for (const auto &[name, mutate] : cases) {
        // A fresh copy per case keeps mutations independent.
        nlohmann::json json = f.screening;
        mutate(json);
        EXPECT_NO_THROW((void)Screening::fromJSON(jsonValue(json), f.context)) << name;
    }
}

TEST(EnterpriseContractContextScreening, RefusesEveryBrokenRule)
{
    const ScreeningFixture f = screeningFixture("analysis_v2.json");
    // Refused: disclaimer flags set to true or given as non-Booleans, 25 checks, check ids that
    // repeat, start at zero, carry a leading zero or end in a line feed, malformed bases, and
    // policy fields that differ from the conservative base profile.
    const std::pair<const char *, Mutation> cases[] = {
        {"a twelfth member", [](auto &s) { s["extra"] = false; }},
        {"another contract", [](auto &s) { s["contract"] = "base-contract-context-screening.v2"; }},
        {"another context digest", [](auto &s) { s["context_sha256"] = std::string(64, 'a'); }},
        {"an unknown type route", [](auto &s) { s["type_route_status"] = "routed"; }},
        {"modes reversed",
         [](auto &s) {
             // The unavailable modes must be listed as deep, then delta.
             s["unavailable_modes"] = {"delta", "deep"};
         }},
        {"a legal conclusion", [](auto &s) { s["legal_conclusion"] = true; }},
        {"a completed review", [](auto &s) { s["professional_review_completed"] = true; }},
        {"an authorised action", [](auto &s) { s["business_action_authorized"] = true; }},
        {"a model call", [](auto &s) { s["model_invoked"] = true; }},
        {"a flag that is not a Boolean", [](auto &s) { s["model_invoked"] = 0; }},
        {"25 checks", [](auto &s) { s["checks"] = checks(25); }},
        {"a repeated check", [](auto &s) { s["checks"][1]["check_id"] = "context-1"; }},
        {"check number 0", [](auto &s) { s["checks"][0]["check_id"] = "context-0"; }},
        {"check number 01", [](auto &s) { s["checks"][0]["check_id"] = "context-01"; }},
        {"a check id with a line feed", [](auto &s) { s["checks"][0]["check_id"] = "context-1\n"; }},
        {"an upper-case basis",
         [](auto &s) { s["checks"][0]["basis"] = "effective_practice_area:Contract"; }},
        {"an empty practice area", [](auto &s) { s["checks"][0]["basis"] = "effective_practice_area:"; }},
        {"another perspective", [](auto &s) { s["checks"][0]["perspective"] = "party_b"; }},
        {"an assessed check", [](auto &s) { s["checks"][0]["semantic_validity"] = "assessed"; }},
        {"a focus of 51", [](auto &s) { s["checks"][0]["focus"] = std::string(51, 'f'); }},
        {"an eighth check member", [](auto &s) { s["checks"][0]["note"] = ""; }},
        {"standard for conservative", [](auto &s) { s["review_policy"]["priority"] = "standard"; }},
        {"another posture",
         [](auto &s) {
             s["review_policy"]["risk_posture"] = "balanced";
             s["review_policy"]["priority"] = "standard";
         }},
        {"detected triggers",
         [](auto &s) { s["review_policy"]["escalation_trigger_detection"] = "detected"; }},
        {"house style applied", [](auto &s) { s["review_policy"]["house_style_applied"] = true; }},
        {"no professional review",
         [](auto &s) { s["review_policy"]["professional_review_required"] = false; }},
        {"thresholds reordered",
         [](auto &s) {
             // Thresholds must keep the profile's order, irreversible_action before
             // regulatory_deadline, so the reversed pair is refused.
             s["review_policy"]["escalation_triggers_to_check"] = {"regulatory_deadline",
                                                                   "irreversible_action"};
         }},
        {"a style missing", [](auto &s) { s["review_policy"]["house_style_preferences"] = {"concise"}; }},
        {"an action too many",
         [](auto &s) {
             // Prohibited actions must equal the profile's list, so a third action is refused.
             s["review_policy"]["prohibited_actions"] = {"autonomous_filing", "invent_citations",
                                                         "autonomous_payment"};
         }},
        {"no limitation", [](auto &s) { s["limitations"] = nlohmann::json::array(); }},
        {"eleven limitations", [](auto &s) { s["limitations"] = std::vector<std::string>(11, "限"); }},
        {"a limitation that is not a text", [](auto &s) { s["limitations"] = {1}; }},
    };
    for (const auto &[name, mutate] : cases) {
        // A fresh copy per case keeps one mutation from reaching the next.
        nlohmann::json json = f.screening;
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)Screening::fromJSON(jsonValue(json), f.context); })) << name;
    }
}

} // namespace
} // namespace brannoway
