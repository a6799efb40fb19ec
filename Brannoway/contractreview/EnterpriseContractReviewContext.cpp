/*
 * Decodes the frozen review context, and the context screening sent for it, and checks each
 * against the other. The context schema reads fixed and bounded members and also keeps the whole
 * object in `fields`. `checkContext` then verifies the effective profile against both digests,
 * using `fields` as the scope, and recomputes `context_sha256` over every other member. The
 * screening decodes into private records that have their own checkers. `fromJSON` then binds the
 * screening to the context and renders it as display text: fixed notices, one entry per check,
 * then the limitations.
 */
#include "EnterpriseContractReviewContext.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodecPolicies.h"
#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace brannoway {

namespace {

using Profile = EnterpriseContractPracticeProfile;

constexpr std::array<std::string_view, 3> kScopeTypes{"individual", "enterprise", "law_firm"};
constexpr std::array<std::string_view, 2> kTypeRouteStates{"available", "unsupported_type"};

[[noreturn]] void refuseContext()
{
    throw EnterpriseAPIError::invalidResponse();
}

void requireContext(bool condition)
{
    if (!condition)
        refuseContext();
}

/// "prefix" followed by characters that `allowed` accepts, at least one.
template <typename Allowed> bool matches(std::string_view text, std::string_view prefix, Allowed allowed)
{
    // The prefix alone is not enough. For example, "context-" with nothing after it fails.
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
    // The first digit after the prefix must be 1–9. For example, "context-1" and "context-10"
    // pass, while "context-01" and "context-" fail.
    return matches(id, "context-",
                   [](char c, std::size_t i) { return c >= (i == 0 ? '1' : '0') && c <= '9'; });
}

bool isCheckBasis(std::string_view basis)
{
    // For example, "effective_practice_area:labor" passes, but uppercase letters or digits after
    // the colon fail.
    return basis == "persisted_contract_type" ||
           matches(basis, "effective_practice_area:", [](char c, std::size_t) {
               return (c >= 'a' && c <= 'z') || c == '_';
           });
}

} // namespace

// ---- Review context ----

namespace {

using Context = EnterpriseContractReviewContext;

/// The member the context's own digest seals every other member with.
constexpr std::string_view kContextDigestKey = "context_sha256";

void checkContext(const Context &c)
{
    requireContext(contractCodesContain(kScopeTypes, c.scopeType));
    for (const std::string *digest :
         {&c.contractContentSHA256, &c.contractMetadataSHA256, &c.routingPolicySHA256, &c.contextSHA256})
        requireContext(isLowerHexSHA256(*digest));
    // Passing the raw `fields` as the scope makes the profile digest cover exactly the scope
    // members the context was sent with.
    Profile::validateEffective(c.effective, &c.fields);
    // A digest cannot cover itself, so the copy drops `context_sha256` and keeps every other raw
    // member, including any nested object, for hashing.
    JSONValue::Object sealed = c.fields;
    sealed.erase(std::string(kContextDigestKey));
    requireContext(EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{std::move(sealed)})) ==
                   c.contextSHA256);
}

/// The practice profile the context froze, read into the context's own members.
const codec::RecordSchema<Context> &practiceProfileMembers()
{
    using namespace codec;
    using R = Context;
    // The nested profile's fixed names must match exactly. Only its state sequence and effective
    // value are read, and they go into the context's own members.
    static const RecordSchema<R> kSchema{
        contractWireRules<R>(),
        fixed<R>("source", "base_practice_profile_service"),
        fixed<R>("contract", "base-practice-profile-v1"),
        fixed<R>("summary_contract", "base-practice-profile-effective-summary-v1"),
        boundedInteger("state_sequence", &R::stateSequence, 0, kContractLargestInteger),
        required("effective", &R::effective),
    };
    return kSchema;
}

} // namespace

const codec::RecordSchema<EnterpriseContractReviewContext> &EnterpriseContractReviewContext::schema()
{
    using namespace codec;
    using R = Context;
    // `wholeObject` keeps the raw members in `fields`, which `checkContext` needs for both digest
    // recomputations.
    static const RecordSchema<R> kSchema{
        contractWireRules(&checkContext),
        fixed<R>("contract", "base-contract-practice-context.v1"),
        fixed<R>("edition", "base"),
        boundedText("contract_id", &R::contractID, 1, 80),
        boundedInteger("contract_version", &R::contractVersion, 1, kContractLargestInteger),
        boundedText("contract_content_sha256", &R::contractContentSHA256, 1, 64),
        boundedText("contract_metadata_sha256", &R::contractMetadataSHA256, 1, 64),
        boundedText("contract_type", &R::contractType, 0, 100),
        fixed<R>("review_mode", "screening"),
        required("review_stance", &R::stance),
        boundedText("scope_type", &R::scopeType, 1, 500),
        boundedText("scope_id", &R::scopeID, 1, 80),
        boundedText("scope_owner_user_id", &R::scopeOwnerUserID, 1, 80),
        nested("practice_profile", practiceProfileMembers()),
        boundedText("routing_policy_sha256", &R::routingPolicySHA256, 1, 64),
        boundedText(kContextDigestKey, &R::contextSHA256, 1, 64),
        wholeObject(&R::fields),
    };
    return kSchema;
}

