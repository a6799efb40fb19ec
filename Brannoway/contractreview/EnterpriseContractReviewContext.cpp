#include "EnterpriseContractReviewContext.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/StrictJson.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace brannoway {

namespace {

using Profile = EnterpriseContractPracticeProfile;

constexpr std::array<std::string_view, 3> kScopeTypes{"individual", "enterprise", "law_firm"};
constexpr std::array<std::string_view, 2> kTypeRouteStates{"available", "unsupported_type"};

[[noreturn]] void refuse()
{
    throw EnterpriseAPIError::invalidResponse();
}

void require(bool condition)
{
    if (!condition)
        refuse();
}

/// A text of 1 to 500 scalars equal to `expected`.
void requireText(const ContractWire &wire, std::string_view key, std::string_view expected)
{
    require(wire.string(key, 1, 500) == expected);
}

std::string codeText(const ContractWire &wire, std::string_view key, ContractWire::Codes codes)
{
    std::string value = wire.string(key, 1, 500);
    require(contractCodesContain(codes, value));
    return value;
}

void requireFalse(const ContractWire &wire, std::string_view key)
{
    require(!wire.boolean(key));
}

/// "prefix" followed by characters that `allowed` accepts, at least one.
template <typename Allowed> bool matches(std::string_view text, std::string_view prefix, Allowed allowed)
{
    if (text.substr(0, prefix.size()) != prefix || text.size() == prefix.size())
        return false;
    const std::string_view rest = text.substr(prefix.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (!allowed(rest[i], i))
            return false;
    }
    return true;
}

bool isCheckID(std::string_view id)
{
    return matches(id, "context-",
                   [](char c, std::size_t i) { return c >= (i == 0 ? '1' : '0') && c <= '9'; });
}

bool isCheckBasis(std::string_view basis)
{
    return basis == "persisted_contract_type" ||
           matches(basis, "effective_practice_area:", [](char c, std::size_t) {
               return (c >= 'a' && c <= 'z') || c == '_';
           });
}

} // namespace

// ---- Review context ----

namespace {

struct PinnedProfile
{
    std::int64_t stateSequence = 0;
    JSONValue effective;
};

PinnedProfile readPracticeProfile(const ContractWire &context)
{
    const ContractWire profile =
        ContractWire::exactly(context.at("practice_profile"),
                              {"source", "contract", "summary_contract", "state_sequence", "effective"});
    requireText(profile, "source", "base_practice_profile_service");
    requireText(profile, "contract", "base-practice-profile-v1");
    requireText(profile, "summary_contract", "base-practice-profile-effective-summary-v1");
    PinnedProfile pinned{profile.integer("state_sequence", 0, kContractLargestInteger),
                         profile.at("effective")};
    Profile::validateEffective(pinned.effective, &context.members());
    return pinned;
}

void requireSelfDigest(const ContractWire &wire, const std::string &contextSHA256)
{
    JSONValue::Object sealed = wire.members();
    sealed.erase("context_sha256");
    require(EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{std::move(sealed)})) ==
            contextSHA256);
}

} // namespace

EnterpriseContractReviewContext EnterpriseContractReviewContext::fromJSON(const JSONValue &value)
{
    const ContractWire wire = ContractWire::exactly(
        value,
        {"contract", "edition", "contract_id", "contract_version", "contract_content_sha256",
         "contract_metadata_sha256", "contract_type", "review_mode", "review_stance", "scope_type",
         "scope_id", "scope_owner_user_id", "practice_profile", "routing_policy_sha256", "context_sha256"});
    EnterpriseContractReviewContext c;
    requireText(wire, "contract", "base-contract-practice-context.v1");
    requireText(wire, "edition", "base");
    c.scopeType = codeText(wire, "scope_type", kScopeTypes);
    requireText(wire, "review_mode", "screening");
    c.contractID = wire.string("contract_id", 1, 80);
    c.contractVersion = wire.integer("contract_version", 1, kContractLargestInteger);
    c.contractType = wire.string("contract_type", 0, 100);
    const auto stance = enumFromRaw<EnterpriseContractReviewStance>(wire.string("review_stance", 1, 500),
                                                                    kEnterpriseContractReviewStances);
    require(stance.has_value());
    c.stance = *stance;
    c.scopeID = wire.string("scope_id", 1, 80);
    c.scopeOwnerUserID = wire.string("scope_owner_user_id", 1, 80);
    for (const std::string_view key :
         {"contract_content_sha256", "contract_metadata_sha256", "routing_policy_sha256"})
        (void)wire.digest(key);
    c.contextSHA256 = wire.digest("context_sha256");
    PinnedProfile pinned = readPracticeProfile(wire);
    c.stateSequence = pinned.stateSequence;
    c.effective = std::move(pinned.effective);
    requireSelfDigest(wire, c.contextSHA256);
    c.fields = wire.members();
    return c;
}

