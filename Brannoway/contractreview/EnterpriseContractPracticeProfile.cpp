/*
 * Decodes the current practice profile and verifies its effective value against two SHA-256
 * digests taken over canonical JSON. The record keeps `effective` exactly as sent.
 * `validateEffective` decodes it a second time into `EnterpriseContractEffectiveProfile` to
 * enforce the member rules. It then rebuilds the digested objects from the raw members and
 * compares their canonical hashes. The summary digest always applies when a profile exists; the
 * profile digest applies only when the caller supplies a review context's scope. `pin`, `describe`
 * and `presentationText` read the raw object for requests and display.
 */
#include "EnterpriseContractPracticeProfile.h"

#include "Brannoway/contractreview/EnterpriseContractCanonicalJSON.h"
#include "Brannoway/contractreview/EnterpriseContractWireDecoder.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodecPolicies.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

#include <nlohmann/json.hpp>

namespace brannoway {

namespace {

using Profile = EnterpriseContractPracticeProfile;

// These five facts are the members that both digests cover.
constexpr std::array<std::string_view, 5> kFactKeys{"escalation_thresholds", "house_style", "practice_areas",
                                                    "prohibited_actions", "risk_posture"};
// These are the members that a pin carries so the service can identify the profile.
constexpr std::array<std::string_view, 4> kIdentityKeys{"profile_id", "version", "profile_sha256",
                                                        "effective_summary_sha256"};
// These members are taken from the review context's scope, not from the profile.
constexpr std::array<std::string_view, 3> kScopeKeys{"scope_type", "scope_id", "scope_owner_user_id"};

JSONValue profileText(std::string_view value)
{
    return JSONValue(JSONValue::Value{std::string(value)});
}

[[noreturn]] void refuseProfile()
{
    throw EnterpriseAPIError::invalidResponse();
}

void requireProfile(bool condition)
{
    if (!condition)
        refuseProfile();
}

using EffectiveProfile = EnterpriseContractEffectiveProfile;

void checkEffectiveMembers(const EffectiveProfile &e)
{
    requireProfile(isLowerHexSHA256(e.profileSHA256) && isLowerHexSHA256(e.effectiveSummarySHA256));
    // Each list is checked against its code table with the given count bounds. For example,
    // practice areas are checked with the bounds 1 and 10.
    requireProfile(contractCodeList(e.practiceAreas, 1, 10, Profile::kPracticeAreas));
    requireProfile(contractCodesContain(Profile::kRiskPostures, e.riskPosture));
    requireProfile(contractCodeList(e.escalationThresholds, 1, 6, Profile::kEscalationThresholds));
    requireProfile(contractCodeList(e.houseStyle, 1, 6, Profile::kHouseStyles));
    requireProfile(contractCodeList(e.prohibitedActions, 1, 6, Profile::kProhibitedActions));
}

/// The facts of an effective profile: the part of its canonical form both digests cover.
JSONValue::Object facts(const JSONValue::Object &effective)
{
    JSONValue::Object object;
    for (const std::string_view key : kFactKeys)
        object.emplace(std::string(key), effective.at(std::string(key)));
    return object;
}

void checkDigest(JSONValue::Object object, const std::string &digest)
{
    // The object is taken by value so that callers can move their rebuilt object into the hashed
    // value.
    requireProfile(EnterpriseContractCanonicalJSON::hash(JSONValue(JSONValue::Value{std::move(object)})) ==
                   digest);
}

} // namespace

const codec::RecordSchema<EnterpriseContractEffectiveProfile> &EnterpriseContractEffectiveProfile::schema()
{
    using namespace codec;
    using R = EffectiveProfile;
    // The schema is a function-local static, built once on first use.
    static const RecordSchema<R> kSchema{
        contractWireRules<R>(&checkEffectiveMembers, Equality::Bytes),
        boundedText("profile_id", &R::profileID, 1, 80),
        boundedInteger("version", &R::version, 1, kContractLargestInteger),
        boundedText("profile_sha256", &R::profileSHA256, 1, 64),
        boundedText("effective_summary_sha256", &R::effectiveSummarySHA256, 1, 64),
        required("practice_areas", &R::practiceAreas),
        boundedText("risk_posture", &R::riskPosture, 1, 500),
        required("escalation_thresholds", &R::escalationThresholds),
        required("house_style", &R::houseStyle),
        required("prohibited_actions", &R::prohibitedActions),
    };
    return kSchema;
}

BRANNOWAY_RECORD_DECODE(EnterpriseContractEffectiveProfile)
BRANNOWAY_RECORD_EQUAL(EnterpriseContractEffectiveProfile)

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseContractPracticeProfile)
{
    return RecordSchema<R>{
        contractWireRules<R>([](const R &profile) { R::validateEffective(profile.effective, nullptr); },
                             Equality::Bytes),
        boundedInteger("state_sequence", &R::stateSequence, 0, kContractLargestInteger),
        boundedInteger("history_count", &R::historyCount, 0, kContractLargestInteger),
        required("effective", &R::effective),
    };
}

void EnterpriseContractPracticeProfile::validateEffective(const JSONValue &effective,
                                                          const JSONValue::Object *scope)
{
    // Null means no profile is in force. There is nothing to check in that case.
    if (effective.isNull())
        return;
    // Decoding throws on any member breach, and it succeeds only for an object. That makes the
    // dereference of `asObject` below valid, and it guarantees that `facts` finds every key.
    const auto checked = EnterpriseContractEffectiveProfile::decode(effective.encode());
    const JSONValue::Object &members = *effective.asObject();

    JSONValue::Object summary = facts(members);
    // The key order of insertion does not matter, because the map sorts keys when the canonical
    // form is written.
    summary.emplace("contract_version", profileText("base-practice-profile-effective-summary-v1"));
    checkDigest(std::move(summary), checked.effectiveSummarySHA256);

    if (scope == nullptr)
        return;
    JSONValue::Object identity = facts(members);
    identity.emplace("contract_version", profileText("base-practice-profile-v1"));
    identity.emplace("edition", profileText("base"));
    // A scope key missing from the context is skipped, so it is simply absent from the hashed
    // object.
    for (const std::string_view key : kScopeKeys) {
        if (const auto found = scope->find(std::string(key)); found != scope->end())
            identity.emplace(found->first, found->second);
    }
    checkDigest(std::move(identity), checked.profileSHA256);
}

JSONValue EnterpriseContractPracticeProfile::pin() const
{
    const JSONValue::Object *object = effective.asObject();
    // Both null and any non-object value produce a null pin.
    if (object == nullptr)
        return JSONValue();
    JSONValue::Object pinned;
    for (const std::string_view key : kIdentityKeys) {
        // Identity keys absent from the object are left out of the pin.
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
        // A missing key gives empty text instead of failing, so `describe` never throws on a
        // partial object.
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
    // The service's state sequence number goes on the first line, ahead of the profile
    // description.
    return "画像状态序号 " + std::to_string(stateSequence) + "\n" + describe(effective);
}

} // namespace brannoway
