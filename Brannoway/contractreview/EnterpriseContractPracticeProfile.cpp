#include "EnterpriseContractPracticeProfile.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/errors/EnterpriseAPIError.h"

#include <nlohmann/json.hpp>

namespace brannoway {

namespace {

using Profile = EnterpriseContractPracticeProfile;

constexpr std::array<std::string_view, 5> kFactKeys{"escalation_thresholds", "house_style", "practice_areas",
                                                    "prohibited_actions", "risk_posture"};
constexpr std::array<std::string_view, 4> kIdentityKeys{"profile_id", "version", "profile_sha256",
                                                        "effective_summary_sha256"};
constexpr std::array<std::string_view, 3> kScopeKeys{"scope_type", "scope_id", "scope_owner_user_id"};

JSONValue jsonText(std::string_view value)
{
    return JSONValue(JSONValue::Value{std::string(value)});
}

JSONValue::Object facts(const ContractWire &wire)
{
    JSONValue::Object object;
    for (const std::string_view key : kFactKeys)
        object.emplace(std::string(key), wire.at(key));
    return object;
}

void checkEffectiveMembers(const ContractWire &wire)
{
    (void)wire.string("profile_id", 1, 80);
    (void)wire.integer("version", 1, kContractLargestInteger);
    (void)wire.digest("profile_sha256");
    (void)wire.digest("effective_summary_sha256");
    (void)wire.strings("practice_areas", 1, 10, Profile::kPracticeAreas);
    const std::string posture = wire.string("risk_posture", 1, 500);
    if (!contractCodesContain(Profile::kRiskPostures, posture))
        throw EnterpriseAPIError::invalidResponse();
    (void)wire.strings("escalation_thresholds", 1, 6, Profile::kEscalationThresholds);
    (void)wire.strings("house_style", 1, 6, Profile::kHouseStyles);
    (void)wire.strings("prohibited_actions", 1, 6, Profile::kProhibitedActions);
}

void checkDigest(JSONValue::Object object, const ContractWire &wire, std::string_view digestKey)
{
    const std::string computed =
        EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{std::move(object)}));
    if (computed != *wire.at(digestKey).asString())
        throw EnterpriseAPIError::invalidResponse();
}

} // namespace

EnterpriseContractPracticeProfile EnterpriseContractPracticeProfile::decode(const nlohmann::json &json,
                                                                            const CodingPath &path)
{
    const JSONValue value = JSONValue::decode(json, path);
    const ContractWire wire = ContractWire::exactly(value, {"effective", "history_count", "state_sequence"});
    EnterpriseContractPracticeProfile profile;
    profile.stateSequence = wire.integer("state_sequence", 0, kContractLargestInteger);
    profile.historyCount = wire.integer("history_count", 0, kContractLargestInteger);
    profile.effective = wire.at("effective");
    validateEffective(profile.effective, nullptr);
    return profile;
}

void EnterpriseContractPracticeProfile::validateEffective(const JSONValue &effective,
                                                          const JSONValue::Object *scope)
{
    if (effective.isNull())
        return;
    const ContractWire wire = ContractWire::exactly(
        effective, {"profile_id", "version", "profile_sha256", "effective_summary_sha256", "practice_areas",
                    "risk_posture", "escalation_thresholds", "house_style", "prohibited_actions"});
    checkEffectiveMembers(wire);

    JSONValue::Object summary = facts(wire);
    summary.emplace("contract_version", jsonText("base-practice-profile-effective-summary-v1"));
    checkDigest(std::move(summary), wire, "effective_summary_sha256");

    if (scope == nullptr)
        return;
    JSONValue::Object identity = facts(wire);
    identity.emplace("contract_version", jsonText("base-practice-profile-v1"));
    identity.emplace("edition", jsonText("base"));
    for (const std::string_view key : kScopeKeys) {
        if (const auto found = scope->find(std::string(key)); found != scope->end())
            identity.emplace(found->first, found->second);
    }
    checkDigest(std::move(identity), wire, "profile_sha256");
}

JSONValue EnterpriseContractPracticeProfile::pin() const
{
    const JSONValue::Object *object = effective.asObject();
    if (object == nullptr)
        return JSONValue();
    JSONValue::Object pinned;
    for (const std::string_view key : kIdentityKeys) {
        if (const auto found = object->find(std::string(key)); found != object->end())
            pinned.emplace(found->first, found->second);
    }
    return JSONValue(JSONValue::Value{std::move(pinned)});
}

std::string EnterpriseContractPracticeProfile::describe(const JSONValue &effective)
{
    const JSONValue::Object *object = effective.asObject();
    if (object == nullptr)
        return "无生效画像（仅默认筛查政策）";
    const auto member = [object](std::string_view key) {
        const auto found = object->find(std::string(key));
        return found == object->end() ? std::string() : found->second.description();
    };
    std::string out = "画像 " + member("profile_id") + " · 版本 " + member("version");
    out += "\n画像 SHA-256：" + member("profile_sha256");
    out += "\n有效摘要 SHA-256：" + member("effective_summary_sha256");
    for (const std::string_view key : kFactKeys)
        out += "\n" + std::string(key) + "：" + member(key);
    return out;
}

std::string EnterpriseContractPracticeProfile::presentationText() const
{
    return "画像状态序号 " + std::to_string(stateSequence) + "\n" + describe(effective);
}

} // namespace brannoway