BRANNOWAY_RECORD_DECODE(EnterpriseContractReviewContext)
bool EnterpriseContractReviewContext::operator==(const EnterpriseContractReviewContext &) const = default;

EnterpriseContractReviewContext EnterpriseContractReviewContext::fromJSON(const JSONValue &value)
{
    // The value is re-encoded to nlohmann JSON so that it goes through the same strict schema as a
    // wire answer.
    return decode(value.encode());
}

std::string EnterpriseContractReviewContext::presentationText() const
{
    // The raw effective value is described through the profile's `describe`, so an empty profile
    // reads as the default-policy notice.
    return "本次冻结类型：" + contractType + " · 合同版本 " + std::to_string(contractVersion) +
           "\n本次立场：" + std::string(label(stance)) + "\n画像状态序号：" + std::to_string(stateSequence) +
           "\n" + Profile::describe(effective) + "\n上下文 SHA-256：" + contextSHA256;
}

// ---- Context screening ----

namespace {

// One screening check, as sent. Its `semantic_validity` member is required to be fixed and is not
// stored.
struct ScreeningCheck
{
    std::string checkID;
    std::string focus;
    std::string basis;
    std::string perspective;
    std::string reviewInstruction;
    bool expressionFound = false;

    static ScreeningCheck decode(const nlohmann::json &json, const CodingPath &path);
    bool operator==(const ScreeningCheck &) const = default;
};

struct ReviewPolicy
{
    std::string riskPosture;
    std::string priority;
    std::vector<std::string> escalationTriggersToCheck;
    std::vector<std::string> houseStylePreferences;
    std::vector<std::string> prohibitedActions;

    static ReviewPolicy decode(const nlohmann::json &json, const CodingPath &path);
    bool operator==(const ReviewPolicy &) const = default;
};

/// The screening as sent, before it is checked against its review context.
struct ScreeningAnswer
{
    std::string contextSHA256;
    std::string typeRouteStatus;
    std::vector<ScreeningCheck> checks;
    ReviewPolicy reviewPolicy;
    std::vector<std::string> unavailableModes;
    std::vector<std::string> limitations;