std::string EnterpriseContractReviewContext::presentationText() const
{
    return "本次冻结类型：" + contractType + " · 合同版本 " + std::to_string(contractVersion) +
           "\n本次立场：" + std::string(label(stance)) + "\n画像状态序号：" + std::to_string(stateSequence) +
           "\n" + Profile::describe(effective) + "\n上下文 SHA-256：" + contextSHA256;
}

// ---- Context screening ----

namespace {

/// One check of the screening, as its two display lines.
std::string checkLines(const JSONValue &value, std::string_view perspective, std::set<std::string> &seenIDs)
{
    const ContractWire check =
        ContractWire::exactly(value, {"check_id", "focus", "basis", "perspective", "review_instruction",
                                      "expression_found", "semantic_validity"});
    const std::string id = check.string("check_id", 1, 80);
    require(isCheckID(id) && seenIDs.insert(id).second);
    require(isCheckBasis(check.string("basis", 1, 500)));
    requireText(check, "perspective", perspective);
    requireText(check, "semantic_validity", "not_assessed");
    const std::string focus = check.string("focus", 1, 50);
    const std::string instruction = check.string("review_instruction", 1, 300);
    const bool found = check.boolean("expression_found");
    return "• " + focus + "：" + (found ? "词语出现" : "未出现该词语") + "（语义未评估）\n  " + instruction;
}

/// The texts among the elements of the profile's list `key`; none when it is not a list.
std::vector<std::string> profileTexts(const JSONValue::Object &effective, const std::string &key)
{
    std::vector<std::string> texts;
    const auto found = effective.find(key);
    if (found == effective.end() || found->second.asArray() == nullptr)
        return texts;
    for (const JSONValue &element : *found->second.asArray()) {
        if (const std::string *text = element.asString())
            texts.push_back(*text);
    }
    return texts;
}

void checkReviewPolicy(const JSONValue &value, const JSONValue &effective)
{
    const ContractWire policy = ContractWire::exactly(
        value, {"risk_posture", "priority", "escalation_triggers_to_check", "escalation_trigger_detection",
                "house_style_preferences", "house_style_applied", "prohibited_actions",
                "professional_review_required"});
    const std::string posture = codeText(policy, "risk_posture", Profile::kRiskPostures);
    requireText(policy, "priority", posture == "conservative" ? "elevated" : "standard");
    requireText(policy, "escalation_trigger_detection", "not_assessed_requires_professional_review");
    requireFalse(policy, "house_style_applied");
    require(policy.boolean("professional_review_required"));
    const auto triggers =
        policy.strings("escalation_triggers_to_check", 0, 6, Profile::kEscalationThresholds);
    const auto styles = policy.strings("house_style_preferences", 0, 6, Profile::kHouseStyles);
    const auto prohibited = policy.strings("prohibited_actions", 0, 6, Profile::kProhibitedActions);

    static const JSONValue::Object kNoProfile;
    const JSONValue::Object &e = effective.asObject() != nullptr ? *effective.asObject() : kNoProfile;
    const auto profilePosture = e.find("risk_posture");
    require(posture ==
            (profilePosture == e.end() ? std::string("balanced") : profilePosture->second.description()));
    require(triggers == profileTexts(e, "escalation_thresholds"));
    require(styles == profileTexts(e, "house_style"));
    require(prohibited == profileTexts(e, "prohibited_actions"));
}

} // namespace

EnterpriseContractContextScreening
EnterpriseContractContextScreening::fromJSON(const JSONValue &value,
                                             const EnterpriseContractReviewContext &context)
{
    const ContractWire wire = ContractWire::exactly(
        value, {"contract", "context_sha256", "type_route_status", "checks", "review_policy",
                "legal_conclusion", "professional_review_completed", "business_action_authorized",
                "model_invoked", "unavailable_modes", "limitations"});
    requireText(wire, "contract", "base-contract-context-screening.v1");
    (void)codeText(wire, "type_route_status", kTypeRouteStates);
    require(wire.digest("context_sha256") == context.contextSHA256);
    require(wire.strings("unavailable_modes", 2, 2) == std::vector<std::string>{"deep", "delta"});
    for (const std::string_view flag :
         {"legal_conclusion", "professional_review_completed", "business_action_authorized", "model_invoked"})
        requireFalse(wire, flag);

    const JSONValue::Array *checks = wire.at("checks").asArray();
    require(checks != nullptr && checks->size() <= 24);
    std::vector<std::string> lines{"仅结构与词语筛查；deep / delta 当前不可用。",
                                   "不构成法律结论；未完成专业复核，未授权业务行为，未调用模型。"};
    std::set<std::string> seenIDs;
    for (const JSONValue &check : *checks)
        lines.push_back(checkLines(check, rawValue(context.stance), seenIDs));

    checkReviewPolicy(wire.at("review_policy"), context.effective);
    for (std::string &limitation : wire.strings("limitations", 1, 10))
        lines.push_back(std::move(limitation));

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\n") + lines[i];
    return {std::move(text)};
}

} // namespace brannoway