    static ScreeningAnswer decode(const nlohmann::json &json, const CodingPath &path);
};

void checkCheck(const ScreeningCheck &check)
{
    requireContext(isCheckID(check.checkID) && isCheckBasis(check.basis));
}

ScreeningCheck ScreeningCheck::decode(const nlohmann::json &json, const CodingPath &path)
{
    using namespace codec;
    using R = ScreeningCheck;
    // Every check must state that semantic validity was not assessed, and it must carry the ID and
    // basis forms checked by `checkCheck`.
    static const RecordSchema<R> kSchema{
        contractWireRules(&checkCheck),
        boundedText("check_id", &R::checkID, 1, 80),
        boundedText("focus", &R::focus, 1, 50),
        boundedText("basis", &R::basis, 1, 500),
        boundedText("perspective", &R::perspective, 1, 500),
        boundedText("review_instruction", &R::reviewInstruction, 1, 300),
        required("expression_found", &R::expressionFound),
        fixed<R>("semantic_validity", "not_assessed"),
    };
    return kSchema.decode(json, path);
}

void checkPolicy(const ReviewPolicy &policy)
{
    requireContext(contractCodesContain(Profile::kRiskPostures, policy.riskPosture));
    // For example, "conservative" requires priority "elevated", while "balanced" and "assertive"
    // require "standard".
    requireContext(policy.priority == (policy.riskPosture == "conservative" ? "elevated" : "standard"));
    // Unlike in a profile, these lists may be empty, because a context with no profile has a
    // policy that lists nothing.
    requireContext(contractCodeList(policy.escalationTriggersToCheck, 0, 6, Profile::kEscalationThresholds));
    requireContext(contractCodeList(policy.houseStylePreferences, 0, 6, Profile::kHouseStyles));
    requireContext(contractCodeList(policy.prohibitedActions, 0, 6, Profile::kProhibitedActions));
}

ReviewPolicy ReviewPolicy::decode(const nlohmann::json &json, const CodingPath &path)
{
    using namespace codec;
    using R = ReviewPolicy;
    static const RecordSchema<R> kSchema{
        contractWireRules(&checkPolicy),
        boundedText("risk_posture", &R::riskPosture, 1, 500),
        boundedText("priority", &R::priority, 1, 500),
        required("escalation_triggers_to_check", &R::escalationTriggersToCheck),
        fixed<R>("escalation_trigger_detection", "not_assessed_requires_professional_review"),
        required("house_style_preferences", &R::houseStylePreferences),
        fixed<R>("house_style_applied", false),
        required("prohibited_actions", &R::prohibitedActions),
        fixed<R>("professional_review_required", true),
    };
    return kSchema.decode(json, path);
}

void checkScreening(const ScreeningAnswer &answer)
{
    requireContext(isLowerHexSHA256(answer.contextSHA256));
    requireContext(contractCodesContain(kTypeRouteStates, answer.typeRouteStatus));
    requireContext(answer.checks.size() <= 24);
    // The list must be exactly "deep" then "delta", in that order.
    requireContext(answer.unavailableModes == std::vector<std::string>{"deep", "delta"});
    // There must be between 1 and 10 limitations.
    requireContext(!answer.limitations.empty() && answer.limitations.size() <= 10);
}

ScreeningAnswer ScreeningAnswer::decode(const nlohmann::json &json, const CodingPath &path)
{
    using namespace codec;
    using R = ScreeningAnswer;
    // The screening claims no conclusion, no completed review, no authorised action and no
    // model call.
    static const RecordSchema<R> kSchema{
        contractWireRules(&checkScreening),
        fixed<R>("contract", "base-contract-context-screening.v1"),
        boundedText("context_sha256", &R::contextSHA256, 1, 64),
        boundedText("type_route_status", &R::typeRouteStatus, 1, 500),
        required("checks", &R::checks),
        required("review_policy", &R::reviewPolicy),
        fixed<R>("legal_conclusion", false),
        fixed<R>("professional_review_completed", false),
        fixed<R>("business_action_authorized", false),
        fixed<R>("model_invoked", false),
        required("unavailable_modes", &R::unavailableModes),
        required("limitations", &R::limitations),
    };
    return kSchema.decode(json, path);
}

/// One check of the screening, as its two display lines.
std::string checkLines(const ScreeningCheck &check)
{
    // For example, a found expression renders as "• focus：词语出现（语义未评估）" followed by the indented
    // review instruction on a second line.
    return "• " + check.focus + "：" + (check.expressionFound ? "词语出现" : "未出现该词语") +
           "（语义未评估）\n  " + check.reviewInstruction;
}

/// The policy must restate the context's practice profile (without one: balanced, nothing
/// listed).
void checkPolicyAgainstProfile(const ReviewPolicy &policy, const JSONValue &effective)
{
    // The default stands for no profile in force: balanced with three empty lists. A null
    // effective value therefore requires exactly that policy.
    EnterpriseContractEffectiveProfile profile{};
    profile.riskPosture = "balanced";
    if (!effective.isNull())
        profile = EnterpriseContractEffectiveProfile::decode(effective.encode());
    requireContext(policy.riskPosture == profile.riskPosture);
    requireContext(policy.escalationTriggersToCheck == profile.escalationThresholds);
    requireContext(policy.houseStylePreferences == profile.houseStyle);
    requireContext(policy.prohibitedActions == profile.prohibitedActions);
}

} // namespace

EnterpriseContractContextScreening
EnterpriseContractContextScreening::fromJSON(const JSONValue &value,
                                             const EnterpriseContractReviewContext &context)
{
    const ScreeningAnswer answer = ScreeningAnswer::decode(value.encode(), CodingPath{});
    // The screening must name this context's digest; a screening made for another context is
    // refused.
    requireContext(answer.contextSHA256 == context.contextSHA256);
    std::vector<std::string> lines{"仅结构与词语筛查；deep / delta 当前不可用。",
                                   "不构成法律结论；未完成专业复核，未授权业务行为，未调用模型。"};
    std::set<std::string> seenIDs;
    for (const ScreeningCheck &check : answer.checks) {
        // Each check's perspective must equal the raw value of the context's stance. `insert`
        // returns false for a repeated check ID, which refuses duplicates.
        requireContext(check.perspective == rawValue(context.stance) && seenIDs.insert(check.checkID).second);
        lines.push_back(checkLines(check));
    }
    checkPolicyAgainstProfile(answer.reviewPolicy, context.effective);
    lines.insert(lines.end(), answer.limitations.begin(), answer.limitations.end());

    std::string text;
    // The lines are joined with single newlines and no trailing one. The two fixed notices mean
    // the text is never empty.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\n") + lines[i];
    return {std::move(text)};
}

} // namespace brannoway
